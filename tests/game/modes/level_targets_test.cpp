// Missions and journey levels played on the real court: the bonus of a first pass and of a
// replay, the journey's advance and the energy unit, a loss, and the miss limit.
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/animator.h"
#include "engine/ui/text.h"
#include "game/common/saves/settings_keys.h"
#include "game/economy/energy_assistant.h"
#include "game/modes/mode_fixture.h"
#include "game/progress/level.h"
#include "game/progress/task.h"

namespace {
using game::SingleType;

// Plays whole single-player games through the real controller and checks what a met or missed
// target does to coins, energy, the stored journey level and the end panels. A test first adjusts
// level_ or task_, then PlayLevel or PlayTask hands its address to GameManager and starts the
// scene; a level also has to be let out of its briefing before it can be played. Shots are
// simulated swipes from the base fixture, and the results are read from the controller c_ and the
// saved keys.
class LevelTargetsTest : public modes_test::ModeFixture {
 protected:
  // GameManager holds plain pointers to these two profiles. As members they outlive the engine,
  // which the base TearDown destroys before the fixture itself goes.
  game::LevelProfile level_;
  game::TaskProfile task_;

  void SetUp() override {
    ModeFixture::SetUp();
    level_.id = 1;
    level_.singleType = SingleType::ARCADE;
    level_.limitBall = 12;
    level_.targetType = game::LevelTargetType::GoalsAtLeast;
    level_.target = 1;
    // 25 does not divide evenly by 10, so the replay's tenth also shows the rounding: 2, not 2.5
    // or 3.
    level_.bonusCount = 25;
    task_.id = 1;
    task_.singleType = SingleType::ARCADE;
  }

  /// A level game, its briefing passed.
  void PlayLevel() {
    PlayLevelToBriefing();
    PassBriefing();
  }
  void PlayLevelToBriefing() {
    // The callback runs after ChoosePlainGame, which clears the level and mission, and before the
    // frames in which the controller starts. A level set any earlier would be lost.
    Play(SingleType::ARCADE, [&] { game::GameManager::share->currentLevel = &level_; });
  }
  void PassBriefing() {
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(c_->BriefingOpen()) << "a level game starts under its briefing";
    c_->BriefingDone();
  }
  std::string BriefingText(const char* path) const {
    engine::Object* o = c_->_missionDisplay->GetObject()->Find(path);
    engine::ui::Text* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
    // A missing object or text gives a readable value that fails the comparison, instead of a null
    // dereference.
    return t ? t->GetText() : "(none)";
  }
  void PlayTask() {
    Play(SingleType::ARCADE, [&] { game::GameManager::share->currentTask = &task_; });
  }
  /// Shoots until a goal, at most `shots` times.
  bool ScoreOnce(int shots = 10) {
    // The end is checked before each shot because Shoot fails the test when no shot becomes
    // possible. The default of ten tries stays within the 12 balls of level_, so misses alone do
    // not use them up.
    for (int i = 0; i < shots && !c_->TargetEnded(); ++i)
      if (Shoot(0.2f).goal) return true;
    return false;
  }
  int Coins() const { return game::GlobalData::share->GetUserMoney(game::MoneyType::Coin); }
  int Energy() const { return game::EnergyAssistant::share->EnergyCount(); }
};

TEST_F(LevelTargetsTest, AFirstPassPaysTheBonusMovesTheJourneyAndGivesTheUnitBack) {
  PlayLevel();
  EXPECT_EQ(c_->LeftBall(), 12) << "the level's ball limit";
  game::EnergyAssistant::share->AddEnergy(-1);  // what the start panel spent
  // This flag is what earns the unit back; the test that leaves it unset expects the energy to
  // stay as it was.
  game::GameManager::share->levelEnergySpent = true;
  // Read after the unit is taken, so energy + 1 below is the returned unit alone.
  const int coins = Coins(), energy = Energy();
  ASSERT_TRUE(ScoreOnce());
  EXPECT_TRUE(c_->TargetEnded());
  EXPECT_TRUE(c_->_isLevelFinished);
  EXPECT_EQ(c_->levelBonus, 25);
  EXPECT_EQ(Coins(), coins + 25) << "the bonus only: a level pays no plain reward";
  EXPECT_EQ(game::keys::JourneyLevel.GetInt(), 2);
  EXPECT_TRUE(level_.Finished());
  EXPECT_EQ(Energy(), energy + 1);
  EXPECT_FALSE(c_->_missionSucceed->GetObject()->ActiveSelf()) << "the panel opens 0.5 s later";
  // 0.6 s is 36 frames at 60 a second, just past the 30 frames of the delay.
  Seconds(0.6);
  EXPECT_TRUE(c_->_missionSucceed->GetObject()->ActiveSelf());
  EXPECT_EQ(PlayedCount(game::GameSoundController::share->levelPassed), 1);
  EXPECT_EQ(PlayedCount(game::GameSoundController::share->getCoin), 1) << "the bonus the screen shows";

  // The replay: a tenth, nothing else.
  c_->StartGame();
  // StartGame puts the briefing up again for the replay, and no shot is possible until it is
  // passed.
  PassBriefing();
  const int coins2 = Coins(), energy2 = Energy();
  ASSERT_TRUE(ScoreOnce());
  EXPECT_EQ(c_->levelBonus, 2) << "25 / 10";
  EXPECT_EQ(Coins(), coins2 + 2);
  EXPECT_EQ(game::keys::JourneyLevel.GetInt(), 2);
  EXPECT_EQ(Energy(), energy2);
}

TEST_F(LevelTargetsTest, AFirstPassStartedWithoutTheStartPanelGivesNoUnitBack) {
  // As `--level` starts it: the level chosen, no energy spent.
  PlayLevel();
  const int energy = Energy();
  ASSERT_TRUE(ScoreOnce());
  EXPECT_TRUE(c_->_isLevelFinished);
  EXPECT_EQ(game::keys::JourneyLevel.GetInt(), 2);
  EXPECT_EQ(Energy(), energy) << "a unit given back that was never taken";
}

TEST_F(LevelTargetsTest, ALevelGameWaitsPausedUnderItsBriefingBeforeEachGameButNotAfterARelive) {
  // One ball against five goals: the level cannot be met, and a single miss is enough to bring up
  // the relive offer.
  level_.limitBall = 1;
  level_.target = 5;
  level_.SetFinished(true);  // passed before: a pass now pays 2
  PlayLevelToBriefing();
  ASSERT_TRUE(c_->BriefingOpen());
  EXPECT_TRUE(c_->_missionDisplay->GetObject()->ActiveSelf());
  EXPECT_EQ(BriefingText("Frame/Title"), "Stage 1");
  EXPECT_EQ(BriefingText("Frame/Desc"), level_.Describe());
  EXPECT_EQ(BriefingText("Frame/Reward"), "25") << "the full first-pass bonus, whatever a replay pays";
  EXPECT_TRUE(c_->IsPause());
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  // Runs 300 frames with the time scale at 0, so a countdown that ignored the pause would show
  // here.
  Seconds(5);
  EXPECT_EQ(c_->CountDown(), 0) << "no countdown under the briefing";
  EXPECT_TRUE(c_->IsTimeOut()) << "and no shooting";

  c_->BriefingDone();
  EXPECT_FALSE(c_->IsPause());
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  Seconds(0.1);
  // Six frames after the briefing the countdown still stands at its first number.
  EXPECT_EQ(c_->CountDown(), 3);
  // A relive goes on with the same game: no briefing again.
  Miss();
  ASSERT_TRUE(RunUntil([&] { return c_->ReliveOffered(); }, 200));
  c_->ReliveByVideo();
  EXPECT_FALSE(c_->BriefingOpen());
  Seconds(0.1);
  EXPECT_EQ(c_->CountDown(), 3);
  // A new game of the level: the briefing again.
  c_->StartGame();
  EXPECT_TRUE(c_->BriefingOpen());

  // A mission has no briefing: its countdown starts at once.
  task_.targetType = game::TaskTargetType::ScoreAtLeast;
  task_.target = 100;
  // PlayTask loads the scene again through ChoosePlainGame, which drops the level, so a briefing
  // left over from it would be caught.
  PlayTask();
  EXPECT_FALSE(c_->BriefingOpen());
  Seconds(0.1);
  EXPECT_EQ(c_->CountDown(), 3);
}

TEST_F(LevelTargetsTest, ALevelLostAtTheEndPaysNothingAndShowsTheFailureAtOnce) {
  level_.limitBall = 2;
  level_.target = 5;
  PlayLevel();
  const int coins = Coins();
  Miss();
  Miss();
  ASSERT_TRUE(RunUntil([&] { return c_->ReliveOffered(); }, 200));
  // Running out of balls does not settle the level while a relive is on offer; declining it does.
  c_->DeclineRelive();
  EXPECT_TRUE(c_->TargetEnded());
  EXPECT_FALSE(c_->_isLevelFinished);
  // No time is run between the refusal and this check, unlike the pass, whose panel comes later.
  EXPECT_TRUE(c_->_missionFailed->GetObject()->ActiveSelf());
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(PlayedCount(game::GameSoundController::share->levelFailed), 1);
  EXPECT_EQ(PlayedCount(game::GameSoundController::share->levelPassed), 0);
  EXPECT_EQ(PlayedCount(game::GameSoundController::share->getCoin), 0) << "nothing paid, no coins heard";
  EXPECT_EQ(game::keys::JourneyLevel.GetInt(), 1);
  EXPECT_FALSE(c_->IsOver()) << "no plain result";
}

TEST_F(LevelTargetsTest, TheMissLimitFailsOneMissPastItAndIsMetByAGameThatKeptIt) {
  level_.targetType = game::LevelTargetType::FailedShots;
  level_.target = 1;
  level_.limitBall = 3;
  PlayLevel();
  Miss();
  EXPECT_FALSE(c_->TargetEnded()) << "one miss is within \"not more than 1\"";
  // The second miss exceeds the limit of 1 and ends the level at once, with one of the three balls
  // still unplayed.
  Miss();
  EXPECT_TRUE(c_->TargetEnded());
  EXPECT_FALSE(c_->_isLevelFinished);

  // A mission of three allowed misses over three balls: at the limit, met when the balls run out.
  task_.targetType = game::TaskTargetType::FailedShots;
  // The three balls come from the fixture's short tables, as a mission here sets no ball limit of
  // its own.
  task_.target = 3;
  PlayTask();
  Miss();
  Miss();
  Miss();
  // Three misses are not more than 3, but a limit can only count as kept once the game is over, so
  // nothing is decided yet.
  EXPECT_FALSE(c_->TargetEnded());
  ASSERT_TRUE(RunUntil([&] { return c_->ReliveOffered(); }, 200));
  c_->DeclineRelive();
  EXPECT_TRUE(c_->_isTaskFinished);
  EXPECT_TRUE(task_.Finished());
  EXPECT_TRUE(c_->_missionSucceed->GetObject()->ActiveSelf());
}

TEST_F(LevelTargetsTest, AMissionMetByAShotIsCompletedNotSettled) {
  task_.targetType = game::TaskTargetType::GoalsAtLeast;
  task_.target = 1;
  task_.bonusType = game::TaskBonusType::Coin;
  // Large enough to tell apart from a plain reward if either were paid during the game.
  task_.bonusCount = 40;
  PlayTask();
  const int coins = Coins();
  ASSERT_TRUE(ScoreOnce());
  EXPECT_TRUE(c_->_isTaskFinished);
  EXPECT_TRUE(task_.Finished());
  EXPECT_FALSE(task_.Settled()) << "collected from the list";
  EXPECT_TRUE(c_->_missionSucceed->GetObject()->ActiveSelf()) << "a mission's panel opens at once";
  EXPECT_EQ(Coins(), coins) << "no plain reward, and the mission's is collected later";
}

TEST_F(LevelTargetsTest, ReplayOfAGameWithoutALevelRestartsIt) {
  task_.targetType = game::TaskTargetType::ScoreAtLeast;
  task_.target = 100;
  PlayTask();
  // Gives the game one shot, so the 0 after Retry shows that a new game has begun.
  Miss();
  c_->Retry(1);
  EXPECT_EQ(c_->Player().Shots(), 0) << "a new game, no level start panel";
  Seconds(0.1);
  EXPECT_EQ(c_->CountDown(), 3);
}

}  // namespace
