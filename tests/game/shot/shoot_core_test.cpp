// The self-contained swipe shooter on the real court: the minimum swipe, the launch that waits
// for the finger to leave the ball, the held forward speed and the placement after landing.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/court/court_builder.h"
#include "game/scoring/ledger_fixture.h"
#include "game/shot/shoot_core.h"

namespace ledger_test {
namespace {

using engine::Vector2;
using engine::Vector3;
using game::ShootCore;

/// Records the triggers the ball enters.
class TriggerLog : public engine::Component {
 public:
  std::vector<std::string> entered;
  void OnTriggerEnter(const engine::Collision& c) override { entered.push_back(c.other->Name()); }
};

/// The court, a ball hanging from a pivot under the ring, ShootCore on an object of its own (so
/// the ball's landing reaches it through its probe) and a camera the tests place.
class ShootCoreRig : public LedgerFixture {
 protected:
  ShootCore* core_ = nullptr;
  engine::Object* ball_ = nullptr;
  engine::Object* pivot_ = nullptr;
  engine::Object* eye_ = nullptr;
  engine::render::Camera* camera_ = nullptr;
  TriggerLog* triggers_ = nullptr;

  void SetUp() override {
    LedgerFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(LoadBuilt("ShootCoreRig", [this](engine::Scene& s) {
      const game::Court court = game::BuildCourt(s, 1);
      pivot_ = s.CreateObject("Pivot");
      pivot_->SetPosition(court.hoop->Position());
      ball_ = s.CreateObject("BasketBall", pivot_);
      ball_->SetTag("BasketBall");
      ball_->AddComponent<engine::SphereCollider>()->SetRadius(0.13f);
      auto* body = ball_->AddComponent<engine::Rigidbody>();
      body->SetMass(0.6f);
      body->SetIsKinematic(true);
      triggers_ = ball_->AddComponent<TriggerLog>();
      core_ = s.CreateObject("Shooter")->AddComponent<ShootCore>();
      core_->_ball = body;
      core_->_ringTrans = court.ring;
      eye_ = s.CreateObject("Main Camera");
      camera_ = eye_->AddComponent<engine::render::Camera>();
      camera_->nearClipPlane = 0.02f;
    }));
    Frames(1);
  }

  /// Places the ball at (x, z) and the camera `back` metres behind it and `up` above, looking
  /// straight along the shot.
  void PlaceAt(float x, float z, float back, float up) {
    core_->reset(x, z);
    eye_->SetPosition(pivot_->TransformPoint({0, up, z - back}));
    eye_->SetRotation(pivot_->Rotation());
    triggers_->entered.clear();
    Frames(1);
  }

  Vector2 BallOnScreen() const {
    const Vector3 p = camera_->WorldToScreenPoint(ball_->Position());
    return {p.x, p.y};
  }
  float BallRadiusOnScreen() const {
    const Vector3 top = camera_->WorldToScreenPoint(ball_->Position() + Vector3(0, 0.13f, 0));
    return glm::length(Vector2(top.x, top.y) - BallOnScreen());
  }
  /// Press at `from`, move to `to` over `frames` frames and release; returns whether the ball
  /// was launched, and where the pointer was when it was.
  bool Swipe(Vector2 from, Vector2 to, int frames, Vector2* launchedAt = nullptr) {
    script_.Press(from);
    for (int i = 1; i <= frames; ++i) {
      script_.Drag(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)), 1);
    }
    script_.Release();
    for (int i = 0; i < frames + 2; ++i) {
      Frames(1);
      if (core_->_isShoot) {
        if (launchedAt) *launchedAt = Vector2(core_->_curPos);
        script_.Clear();
        return true;
      }
    }
    return false;
  }
};

TEST_F(ShootCoreRig, StartSetsTheGlobalStepsAndTheMinimumSwipe) {
  EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.008f);
  EXPECT_FLOAT_EQ(engine::Time::MaximumDeltaTime(), 0.2f);
  EXPECT_FLOAT_EQ(core_->minDistance, 100);
  EXPECT_TRUE(engine::Log::TailContains("Orientation : Portrait\t Screen height = 960\t Screen width = 540"));
  EXPECT_TRUE(engine::Log::TailContains("<color=#c3ff55>Reset Ball Pos, x = "));
  EXPECT_TRUE(core_->_isShooting);
  EXPECT_TRUE(core_->_ball->IsKinematic());
}

TEST_F(ShootCoreRig, SwipesShorterThanTheMinimumNeverLaunch) {
  struct Case {
    int width, height;
    float length;  // pixels
    bool launches;
  };
  const Case cases[] = {
      {540, 960, 95, false}, {540, 960, 106, true},
      // A smaller screen: the minimum scales with the height (50 pixels at 480).
      {270, 480, 47, false}, {270, 480, 54, true},
  };
  for (const Case& c : cases) {
    engine::Screen::SetSize(c.width, c.height);
    Frames(1);  // the change is seen after a frame
    ASSERT_FLOAT_EQ(core_->minDistance, c.height * 100.0f / 960.0f);
    PlaceAt(0, -4, 2.5f, 0.6f);
    // Start above the ball, so only the length decides.
    const Vector2 from = BallOnScreen() + Vector2(0, 3 * BallRadiusOnScreen());
    EXPECT_EQ(Swipe(from, from + Vector2(0, c.length), 8), c.launches)
        << c.length << " pixels on a screen " << c.height << " high";
    // A downward swipe of any length never launches.
    if (!c.launches) {
      EXPECT_FALSE(Swipe(from, from - Vector2(0, 4 * c.length), 8));
    }
  }
}

TEST_F(ShootCoreRig, LaunchWaitsUntilTheSwipeLeavesTheBall) {
  PlaceAt(0, -3, 0.6f, 0);  // the ball fills the middle of the picture
  const Vector2 centre = BallOnScreen();
  const float radius = BallRadiusOnScreen();
  ASSERT_GT(radius, 1.5f * core_->minDistance) << "the swipe passes the minimum while still on the ball";
  Vector2 at{0};
  ASSERT_TRUE(Swipe(centre, centre + Vector2(0, 2 * radius), 40, &at));
  EXPECT_GT(glm::length(at - centre), radius * 0.9f) << "launched only once the finger was off the ball";
  EXPECT_LT(glm::length(at - centre), radius * 1.25f) << "and at once when it was";
  ASSERT_NE(core_->_hit.object, nullptr);
  EXPECT_FALSE(core_->_hit.object->CompareTag("BasketBall"));
}

TEST_F(ShootCoreRig, FlightAimsThroughTheFingerHoldsItsForwardSpeedAndIsPlacedAgain) {
  PlaceAt(1.5f, -4, 2.5f, 0.6f);
  const Vector2 from = BallOnScreen();
  ASSERT_TRUE(Swipe(from, from + Vector2(120, 300), 10));
  const Vector3 start = ball_->Position();
  const Vector3 toHit = core_->_hit.point - start;
  const Vector3 v = core_->_ball->Velocity();
  EXPECT_LT(engine::math::Angle(Vector3(v.x, 0, v.z), Vector3(toHit.x, 0, toHit.z)), 1.0f)
      << "the horizontal path passes under the finger";

  const float forward = core_->_zVelocity;
  bool held = true;
  const bool landed = RunUntil([&] {
    const Vector3 local = pivot_->InverseTransformDirection(core_->_ball->Velocity());
    if (core_->_isShoot && !core_->_ball->IsKinematic()) held = held && std::fabs(local.z - forward) < 1e-3f;
    return !core_->_isShoot;
  }, 900);
  ASSERT_TRUE(landed) << "the ball never landed";
  EXPECT_TRUE(held) << "forward speed stays " << forward << " m/s through the flight";
  EXPECT_TRUE(core_->_ball->IsKinematic()) << "placed anew, waiting";
  EXPECT_EQ(engine::math::Magnitude(core_->_ball->Velocity()), 0);
  EXPECT_FLOAT_EQ(ball_->LocalPosition().z, core_->BallPositionZ());
  EXPECT_GE(-core_->BallPositionZ(), core_->_distanceMinZ);
  EXPECT_LE(-core_->BallPositionZ(), core_->_distanceMaxZ);
}

TEST_F(ShootCoreRig, StraightSwipesDropThroughTheRingAtThePlannedTime) {
  for (const float z : {-2.0f, -4.5f, -6.0f}) {
    PlaceAt(0, z, 2.5f, 0.6f);
    const Vector2 from = BallOnScreen();
    ASSERT_TRUE(Swipe(from, from + Vector2(0, 260), 10)) << z;
    ASSERT_TRUE(RunUntil([&] { return !core_->_isShoot; }, 900));
    const std::vector<std::string> expected{"trigger1", "trigger2"};
    EXPECT_EQ(triggers_->entered, expected) << "from " << -z << " m";
  }
}

TEST_F(ShootCoreRig, DisableTouchTakesEffectAtTheEndOfTheFrame) {
  core_->disableTouch();
  EXPECT_TRUE(core_->_enableTouch);
  Frames(1);
  EXPECT_FALSE(core_->_enableTouch);
  PlaceAt(0, -4, 2.5f, 0.6f);
  const Vector2 from = BallOnScreen() + Vector2(0, 60);
  EXPECT_FALSE(Swipe(from, from + Vector2(0, 300), 8));
  core_->enableTouch();
  EXPECT_TRUE(Swipe(from, from + Vector2(0, 300), 8));
}

// ---- the development scene ----

TEST_F(LedgerFixture, SwipeDemoShootsAndPlacesTheBallAgain) {
  ASSERT_NO_FATAL_FAILURE(Load("swipe-demo"));
  Seconds(1.5);  // the camera settles behind the ball
  ShootCore* core = ShootCore::share;
  ASSERT_NE(core, nullptr);
  const engine::render::Camera* camera = engine::render::Camera::Main();
  ASSERT_NE(camera, nullptr);
  const Vector3 ball = camera->WorldToScreenPoint(core->_ball->GetObject()->Position());
  script_.Swipe({ball.x, ball.y}, {ball.x, ball.y + 300}, 12);
  ASSERT_TRUE(RunUntil([&] { return core->_isShoot; }, 30)) << "never launched";
  engine::Log::ClearTail();
  ASSERT_TRUE(RunUntil([&] { return !core->_isShoot; }, 900)) << "never landed";
  EXPECT_TRUE(engine::Log::TailContains("Reset Ball Pos"));
}

}  // namespace
}  // namespace ledger_test
