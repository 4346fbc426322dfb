/*
 * Lays the entries of venues.json over a complete built-in table, so a venue has usable values
 * whatever the file holds. Load starts from BuiltIn and passes matching entries to ReadVenue,
 * which replaces a record whole or not at all. Current loads on first use and shares one cached
 * table, which Set replaces and Forget empties.
 */
#include "game/common/venues/venue_table.h"

#include "engine/core/messages.h"

#include <cmath>
#include <optional>

#include "engine/core/log.h"
#include "game/common/tables/data_table.h"
#include "game/common/tables/table_schemas.h"

namespace game {
namespace {

// An empty optional means "not loaded yet". Being local to the function, it is constructed at the
// first call, whatever order other files' globals start in.
std::optional<VenueTable>& Cached() {
  static std::optional<VenueTable> table;
  return table;
}

/// Reads the entry's fields over `out`; a refused entry leaves `out` as it was.
void ReadVenue(const DataNode& e, VenueRecord& out) {
  // Work on a copy, so an entry refused after some fields were read leaves no half-changed record.
  VenueRecord v = out;
  v.name = e.Text("name").value_or(v.name);
  v.classicEntryFee = e.Int("classicEntryFee").value_or(v.classicEntryFee);
  v.classicGameTime = e.Int("classicGameTime").value_or(v.classicGameTime);
  v.touramentEntryFee = e.Int("touramentEntryFee").value_or(v.touramentEntryFee);
  v.touramentGameTime = e.Int("touramentGameTime").value_or(v.touramentGameTime);
  if (const DataNode spots = e["spots"]; spots.Present()) {
    // A list in the file replaces the six built-in spots; without the clear it would add to them.
    v.spots.clear();
    for (const DataNode& s : spots.Items()) {
      const std::optional<double> angle = s.Number("angle"), z = s.Number("z");
      if (angle && z) v.spots.push_back(ShootPoint{static_cast<float>(*angle), static_cast<float>(*z)});
    }
  }
  const std::vector<DataNode> bonus = e.Items("bonus");
  for (std::size_t i = 0; i < bonus.size() && i < v.bonus.size(); ++i) v.bonus[i] = bonus[i].Int().value_or(v.bonus[i]);
  v.opponentAimError = static_cast<float>(e.Number("opponentAimError").value_or(v.opponentAimError));
  v.opponentAccuracy = e.Int("opponentAccuracy").value_or(v.opponentAccuracy);
  v.opponentFrom = static_cast<float>(e.Number("opponentFrom").value_or(v.opponentFrom));
  // Asked after the last field, so the copy is taken over only as a whole.
  if (!e.Refused()) out = std::move(v);
}

}  // namespace

std::string VenueRecord::OpponentText() const {
  // Rounds to one decimal, then trims the six that to_string writes: 2.5 goes "2.500000" to "2.5",
  // and 3 goes "3.000000" to "3." to "3".
  const float rounded = std::round(opponentFrom * 10) / 10;
  std::string from = std::to_string(rounded);
  from.erase(from.find_last_not_of('0') + 1);
  if (!from.empty() && from.back() == '.') from.pop_back();
  return engine::TrF("venue.opponent_line", {std::to_string(opponentAccuracy), from});
}

const VenueRecord& VenueTable::Of(int number) const {
  if (number < 1 || number > kVenues) number = 1;
  return venues[static_cast<size_t>(number - 1)];
}

const VenueRecord* VenueTable::AtIndex(int index) const {
  return index >= 0 && index < kVenues ? &venues[static_cast<size_t>(index)] : nullptr;
}

VenueTable VenueTable::BuiltIn() {
  struct Row {
    const char* name;
    int classicFee, classicTime, touramentFee, touramentTime;
    float reach;   // metres of the nearest spot: nearer is harder for the player (venue_table.h)
    int accuracy;  // bench_versus --table, 1000 matches a venue
  };
  static constexpr Row kRows[kVenues] = {
      {"School Gym", 100, 45, 200, 30, 2.5f, 63},        {"Street Court", 300, 60, 600, 30, 2.4f, 65},
      {"Beach Court", 800, 60, 1500, 40, 2.3f, 65},      {"Rooftop Court", 2000, 75, 4000, 45, 2.2f, 71},
      {"Grand Arena", 5000, 90, 10000, 45, 2.1f, 73},
  };
  // Position i holds venue i + 1, which Of and Load rely on. For venue 1, z is 2.5: three spots at
  // 2.5 m, two at 2.7 and one at 2.9, so `opponentFrom` is the nearest distance.
  VenueTable t;
  for (int i = 0; i < kVenues; ++i) {
    const Row& r = kRows[i];
    const float z = r.reach;
    t.venues[static_cast<size_t>(i)] = VenueRecord{
        .number = i + 1,
        .name = r.name,
        .classicEntryFee = r.classicFee,
        .classicGameTime = r.classicTime,
        .touramentEntryFee = r.touramentFee,
        .touramentGameTime = r.touramentTime,
        .spots = {{0, z}, {-30, z}, {30, z}, {-50, z + 0.2f}, {50, z + 0.2f}, {0, z + 0.4f}},
        .bonus = {60, 20, 20},
        .opponentAimError = 5,  // the computer shooter's own default, the same at every venue
        .opponentAccuracy = r.accuracy,
        .opponentFrom = z,
    };
  }
  return t;
}

VenueTable VenueTable::Load(const std::filesystem::path& file) {
  VenueTable t = BuiltIn();
  const std::optional<DataTable> table = DataTable::Read(tables::kVenues, file, "using the built-in venue table");
  if (!table) return t;
  for (const DataNode& e : (*table)["venues"].Items())
    if (const std::optional<int> n = e.Int("number")) ReadVenue(e, t.venues[static_cast<size_t>(*n - 1)]);
  return t;
}

// A table given to Set beforehand keeps the file from being read.
const VenueTable& VenueTable::Current() {
  if (!Cached()) Cached() = Load();
  return *Cached();
}

void VenueTable::Set(VenueTable table) { Cached() = std::move(table); }
// The next Current() loads again; references it returned earlier are no longer valid.
void VenueTable::Forget() { Cached().reset(); }

}  // namespace game
