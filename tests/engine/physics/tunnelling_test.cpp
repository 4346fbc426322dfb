// A ball thrown at 15 m/s at the ring's thin tube or at the board must bounce off, never pass.
#include <cmath>

#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

using TunnellingTest = PhysicsTest;

Vector3 Direction(float yawDegrees, float pitchDegrees) {
  const float yaw = yawDegrees * math::kDeg2Rad;
  const float pitch = pitchDegrees * math::kDeg2Rad;
  return {std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw)};
}

struct Throw {
  Vector3 target;
  Vector3 direction;  // unit, the way the ball flies
};

// Throws the ball straight (no gravity) from 1.5 m away at `target` on `what`, alone in the
// scene. `past` says how far beyond the surface the ball has come (negative while it is on the
// near side); it must stay negative.
template <class Past>
void ThrowAt(TunnellingTest& t, const Throw& shot, const std::string& what, Past past, float speed = 15.0f) {
  t.events.clear();
  Object* ball = nullptr;
  t.Load([&](Scene& s) {
    if (what == "Board") {
      MakeBox(s, "Board", kBoardCentre, kBoardSize);
    } else {
      Object* ring = s.CreateObject("ring");
      ring->SetPosition(kRingCentre);
      auto* rc = ring->AddComponent<RingCollider>();
      rc->SetMajorRadius(kRingRadius);
      rc->SetMinorRadius(kRingTube);
    }
    ball = MakeBall(s, "Ball", shot.target - shot.direction * 1.5f);
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    ball->GetComponent<Rigidbody>()->SetVelocity(shot.direction * speed);
    ball->AddComponent<Recorder>(&t.events);
  });
  float furthest = -1e9f;
  for (int i = 0; i < 40; ++i) {
    t.Steps(1);
    furthest = std::max(furthest, past(ball->Position()));
  }
  bool hit = false;
  for (const auto& e : t.events) hit = hit || e.find("Ball CollisionEnter " + what) != std::string::npos;
  EXPECT_TRUE(hit) << "no contact with " << what << " was reported";
  EXPECT_LT(furthest, 0.0f) << "the ball passed through " << what;
}

}  // namespace

TEST_F(TunnellingTest, BallThrownAtTheRingBouncesOffFromEveryAngle) {
  // Points where two capsules of the 16-segment ring meet (their end spheres are the tube
  // there), approached from outside the ring at several elevations and from inside from above.
  struct Case {
    float ringDegrees;  // where on the ring
    float elevation;    // degrees above the horizontal the ball comes from
    bool fromInside;
  };
  const Case cases[] = {
      {0, -45, false},   {0, 0, false},     {0, 30, false},    {0, 60, false},
      {180, -20, false}, {180, 10, false},  {180, 80, false},  {270, 0, false},
      {270, 45, false},  {270, -60, false}, {0, 60, true},     {90, 75, true},
      {180, 65, true},   {270, 70, true},   {22.5f, 15, false}, {202.5f, 50, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str("ring ", c.ringDegrees, " elevation ", c.elevation, c.fromInside ? " inside" : ""));
    const float a = c.ringDegrees * math::kDeg2Rad;
    const Vector3 outward{std::cos(a), 0, std::sin(a)};
    const Vector3 target = kRingCentre + outward * kRingRadius;
    const float e = c.elevation * math::kDeg2Rad;
    const Vector3 from = (c.fromInside ? -outward : outward) * std::cos(e) + Vector3(0, std::sin(e), 0);
    // Aimed at the tube's centre line, the ball meets it head on and must come straight back.
    ThrowAt(*this, {target, -from}, "ring",
            [&](const Vector3& p) { return glm::dot(p - target, -from); });
  }
}

TEST_F(TunnellingTest, BallThrownAtTheBoardBouncesOffFromEveryAngle) {
  const float front = kBoardCentre.z - kBoardSize.z / 2;
  for (float yaw : {-60.0f, -30.0f, 0.0f, 20.0f, 45.0f, 70.0f})
    for (float pitch : {-40.0f, 0.0f, 35.0f}) {
      SCOPED_TRACE(Str("yaw ", yaw, " pitch ", pitch));
      const Vector3 target{0.4f, kBoardCentre.y + 0.2f, front};
      // Its centre may come no nearer the face than its radius (less a little give).
      ThrowAt(*this, {target, Direction(yaw, pitch)}, "Board",
              [&](const Vector3& p) { return p.z - (front - kBallRadius) - 0.01f; });
    }
}
