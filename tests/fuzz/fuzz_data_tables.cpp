// The table reader on any text, read against the schema of every shipped table the way the
// game's readers read them: every field through its typed getter.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "game/common/tables/data_table.h"
#include "game/common/tables/table_schemas.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const game::TableSchema* schema : game::tables::All()) {
    engine::Log::ClearTail();
    const auto table = game::DataTable::Parse(*schema, text, "fuzz.json", "built-in");
    // A text that is not a table says so in one line.
    if (!table && engine::Log::Tail().size() != 1) std::abort();
    if (!table) continue;
    table->Root().ReadAll();
    // Nothing a reader is handed may lie outside the schema: read again and check the ints.
    for (const game::DataField& f : schema->fields)
      if (f.kind == game::FieldKind::Int)
        if (const auto v = (*table)[f.name].Int(); v && (*v < f.min || *v > f.max)) std::abort();
  }
  return 0;
}
