/*
 * Supplies the numbers a versus venue is played with. Load starts from the built-in tables and
 * lays the file's accepted entries over them, so venues the file leaves out keep usable values.
 * Current loads on first use and keeps the result in one static slot, which Set replaces and
 * Forget empties.
 */
#include "game/versus/versus_tables.h"

#include <cmath>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "game/common/tables/data_table.h"
#include "game/common/tables/table_schemas.h"

namespace game {
namespace {

std::optional<VersusTables>& Cached() {
  static std::optional<VersusTables> tables;
  return tables;
}

/// Reads the venue's fields over `out`; a refused value leaves `out` as it was.
void ReadVenue(const DataNode& e, VersusVenue& out) {
  VersusVenue v = out;
  if (const DataNode spots = e["spots"]; spots.Present()) {
    // A list in the file replaces the built-in spots instead of adding to them.
    v.spots.clear();
    for (const DataNode& s : spots.Items()) {
      const std::optional<double> angle = s.Number("angle"), z = s.Number("z");
      if (angle && z) v.spots.push_back(ShootPoint{static_cast<float>(*angle), static_cast<float>(*z)});
    }
  }
  const std::vector<DataNode> bonus = e.Items("bonus");
  // Weights are merged by position: a lone 70 over 60, 20, 20 gives 70, 20, 20. Entries past the
  // third are ignored.
  for (std::size_t i = 0; i < bonus.size() && i < v.bonus.size(); ++i) v.bonus[i] = bonus[i].Int().value_or(v.bonus[i]);
  v.opponentAccuracy = e.Int("opponentAccuracy").value_or(v.opponentAccuracy);
  v.opponentFrom = static_cast<float>(e.Number("opponentFrom").value_or(v.opponentFrom));
  if (!e.Refused()) out = std::move(v);
}

}  // namespace

std::string VersusVenue::OpponentText() const {
  const float rounded = std::round(opponentFrom * 10) / 10;
  std::string from = std::to_string(rounded);
  // Trailing zeros go first, then a bare point: "2.500000" becomes "2.5", and "2.000000" becomes
  // "2." and then "2".
  from.erase(from.find_last_not_of('0') + 1);
  if (!from.empty() && from.back() == '.') from.pop_back();
  return engine::Str("Opponent: ", opponentAccuracy, " % from ", from, " m");
}

const VersusVenue& VersusTables::Of(int venue) const {
  if (venue < 1 || venue > kVenues) venue = 1;
  return venues[static_cast<size_t>(venue - 1)];
}

VersusTables VersusTables::BuiltIn() {
  VersusTables t;
  // Nearer spots are harder for the player (see versus_tables.h): the later venues come closer.
  const float reach[kVenues] = {2.5f, 2.4f, 2.3f, 2.2f, 2.1f};
  const int accuracy[kVenues] = {63, 65, 65, 71, 73};  // bench_versus --table, 1000 matches a venue
  for (int i = 0; i < kVenues; ++i) {
    const float z = reach[i];
    // For venue 1, z is 2.5: three spots at 2.5, two at 2.7 and one at 2.9. The nearest distance
    // is also what opponentFrom holds.
    t.venues[static_cast<size_t>(i)].spots = {{0, z}, {-30, z}, {30, z}, {-50, z + 0.2f}, {50, z + 0.2f}, {0, z + 0.4f}};
    t.venues[static_cast<size_t>(i)].opponentAccuracy = accuracy[i];
    t.venues[static_cast<size_t>(i)].opponentFrom = z;
  }
  return t;
}

VersusTables VersusTables::Load(const std::filesystem::path& file) {
  VersusTables t = BuiltIn();
  const std::optional<DataTable> table = DataTable::Read(tables::kVersus, file, "using the built-in versus tables");
  if (!table) return t;
  for (const DataNode& e : (*table)["venues"].Items()) {
    const std::optional<int> n = e.Int("number");
    if (n) ReadVenue(e, t.venues[static_cast<size_t>(*n - 1)]);
  }
  return t;
}

const VersusTables& VersusTables::Current() {
  // The returned reference points into the slot, so it must not be kept across Set or Forget.
  if (!Cached()) Cached() = Load();
  return *Cached();
}

void VersusTables::Set(VersusTables tables) { Cached() = std::move(tables); }
void VersusTables::Forget() { Cached().reset(); }

}  // namespace game
