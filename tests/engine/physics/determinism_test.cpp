// Two identical runs must agree bit for bit: the headless runner and replays rely on it.
#include <cstring>

#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

using DeterminismTest = PhysicsTest;

struct Outcome {
  std::vector<Vector3> positions;  // every ball, every 10 steps, then the net
  std::vector<std::string> events;
};

Outcome PlayShots(DeterminismTest& t) {
  Outcome run;
  std::vector<Object*> balls;
  t.Load([&](Scene& s) {
    BuildCourt(s, true);
    Cloth* net = s.Find("Net")->GetComponent<Cloth>();
    std::vector<SphereCollider*> listed;
    // Shots from a few spots: some in, some off the ring, some off the board.
    for (int i = 0; i < 6; ++i) {
      const float side = -1.5f + 0.6f * static_cast<float>(i);
      Object* ball = MakeBall(s, Str("Ball", i), {side, 1.5f, -4.0f - 0.3f * static_cast<float>(i)});
      const Vector3 to = kRingCentre + Vector3(0, 0, 0.05f * static_cast<float>(i % 3)) - ball->Position();
      const float time = 1.2f;
      ball->GetComponent<Rigidbody>()->SetVelocity({to.x / time, (to.y + 0.5f * 9.81f * time * time) / time, to.z / time});
      ball->GetComponent<Rigidbody>()->SetAngularVelocity({10, 0, 0});
      ball->AddComponent<Recorder>(&run.events);
      listed.push_back(ball->GetComponent<SphereCollider>());
      balls.push_back(ball);
    }
    net->SetSphereColliders(listed);
  });
  for (int step = 0; step < 300; ++step) {
    t.Steps(1);
    if (step % 10 == 0)
      for (Object* b : balls) run.positions.push_back(b->Position());
  }
  for (const Vector3& n : t.scene().Find("Net")->GetComponent<Cloth>()->NodePositions()) run.positions.push_back(n);
  return run;
}

}  // namespace

TEST_F(DeterminismTest, TwoIdenticalRunsAreBitIdentical) {
  const Outcome a = PlayShots(*this);
  const Outcome b = PlayShots(*this);
  ASSERT_EQ(a.positions.size(), b.positions.size());
  EXPECT_EQ(std::memcmp(a.positions.data(), b.positions.data(), a.positions.size() * sizeof(Vector3)), 0);
  EXPECT_EQ(a.events, b.events);
  // The run did something worth comparing.
  EXPECT_GT(a.events.size(), 20u);
}
