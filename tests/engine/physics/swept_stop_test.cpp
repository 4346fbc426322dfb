// A fast (swept) body stopped where it hits something must be stopped by that contact: it
// bounces, rolls or falls off. A body held at its point of impact with no contact to resolve
// it stays frozen there while gravity keeps adding speed it never uses.
#include <cmath>

#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

using SweptStopTest = PhysicsTest;

constexpr float kGravity = 9.81f;

// What happened to one falling ball.
struct Fate {
  bool settled = false;     // fell below the height given, or came to rest
  float worstGain = 0;      // the most its speed ever exceeded what its drop gives, m/s
  Vector3 where{0};
  Vector3 velocity{0};
};

// Steps `ball` for up to `seconds` and says whether it settled without gaining energy.
Fate Follow(SweptStopTest& t, Object* ball, float seconds, float settleBelow) {
  auto* rb = ball->GetComponent<Rigidbody>();
  const float y0 = ball->Position().y;
  const float e0 = glm::dot(rb->Velocity(), rb->Velocity());  // m²/s²
  Fate fate;
  int slow = 0;
  for (int i = 0; i < static_cast<int>(seconds / kStep) && !fate.settled; ++i) {
    t.Steps(1);
    const Vector3 v = rb->Velocity();
    const float y = ball->Position().y;
    // With bounciness below 1 and no drive, the speed never exceeds what the drop gives (a
    // step stopped short at an impact keeps its speed: that is worth about a step of gravity).
    const float fromDrop = std::sqrt(std::max(0.0f, e0 + 2 * kGravity * (y0 - y)));
    fate.worstGain = std::max(fate.worstGain, glm::length(v) - fromDrop);
    slow = glm::length(v) < 0.05f ? slow + 1 : 0;
    fate.settled = y < settleBelow || slow > 20 || rb->IsSleeping();
  }
  fate.where = ball->Position();
  fate.velocity = rb->Velocity();
  return fate;
}

std::string Text(const Vector3& v) { return Str("(", v.x, " ", v.y, " ", v.z, ")"); }

}  // namespace

TEST_F(SweptStopTest, BallDroppedFastOnTheRingBouncesOrFallsOffAndNeverGainsSpeed) {
  // The court's rim: 32 capsules. The ball comes down fast enough to be swept (and for the sweep
  // to stop it) onto the top of the tube, at segment joints and between them, a little inside
  // and outside the tube's centre line, drifting across it as a shot does.
  constexpr float kMajor = 0.235f;
  constexpr float kTube = 0.012f;
  for (float ringDegrees : {0.0f, 5.6f, 11.25f, 100.0f, 163.0f, 200.9f, 250.0f, 290.6f, 333.0f})
    for (float across : {-0.012f, -0.004f, 0.0f, 0.006f})
      for (float down : {4.5f, 7.0f})
        for (float drift : {0.0f, 2.0f}) {
          SCOPED_TRACE(Str("ring ", ringDegrees, " across ", across, " down ", down, " drift ", drift));
          const float a = ringDegrees * math::kDeg2Rad;
          const Vector3 outward{std::cos(a), 0, std::sin(a)};
          const Vector3 tangent{-std::sin(a), 0, std::cos(a)};
          // Starts 0.1 m above the touch, so it reaches the tube at about `down`.
          const Vector3 start =
              kRingCentre + outward * (kMajor + across) + Vector3(0, kBallRadius + kTube + 0.1f, 0);
          Object* ball = nullptr;
          Load([&](Scene& s) {
            Object* ring = s.CreateObject("ring");
            ring->SetPosition(kRingCentre);
            auto* rc = ring->AddComponent<RingCollider>();
            rc->SetMajorRadius(kMajor);
            rc->SetMinorRadius(kTube);
            rc->SetSegments(32);
            rc->SetMaterial({0.45f, 0.3f});
            ball = MakeBall(s, "Ball", start, 0.7f);
            ball->GetComponent<Rigidbody>()->SetVelocity(Vector3(0, -down, 0) + tangent * drift);
          });
          const Fate fate = Follow(*this, ball, 3.0f, kRingCentre.y - 0.5f);
          EXPECT_TRUE(fate.settled) << "still at " << Text(fate.where) << " moving " << Text(fate.velocity)
                                    << " after 3 s";
          EXPECT_LT(fate.worstGain, 0.3f) << "the ball gained speed it never fell for";
        }
}

TEST_F(SweptStopTest, BallDroppedFastOnAnotherBallBouncesOff) {
  // Two spheres touch only once they overlap: the falling one must not hang just above the one
  // resting on the floor.
  for (float down : {4.5f, 8.0f, 15.0f}) {
    SCOPED_TRACE(Str("down ", down));
    Object* top = nullptr;
    Load([&](Scene& s) {
      MakeBox(s, "Floor", {0, -0.5f, 0}, {30, 1, 30});
      MakeBall(s, "Below", {0, kBallRadius, 0}, 0.5f);
      top = MakeBall(s, "Top", {0.02f, 3 * kBallRadius + 0.1f, 0}, 0.5f);
      top->GetComponent<Rigidbody>()->SetVelocity({0, -down, 0});
    });
    const Fate fate = Follow(*this, top, 3.0f, kBallRadius + 0.05f);
    EXPECT_TRUE(fate.settled) << "still at " << Text(fate.where) << " moving " << Text(fate.velocity)
                              << " after 3 s";
    EXPECT_LT(fate.worstGain, 0.3f) << "the ball gained speed it never fell for";
  }
}
