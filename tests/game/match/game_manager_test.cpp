// GameManager: the daily video reset against a wall clock the test moves (never sleeps), and the
// plain game that forgets the mission and level played before.
#include "game/match/game_manager.h"

#include "game/common/clock/wall_clock.h"
#include "game/common/saves/settings_keys.h"
#include "game/common/saves/settings_text.h"
#include "game/player/player_fixture.h"

namespace {

using game::WallClock;
using game::keys::CashVideoTimes;
using game::keys::CoinVideoTimes;
using game::keys::VideoTomorrow;
using std::chrono::hours;

struct GameManagerTest : EconomyTest {
  game::GameManager* manager = nullptr;
  void SetUp() override {
    EconomyTest::SetUp();
    WallClock::Pin(*game::SettingsText::ParseTime("2024-03-09 17:05:00"));  // by game time, never the machine's
    WallClock::Set(*game::SettingsText::ParseTime("2024-03-09 17:05:00"));
    manager = scene().CreateObject("Global")->AddComponent<game::GameManager>();
  }
  void TearDown() override {
    WallClock::Reset();
    EconomyTest::TearDown();
  }
  void Watched(int coin, int cash) {
    CoinVideoTimes.SetInt(coin);
    CashVideoTimes.SetInt(cash);
  }
};

TEST_F(GameManagerTest, ANewDayZeroesTheVideoCountersOnce) {
  Watched(3, 2);
  engine.Run(1);  // Start: the first start ever resets at once
  EXPECT_EQ(CoinVideoTimes.GetInt(), 0);
  EXPECT_EQ(CashVideoTimes.GetInt(), 0);
  EXPECT_EQ(VideoTomorrow.GetString(), "2024-03-10 00:00:00");

  struct Step {
    const char* what;
    std::chrono::seconds move;
    bool resets;
    const char* tomorrow;
  };
  const std::vector<Step> steps = {
      {"later the same day", hours(6), false, "2024-03-10 00:00:00"},
      {"the next day", hours(2), true, "2024-03-11 00:00:00"},
      {"the same day again", hours(1), false, "2024-03-11 00:00:00"},
      {"a clock moved back within the day", -hours(1), false, "2024-03-11 00:00:00"},
      // A reset stored more than a day ahead is taken for a clock once set forward: it is due.
      {"a clock moved back by days", -hours(72), true, "2024-03-08 00:00:00"},
      {"two days on from there", hours(48), true, "2024-03-10 00:00:00"},
  };
  for (const Step& s : steps) {
    Watched(3, 2);
    WallClock::Advance(s.move);
    manager->ResetVideoTimes();
    EXPECT_EQ(CoinVideoTimes.GetInt(), s.resets ? 0 : 3) << s.what;
    EXPECT_EQ(CashVideoTimes.GetInt(), s.resets ? 0 : 2) << s.what;
    EXPECT_EQ(VideoTomorrow.GetString(), s.tomorrow) << s.what;
  }
}

TEST_F(GameManagerTest, WallClockSetReadsBackAndToday) {
  EXPECT_EQ(game::SettingsText::FormatTime(WallClock::Now()).substr(0, 16), "2024-03-09 17:05");
  EXPECT_EQ(game::SettingsText::FormatTime(WallClock::Today()), "2024-03-09 00:00:00");
}

TEST_F(GameManagerTest, APlainGameForgetsTheMissionAndTheLevel) {
  int record = 0;
  manager->currentTask = reinterpret_cast<const game::TaskProfile*>(&record);
  manager->currentLevel = reinterpret_cast<const game::LevelProfile*>(&record);
  manager->ChoosePlainGame(game::SingleType::FREE_THROW, 5);
  EXPECT_EQ(manager->playMode, game::ControllerMode::Single);
  EXPECT_EQ(manager->singleModeType, game::SingleType::FREE_THROW);
  EXPECT_EQ(manager->sceneID, 5);
  EXPECT_EQ(manager->currentTask, nullptr);
  EXPECT_EQ(manager->currentLevel, nullptr);
}

}  // namespace
