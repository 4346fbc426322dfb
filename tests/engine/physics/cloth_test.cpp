// The net: its shape, its pinned ring, and which balls push it.
#include <cmath>

#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

using ClothTest = PhysicsTest;

enum class BallKind { None, Listed, Unlisted, ListedThenDestroyed, ListedButInactive };

// Drops one ball through the net and returns the net's nodes just after it has passed.
std::vector<Vector3> DropThroughNet(ClothTest& t, BallKind kind) {
  Cloth* net = nullptr;
  Object* ball = nullptr;
  t.Load([&](Scene& s) {
    BuildCourt(s, true);
    net = s.Find("Net")->GetComponent<Cloth>();
    if (kind == BallKind::None) return;
    ball = MakeBall(s, "Ball", kRingCentre + Vector3(0.02f, 1.0f, 0.01f));
    if (kind != BallKind::Unlisted) net->SetSphereColliders({nullptr, ball->GetComponent<SphereCollider>()});
    if (kind == BallKind::ListedButInactive) ball->SetActive(false);
  });
  int steps = 60;
  if (kind == BallKind::ListedThenDestroyed) {
    t.Steps(1);
    ball->Destroy();
    --steps;
  }
  t.Steps(steps);
  return net->NodePositions();
}

float LargestGap(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
  float gap = 0;
  for (std::size_t i = 0; i < a.size(); ++i) gap = std::max(gap, glm::length(a[i] - b[i]));
  return gap;
}

}  // namespace

TEST_F(ClothTest, TheNetIsATaperedTubePinnedAtItsTopRing) {
  Cloth* net = nullptr;
  Load([&](Scene& s) {
    BuildCourt(s, true);
    net = s.Find("Net")->GetComponent<Cloth>();
  });
  ASSERT_EQ(net->NodeCount(), 12 * 8);
  ASSERT_EQ(net->NodePositions().size(), 96u);
  EXPECT_EQ(net->Triangles().size(), 12u * 7 * 2 * 3);
  for (int i : net->Triangles()) ASSERT_TRUE(i >= 0 && i < 96);
  for (int i : net->Lines()) ASSERT_TRUE(i >= 0 && i < 96);
  Steps(200);
  const auto& nodes = net->NodePositions();
  for (int c = 0; c < 12; ++c) {
    const Vector3 top = nodes[static_cast<std::size_t>(c)] - kRingCentre;
    EXPECT_NEAR(top.y, 0.0f, 1e-5f);
    EXPECT_NEAR(std::hypot(top.x, top.z), kRingRadius, 1e-5f);
  }
  // It hangs below the ring, narrower at the bottom, and has settled (not fallen away).
  const Vector3 bottom = nodes[7 * 12] - kRingCentre;
  EXPECT_LT(bottom.y, -0.35f);
  EXPECT_GT(bottom.y, -0.5f);
  EXPECT_LT(std::hypot(bottom.x, bottom.z), 0.2f);
}

TEST_F(ClothTest, OnlyListedLiveBallsPushTheNet) {
  const auto still = DropThroughNet(*this, BallKind::None);
  // The listed ball falls through the net and leaves it swinging.
  EXPECT_GT(LargestGap(DropThroughNet(*this, BallKind::Listed), still), 0.02f);
  // Every other case must leave the net exactly as if no ball had come.
  for (BallKind kind : {BallKind::Unlisted, BallKind::ListedThenDestroyed, BallKind::ListedButInactive}) {
    SCOPED_TRACE(static_cast<int>(kind));
    EXPECT_EQ(DropThroughNet(*this, kind), still);
  }
}

TEST_F(ClothTest, TheNetNeverStopsTheBall) {
  Object* ball = nullptr;
  Load([&](Scene& s) {
    BuildCourt(s, true);
    ball = MakeBall(s, "Ball", kRingCentre + Vector3(0.02f, 1.0f, 0.01f));
    s.Find("Net")->GetComponent<Cloth>()->SetSphereColliders({ball->GetComponent<SphereCollider>()});
  });
  Steps(100);
  EXPECT_LT(ball->Position().y, 0.5f) << "the ball fell through the net to the floor";
}

TEST_F(ClothTest, AStillNetSleepsUntilABallComesOrItsRingMoves) {
  Cloth* net = nullptr;
  Object* ball = nullptr;
  Load([&](Scene& s) {
    BuildCourt(s, true);
    net = s.Find("Net")->GetComponent<Cloth>();
    // Parked on the floor far from the hoop, but listed.
    ball = MakeBall(s, "Ball", {3, 0.2f, -3});
    net->SetSphereColliders({ball->GetComponent<SphereCollider>()});
  });
  Steps(400);
  ASSERT_TRUE(net->IsAsleep()) << "a net alone comes to rest";
  const auto resting = net->NodePositions();
  Steps(50);
  EXPECT_EQ(net->NodePositions(), resting);

  // A ball dropped through the ring wakes it and swings it.
  ball->SetPosition(kRingCentre + Vector3(0.02f, 0.6f, 0.01f));
  ball->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
  float most = 0;
  for (int i = 0; i < 60; ++i) {
    Steps(1);
    most = std::max(most, LargestGap(net->NodePositions(), resting));
  }
  EXPECT_GT(most, 0.02f);

  // Once it rests again, moving its object wakes it and the top ring follows.
  ball->SetPosition({3, 0.2f, -3});
  Steps(600);
  ASSERT_TRUE(net->IsAsleep());
  net->GetObject()->SetPosition(kRingCentre + Vector3(0.5f, 0, 0));
  Steps(1);
  EXPECT_FALSE(net->IsAsleep());
  EXPECT_NEAR(net->NodePositions()[0].x - (kRingCentre.x + 0.5f), kRingRadius, 1e-4f);
}

// The net steps in its object's frame: the world's gravity and the spheres are brought into it.
// A frame turned on its side must still hang the net down in the world, and a turned, scaled
// frame must hold the nodes at the sphere's own surface, neither inside it nor wider.
TEST_F(ClothTest, ATurnedOrScaledNetHangsDownAndMeetsTheBallAtItsSurface) {
  struct Case {
    const char* name;
    Vector3 euler;
    float scale;
    bool dropBall;
  };
  for (const Case& c : {Case{"on its side", {90, 0, 0}, 1.0f, false},
                        Case{"turned and scaled", {0, 30, 0}, 1.5f, true}}) {
    SCOPED_TRACE(c.name);
    Cloth* net = nullptr;
    Object* ball = nullptr;
    Load([&](Scene& s) {
      BuildCourt(s, true);
      net = s.Find("Net")->GetComponent<Cloth>();
      net->GetObject()->SetEulerAngles(c.euler);
      net->GetObject()->SetLocalScale(Vector3(c.scale));
      if (!c.dropBall) return;
      ball = MakeBall(s, "Ball", kRingCentre + Vector3(0.02f, 1.0f, 0.01f));
      net->SetSphereColliders({ball->GetComponent<SphereCollider>()});
    });
    float nearest = 1e9f;
    for (int i = 0; i < 300; ++i) {
      Steps(1);
      if (!ball) continue;
      const auto& nodes = net->NodePositions();
      for (std::size_t n = static_cast<std::size_t>(net->Columns()); n < nodes.size(); ++n)
        nearest = std::min(nearest, glm::length(nodes[n] - ball->Position()));
    }
    const auto& nodes = net->NodePositions();
    for (int col = 0; col < net->Columns(); ++col) {
      const Vector3 pin = net->GetObject()->TransformPoint(net->RestPositions()[static_cast<std::size_t>(col)]);
      EXPECT_LT(glm::length(nodes[static_cast<std::size_t>(col)] - pin), 1e-4f) << "the top ring stays pinned";
    }
    // The lowest ring hangs below the top ring's centre, whichever way the frame is turned.
    Vector3 bottom(0);
    for (int col = 0; col < net->Columns(); ++col)
      bottom += nodes[nodes.size() - 1 - static_cast<std::size_t>(col)] / static_cast<float>(net->Columns());
    const Vector3 hang = bottom - kRingCentre;
    EXPECT_LT(hang.y, -0.2f) << "the net hangs down in the world";
    if (ball) {
      EXPECT_GT(nearest, kBallRadius - 1e-3f) << "no node inside the ball";
      EXPECT_LT(nearest, kBallRadius + 0.02f) << "the ball met the net at its own surface";
    }
  }
}
