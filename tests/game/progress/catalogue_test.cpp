// The mission and level catalogues from their files, and the mission list's batches, collect
// and skip on a real settings store.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/paths.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/player/global_data.h"
#include "game/player/wallet.h"
#include "game/progress/level.h"
#include "game/progress/task.h"
#include "game/screens/progress/task_panel.h"
#include "support/scratch_saves.h"

namespace {
using game::Level;
using game::Task;

// Runs each test on its own scratch saves with one live GlobalData in an otherwise empty scene.
// Task and Level are reached through static calls, so a table that a test loads or sets replaces
// the one every later test in the process would see; TearDown puts the shipped ones back.
class CatalogueTest : public ::testing::Test {
 protected:
  // The running test's name goes into the scratch name, so two tests of this fixture do not share
  // saves. Declared before engine_, it is built first and destroyed last, after the engine.
  test_support::ScratchSaves saves_{std::string("progress_") +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name()};
  engine::Engine engine_;
  game::GlobalData* data_ = nullptr;

  void SetUp() override {
    engine::Log::SetEcho(false);
    // Lines() counts over the log tail, so whatever was logged before this test must go first.
    engine::Log::ClearTail();
    engine::SceneManager::Register("Empty", [](engine::Scene&) {});
    engine_.Scenes().LoadSceneNow("Empty");
    data_ = engine_.Scenes().ActiveScene()->CreateObject("GlobalData")->AddComponent<game::GlobalData>();
  }
  void TearDown() override {
    // The scene goes before the tables are reloaded, so no panel holding a mission pointer, like
    // the _task set in the collect test, is still there when its table is replaced.
    engine_.Scenes().Clear();
    Task::Load();
    Level::Load();
    engine::Log::SetEcho(true);
  }
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    const auto path = saves_.Dir() / name;
    // The temporary stream closes at the end of this statement, which flushes the text, so a
    // caller can load the returned path at once.
    std::ofstream(path) << text;
    return path;
  }
  static int Lines(std::string_view text) {
    int n = 0;
    // The comparison adds 0 or 1, so a line that holds the text twice still counts once.
    for (const auto& line : engine::Log::Tail()) n += line.find(text) != std::string::npos;
    return n;
  }
  /// `n` missions with ids 1..n in arcade.
  static void Missions(int n) {
    std::map<int, game::TaskProfile> all;
    for (int id = 1; id <= n; ++id) {
      game::TaskProfile t;
      t.id = id;
      t.singleType = game::SingleType::ARCADE;
      t.targetType = game::TaskTargetType::ScoreAtLeast;
      t.target = 10;
      // Mission 2 pays cash, 3 experience and the rest coins; the collect test relies on these
      // ids.
      t.bonusType = id == 2 ? game::TaskBonusType::Cash : id == 3 ? game::TaskBonusType::Xp : game::TaskBonusType::Coin;
      t.bonusCount = 5;
      t.skipCost = 50;
      all.emplace(id, t);
    }
    Task::Set(all);
  }
  static std::vector<int> Shown() {
    std::vector<int> ids;
    // Ids are kept in the order the panel gives them, so the tests check the order as well as the
    // contents.
    for (const game::TaskProfile* t : game::TaskPanel::ShownMissions()) ids.push_back(t->id);
    return ids;
  }
};

TEST_F(CatalogueTest, TheShippedTablesHoldEveryModeAndTargetAndFourFullPages) {
  Task::Load();
  Level::Load();
  EXPECT_EQ(Lines("skipped"), 0) << "the shipped tables load whole";
  ASSERT_GE(Task::Count(), 30);
  ASSERT_GE(Level::Count(), 116);
  EXPECT_GE(Level::Pages(), 4);
  // Sets drop repeats, so their sizes are the numbers of different modes and target types, however
  // many missions share one.
  std::set<int> modes, types;
  for (const auto& [id, t] : Task::All()) {
    modes.insert(static_cast<int>(t.singleType));
    types.insert(static_cast<int>(t.targetType));
    EXPECT_EQ(t.id, id);
    EXPECT_GT(t.skipCost, 0) << "mission " << id;
  }
  EXPECT_EQ(modes.size(), 6u);
  EXPECT_EQ(types.size(), 14u) << "every target type a mission can meet";
  for (const auto& [id, l] : Level::All()) EXPECT_NE(l.singleType, game::SingleType::CHALLENGE) << "level " << id;
  EXPECT_EQ(Level::Find(1)->Describe(), "Score goals at least <color=#c3ff55>6</color> times in free throw mode");
}

// A miss limit is kept only by a game that ends before the misses pass it: in a mode that ends
// when its balls run out, a ball goes only with a miss, so a limit below the balls is always
// passed first and the level could never be won (the journey would stop there for everyone).
TEST_F(CatalogueTest, EveryShippedMissLimitLevelCanBeWon) {
  Level::Load();
  for (const auto& [id, l] : Level::All()) {
    if (l.targetType != game::LevelTargetType::FailedShots) continue;
    const bool onTheClock = l.singleType == game::SingleType::TIME_ATTACK || l.singleType == game::SingleType::THREE_POINT;
    // With 8 balls a target of 8 passes, since the game ends at the eighth miss with the limit
    // just kept; a target of 7 fails, as that miss goes past it. The reader does not enforce this:
    // the next test loads a level with 8 balls and a target of 0.
    EXPECT_TRUE(onTheClock || (l.limitBall > 0 && l.limitBall <= l.target)) << "level " << id;
  }
}

TEST_F(CatalogueTest, ABadEntryIsSkippedWithOneLineAndTheOthersKeepTheirIds) {
  // Between the good first and last entries stand seven refused ones: an unknown target, an
  // unknown mode, a negative count, an unknown bonus, no id, an id already taken and an id of 0.
  // Hence 2 missions kept and 7 log lines.
  Task::Load(Write("missions.json", R"({"missions": [
    {"id": 1, "mode": "ARCADE", "target": "ScoreAtLeast", "count": 100, "bonus": "Coin", "bonusCount": 40, "skipCost": 80},
    {"id": 2, "mode": "ARCADE", "target": "Nothing", "count": 1, "bonus": "Coin"},
    {"id": 3, "mode": "SPACE", "target": "GoalsAtLeast", "count": 1, "bonus": "Coin"},
    {"id": 4, "mode": "ARCADE", "target": "GoalsAtLeast", "count": -3, "bonus": "Coin"},
    {"id": 5, "mode": "ARCADE", "target": "GoalsAtLeast", "count": 3, "bonus": "Gems"},
    {"mode": "ARCADE", "target": "GoalsAtLeast", "count": 3, "bonus": "Coin"},
    {"id": 1, "mode": "ARCADE", "target": "GoalsAtLeast", "count": 3, "bonus": "Coin"},
    {"id": 0, "mode": "ARCADE", "target": "GoalsAtLeast", "count": 3, "bonus": "Coin"},
    {"id": 9, "mode": "TIME_ATTACK", "target": "ScoreExactly", "count": 20, "bonus": "Cash", "bonusCount": 5, "skipCost": 100}
  ]})"));
  EXPECT_EQ(Task::Count(), 2);
  EXPECT_EQ(Lines("skipped"), 7);
  EXPECT_EQ(Lines("\"id\" 1 is taken by an earlier entry"), 1) << "a duplicate id is refused, the first kept";
  EXPECT_EQ(Task::Find(2), nullptr) << "a refused mission's id is not handed on";
  ASSERT_NE(Task::Find(9), nullptr) << "the last mission keeps its own id";
  EXPECT_EQ(Task::Find(9)->targetType, game::TaskTargetType::ScoreExactly);
  // Last gives an id, not a count: 9 here, with only two missions in the table.
  EXPECT_EQ(Task::Last(), 9);
  EXPECT_EQ(Task::Find(1)->Describe(), "Score at least <color=#c3ff55>100</color> points in arcade mode");
  EXPECT_EQ(game::SceneOfMode(Task::Find(9)->singleType), "S2");

  // Without this the seven mission lines would still be in the tail and the level check below
  // would count 10 instead of 3.
  engine::Log::ClearTail();
  // Level 2 has the refused mode, level 3 a bonusProb of nothing but zeros and level 4 one with
  // two numbers instead of five. Levels 1 and 5 leave bonusProb out, which is accepted.
  Level::Load(Write("levels.json", R"({"levels": [
    {"id": 1, "mode": "ARCADE", "target": "ScoreAtLeast", "count": 5, "bonus": "Coin", "bonusCount": 20},
    {"id": 2, "mode": "CHALLENGE", "target": "ScoreAtLeast", "count": 10, "bonus": "Coin", "bonusCount": 20},
    {"id": 3, "mode": "ARCADE", "bonusProb": [0, 0, 0, 0, 0], "target": "ScoreAtLeast", "count": 10, "bonus": "Coin"},
    {"id": 4, "mode": "ARCADE", "bonusProb": [10, 20], "target": "ScoreAtLeast", "count": 10, "bonus": "Coin"},
    {"id": 5, "mode": "FREE_THROW", "limitBall": 8, "target": "FailedShots", "count": 0, "bonus": "Coin", "bonusCount": 30}
  ]})"));
  EXPECT_EQ(Level::Count(), 2) << "a challenge level would ask for S0";
  EXPECT_EQ(Lines("skipped"), 3);
  ASSERT_NE(Level::Find(5), nullptr);
  EXPECT_EQ(Level::Find(5)->limitBall, 8);
  EXPECT_EQ(Level::Find(5)->Desc(), "");
  // The journey steps over the gap: passing level 1 leads to level 5, and a journey stored at a
  // refused level stands at the next one there is.
  EXPECT_EQ(Level::NextAfter(1), 5);
  // With no later level to find, the answer is simply the id plus one, which no level in this
  // table has.
  EXPECT_EQ(Level::NextAfter(5), 6) << "past the end, as before";
  data_->SetCurrentJourneyLevel(3);
  EXPECT_EQ(Level::Current(), 5);
  EXPECT_EQ(Level::Pages(), 1);
  // The journey is put back on level 1 so that PayPass passes the level it stands at; the stored
  // value must then jump to 5, not to the missing 2.
  data_->SetCurrentJourneyLevel(1);
  Level::Find(1)->PayPass(false);
  EXPECT_EQ(data_->GetCurrentJourneyLevel(), 5);

  // The two missions loaded earlier are still in the table here, so a count of 0 shows that an
  // unreadable file empties it rather than leaving the old entries.
  Task::Load(Write("broken.json", "{ not json"));
  EXPECT_EQ(Task::Count(), 0) << "no missions rather than no game";
}

// Saves written before the tables carried ids keyed missions and levels by their place among the
// entries kept. Every shipped entry loads, so each id equals that place and the old keys read
// unchanged: the fixture's progress is all still there.
TEST_F(CatalogueTest, SavesFromBeforeTableIdsKeepEveryMissionAndLevel) {
  // The default store is closed while sqlite fills the file directly, and opened on it only once
  // the fixture's rows are written.
  engine::SettingsStore::CloseDefault();
  const auto file = saves_.Dir() / "settings.db";
  std::ifstream in(std::filesystem::path(HOOPFLICK_SOURCE_DIR) / "tests/game/progress/fixtures/landed_saves.sql");
  const std::string sql((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An unopened fixture file gives an empty string, and sqlite runs empty SQL without an error, so
  // only this check would tell that nothing was put in.
  ASSERT_FALSE(sql.empty());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  engine::SettingsStore::OpenDefault(file);
  // The GlobalData made in SetUp belongs to the earlier store. A new scene and component are made
  // after the reopening, and data_ must be set again because its object went with the old scene.
  engine_.Scenes().Clear();
  engine_.Scenes().LoadSceneNow("Empty");
  data_ = engine_.Scenes().ActiveScene()->CreateObject("GlobalData")->AddComponent<game::GlobalData>();
  engine_.Frame(1.0 / 60.0);
  Task::Load();
  Level::Load();
  // The ids match the old places only if no entry was dropped, so the checks below mean nothing
  // after a skip.
  ASSERT_EQ(Lines("skipped"), 0);

  EXPECT_EQ(data_->GetUserMoney(game::MoneyType::Coin), 1234);
  EXPECT_EQ(data_->GetUserMoney(game::MoneyType::Cash), 7);
  for (int id = 1; id <= 5; ++id) EXPECT_TRUE(Level::Find(id)->Finished()) << "level " << id;
  EXPECT_FALSE(Level::Find(6)->Finished());
  EXPECT_EQ(Level::Current(), 6);
  EXPECT_EQ(Level::StatusOf(6, Level::Current()), game::LevelStatus::UNLOCK);
  struct Mission { int id; bool finished, settled; };
  // Finished and settled are separate flags: mission 2 is completed but its reward is not
  // collected, so it stays on the list, while mission 1 is settled and gone. That is why the list
  // opens at 2.
  for (const Mission m : {Mission{1, true, true}, Mission{2, true, false}, Mission{3, false, false},
                          Mission{4, true, true}, Mission{5, false, false}}) {
    EXPECT_EQ(Task::Find(m.id)->Finished(), m.finished) << "mission " << m.id;
    EXPECT_EQ(Task::Find(m.id)->Settled(), m.settled) << "mission " << m.id;
  }
  EXPECT_EQ(Shown().front(), 2) << "the list still opens at the batch it stood at";
}

TEST_F(CatalogueTest, TheListShowsTheUnsettledOfTheFirstOpenBatch) {
  Missions(14);
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // Setting the bonus flag alone settles a mission, without finishing it or paying anything.
  for (int id = 1; id <= 6; ++id) Task::Find(id)->SetGetBonus(true);
  Task::Find(8)->SetGetBonus(true);
  // Batches are six ids wide here: 1 to 6, 7 to 12, then 13 and 14. Mission 8, settled early,
  // leaves a gap that 13 does not fill, because the next batch waits until the whole of this one
  // is settled.
  EXPECT_EQ(Shown(), (std::vector<int>{7, 9, 10, 11, 12}));
  for (int id = 7; id <= 12; ++id) Task::Find(id)->SetGetBonus(true);
  EXPECT_EQ(Shown(), (std::vector<int>{13, 14}));
  Task::Find(13)->SetGetBonus(true);
  Task::Find(14)->SetGetBonus(true);
  EXPECT_TRUE(Shown().empty()) << "all settled: an empty list";
}

TEST_F(CatalogueTest, CollectPaysACompletedMissionOnceAndSkipChargesItsPrice) {
  Missions(6);
  auto* panel = engine_.Scenes().ActiveScene()->CreateObject("Missions")->AddComponent<game::TaskPanel>();
  const game::TaskProfile& coin = *Task::Find(1);
  EXPECT_FALSE(panel->GetReward(coin)) << "not completed: nothing to collect";
  EXPECT_EQ(data_->GetUserMoney(game::MoneyType::Coin), 0);
  EXPECT_FALSE(coin.Settled());
  coin.SetFinished(true);
  EXPECT_TRUE(panel->GetReward(coin));
  EXPECT_FALSE(panel->GetReward(coin)) << "once";
  EXPECT_EQ(data_->GetUserMoney(game::MoneyType::Coin), 5);
  Task::Find(2)->SetFinished(true);
  panel->GetReward(*Task::Find(2));
  EXPECT_EQ(data_->GetUserMoney(game::MoneyType::Cash), 5);
  Task::Find(3)->SetFinished(true);
  EXPECT_TRUE(panel->GetReward(*Task::Find(3))) << "an experience reward settles and pays nothing";
  // Still the 5 coins of mission 1, so neither the cash nor the experience reward was paid as
  // coins.
  EXPECT_EQ(data_->GetUserMoney(game::MoneyType::Coin), 5);

  // Skip: 50 coins; with 5 nothing is charged or settled.
  panel->_task = Task::Find(4);
  // The callback works on the mission in _task, so that has to be set before each mission's skip
  // is confirmed.
  EXPECT_FALSE(panel->SkipDialogConfirmCallback(nullptr));
  EXPECT_FALSE(Task::Find(4)->Settled());
  EXPECT_EQ(data_->GetUserMoney(game::MoneyType::Coin), 5);
  // 5 + 45 makes exactly the price of 50, so the next call shows that a balance equal to the price
  // is enough and that it leaves 0.
  game::Wallet::Earn(game::MoneyType::Coin, 45, "the test's coins");
  EXPECT_TRUE(panel->SkipDialogConfirmCallback(nullptr));
  EXPECT_EQ(data_->GetUserMoney(game::MoneyType::Coin), 0);
  EXPECT_TRUE(Task::Find(4)->Settled());
  // A skip settles the mission without marking it finished, so the two flags can differ in this
  // direction too.
  EXPECT_FALSE(Task::Find(4)->Finished());
  EXPECT_FALSE(panel->SkipDialogConfirmCallback(nullptr)) << "settled once";
  // Missions 1 to 3 were settled by collecting and 4 by skipping, which leaves two of the batch.
  EXPECT_EQ(Shown(), (std::vector<int>{5, 6}));
}

}  // namespace
