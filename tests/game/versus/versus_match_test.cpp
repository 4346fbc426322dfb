// The versus match on the real "S1" (real Bullet, real court, null renderer and audio): the
// classic controller made by the controller creator. The computer is held still (a shot delay
// of hours) and balls are judged by raising the shooters' own events, so a timeline of goals,
// misses and balls in flight around the buzzer plays exactly as written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/messages.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/venues/venue_table.h"
#include "game/court/hoop_core.h"
#include "game/match/game_manager.h"
#include "game/modes/single_model_controller.h"
#include "game/player/global_data.h"
#include "game/screens/versus/pause_panel.h"
#include "game/screens/versus/score_panel.h"
#include "game/shot/shoot_ai.h"
#include "game/versus/classic_model_controller.h"
#include "support/scratch_saves.h"

namespace {

using game::GoalType;

class VersusMatch : public ::testing::Test {
 protected:
  std::optional<test_support::ScratchSaves> saves_;
  std::unique_ptr<engine::Engine> engine_;
  game::ClassicModelController* c_ = nullptr;
  std::vector<std::string> log_;

  void SetUp() override {
    // The running test's name goes into the scratch name, which is why the object is built here
    // rather than with the fixture.
    saves_.emplace(std::string("versus_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::Log::SetEcho(false);
    engine::Screen::SetSize(540, 960);
    engine::AudioDevice::Open(engine::AudioBackendKind::Null);
    engine_ = std::make_unique<engine::Engine>();
    // A fixed seed makes the random draws repeat from run to run.
    engine::Random::Seed(5);
  }
  void TearDown() override {
    // Reverse order of SetUp: the engine and its scene go first, while the audio device and the
    // scratch saves they may still use exist.
    engine_.reset();
    engine::AudioDevice::Close();
    saves_.reset();
  }

  // Loads the scene afresh, so a test may call this once per case and gets a new controller with
  // new scores each time.
  void Start(int gameTime) {
    ASSERT_TRUE(engine_->Scenes().LoadSceneNow("S1"));
    ASSERT_NE(game::GameManager::share, nullptr);
    // Mode and venue are set before the first frames run, since the controller looked up after
    // those frames has to be the classic one.
    game::GameManager::share->playMode = game::ControllerMode::Classic;
    game::GameManager::share->sceneID = 1;
    engine_->Run(2);
    c_ = dynamic_cast<game::ClassicModelController*>(game::GameController::share);
    ASSERT_NE(c_, nullptr);
    auto* ai = dynamic_cast<game::ShootAI*>(c_->CompetitorShooter());
    ASSERT_NE(ai, nullptr);
    // About 277 hours in seconds, far beyond any timeline here, so the computer takes no shot of
    // its own and the competitor scores only through Goal(false).
    ai->_shootDelayTime = 1e6f;
    // The length is written before InitData and Play so that the match starts with it instead of
    // the scene's own value.
    c_->_gameTime = gameTime;
    c_->InitData();
    c_->Play();
    Seconds(3.5);
    ASSERT_FALSE(c_->IsTimeOut()) << "the countdown never ended";
  }
  // Runs 60 frames per second of play: 3.5 gives 210. Adding 0.5 before the cast rounds to the
  // nearest frame, so a product just under a whole number loses none.
  void Seconds(double s) { engine_->Run(static_cast<int>(s * 60 + 0.5)); }

  game::ShootBase* Side(bool player) const { return player ? c_->PlayerShooter() : c_->CompetitorShooter(); }
  void Release(bool player) { Side(player)->_isShooting = true; }
  void Goal(bool player, GoalType type = GoalType::NORMAL) {
    Side(player)->_isShooting = false;
    Side(player)->EventOnGoal.Raise(type, Side(player));
  }
  void Miss(bool player) {
    Side(player)->_isShooting = false;
    Side(player)->EventOnFail.Raise(Side(player));
  }
};

// One step of a timeline: at `at` seconds after play began, a side releases, scores or misses.
struct Step {
  // Counted from the return of Start, not from the previous step. Steps must be in ascending
  // order, because the loop waits for the difference between neighbours.
  double at;
  char what;  // 'r' release, 'g' goal, 'm' miss
  bool player;
};

struct Timeline {
  const char* name;
  std::vector<Step> steps;
  int playerScore, competitorScore;
  int overtimes;
  bool playerWins;
};

TEST_F(VersusMatch, BuzzerAndOvertimeTimelines) {
  const std::vector<Timeline> cases = {
      {"scored before the buzzer", {{1, 'g', true}}, 2, 0, 0, true},
      {"released before, scored after the buzzer", {{1, 'g', false}, {2, 'g', true}, {4, 'r', true}, {6, 'g', true}}, 4, 2, 0, true},
      {"released before, missed after the buzzer", {{1, 'g', false}, {4, 'r', true}, {6, 'm', true}}, 0, 2, 0, false},
      {"tied at the buzzer, decided in overtime", {{1, 'g', true}, {2, 'g', false}, {8, 'g', false}}, 2, 4, 1, false},
      {"tied after an overtime too", {{1, 'g', true}, {2, 'g', false}, {18, 'g', true}}, 4, 2, 2, true},
      {"the computer's ball in the air at the buzzer ties it", {{1, 'g', true}, {4, 'r', false}, {6, 'g', false}, {8, 'g', false}},
       2, 4, 1, false},
  };
  int decisions = 0;
  game::MultiModelController::EventMatchDecided.Subscribe([&](bool) { ++decisions; }, this);
  for (const Timeline& t : cases) {
    SCOPED_TRACE(t.name);
    decisions = 0;
    Start(5);
    double now = 0;
    bool decidedEarly = false;
    for (const Step& s : t.steps) {
      Seconds(s.at - now);
      now = s.at;
      // A ball in the air at the buzzer holds the result behind the waiting panel.
      if (s.what != 'r' && Side(s.player)->BallIsShooting() && c_->IsTimeOut()) {
        EXPECT_TRUE(c_->IsWaitingForBalls());
      }
      if (c_->IsDecided()) decidedEarly = true;
      if (s.what == 'r') Release(s.player);
      if (s.what == 'g') Goal(s.player);
      if (s.what == 'm') Miss(s.player);
    }
    EXPECT_FALSE(decidedEarly);
    Seconds(30);
    EXPECT_TRUE(c_->IsDecided());
    EXPECT_FALSE(c_->IsWaitingForBalls());
    EXPECT_EQ(c_->Player().Score(), t.playerScore);
    EXPECT_EQ(c_->Competitor().Score(), t.competitorScore);
    EXPECT_EQ(c_->Overtimes(), t.overtimes);
    EXPECT_EQ(c_->IsPlayerWin(), t.playerWins);
    // A ball judged after the decision decides nothing again.
    Miss(true);
    Seconds(3);
    EXPECT_EQ(decisions, 1);
  }
  game::MultiModelController::EventMatchDecided.UnsubscribeAll(this);
}

TEST_F(VersusMatch, EachSideKeepsItsOwnMeterFactorAndSpot) {
  Start(60);
  for (int i = 0; i < 3; ++i) Goal(true);
  // The goal that fills the meter is credited at factor 1; the fire factor is the player's only.
  EXPECT_EQ(c_->Player().Score(), 6);
  EXPECT_TRUE(c_->Player().EnergyBonus());
  EXPECT_EQ(c_->Player().ScoreFactor(), 2);
  EXPECT_EQ(c_->Competitor().ScoreFactor(), 1);
  EXPECT_EQ(c_->Competitor().Energy(), 0);
  // A clear goal at factor 1 gives 3 points and 40 energy, and moves only the computer's spot,
  // from 0 to 1.
  Goal(false, GoalType::CLEAR);
  EXPECT_EQ(c_->Competitor().Score(), 3);
  EXPECT_EQ(c_->Competitor().Energy(), 40);
  EXPECT_EQ(c_->Player().Energy(), 100) << "the computer's goal moved the player's meter";
  // The player's factor is now 2, so the same goal adds 3 * 2 to the 6 points already there: 12.
  // It is the player's fourth goal, hence spot 4.
  Goal(true, GoalType::CLEAR);
  EXPECT_EQ(c_->Player().Score(), 12);
  EXPECT_EQ(c_->Player().PosIndex(), 4);
  EXPECT_EQ(c_->Competitor().PosIndex(), 1);
  Miss(false);
  EXPECT_EQ(c_->Competitor().PosIndex(), 1) << "a miss moved the spot";
  // After the last spot, back to spot 0.
  const int spots = static_cast<int>(c_->_shootPoints.size());
  // The start index is read once, so with n spots this scores n - 4 goals; the last one is made
  // from spot n - 1 and wraps the index.
  for (int i = c_->Player().PosIndex(); i < spots; ++i) Goal(true);
  EXPECT_EQ(c_->Player().PosIndex(), 0);
  // The fire meter drains in about ten seconds of play and takes the factor with it.
  Seconds(14);
  EXPECT_FALSE(c_->Player().EnergyBonus());
  EXPECT_EQ(c_->Player().ScoreFactor(), 1);
}

TEST_F(VersusMatch, AZeroLengthMatchStillEndsAndTheClockFillsSafely) {
  Start(0);
  // A ratio of time left to match length would be 0/0 here, and a NaN would fail this comparison;
  // the fill has to read a plain 0.
  EXPECT_EQ(c_->TimeFill(), 0);
  Seconds(30);
  // Tied at 0:0, overtimes of 10 s follow; one goal ends it at the next buzzer.
  EXPECT_GE(c_->Overtimes(), 1);
  Goal(true);
  // Longer than one 10 s overtime, so the buzzer after the goal is passed wherever in the overtime
  // the goal fell.
  Seconds(15);
  EXPECT_TRUE(c_->IsDecided());
  EXPECT_TRUE(c_->IsPlayerWin());
}

TEST_F(VersusMatch, ThePotIsPaidOnceToAWinnerAndNothingToALoser) {
  for (const bool win : {true, false}) {
    SCOPED_TRACE(win ? "win" : "loss");
    Start(3);
    game::GlobalData* data = game::GlobalData::share;
    ASSERT_NE(data, nullptr);
    const int before = data->GetUserMoney(game::MoneyType::Coin);
    Goal(win);
    Seconds(8);
    ASSERT_TRUE(c_->IsDecided());
    const int pot = 2 * data->GetClassicEntryFee(0);
    EXPECT_EQ(data->GetUserMoney(game::MoneyType::Coin), before + (win ? pot : 0));
    EXPECT_EQ(c_->PrizePaid(), win ? pot : 0);
    Seconds(10);  // the score panel and the result screen come and go: nothing more is paid
    EXPECT_EQ(data->GetUserMoney(game::MoneyType::Coin), before + (win ? pot : 0));
    if (!win) continue;
    // Won again on the same controller (a second set): the match's pot was paid already.
    c_->InitData();
    c_->Play();
    Seconds(3.5);
    Goal(true);
    Seconds(8);
    ASSERT_TRUE(c_->IsDecided());
    EXPECT_EQ(data->GetUserMoney(game::MoneyType::Coin), before + pot);
  }
}

// Only a strictly higher score takes the pot: scores level when the match ends pay nothing.
TEST_F(VersusMatch, ScoresLevelAtTheEndPayNoPot) {
  Start(3);
  game::GlobalData* data = game::GlobalData::share;
  const int before = data->GetUserMoney(game::MoneyType::Coin);
  Goal(true);
  Seconds(3.2);
  ASSERT_TRUE(c_->IsDecided());
  c_->Competitor().SetScore(c_->Player().Score());  // level during the decision's wait
  Seconds(3);
  EXPECT_FALSE(c_->IsPlayerWin());
  EXPECT_EQ(c_->PrizePaid(), 0);
  EXPECT_EQ(data->GetUserMoney(game::MoneyType::Coin), before);
}

TEST_F(VersusMatch, ThePausePanelStopsOnlyShootingAndTheScoreCardNamesTheWinner) {
  Start(30);
  engine::Scene* scene = engine_->Scenes().ActiveScene();
  auto* pause = scene->Find("Canvas/VersusPlay/Pause")->GetComponent<game::PausePanel>();
  ASSERT_NE(pause, nullptr);
  c_->PauseBtnCallback();
  Seconds(0.5);
  ASSERT_TRUE(pause->GetObject()->ActiveSelf());
  EXPECT_TRUE(c_->IsPause());
  EXPECT_FALSE(pause->_quitChampionShips->ActiveSelf()) << "a classic match has no tournament to quit";
  const int left = c_->LeftTime();
  Seconds(2);
  EXPECT_LT(c_->LeftTime(), left) << "the match clock runs on under the pause";
  pause->Resume();
  Seconds(0.5);
  EXPECT_FALSE(c_->IsPause());
  EXPECT_FALSE(pause->GetObject()->ActiveSelf());

  auto* card = scene->Find("Canvas/VersusPlay/ScorePanel")->GetComponent<game::ScorePanel>();
  ASSERT_NE(card, nullptr);
  struct Case {
    int player, competitor;
    std::string title;
    bool playerLit;
  };
  for (const Case& k : {Case{3, 1, engine::Tr(game::ScorePanel::kWinTitle), true}, Case{2, 2, engine::Tr(game::ScorePanel::kOtherTitle), false},
                       Case{1, 1234, engine::Tr(game::ScorePanel::kOtherTitle), false}}) {
    card->SetScore(k.player, k.competitor);
    EXPECT_EQ(card->_titleText->GetText(), k.title) << k.player << ":" << k.competitor;
    EXPECT_EQ(card->_playerScoreText->GetColor() == card->_winColor, k.playerLit);
    EXPECT_EQ(card->_competitorScoreText->GetColor() == card->_winColor, !k.playerLit);
  }
  EXPECT_EQ(card->_competitorScoreText->GetText(), "1,234");
}

}  // namespace

// Both controllers drain the fire meter by one rule: a full meter lasts the same frames in a
// single-player game as on each side of a versus match (10 s at 60 frames a second).
TEST_F(VersusMatch, AFullMeterLastsAsLongInASinglePlayerGameAsInAMatch) {
  const auto framesToEmpty = [&](std::vector<game::GamePlayer*> sides) {
    for (game::GamePlayer* side : sides) EXPECT_TRUE(side->ChargeEnergy(100));
    int frames = 0;
    const auto burning = [&] {
      for (game::GamePlayer* side : sides)
        if (side->EnergyBonus()) return true;
      return false;
    };
    while (burning() && frames < 60 * 30) {
      engine_->Run(1);
      ++frames;
      for (game::GamePlayer* side : sides) EXPECT_EQ(side->EnergyBonus(), sides[0]->EnergyBonus());
    }
    return frames;
  };

  Start(60);
  const int versus = framesToEmpty({&c_->Player(), &c_->Competitor()});

  ASSERT_TRUE(engine_->Scenes().LoadSceneNow("S1"));
  game::GameManager::share->ChoosePlainGame(game::SingleType::ARCADE, 1);
  engine_->Run(2);
  auto* single = game::SingleModelController::Current();
  ASSERT_NE(single, nullptr);
  for (int f = 0; f < 60 * 6 && single->IsTimeOut(); ++f) engine_->Run(1);
  ASSERT_FALSE(single->IsTimeOut()) << "the countdown never ended";
  const int alone = framesToEmpty({&single->Player()});

  EXPECT_EQ(alone, versus);
  EXPECT_NEAR(alone, 600, 6);
}

// The computer aims as its venue's record says, at every venue, and the spots both sides shoot
// from are that venue's: a table with its own aim error for each venue, each venue's match loaded.
TEST_F(VersusMatch, TheComputerAimsByItsVenuesRecord) {
  game::VenueTable table = game::VenueTable::BuiltIn();
  for (int n = 1; n <= game::VenueTable::kVenues; ++n) table.venues[static_cast<size_t>(n - 1)].opponentAimError = 1.5f * n;
  game::VenueTable::Set(table);
  for (int n : {1, 4}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(engine_->Scenes().LoadSceneNow(engine::Str("S", n)));
    game::GameManager::share->playMode = game::ControllerMode::Classic;
    game::GameManager::share->sceneID = n;
    engine_->Run(2);
    c_ = dynamic_cast<game::ClassicModelController*>(game::GameController::share);
    ASSERT_NE(c_, nullptr);
    auto* ai = dynamic_cast<game::ShootAI*>(c_->CompetitorShooter());
    ASSERT_NE(ai, nullptr);
    EXPECT_FLOAT_EQ(ai->_shootOffset, 1.5f * n);
    ASSERT_FALSE(c_->_shootPoints.empty());
    EXPECT_FLOAT_EQ(c_->_shootPoints[0].z, table.Of(n).spots[0].z);
  }
  game::VenueTable::Forget();
}
