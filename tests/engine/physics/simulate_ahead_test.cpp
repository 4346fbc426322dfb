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

// Every look-ahead runs in one kept scratch world: a second one starts clean (the first one's
// contacts gone), a kinematic body moved since is met where it stands now, a collider added
// since is met at all, and `done` ends a look-ahead at the step it says.
TEST_F(SimulateAheadTest, OneScratchWorldResetBetweenLookAheadsSeesTheWorldAsItStandsNow) {
  Object* ball = nullptr;
  Object* paddle = nullptr;
  Load([&](Scene& s) {
    BuildCourt(s, false);
    ball = MakeBall(s, "Ball", {0.05f, 1.0f, -4.0f});
    ball->GetComponent<Rigidbody>()->SetIsKinematic(true);
    paddle = MakeBall(s, "Paddle", {5, 1, -4});
    paddle->GetComponent<Rigidbody>()->SetIsKinematic(true);
  });
  Steps(1);
  const auto* rb = ball->GetComponent<Rigidbody>();
  const Vector3 v(0, 7.6f, 3.9f), spin(-10, 0, 0);
  const AheadPath first = world().SimulateAhead(*rb, v, spin, 2.0f, kStep);
  const AheadPath again = world().SimulateAhead(*rb, v, spin, 2.0f, kStep);
  EXPECT_EQ(world().AheadWorldsMade(), 1);
  ASSERT_EQ(again.points.size(), first.points.size());
  for (std::size_t i = 0; i < first.points.size(); ++i)
    ASSERT_LT(glm::length(again.points[i] - first.points[i]), 1e-5f) << "step " << i << ": the first one's contacts leaked";

  // Straight up: nothing in the way until the kinematic ball is moved above it.
  const Vector3 up(0, 4, 0);
  auto touches = [&](const AheadPath& p, const std::string& name) {
    for (const auto& t : p.touched)
      if (t.object && t.object->Name() == name) return true;
    return false;
  };
  EXPECT_FALSE(touches(world().SimulateAhead(*rb, up, Vector3(0), 1.0f, kStep), "Paddle"));
  paddle->SetPosition(ball->Position() + Vector3(0, 0.6f, 0));
  EXPECT_TRUE(touches(world().SimulateAhead(*rb, up, Vector3(0), 1.0f, kStep), "Paddle"))
      << "the kinematic body is met where it stands now";
  EXPECT_EQ(world().AheadWorldsMade(), 1);

  MakeBox(scene(), "Lid", ball->Position() + Vector3(0, 0.4f, 0), {1, 0.05f, 1});
  const AheadPath lid = world().SimulateAhead(*rb, up, Vector3(0), 1.0f, kStep);
  EXPECT_TRUE(touches(lid, "Lid")) << "a collider added since the last look-ahead";
  EXPECT_EQ(world().AheadWorldsMade(), 2);

  const AheadPath stopped = world().SimulateAhead(*rb, v, spin, 2.0f, kStep,
                                                  [](const AheadPath& p) { return p.points.size() == 11; });
  EXPECT_EQ(stopped.points.size(), 11u) << "ten steps, then done";
}

TEST_F(SimulateAheadTest, ABodyOutsideTheWorldHasNoPath) {
  Load([](Scene& s) { BuildCourt(s, false); });
  Object* loose = scene().CreateObject("Loose");
  auto* rb = loose->AddComponent<Rigidbody>();
  rb->SetEnabled(false);
  EXPECT_TRUE(world().SimulateAhead(*rb, {0, 1, 0}, {0, 0, 0}, 1, kStep).points.empty());
}

}  // namespace
