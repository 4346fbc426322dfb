/*
 * Loads a JSON table and hands out its values through nodes checked against a schema. Read fetches
 * the file's text, and Parse turns it into a shared Doc and a root node. Each node pairs a JSON
 * value with the field that describes it; operator[] and Items step down both sides together, and
 * the typed getters go through Check before they convert anything. Nodes also share an Entry
 * record, so one refusal stops further reads from that entry, even through node copies made
 * earlier.
 */
#include "game/common/tables/data_table.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace game {

// Nodes hold raw pointers into json and root and keep the Doc alive by shared_ptr. The JSON must
// not be changed once nodes exist, or those pointers could dangle.
struct DataNode::Doc {
  nlohmann::json json;
  std::string tag;
  std::string where;
  std::string fallback;
  DataField root;  ///< the top-level object's field, made from the schema
  /// The values of each unique field read so far, with the value that holds each.
  std::map<const DataField*, std::map<int, const nlohmann::json*>> taken;
};

// The refused mark lives here and not in the node, so that setting it through one const node
// reaches the others that hold the same Entry.
struct DataNode::Entry {
  std::string label;  ///< "ball 3"; empty for the table itself
  bool refused = false;
};

namespace {

// Reads the whole file with C stdio: no stream exceptions, and a directory, a FIFO or a device
// is refused before it is opened.
std::optional<std::string> ReadSmallRegularFile(const std::filesystem::path& path, std::string& why) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    why = "cannot read the file";
    return std::nullopt;
  }
  // Opening a FIFO could block until something writes to it, so the type is tested before fopen.
  // The status call follows symbolic links, so a link to a regular file passes.
  if (!std::filesystem::is_regular_file(status)) {
    why = "not a regular file";
    return std::nullopt;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    why = "cannot read the file";
    return std::nullopt;
  }
  // Tested before the buffer is allocated; a file of exactly 1,048,576 bytes is still accepted.
  if (size > DataTable::kMaxBytes) {
    why = engine::Str("larger than ", DataTable::kMaxBytes / 1024, " KiB");
    return std::nullopt;
  }
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    why = "cannot read the file";
    return std::nullopt;
  }
  std::string text(static_cast<std::size_t>(size), '\0');
  const std::size_t got = text.empty() ? 0 : std::fread(text.data(), 1, text.size(), f);
  std::fclose(f);
  // A short read, for instance of a file that shrank after its size was taken, is refused, so the
  // parser does not see a tail of zero bytes. An empty file passes here and is refused by Parse as
  // invalid JSON.
  if (got != text.size()) {
    why = "cannot read the file";
    return std::nullopt;
  }
  return text;
}

// 200 stays "200", 1e30 reads "1e+30", 0.5 "0.5".
std::string Num(double v) {
  char buf[40];
  if (std::isfinite(v) && std::trunc(v) == v && std::fabs(v) < 1e15)
    std::snprintf(buf, sizeof buf, "%.0f", v);
  else
    std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::string Expected(const DataField& f) {
  switch (f.kind) {
    case FieldKind::Int: return engine::Str("must be a whole number from ", Num(f.min), " to ", Num(f.max));
    case FieldKind::Number: return engine::Str("must be a number from ", Num(f.min), " to ", Num(f.max));
    case FieldKind::Text:
      return f.min > 0 ? engine::Str("must be a text of ", Num(f.min), " to ", Num(f.max), " characters")
                       : engine::Str("must be a text of at most ", Num(f.max), " characters");
    case FieldKind::Flag: return "must be true or false";
    case FieldKind::Object: return "must be an object";
    case FieldKind::List:
      return f.min == f.max ? engine::Str("must list exactly ", Num(f.min), " items")
                            : engine::Str("must list ", Num(f.min), " to ", Num(f.max), " items");
  }
  return "is not readable";
}

}  // namespace

// ---- nodes ----

DataNode::DataNode(std::shared_ptr<Doc> doc, const nlohmann::json* value, const DataField* field,
                   std::shared_ptr<Entry> entry, std::string path)
    : doc_(std::move(doc)), value_(value), field_(field), entry_(std::move(entry)), path_(std::move(path)) {}

bool DataNode::Refused() const { return entry_ && entry_->refused; }

std::string DataNode::Where() const { return doc_ ? engine::Str(doc_->tag, ": ", doc_->where, ": ") : std::string(); }

// The first refusal wins and later ones are silent, which gives one log line per Entry. An empty
// label means the table itself, so the line names the fallback instead of a skipped entry.
void DataNode::Refuse(std::string_view why) const {
  if (!doc_ || !entry_ || entry_->refused) return;
  entry_->refused = true;
  if (entry_->label.empty())
    engine::Log::Line(engine::Str(Where(), why, "; ", doc_->fallback));
  else
    engine::Log::Line(engine::Str(Where(), entry_->label, " skipped: ", why));
}

// Settles what a faulty value costs: with skipsEntry the whole entry is refused, otherwise the
// line is logged and the getter's empty result leaves the reader's default in place.
void DataNode::Bad(std::string_view why) const {
  if (!doc_ || !entry_ || entry_->refused || !field_) return;
  const std::string what = path_.empty() ? std::string(why) : engine::Str("\"", path_, "\" ", why);
  if (field_->skipsEntry) {
    Refuse(what);
    return;
  }
  engine::Log::Line(engine::Str(Where(), entry_->label, entry_->label.empty() ? "" : ": ", what, "; default kept"));
}

// Absence is tested before kind, because callers also pass kindOk as false for a null value and an
// absent optional field must stay silent. A true result guarantees that value_ and field_ are not
// null, which the getters rely on.
bool DataNode::Check(bool kindOk) const {
  if (!field_ || Refused()) return false;
  if (!value_) {
    if (field_->required) Bad("is missing");
    return false;
  }
  if (!kindOk) {
    Bad(Expected(*field_));
    return false;
  }
  return true;
}

std::optional<int> DataNode::Int() const {
  if (!Check(value_ && value_->is_number())) return std::nullopt;
  // The number is compared as a double, whichever way JSON stored it, so an unsigned value too
  // large for a signed integer is not wrapped to a negative one before the range test.
  double v;
  if (value_->is_number_unsigned())
    v = static_cast<double>(value_->get<std::uint64_t>());
  else if (value_->is_number_integer())
    v = static_cast<double>(value_->get<std::int64_t>());
  else
    v = value_->get<double>();
  if (!std::isfinite(v) || std::trunc(v) != v) {
    Bad(Expected(*field_));
    return std::nullopt;
  }
  // This test must come before the casts to int below, and it protects them only if the schema's
  // bounds themselves fit an int. With bounds 1 to 10 and clamps set, 12 becomes 10.
  if (v < field_->min || v > field_->max) {
    if (!field_->clamps) {
      Bad(Expected(*field_));
      return std::nullopt;
    }
    const double kept = v < field_->min ? field_->min : field_->max;
    engine::Log::Line(engine::Str(Where(), entry_->label, entry_->label.empty() ? "" : ": ", "\"", path_, "\" ", Num(v),
                                  " clamped to ", Num(kept)));
    v = kept;
  }
  // The claim is kept per schema field with the address of the JSON value, so reading the same
  // value again is no duplicate. If items 1 and 3 both hold 7, the one read second is refused.
  // Clamped numbers are compared after clamping.
  if (field_->unique) {
    const auto [it, fresh] = doc_->taken[field_].try_emplace(static_cast<int>(v), value_);
    if (!fresh && it->second != value_) {
      Bad(engine::Str(Num(v), " is taken by an earlier entry"));
      return std::nullopt;
    }
  }
  return static_cast<int>(v);
}

std::optional<double> DataNode::Number() const {
  if (!Check(value_ && value_->is_number())) return std::nullopt;
  double v = value_->get<double>();
  // Written as a negated in-range test so that a NaN, which fails every comparison, lands here
  // too; a value that is not finite has no nearest bound and is refused even when the field
  // clamps.
  if (!(v >= field_->min && v <= field_->max)) {
    if (!field_->clamps || !std::isfinite(v)) {
      Bad(Expected(*field_));
      return std::nullopt;
    }
    const double kept = v < field_->min ? field_->min : field_->max;
    engine::Log::Line(engine::Str(Where(), entry_->label, entry_->label.empty() ? "" : ": ", "\"", path_, "\" ", Num(v),
                                  " clamped to ", Num(kept)));
    v = kept;
  }
  return v;
}

std::optional<std::string> DataNode::Text() const {
  if (!Check(value_ && value_->is_string())) return std::nullopt;
  const std::string& s = value_->get_ref<const std::string&>();
  // Lengths are counted in bytes, so a UTF-8 letter such as "é" uses two.
  if (static_cast<double>(s.size()) < field_->min || static_cast<double>(s.size()) > field_->max) {
    Bad(Expected(*field_));
    return std::nullopt;
  }
  return s;
}

std::optional<bool> DataNode::Flag() const {
  if (!Check(value_ && value_->is_boolean())) return std::nullopt;
  return value_->get<bool>();
}

DataNode DataNode::operator[](std::string_view name) const {
  const DataField* child = nullptr;
  if (field_)
    for (const DataField& f : field_->fields)
      if (f.name == name) child = &f;
  if (!child) {
    // An unlisted name is a mismatch between reader and schema, so no entry is refused for it; the
    // returned node has no field, and its typed getters give nothing.
    engine::Log::Line(engine::Str(Where(), "the reader asks for \"", name, "\", which the table's schema does not list"));
    return {};
  }
  const bool usable = Check(value_ && value_->is_object());
  const nlohmann::json* value = nullptr;
  if (usable) {
    const auto it = value_->find(std::string(name));
    if (it != value_->end()) value = &*it;
  }
  // A child of an object that is absent or refused stays quiet: its absence is not news.
  if (!usable) return DataNode(doc_, nullptr, nullptr, entry_, {});
  // A child with an entry name gets its own Entry and an empty path, so a refusal inside it leaves
  // the parent readable. Other children share the parent's Entry and extend its path, "a" and then
  // "b" giving "a.b".
  if (!child->entry.empty())
    return DataNode(doc_, value, child, std::make_shared<Entry>(Entry{std::string(child->entry)}), {});
  return DataNode(doc_, value, child, entry_, path_.empty() ? std::string(name) : engine::Str(path_, ".", name));
}

std::vector<DataNode> DataNode::Items() const {
  std::vector<DataNode> out;
  if (!Check(value_ && value_->is_array()) || !field_->item) return out;
  std::size_t n = value_->size();
  if (static_cast<double>(n) > field_->max) {
    if (!field_->clamps) {
      Bad(Expected(*field_));
      return out;
    }
    engine::Log::Line(engine::Str(Where(), path_.empty() ? entry_->label : engine::Str("\"", path_, "\""), " lists ", n,
                                  " items; only the first ", Num(field_->max), " are read"));
    n = static_cast<std::size_t>(field_->max);
  }
  // Tested on the count left after the cut, so a list that clamps still has to meet its minimum.
  if (static_cast<double>(n) < field_->min) {
    Bad(Expected(*field_));
    return out;
  }
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const nlohmann::json* item = &(*value_)[i];
    // Each call makes new Entry records for such items, so a refusal made through one call's nodes
    // is not seen by nodes from another call. Index 0 is logged as number 1.
    if (!field_->itemEntry.empty())
      out.push_back(DataNode(doc_, item, field_->item,
                             std::make_shared<Entry>(Entry{engine::Str(field_->itemEntry, " ", i + 1)}), {}));
    else
      out.push_back(DataNode(doc_, item, field_->item, entry_, engine::Str(path_, "[", i + 1, "]")));
  }
  return out;
}

// The walk follows the schema, not the JSON, so keys the schema does not list are not visited.
// Values are dropped; what remains is the log lines, the refusals and the claimed unique numbers.
void DataNode::ReadAll() const {
  if (!field_) return;
  switch (field_->kind) {
    case FieldKind::Int: (void)Int(); break;
    case FieldKind::Number: (void)Number(); break;
    case FieldKind::Text: (void)Text(); break;
    case FieldKind::Flag: (void)Flag(); break;
    case FieldKind::Object:
      for (const DataField& f : field_->fields) (*this)[f.name].ReadAll();
      break;
    case FieldKind::List:
      for (const DataNode& item : Items()) item.ReadAll();
      break;
  }
}

// ---- tables ----

std::optional<DataTable> DataTable::Parse(const TableSchema& schema, std::string_view text, std::string_view where,
                                          std::string_view fallback) {
  auto doc = std::make_shared<DataNode::Doc>();
  // With exceptions off, a syntax error comes back as a discarded value, which is tested below. A
  // text such as "[]" parses but is refused for not being an object.
  doc->json = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  doc->tag = schema.tag;
  doc->where = where;
  doc->fallback = fallback;
  const char* why = nullptr;
  if (doc->json.is_discarded()) why = "not valid JSON";
  else if (!doc->json.is_object()) why = "not an object";
  if (why) {
    engine::Log::Line(engine::Str(schema.tag, ": ", where, ": ", why, "; ", fallback));
    return std::nullopt;
  }
  doc->root.kind = FieldKind::Object;
  // Only the span is copied: nodes point at the schema's own DataField records, so those must
  // outlive the table.
  doc->root.fields = schema.fields;
  doc->root.required = true;
  const nlohmann::json* value = &doc->json;
  const DataField* field = &doc->root;
  DataTable table(DataNode(doc, value, field, std::make_shared<DataNode::Entry>(), {}));
  return table;
}

std::optional<DataTable> DataTable::Read(const TableSchema& schema, const std::filesystem::path& file,
                                         std::string_view fallback) {
  const std::filesystem::path path = file.empty() ? engine::Paths::ContentDir() / std::string(schema.file) : file;
  std::string why;
  const std::optional<std::string> text = ReadSmallRegularFile(path, why);
  if (!text) {
    engine::Log::Line(engine::Str(schema.tag, ": ", path.string(), ": ", why, "; ", fallback));
    return std::nullopt;
  }
  return Parse(schema, *text, path.string(), fallback);
}

// Parse is the one place that builds a DataTable, and it supplies a Doc, so no null test is made.
// A table that has been moved from must not be asked.
const std::string& DataTable::Where() const { return root_.doc_->where; }

void DataTable::Note(std::string_view text) const {
  engine::Log::Line(engine::Str(root_.doc_->tag, ": ", root_.doc_->where, ": ", text));
}

}  // namespace game
