// The ledger on the practice court: real shots on the development court credited to the player's ledger, the
// floating score, the hoop bonus taken by a board goal, and fire mode reaching the balls.
#include "engine/ui/text.h"
#include "game/court/hoop_core.h"
#include "game/hud/energy_bar.h"
#include "game/hud/plus_score_text.h"
#include "game/modes/practice_scoring.h"
#include "game/shot/shot_fixture.h"

namespace shot_test {
namespace {

using game::GoalType;

// Adds the scoring component to the shared shot fixture. It credits goals from the shooter's
// events, so a test can either play a real shot or raise the event itself.
class PracticeScoringTest : public ShotFixture {
 protected:
  game::PracticeScoring* scoring_ = nullptr;

  void SetUp() override {
    ShotFixture::SetUp();
    // A failed ASSERT in the base SetUp returns from that call only, so without this check the
    // lines below could use a court that was never made.
    if (HasFatalFailure()) return;
    // The match scenes carry one already; a scene without it gets one here.
    scoring_ = court_->GetObject()->GetComponent<game::PracticeScoring>();
    if (!scoring_) scoring_ = court_->GetObject()->AddComponent<game::PracticeScoring>();
    // One frame lets a component that was just added start up before a test reads it.
    engine_->Run(1);
  }
  game::GamePlayer& Player() { return scoring_->Player(); }
  game::PlusScoreText& Label() { return *scoring_->FloatingScore(); }
  // Runs at 60 frames a second and drops any part of a frame: 10.5 s is 630 frames.
  void Seconds(double s) { engine_->Run(static_cast<int>(s * 60)); }
};

TEST_F(PracticeScoringTest, RealGoalsAndMissesAreCreditedAndShown) {
  const Verdict goal = PlaceAndShoot({0, 3});
  ASSERT_TRUE(goal.goal);
  const int points = goal.type == GoalType::CLEAR ? 3 : 2;
  EXPECT_EQ(Player().Score(), points);
  engine_->Run(1);
  EXPECT_EQ(scoring_->ScoreText()->GetText(), engine::Str(points)) << "the box reads the ledger";
  EXPECT_EQ(Player().Shots(), 1);
  EXPECT_EQ(Player().Goals(), 1);
  EXPECT_EQ(scoring_->Combs(), 1);
  EXPECT_GT(Player().Energy(), 35);
  EXPECT_TRUE(Label().GetObject()->ActiveSelf());
  EXPECT_EQ(Label()._scoreText->GetText(), engine::Str("+", points, " pts!"));
  EXPECT_EQ(Label()._descText->GetText(), goal.type == GoalType::CLEAR ? "PERFECT SHOT!" : "");

  // At 0.11 screen heights the swipe is too short for 4 m. The miss counts as a shot and resets
  // the combo, but leaves the score alone.
  const Verdict miss = PlaceAndShoot({0, 4}, 0.11f);
  ASSERT_FALSE(miss.goal);
  EXPECT_EQ(Player().Shots(), 2);
  EXPECT_EQ(Player().Goals(), 1);
  EXPECT_EQ(Player().Score(), points);
  EXPECT_EQ(scoring_->Combs(), 0);
}

TEST_F(PracticeScoringTest, BoardGoalTakesTheBonus) {
  game::HoopCore* hoop = game::HoopCore::share;
  ASSERT_NE(hoop, nullptr);
  hoop->ShowBonus();
  ASSERT_TRUE(hoop->IsBonusShow());
  ASSERT_EQ(hoop->BonusType(), game::HoopBonusType::SCORE) << "practice draws score bonuses only";
  const int value = hoop->BonusValue();
  const Verdict v = PlaceAndShoot({0, 3}, 0.51f);  // a long swipe banks off the board
  ASSERT_TRUE(v.goal);
  ASSERT_EQ(v.type, GoalType::HOOP);
  EXPECT_EQ(Player().Score(), value + 2);
  EXPECT_FALSE(hoop->IsBonusShow()) << "taken";
  EXPECT_EQ(Player().HoopGoals(), 1);
  // Bonus values 2, 4 and 6 map to counters 0, 1 and 2. A bonus of 4 gives a score of 6 and raises
  // counter 4 / 2 - 1 = 1.
  EXPECT_EQ(Player().hoopBonus[value / 2 - 1], 1);
  EXPECT_EQ(Label()._scoreText->GetText(), engine::Str("+", value + 2, " pts!"));
}

TEST_F(PracticeScoringTest, BonusAppearsAfterFourToSevenQuietSeconds) {
  game::HoopCore* hoop = game::HoopCore::share;
  hoop->HideBonus();
  const float wait = scoring_->BonusCondition();
  EXPECT_GE(wait, 4);
  EXPECT_LE(wait, 7);
  // Checks 0.2 s on either side of the due time: for a wait of 5 s, nothing at 4.8 s and the bonus
  // at 5.2 s.
  Seconds(wait - 0.2);
  EXPECT_FALSE(hoop->IsBonusShow());
  Seconds(0.4);
  EXPECT_TRUE(hoop->IsBonusShow());
}

TEST_F(PracticeScoringTest, FireModeBurnsTheShootersBallsUntilTheMeterIsEmpty) {
  // Raising the event directly fixes the goal type and the timing, with no flight that could turn
  // out differently.
  auto goal = [&] { shooter_->EventOnGoal.Raise(GoalType::CLEAR, shooter_); };
  goal();
  Seconds(0.3);
  goal();
  Seconds(0.3);
  goal();  // fills the meter, still at factor 1
  EXPECT_EQ(Player().Score(), 9);
  EXPECT_TRUE(Player().EnergyBonus());
  EXPECT_EQ(Player().energyBar->_text->GetText(), "X2");
  EXPECT_TRUE(shooter_->BallFire());
  EXPECT_TRUE(shooter_->CurrentBall()->fire->ActiveSelf()) << "the ball burns";
  goal();
  // The first three goals gave 3 x 3 = 9, and this one adds 3 x 2 = 6, which makes 15.
  EXPECT_EQ(Player().Score(), 15) << "a clean goal is worth 6 in fire mode";
  // Long enough for the meter to run dry. The fire must then leave both the shooter and the ball
  // it already holds.
  Seconds(10.5);
  EXPECT_FALSE(Player().EnergyBonus());
  EXPECT_FALSE(shooter_->BallFire());
  EXPECT_FALSE(shooter_->CurrentBall()->fire->ActiveSelf());
}

}  // namespace
}  // namespace shot_test
