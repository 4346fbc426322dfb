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
  // The swipe takes 40 frames and the check comes after 36, while the finger is still down and the
  // ball unreleased.
  script_.Swipe(swipe.from, swipe.to, 40);
  engine_->Run(36);
  EXPECT_TRUE(Coach()->ArcShown()) << "a long enough drag shows where the ball would go";
  const std::size_t before = verdicts_.size();
  ASSERT_TRUE(RunUntil([&] { return verdicts_.size() > before; }, 900));
  EXPECT_FALSE(Coach()->ArcShown()) << "gone once the ball is in flight";
  ASSERT_TRUE(Coach()->Card()->Showing());
  const PracticeCoach::Report& r = Coach()->LastReport();
  // 0.1 screen heights over the plan at the feel's force, against the planned speed for 4 m.
  const float planned = 4.0f / shooter_->FlyTime();
  EXPECT_NEAR(r.speedShare, 0.1f * shooter_->ShotForce() / planned, 0.01f);
  // rfind with position 0 can match only at the start, so this asks whether the body begins with
  // the report's first line.
  EXPECT_EQ(Coach()->Card()->BodyText().rfind(PracticeCoach::Lines(r).front(), 0), 0u);
  // A long ball can still go in, so the direction of the miss is checked only when there was one.
  if (!verdicts_.back().goal) {
    EXPECT_TRUE(r.reachedRing && r.longBy > 0) << "a long shot misses long: " << r.longBy;
  }
}

TEST_F(PracticeCoachTest, CardLinesSayPaceAimTouchesAndTheMiss) {
  struct Case {
    PracticeCoach::Report r;
    std::vector<std::string> lines;
  };
  PracticeCoach::Report longMiss;
  // Shares are fractions of the planned speed, positive for long: 0.08 reads "8 % long" and -0.25
  // "25 % short".
  longMiss.speedShare = 0.08f;
  // A negative angle is to the left, and so is a negative rightBy; -2.14 is shown as 2.1 to one
  // decimal.
  longMiss.aimDegrees = -2.14f;
  longMiss.ring = longMiss.board = true;
  longMiss.reachedRing = true;
  longMiss.longBy = 0.312f;
  longMiss.rightBy = -0.08f;
  // reachedRing stays unset here, so the last line says the ball passed under the ring and gives
  // no distances.
  PracticeCoach::Report shortMiss;
  shortMiss.speedShare = -0.25f;
  PracticeCoach::Report clean;
  clean.goal = true;
  clean.net = true;
  PracticeCoach::Report bank = clean;
  bank.type = game::GoalType::HOOP;
  bank.bank = true;
  // On a bank shot this angle is intended, so the line names the board and not 11.3 degrees of
  // error.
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
