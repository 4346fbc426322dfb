// The look-ahead runs the same simulation as the real step: the path it draws for a resting
// body is the path the body takes once it is let go with that velocity, and the world it looked
// into is left as it was.
#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

using SimulateAheadTest = PhysicsTest;

TEST_F(SimulateAheadTest, DrawsThePathTheRealStepTakesAndLeavesTheWorldAlone) {
  Object* ball = nullptr;
  Object* other = nullptr;
  Load([&](Scene& s) {
    BuildCourt(s, false);
    ball = MakeBall(s, "Ball", {0.05f, 1.0f, -4.0f});
    ball->GetComponent<Rigidbody>()->SetIsKinematic(true);
    other = MakeBall(s, "Other", {3, 2, 0});
  });
  Steps(1);
  auto* rb = ball->GetComponent<Rigidbody>();
  const Vector3 otherBefore = other->Position();
  const std::int64_t stepsBefore = world().StepCount();
  // A shot that bounces off the board, then the ring or the floor.
  const Vector3 v(0, 7.6f, 3.9f), spin(-10, 0, 0);
  const AheadPath path = world().SimulateAhead(*rb, v, spin, 2.0f, kStep);
  ASSERT_EQ(path.points.size(), 201u);
  EXPECT_EQ(path.points.front(), ball->Position());
  EXPECT_EQ(other->Position(), otherBefore) << "the look-ahead moves nothing in the world";
  EXPECT_EQ(world().StepCount(), stepsBefore);
  ASSERT_FALSE(path.touched.empty());
  EXPECT_EQ(path.touched.front().object->Name(), "Board");

  rb->SetIsKinematic(false);
  rb->SetVelocity(v);
  rb->SetAngularVelocity(spin);
  float worst = 0;
  for (int i = 1; i <= 100; ++i) {
    Steps(1);
    worst = std::max(worst, glm::length(ball->Position() - path.points[static_cast<std::size_t>(i)]));
  }
  EXPECT_LT(worst, 1e-3f) << "one simulation, one path: the real ball follows the drawn one through the bounce";
}

TEST_F(SimulateAheadTest, ABodyOutsideTheWorldHasNoPath) {
  Load([](Scene& s) { BuildCourt(s, false); });
  Object* loose = scene().CreateObject("Loose");
  auto* rb = loose->AddComponent<Rigidbody>();
  rb->SetEnabled(false);
  EXPECT_TRUE(world().SimulateAhead(*rb, {0, 1, 0}, {0, 0, 0}, 1, kStep).points.empty());
}

}  // namespace
