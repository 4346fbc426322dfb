#include "game/modes/mode_tables.h"

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "game/common/data_table.h"

namespace game {
namespace {

using nlohmann::json;

std::optional<ModeTables>& Cached() {
  static std::optional<ModeTables> tables;
  return tables;
}

int IndexOf(SingleType type) { return static_cast<int>(type); }

std::optional<SingleType> ModeNamed(const std::string& name) {
  for (int i = 0; i < ModeTables::kModes; ++i)
    if (name == SingleTypeName(static_cast<SingleType>(i))) return static_cast<SingleType>(i);
  return std::nullopt;
}

/// A whole number of at least `min` under `key`, or the fallback when the key is absent.
/// Sets `problem` when the key holds anything else.
int ReadInt(const json& e, const char* key, int fallback, int min, std::string& problem) {
  if (!e.contains(key)) return fallback;
  const json& v = e[key];
  if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > 1000000) {
    if (problem.empty()) problem = engine::Str("\"", key, "\" must be a whole number from ", min, " to 1000000");
    return fallback;
  }
  return v.get<int>();
}

std::optional<ShootPoint> ReadSpot(const json& e) {
  if (!e.is_object() || !e.contains("angle") || !e.contains("z") || !e["angle"].is_number() || !e["z"].is_number())
    return std::nullopt;
  const float angle = e["angle"].get<float>(), z = e["z"].get<float>();
  if (angle < -90 || angle > 90 || z < 1 || z > 8) return std::nullopt;
  return ShootPoint{angle, z};
}

void ReadModes(ModeTables& t, const std::filesystem::path& file) {
  const std::filesystem::path path = file.empty() ? engine::Paths::ContentDir() / "modes.json" : file;
  const std::optional<json> doc = DataTable::ReadDocument("modes", "modes.json", file, "using the built-in mode values");
  if (!doc) return;
  if (!doc->is_object()) {
    engine::Log::Line(engine::Str("modes: ", path.string(), ": not an object; using the built-in mode values"));
    return;
  }
  const auto skip = [&](const std::string& what, const std::string& why) {
    engine::Log::Line(engine::Str("modes: ", path.string(), ": ", what, " skipped: ", why));
  };
  if (doc->contains("modes") && (*doc)["modes"].is_array()) {
    int n = 0;
    for (const json& e : (*doc)["modes"]) {
      if (++n > static_cast<int>(DataTable::kMaxEntries)) break;
      const std::string what = engine::Str("mode ", n);
      if (!e.is_object() || !e.contains("mode") || !e["mode"].is_string()) {
        skip(what, "no \"mode\" name");
        continue;
      }
      const std::optional<SingleType> type = ModeNamed(e["mode"].get<std::string>());
      if (!type) {
        skip(what, engine::Str("unknown mode \"", e["mode"].get<std::string>(), "\""));
        continue;
      }
      const ModeProfile built = t.modes[IndexOf(*type)];
      std::string problem;
      ModeProfile p;
      p.ballCount = ReadInt(e, "ballCount", built.ballCount, 1, problem);
      p.gameTime = ReadInt(e, "gameTime", built.gameTime, 1, problem);
      p.reliveExtra = ReadInt(e, "reliveExtra", built.reliveExtra, 1, problem);
      p.reliveCost = ReadInt(e, "reliveCost", built.reliveCost, 0, problem);
      if (!problem.empty()) {
        skip(what, problem);
        continue;
      }
      t.modes[IndexOf(*type)] = p;
    }
  }
  if (doc->contains("freeThrow")) {
    if (const auto spot = ReadSpot((*doc)["freeThrow"])) t.freeThrowSpot = *spot;
    else skip("\"freeThrow\"", "needs \"angle\" from -90 to 90 and \"z\" from 1 to 8");
  }
  if (doc->contains("threePoint")) {
    const json& list = (*doc)["threePoint"];
    std::array<ShootPoint, ModeTables::kRacks> spots{};
    bool good = list.is_array() && list.size() == ModeTables::kRacks;
    for (std::size_t i = 0; good && i < ModeTables::kRacks; ++i) {
      const auto spot = ReadSpot(list[i]);
      if (spot) spots[i] = *spot;
      else good = false;
    }
    if (good) t.threePointSpots = spots;
    else skip("\"threePoint\"", "needs exactly five spots, each with \"angle\" from -90 to 90 and \"z\" from 1 to 8");
  }
  if (doc->contains("reward")) {
    const json& r = (*doc)["reward"];
    std::string problem;
    RewardRule rule;
    if (!r.is_object()) problem = "not an object";
    else {
      rule.clearGoalCoins = ReadInt(r, "clearGoalCoins", t.reward.clearGoalCoins, 0, problem);
      rule.scoreDivisor = ReadInt(r, "scoreDivisor", t.reward.scoreDivisor, 1, problem);
      rule.hoopGoalCoins = ReadInt(r, "hoopGoalCoins", t.reward.hoopGoalCoins, 0, problem);
    }
    if (problem.empty()) t.reward = rule;
    else skip("\"reward\"", problem);
  }
}

void ReadChallenge(ModeTables& t, const std::filesystem::path& file) {
  const std::filesystem::path path = file.empty() ? engine::Paths::ContentDir() / "challenge.json" : file;
  const std::optional<json> list =
      DataTable::ReadList("challenge", "challenge.json", "stages", file, "using the built-in challenge ladder");
  if (!list) return;
  std::vector<int> targets;
  int n = 0;
  for (const json& e : *list) {
    ++n;
    const int last = targets.empty() ? 0 : targets.back();
    if (!e.is_number_integer() || e.get<long long>() <= last || e.get<long long>() > 1000000) {
      engine::Log::Line(engine::Str("challenge: ", path.string(), ": stage ", n,
                                    " skipped: a target must be a whole number above the one before, up to 1000000"));
      continue;
    }
    targets.push_back(e.get<int>());
  }
  if (targets.empty()) {
    engine::Log::Line(engine::Str("challenge: ", path.string(), " lists no usable stage; using the built-in challenge ladder"));
    return;
  }
  t.challengeTargets = std::move(targets);
}

}  // namespace

const ModeProfile& ModeTables::Of(SingleType type) const {
  const int i = IndexOf(type);
  return modes[i >= 0 && i < kModes ? i : IndexOf(SingleType::ARCADE)];
}

ModeTables ModeTables::BuiltIn() {
  ModeTables t;
  t.modes[IndexOf(SingleType::CHALLENGE)] = {10, 30, 30, 2};
  t.modes[IndexOf(SingleType::ARCADE)] = {10, 60, 3, 2};
  t.modes[IndexOf(SingleType::TIME_ATTACK)] = {10, 60, 10, 2};
  t.modes[IndexOf(SingleType::NOT_MISS)] = {1, 60, 1, 2};
  t.modes[IndexOf(SingleType::FREE_THROW)] = {10, 60, 3, 2};
  t.modes[IndexOf(SingleType::THREE_POINT)] = {25, 100, 10, 2};
  t.freeThrowSpot = {0, 4.2f};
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

const ModeTables& ModeTables::Current() {
  if (!Cached()) Cached() = Load();
  return *Cached();
}

void ModeTables::Set(ModeTables tables) { Cached() = std::move(tables); }
void ModeTables::Forget() { Cached().reset(); }

}  // namespace game
