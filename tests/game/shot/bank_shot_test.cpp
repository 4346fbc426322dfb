// Bank shots on the practice court: a swipe ending over the square's near upright from the side
// goes off the board and in, with the real physics; where the finger must be for a bank.
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/court/court_builder.h"
#include "game/shot/bank_shot.h"
#include "game/shot/shot_fixture.h"

namespace shot_test {
namespace {

using engine::Vector3;
using L = game::CourtLayout;

class BankShotTest : public ShotFixture {
 protected:
  /// The square's near upright, 0.3 m above the rim, on the side of a ball at `spot`.
  static Vector3 Upright(game::ShootPoint spot) {
    return {spot.angle > 0 ? -0.27f : 0.27f, L::kRingHeight + 0.3f, L::kBoardFront};
  }
  /// The taught swipe's length, ending over the square's upright on the shooter's side.
  Verdict ShootAtUpright(game::ShootPoint spot) {
    Place(spot);
    return ShootAtMark(Upright(spot));
  }
};

TEST_F(BankShotTest, FromTheSideASwipeAtTheSquaresUprightBanksIn) {
  for (game::ShootPoint spot : {game::ShootPoint{45, 3.0f}, {-40, 4.5f}, {60, 2.5f}, {-55, 6.0f}}) {
    const Verdict v = ShootAtUpright(spot);
    EXPECT_TRUE(v.goal && v.type == game::GoalType::HOOP)
        << "spot " << spot.angle << " deg, " << spot.z << " m: " << (v.goal ? "a goal not off the board" : "missed");
  }
}

// The practice coach asks for the launch as soon as the finger is over the board, with the ball
// still at rest; the drag then lifts it before the release. A flight to the first plan's point
// behind the board from the lifted ball meets the board elsewhere, and its rebound fell beside the
// ring or through it so fast across the court that it left under the far side of the rim.
TEST_F(BankShotTest, ABankPlannedBeforeTheDragLiftedTheBallStillGoesIn) {
  const game::ShootPoint spots[] = {{35, 2.5f}, {-50, 3.5f}, {45, 4.5f}, {-65, 3.0f}, {60, 5.5f}, {-38, 6.5f}};
  int banked = 0;
  for (game::ShootPoint spot : spots) {
    Place(spot);
    shooter_->_curPos = engine::render::Camera::Main()->WorldToScreenPoint(Upright(spot));
    const game::ShootBase::Launch atRest = shooter_->PlanLaunch(shooter_->ZVelocity());
    // No plan from this spot: the release is the ring shot, which is not what is tried here.
    if (atRest.velocity == shooter_->ShootBase::PlanLaunch(shooter_->ZVelocity()).velocity) continue;
    ++banked;
    const Verdict v = ShootAtMark(Upright(spot));
    EXPECT_TRUE(v.goal && v.type == game::GoalType::HOOP)
        << "spot " << spot.angle << " deg, " << spot.z << " m: " << (v.goal ? "a goal not off the board" : "missed");
  }
  EXPECT_GE(banked, 4) << "most of these spots have a bank shot";
}

// The search spread over frames finds what the search in one go does, and a drag heading for the
// board has it done before the finger lifts, so the release itself searches nothing.
TEST_F(BankShotTest, TheBankIsSearchedWhileTheFingerDragsAndFoundAsInOneGo) {
  const game::ShootPoint spot{45, 4.5f};
  Place(spot);
  const auto* rb = shooter_->CurrentBall()->GetObject()->GetComponent<engine::Rigidbody>();
  engine::PhysicsWorld& world = *engine::Physics::ActiveWorld();
  const Vector3 from = shooter_->ShootPointWorld() + Vector3(0, game::ShootTest::kBankPlanLift, 0);
  const Vector3 rim(0, L::kRingHeight, 0);
  const game::bank_shot::Plan whole = game::bank_shot::FindPlan(world, *rb, from, rim, shooter_->_yVelocity, shooter_->_ballRadius);
  game::bank_shot::Search search(from, rim, shooter_->_yVelocity, shooter_->_ballRadius);
  int steps = 0;
  while (!search.Step(world, *rb, 7)) ++steps;
  ASSERT_TRUE(whole.valid);
  EXPECT_GT(steps, 5) << "spread over many steps";
  EXPECT_EQ(search.Result().target, whole.target);
  EXPECT_EQ(search.Result().flyTime, whole.flyTime);

  DragToMark(Upright(spot));
  EXPECT_TRUE(shooter_->AimedAtBoard());
  EXPECT_FALSE(shooter_->BankPending()) << "the drag's frames found the bank";
  script_.Release();
  ASSERT_TRUE(RunUntil([&] { return !verdicts_.empty(); }, 600));
  EXPECT_TRUE(verdicts_.back().goal && verdicts_.back().type == game::GoalType::HOOP);
}

TEST_F(BankShotTest, OnlyAFingerBesideTheRimOverTheBoardBanks) {
  const Vector3 rim(0, L::kRingHeight, 0);
  constexpr float kAtRing = 99;
  auto screenX = [&](float x) {
    const Vector3 at = x == kAtRing ? rim : Vector3(x, L::kRingHeight + 0.3f, L::kBoardFront);
    return engine::render::Camera::Main()->WorldToScreenPoint(at).x;
  };
  struct Case {
    const char* what;
    game::ShootPoint spot;
    float boardX;  ///< where on the board the finger points, world x (the ball stands at -x for
                   ///< +angles), or kAtRing
    bool banks;
  };
  const Case cases[] = {
      {"at the ring from the wing", {45, 4}, kAtRing, false},
      {"at the near upright from the wing", {45, 4}, -0.27f, true},
      {"at the near upright from the other wing", {-45, 4}, 0.27f, true},
      {"just outside the near upright from the wing", {45, 4}, -0.36f, true},
      {"half-way from the upright to the board's edge from the wing", {45, 4}, -0.6f, false},
      {"near the board's edge from the wing", {45, 4}, -0.8f, false},
      {"wide of the board from the wing", {45, 4}, -1.2f, false},
      {"at the far upright from the wing", {45, 4}, 0.27f, false},
      {"beside the ring from straight on", {0, 4}, 0.27f, false},
  };
  for (const Case& c : cases) {
    Place(c.spot);
    const Vector3 ball = shooter_->CurrentBall()->GetObject()->Position();
    EXPECT_EQ(game::bank_shot::AimedAtBoard(screenX(c.boardX), *engine::render::Camera::Main(), ball, rim), c.banks)
        << c.what;
  }
}

}  // namespace
}  // namespace shot_test
