// The camera frames the shot: from the release to the verdict the ball and the ring both stay
// inside the picture's safe area (5 % of each edge clear), over a grid of spots and of swipes
// that score and that miss, as the real camera projects them every frame.
#include "engine/render/camera.h"
#include "game/shot/shot_fixture.h"

namespace shot_test {
namespace {

using engine::Vector3;

struct Framed {
  int frames = 0;  ///< flight frames seen
  int inside = 0;  ///< of them, with both inside the safe area
  std::string worst;
};

class CameraFramingTest : public ShotFixture {
 protected:
  static bool InSafeArea(const Vector3& screen) {
    const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
    const float m = game::MainCameraCore::kSafeMargin;
    return screen.z > 0 && screen.x >= m * w && screen.x <= (1 - m) * w && screen.y >= m * h && screen.y <= (1 - m) * h;
  }

  /// One swipe from `spot`, every frame of its flight projected.
  Verdict Fly(game::ShootPoint spot, float length, float aim, Framed& framed) {
    Place(spot);
    const game::PlannedSwipe swipe = game::PracticeCourt::PlanSwipe(*shooter_, length * Taught(), aim);
    const int shotsBefore = shots_;
    const std::size_t before = verdicts_.size();
    script_.Swipe(swipe.from, swipe.to, 12);
    if (!RunUntil([&] { return shots_ > shotsBefore; }, 40)) return {};
    const engine::Object* ball = shooter_->CurrentBall()->GetObject();
    const engine::render::Camera* camera = engine::render::Camera::Main();
    for (int i = 0; i < 900 && verdicts_.size() == before; ++i) {
      engine_->Run(1);
      const Vector3 b = camera->WorldToScreenPoint(ball->Position());
      const Vector3 r = camera->WorldToScreenPoint(shooter_->_ringTrans->Position());
      ++framed.frames;
      if (InSafeArea(b) && InSafeArea(r)) {
        ++framed.inside;
      } else if (framed.worst.empty()) {
        framed.worst = engine::Str(spot.angle, " deg ", spot.z, " m, length ", length, ", frame ", i, ": ball ", b.x, ",",
                                   b.y, " ring ", r.x, ",", r.y);
      }
    }
    return verdicts_.size() > before ? verdicts_.back() : Verdict{};
  }
};

TEST_F(CameraFramingTest, TheBallAndTheRingStayInThePictureThroughEveryFlight) {
  Framed framed;
  int goals = 0, misses = 0;
  // Planned swipes, short and long ones and ones aimed wide: goals, rim bounces, airballs.
  const struct {
    float length, aim;
  } swipes[] = {{0.2f, 0}, {0.15f, 0}, {0.27f, 0}, {0.2f, 45}};
  for (float z : {2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f}) {
    for (float angle : {-70.0f, -35.0f, 0.0f, 35.0f, 69.0f}) {
      for (const auto& s : swipes) {
        const Verdict v = Fly({angle, z}, s.length, s.aim, framed);
        (v.goal ? goals : misses) += 1;
      }
    }
  }
  EXPECT_GT(goals, 20);
  EXPECT_GT(misses, 20);
  ASSERT_GT(framed.frames, 0);
  const double share = static_cast<double>(framed.inside) / framed.frames;
  std::printf("flight frames with the ball and the ring in the safe area: %d of %d (%.2f %%)\n", framed.inside,
              framed.frames, 100 * share);
  EXPECT_GE(share, 0.99) << "first frame out: " << framed.worst;
}

TEST_F(CameraFramingTest, ACleanGoalStillShakesTheCamera) {
  Place({0, 3});
  engine::Object& cam = *game::MainCameraCore::share->GetObject();
  const std::size_t before = verdicts_.size();
  const game::PlannedSwipe swipe = game::PracticeCourt::PlanSwipe(*shooter_);
  script_.Swipe(swipe.from, swipe.to, 12);
  ASSERT_TRUE(RunUntil([&] { return verdicts_.size() > before; }, 600));
  ASSERT_TRUE(verdicts_.back().goal && verdicts_.back().type == game::GoalType::CLEAR);
  const Vector3 at = cam.Position();
  engine_->Run(6);
  EXPECT_LT(cam.Position().y, at.y - 0.03f) << "the bob takes the camera down";
  EXPECT_FALSE(game::MainCameraCore::share->_isLookAtBall) << "the path waits for the bob";
  engine_->Run(30);
  EXPECT_TRUE(game::MainCameraCore::share->_isLookAtBall);
}

}  // namespace
}  // namespace shot_test
