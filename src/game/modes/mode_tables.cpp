/*
 * Builds the single-player number tables by laying the two files over built-in values. Load starts
 * from BuiltIn, and ReadModes and ReadChallenge then replace only the parts that pass their
 * checks, so the result is complete even when both files are missing. Current loads once into the
 * optional held by Cached, which Set overwrites and Forget empties.
 */
#include "game/modes/mode_tables.h"

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "game/common/tables/data_table.h"
#include "game/common/tables/table_schemas.h"

namespace game {
namespace {

std::optional<ModeTables>& Cached() {
  static std::optional<ModeTables> tables;
  return tables;
}

int IndexOf(SingleType type) { return static_cast<int>(type); }

// Only the first kModes values are tried, so a name found here is a valid index into modes.
std::optional<SingleType> ModeNamed(const std::string& name) {
  for (int i = 0; i < ModeTables::kModes; ++i)
    if (name == SingleTypeName(static_cast<SingleType>(i))) return static_cast<SingleType>(i);
  return std::nullopt;
}

// A spot needs both numbers; one alone is dropped rather than completed with a default.
std::optional<ShootPoint> ReadSpot(const DataNode& e) {
  const std::optional<double> angle = e.Number("angle"), z = e.Number("z");
  if (!angle || !z) return std::nullopt;
  return ShootPoint{static_cast<float>(*angle), static_cast<float>(*z)};
}

void ReadModes(ModeTables& t, const std::filesystem::path& file) {
  const std::optional<DataTable> table = DataTable::Read(tables::kModes, file, "using the built-in mode values");
  if (!table) return;
  for (const DataNode& e : (*table)["modes"].Items()) {
    const std::optional<std::string> name = e.Text("mode");
    if (!name) continue;
    const std::optional<SingleType> type = ModeNamed(*name);
    if (!type) {
      e.Refuse(engine::Str("unknown mode \"", *name, "\""));
      continue;
    }
    // Fields left out of the entry keep what the table holds at this point. If a mode is listed
    // twice, the second entry therefore builds on the first.
    const ModeProfile built = t.modes[IndexOf(*type)];
    ModeProfile p;
    p.ballCount = e.Int("ballCount").value_or(built.ballCount);
    p.gameTime = e.Int("gameTime").value_or(built.gameTime);
    p.reliveExtra = e.Int("reliveExtra").value_or(built.reliveExtra);
    p.reliveCost = e.Int("reliveCost").value_or(built.reliveCost);
    // One refused field rejects the whole entry, so a mode never mixes good and bad values from
    // the same entry.
    if (!e.Refused()) t.modes[IndexOf(*type)] = p;
  }
  const DataNode freeThrow = (*table)["freeThrow"];
  if (const auto spot = ReadSpot(freeThrow); spot && !freeThrow.Refused()) t.freeThrowSpot = *spot;
  const DataNode threePoint = (*table)["threePoint"];
  std::array<ShootPoint, ModeTables::kRacks> spots{};
  std::size_t n = 0;
  // The bound on n keeps extra spots from writing past the array.
  for (const DataNode& s : threePoint.Items())
    if (const auto spot = ReadSpot(s); spot && n < spots.size()) spots[n++] = *spot;
  // The racks are replaced as a full set or not at all: four usable spots leave all five built-in
  // ones in force.
  if (n == spots.size() && !threePoint.Refused()) t.threePointSpots = spots;
  const DataNode r = (*table)["reward"];
  RewardRule rule;
  rule.clearGoalCoins = r.Int("clearGoalCoins").value_or(t.reward.clearGoalCoins);
  rule.scoreDivisor = r.Int("scoreDivisor").value_or(t.reward.scoreDivisor);
  rule.hoopGoalCoins = r.Int("hoopGoalCoins").value_or(t.reward.hoopGoalCoins);
  if (r.Present() && !r.Refused()) t.reward = rule;
}

void ReadChallenge(ModeTables& t, const std::filesystem::path& file) {
  const std::optional<DataTable> table = DataTable::Read(tables::kChallenge, file, "using the built-in challenge ladder");
  if (!table) return;
  std::vector<int> targets;
  for (const DataNode& e : (*table)["stages"].Items()) {
    const std::optional<int> target = e.Int();
    if (!target) continue;
    // Compared with the last accepted target, not the last listed one: 9, 18, 15, 28 drops 15 and
    // keeps 9, 18, 28. Equal targets are refused too, since such a stage would already be won at
    // its start.
    if (!targets.empty() && *target <= targets.back()) {
      e.Refuse("a target must be above the one before");
      continue;
    }
    targets.push_back(*target);
  }
  if (targets.empty()) {
    // The note is left out when the root has already been refused.
    if (!table->Root().Refused()) table->Note("lists no usable stage; using the built-in challenge ladder");
    return;
  }
  t.challengeTargets = std::move(targets);
}

}  // namespace

// An index outside the array falls back to ARCADE, so callers always get a profile. The reference
// is valid only as long as this table.
const ModeProfile& ModeTables::Of(SingleType type) const {
  const int i = IndexOf(type);
  return modes[i >= 0 && i < kModes ? i : IndexOf(SingleType::ARCADE)];
}

ModeTables ModeTables::BuiltIn() {
  ModeTables t;
  // The values follow the field order of ModeProfile: balls, seconds, relive extra, relive cost.
  // Reordering that struct would silently change their meaning.
  t.modes[IndexOf(SingleType::CHALLENGE)] = {10, 30, 30, 2};
  t.modes[IndexOf(SingleType::ARCADE)] = {10, 60, 3, 2};
  t.modes[IndexOf(SingleType::TIME_ATTACK)] = {10, 60, 10, 2};
  t.modes[IndexOf(SingleType::NOT_MISS)] = {1, 60, 1, 2};
  t.modes[IndexOf(SingleType::FREE_THROW)] = {10, 60, 3, 2};
  t.modes[IndexOf(SingleType::THREE_POINT)] = {25, 100, 10, 2};
  t.freeThrowSpot = {0, 4.2f};
  // The first element names its type because a bare inner brace there would be taken as the
  // array's own initializer.
  t.threePointSpots = {ShootPoint{-60, 6.2f}, {-30, 6.2f}, {0, 6.2f}, {30, 6.2f}, {60, 6.2f}};
  t.challengeTargets = {9, 18, 28, 39, 52, 66, 81, 97, 114, 132, 151, 171, 192, 214, 237};
  t.reward = {3, 1, 6};
  return t;
}

ModeTables ModeTables::Load(const std::filesystem::path& modesFile, const std::filesystem::path& challengeFile) {
  ModeTables t = BuiltIn();
  ReadModes(t, modesFile);
  ReadChallenge(t, challengeFile);
  return t;
}

// Reads the files on the first call only. The returned reference must not be kept across Forget,
// which destroys the table behind it.
const ModeTables& ModeTables::Current() {
  if (!Cached()) Cached() = Load();
  return *Cached();
}

// Called before the first Current, this also keeps the files from being read.
void ModeTables::Set(ModeTables tables) { Cached() = std::move(tables); }
// The next Current loads from the files again, dropping anything given to Set.
void ModeTables::Forget() { Cached().reset(); }

}  // namespace game
