// The practice coach on "S1": the arc shows while a ready ball is dragged and only then, and
// after each real shot the card reports the release and what the ball did.
#include "engine/physics/physics.h"
#include "game/modes/practice_coach.h"
#include "game/shot/shot_fixture.h"

namespace shot_test {
namespace {

using game::PracticeCoach;

// Builds on the shot fixture's scene, ball and scripted swipes. The coach is a component on the
// same object as the practice court, so it is looked up there each time.
class PracticeCoachTest : public ShotFixture {
 protected:
  PracticeCoach* Coach() { return court_->GetObject()->GetComponent<PracticeCoach>(); }
};

TEST_F(PracticeCoachTest, ArcWhileDraggingThenACardOnTheShot) {
  ASSERT_NE(Coach(), nullptr) << "the practice court brings its coach";
  Place({0, 4});
  EXPECT_FALSE(Coach()->ArcShown());
  const game::PlannedSwipe swipe = game::PracticeCourt::PlanSwipe(*shooter_, 0.3f, 0);
  script_.Swipe(swipe.from, swipe.to, 40);
  engine_->Run(36);
  EXPECT_TRUE(Coach()->ArcShown()) << "a long enough drag shows where the ball would go";
  const std::size_t before = verdicts_.size();
  ASSERT_TRUE(RunUntil([&] { return verdicts_.size() > before; }, 900));
  EXPECT_FALSE(Coach()->ArcShown()) << "gone once the ball is in flight";
  ASSERT_TRUE(Coach()->Card()->Showing());
  const PracticeCoach::Report& r = Coach()->LastReport();
  // 0.3 screen heights against the length taught for 4 m, and faster than planned.
  EXPECT_NEAR(r.lengthShare, 0.3f / shooter_->TaughtSwipe() - 1, 0.01f);
  EXPECT_GT(r.speedShare, 0.02f);
  EXPECT_EQ(Coach()->Card()->BodyText().rfind(PracticeCoach::Lines(r).front(), 0), 0u);
  if (!verdicts_.back().goal) {
    EXPECT_TRUE(r.reachedRing && r.longBy > 0) << "a long shot misses long: " << r.longBy;
  }
}

// The coach teaches the length the launch wants: the taught swipe reads "on pace" near and far,
// though near and far it is not the same length.
TEST_F(PracticeCoachTest, TheTaughtSwipeReadsOnPaceFromEverySpot) {
  for (const game::ShootPoint spot : {game::ShootPoint{0, 2.5f}, {0, 4.2f}, {40, 6.5f}}) {
    Place(spot);
    const game::PlannedSwipe swipe = game::PracticeCourt::PlanSwipe(*shooter_);
    const std::size_t before = verdicts_.size();
    script_.Swipe(swipe.from, swipe.to, 12);
    ASSERT_TRUE(RunUntil([&] { return verdicts_.size() > before; }, 900));
    EXPECT_EQ(PracticeCoach::Lines(Coach()->LastReport()).front(), "on pace") << spot.z << " m";
    EXPECT_NEAR(Coach()->LastReport().speedShare, 0, 0.005f) << spot.z << " m";
  }
}

TEST_F(PracticeCoachTest, CardLinesSayPaceAimTouchesAndTheMiss) {
  struct Case {
    PracticeCoach::Report r;
    std::vector<std::string> lines;
  };
  PracticeCoach::Report longMiss;
  longMiss.lengthShare = 0.08f;
  longMiss.aimDegrees = -2.14f;
  longMiss.ring = longMiss.board = true;
  longMiss.reachedRing = true;
  longMiss.longBy = 0.312f;
  longMiss.rightBy = -0.08f;
  PracticeCoach::Report shortMiss;
  shortMiss.lengthShare = -0.25f;
  PracticeCoach::Report clean;
  clean.goal = true;
  clean.net = true;
  PracticeCoach::Report bank = clean;
  bank.type = game::GoalType::HOOP;
  bank.bank = true;
  bank.aimDegrees = 11.3f;
  bank.board = true;
  const Case cases[] = {
      {longMiss, {"8 % long", "aim 2.1\u00b0 left", "touched ring, board", "0.31 m long, 0.08 m left"}},
      {shortMiss, {"25 % short", "aim straight", "touched nothing", "short: under the ring"}},
      {clean, {"on pace", "aim straight", "touched net"}},
      {bank, {"on pace", "aimed at the board", "touched board, net"}},
  };
  for (const Case& c : cases) EXPECT_EQ(PracticeCoach::Lines(c.r), c.lines);
  EXPECT_EQ(PracticeCoach::Title(longMiss), "Miss");
  EXPECT_EQ(PracticeCoach::Title(clean), "Clean goal");
  EXPECT_EQ(PracticeCoach::Title(bank), "Bank shot");
}

}  // namespace
}  // namespace shot_test
