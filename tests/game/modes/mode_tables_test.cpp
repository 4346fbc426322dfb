// The modes' tables as authored files: what a good file sets, and what a bad entry, a short
// list of spots, an empty ladder or a missing file fall back to, each with one log line.
#include "game/modes/mode_tables.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "game/modes/single_model_controller.h"
#include "support/scratch_saves.h"

namespace {

using game::ModeTables;
using game::SingleType;

// Writes mode and ladder files into a scratch folder, loads them with ModeTables::Load and checks
// both the values that come back and the lines that were logged. The rule throughout is that a
// refused entry leaves the built-in value standing and the load still returns a usable table.
// LogLines counts the whole log tail, so the tail has to be empty before a load that is judged by
// it. The reward sum and the tables shipped with the game are checked separately.
struct ModeTablesTest : ::testing::Test {
  test_support::ScratchSaves saves{"mode_tables"};
  std::filesystem::path Write(const char* name, const std::string& text) {
    const auto path = saves.Dir() / name;
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(path) << text;
    return path;
  }
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::ClearTail();
  }
  int LogLines() const { return static_cast<int>(engine::Log::Tail().size()); }
};

TEST_F(ModeTablesTest, AGoodFileSetsEveryValue) {
  // ARCADE names no game time and TIME_ATTACK no ball count: a field left out is not an error and
  // logs nothing.
  const auto modes = Write("modes.json", R"({
    "modes": [ { "mode": "ARCADE", "ballCount": 12, "reliveExtra": 4, "reliveCost": 3 },
               { "mode": "TIME_ATTACK", "gameTime": 45 } ],
    "freeThrow": { "angle": 5, "z": 4.5 },
    "threePoint": [ {"angle": -50, "z": 6}, {"angle": -25, "z": 6}, {"angle": 0, "z": 6},
                    {"angle": 25, "z": 6}, {"angle": 50, "z": 6} ],
    "reward": { "clearGoalCoins": 3, "scoreDivisor": 4, "hoopGoalCoins": 6 } })");
  const auto ladder = Write("challenge.json", R"({ "stages": [10, 20, 40] })");
  const ModeTables t = ModeTables::Load(modes, ladder);
  EXPECT_EQ(t.Of(SingleType::ARCADE).ballCount, 12);
  EXPECT_EQ(t.Of(SingleType::ARCADE).reliveExtra, 4);
  EXPECT_EQ(t.Of(SingleType::ARCADE).reliveCost, 3);
  EXPECT_EQ(t.Of(SingleType::TIME_ATTACK).gameTime, 45);
  EXPECT_FLOAT_EQ(t.freeThrowSpot.z, 4.5f);
  // Index 4 is the last of the five spots, so the order of the file is kept.
  EXPECT_FLOAT_EQ(t.threePointSpots[4].angle, 50);
  EXPECT_EQ(t.reward.scoreDivisor, 4);
  EXPECT_EQ(t.challengeTargets, (std::vector<int>{10, 20, 40}));
  EXPECT_EQ(LogLines(), 0);
}

TEST_F(ModeTablesTest, BadEntriesKeepTheBuiltInValuesWithOneLineEach) {
  const ModeTables built = ModeTables::BuiltIn();
  struct Case {
    const char* what;
    const char* modes;
    const char* stages;
  };
  // A nullptr means that file does not exist for the case, so a case with one bad file also loads
  // one missing file.
  const std::vector<Case> cases = {
      {"a ball count of 0 (would never end by misses)", R"({"modes":[{"mode":"ARCADE","ballCount":0}]})", nullptr},
      {"a game time of 0", R"({"modes":[{"mode":"TIME_ATTACK","gameTime":0}]})", nullptr},
      {"an unknown mode", R"({"modes":[{"mode":"SOLO","ballCount":5}]})", nullptr},
      {"four three-point spots", R"({"threePoint":[{"angle":0,"z":6},{"angle":0,"z":6},{"angle":0,"z":6},{"angle":0,"z":6}]})", nullptr},
      {"a spot off the court", R"({"freeThrow":{"angle":0,"z":40}})", nullptr},
      {"a reward dividing by 0", R"({"reward":{"scoreDivisor":0}})", nullptr},
      {"an empty ladder", nullptr, R"({"stages":[]})"},
      {"a ladder that is not a list of numbers", nullptr, R"({"stages":["ten"]})"},
      {"a missing file", nullptr, nullptr},
  };
  for (const Case& k : cases) {
    engine::Log::ClearTail();
    const auto modes = k.modes ? Write("m.json", k.modes) : saves.Dir() / "none.json";
    const auto stages = k.stages ? Write("c.json", k.stages) : saves.Dir() / "none.json";
    const ModeTables t = ModeTables::Load(modes, stages);
    // Each case compares the same set of values, not just the one it spoils, so a bad entry that
    // disturbed its neighbours would be seen.
    EXPECT_EQ(t.Of(SingleType::ARCADE).ballCount, built.Of(SingleType::ARCADE).ballCount) << k.what;
    EXPECT_EQ(t.Of(SingleType::TIME_ATTACK).gameTime, built.Of(SingleType::TIME_ATTACK).gameTime) << k.what;
    EXPECT_FLOAT_EQ(t.threePointSpots[0].angle, built.threePointSpots[0].angle) << k.what;
    EXPECT_FLOAT_EQ(t.freeThrowSpot.z, built.freeThrowSpot.z) << k.what;
    EXPECT_EQ(t.reward.scoreDivisor, built.reward.scoreDivisor) << k.what;
    EXPECT_EQ(t.challengeTargets, built.challengeTargets) << k.what;
    const std::string bad = k.modes ? "m.json" : k.stages ? "c.json" : "none.json";
    int naming = 0;
    // Counts only lines naming the file at fault. The total would not do, since the other file is
    // missing in the same load and may be logged too.
    for (const std::string& line : engine::Log::Tail()) naming += line.find(bad) != std::string::npos ? 1 : 0;
    EXPECT_GE(naming, 1) << k.what << ": the log says which file";
  }
}

TEST_F(ModeTablesTest, TheRewardCountsCleanGoalsPointsAndBoardGoals) {
  game::RewardCond r;
  r.score = 41;
  r.clearGoals = 3;
  r.hoopGoals = 2;
  r.rule = {2, 2, 5};
  // 3 clean goals at 2 make 6, 41 points divided by 2 make 20 with the half dropped, 2 board goals
  // at 5 make 10: 36 in all.
  EXPECT_EQ(r.GetReward(), 36);
  r.rule = {1, 4, 2};
  // The same game under another rule: 3 * 1, then 41 / 4 cut to 10, then 2 * 2.
  EXPECT_EQ(r.GetReward(), 3 + 10 + 4);
  r.ResetCond();
  // Nothing counted in one game may pay again in the next.
  EXPECT_EQ(r.GetReward(), 0);
}

TEST_F(ModeTablesTest, TheShippedTablesLoadCleanly) {
  // The path starts from the source folder given by the build, so the test does not depend on the
  // folder it is run from.
  const ModeTables t = ModeTables::Load(std::filesystem::path(HOOPFLICK_SOURCE_DIR) / "data/modes.json",
                                        std::filesystem::path(HOOPFLICK_SOURCE_DIR) / "data/challenge.json");
  EXPECT_EQ(LogLines(), 0);
  // A lower bound, so stages can be added to the ladder without touching the test.
  EXPECT_GE(t.challengeTargets.size(), 10u);
}

}  // namespace
