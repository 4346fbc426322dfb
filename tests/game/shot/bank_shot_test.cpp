// Bank shots on the practice court: a swipe ending over the square's near upright from the side
// goes off the board and in, with the real physics; which headings count as aimed at the square.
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
  /// The planned swipe's length, ending over the square's upright on the shooter's side.
  Verdict ShootAtUpright(game::ShootPoint spot) {
    Place(spot);
    const float side = spot.angle > 0 ? -1.0f : 1.0f;
    const auto* camera = engine::render::Camera::Main();
    const Vector3 upright = camera->WorldToScreenPoint({side * 0.27f, L::kRingHeight + 0.3f, L::kBoardFront});
    const Vector3 ring = camera->WorldToScreenPoint(shooter_->_ringTrans->Position());
    return Shoot(0.2f, upright.x - ring.x);
  }
};

TEST_F(BankShotTest, FromTheSideASwipeAtTheSquaresUprightBanksIn) {
  for (game::ShootPoint spot : {game::ShootPoint{45, 3.0f}, {-40, 4.5f}, {60, 2.5f}, {-55, 6.0f}}) {
    const Verdict v = ShootAtUpright(spot);
    EXPECT_TRUE(v.goal && v.type == game::GoalType::HOOP)
        << "spot " << spot.angle << " deg, " << spot.z << " m: " << (v.goal ? "a goal not off the board" : "missed");
  }
}

TEST(BankShotAim, OnlyHeadingsPastTheRimOntoTheBoardBank) {
  const Vector3 rim(0, L::kRingHeight, 0);
  const Vector3 wing(-2.83f, 1, -2.83f);  // 45 degrees, 4 m
  const Vector3 front(0, 1, -4);
  auto towards = [](const Vector3& from, float x, float z) { return Vector3(x, 0, z) - Vector3(from.x, 0, from.z); };
  struct Case {
    const char* what;
    Vector3 from, heading;
    bool banks;
  };
  const Case cases[] = {
      {"at the ring from the wing", wing, towards(wing, 0, 0), false},
      {"at the square's near upright from the wing", wing, towards(wing, -0.27f, L::kBoardFront), true},
      {"at the board's near edge from the wing", wing, towards(wing, -0.75f, L::kBoardFront), true},
      {"wide of the board from the wing", wing, towards(wing, -1.2f, L::kBoardFront), false},
      {"beside the ring from straight on", front, towards(front, 0.3f, L::kBoardFront), false},
      {"away from the hoop", wing, Vector3(0, 0, -1), false},
  };
  for (const Case& c : cases) EXPECT_EQ(game::bank_shot::AimedAtSquare(c.from, c.heading, rim, 0.13f), c.banks) << c.what;
}

}  // namespace
}  // namespace shot_test
