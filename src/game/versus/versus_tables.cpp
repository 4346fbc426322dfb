/*
 * Supplies the per-venue numbers of the versus match from one cached copy that Current fills on
 * first use. Load begins with the built-in tables and lays the file's entries over them through
 * ReadVenue, so whatever the file omits or gets wrong keeps its earlier value. Set puts other
 * tables in the cache, and Forget empties it so that the next Current loads again.
 */
#include "game/versus/versus_tables.h"

#include <cmath>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "game/common/data_table.h"

namespace game {
namespace {

using nlohmann::json;

std::optional<VersusTables>& Cached() {
  static std::optional<VersusTables> tables;
  return tables;
}

// Presence and type are checked before reading, as get would throw on a string. The limits are
// inclusive: an angle of 90 and a z of 8 pass.
std::optional<ShootPoint> ReadSpot(const json& e) {
  if (!e.is_object() || !e.contains("angle") || !e.contains("z") || !e["angle"].is_number() || !e["z"].is_number())
    return std::nullopt;
  const float angle = e["angle"].get<float>(), z = e["z"].get<float>();
  if (angle < -90 || angle > 90 || z < 1 || z > 8) return std::nullopt;
  return ShootPoint{angle, z};
}

/// The venue of `e`, or an empty string as `why` it is refused.
bool ReadVenue(const json& e, VersusVenue& out, std::string& why) {
  // Works on a copy that replaces the venue at the very end: an entry with good spots but an
  // accuracy of 120 changes nothing.
  VersusVenue v = out;
  if (e.contains("spots")) {
    const json& list = e["spots"];
    if (!list.is_array() || list.empty() || list.size() > VersusTables::kMaxSpots) {
      why = engine::Str("\"spots\" must list 1 to ", VersusTables::kMaxSpots, " spots");
      return false;
    }
    v.spots.clear();
    for (const json& s : list) {
      const std::optional<ShootPoint> spot = ReadSpot(s);
      if (!spot) {
        why = "a spot needs \"angle\" (-90 to 90) and \"z\" (1 to 8)";
        return false;
      }
      v.spots.push_back(*spot);
    }
  }
  if (e.contains("bonus")) {
    const json& b = e["bonus"];
    if (!b.is_array() || b.size() != 3) {
      why = "\"bonus\" must hold three weights";
      return false;
    }
    for (size_t i = 0; i < 3; ++i) {
      if (!b[i].is_number_integer() || b[i].get<int>() < 0 || b[i].get<int>() > 100) {
        why = "a bonus weight must be a whole number from 0 to 100";
        return false;
      }
      v.bonus[i] = b[i].get<int>();
    }
  }
  if (e.contains("opponentAccuracy")) {
    if (!e["opponentAccuracy"].is_number_integer() || e["opponentAccuracy"].get<int>() < 0 ||
        e["opponentAccuracy"].get<int>() > 100) {
      why = "\"opponentAccuracy\" must be a percentage";
      return false;
    }
    v.opponentAccuracy = e["opponentAccuracy"].get<int>();
  }
  // Not worked out from the spots: an entry that moves the spots alone keeps the earlier distance
  // and accuracy, and OpponentText goes on showing those.
  if (e.contains("opponentFrom")) {
    if (!e["opponentFrom"].is_number() || e["opponentFrom"].get<float>() < 1 || e["opponentFrom"].get<float>() > 8) {
      why = "\"opponentFrom\" must be 1 to 8 metres";
      return false;
    }
    v.opponentFrom = e["opponentFrom"].get<float>();
  }
  out = std::move(v);
  return true;
}

}  // namespace

std::string VersusVenue::OpponentText() const {
  const float rounded = std::round(opponentFrom * 10) / 10;
  // to_string writes six decimals, so trailing zeros are cut, and the dot too when nothing follows
  // it: 2.34 gives "2.300000", then "2.3"; 3 gives "3.", then "3".
  std::string from = std::to_string(rounded);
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
    // Venue 1, with z 2.5, gets three spots at 2.5, two at 2.7 and one at 2.9, so opponentFrom
    // below is the nearest distance.
    t.venues[static_cast<size_t>(i)].spots = {{0, z}, {-30, z}, {30, z}, {-50, z + 0.2f}, {50, z + 0.2f}, {0, z + 0.4f}};
    t.venues[static_cast<size_t>(i)].opponentAccuracy = accuracy[i];
    t.venues[static_cast<size_t>(i)].opponentFrom = z;
  }
  return t;
}

VersusTables VersusTables::Load(const std::filesystem::path& file) {
  VersusTables t = BuiltIn();
  const std::filesystem::path path = file.empty() ? engine::Paths::ContentDir() / "versus.json" : file;
  const std::optional<json> list =
      DataTable::ReadList("versus", "versus.json", "venues", file, "using the built-in versus tables");
  if (!list) return t;
  for (const json& e : *list) {
    if (!e.is_object() || !e.contains("number") || !e["number"].is_number_integer() || e["number"].get<int>() < 1 ||
        e["number"].get<int>() > kVenues) {
      engine::Log::Line(engine::Str("versus: ", path.string(), ": an entry without a venue number 1 to 5 skipped"));
      continue;
    }
    const int n = e["number"].get<int>();
    std::string why;
    // Entries are laid over the tables in file order, so a second valid entry for venue 2 builds
    // on the first and wins where both set a field.
    if (!ReadVenue(e, t.venues[static_cast<size_t>(n - 1)], why))
      engine::Log::Line(engine::Str("versus: ", path.string(), ": venue ", n, " skipped: ", why));
  }
  return t;
}

// The reference points into the cache: Set changes what it shows and Forget leaves it dangling, so
// fetch it again instead of keeping it.
const VersusTables& VersusTables::Current() {
  if (!Cached()) Cached() = Load();
  return *Cached();
}

void VersusTables::Set(VersusTables tables) { Cached() = std::move(tables); }
void VersusTables::Forget() { Cached().reset(); }

}  // namespace game
