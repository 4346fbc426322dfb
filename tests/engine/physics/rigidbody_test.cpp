// Rigid bodies: gravity, the kinematic switch, forces, bounces, sleeping and following code.
#include <algorithm>
#include <cmath>

#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {
using RigidbodyTest = PhysicsTest;

Rigidbody* Body(Object* o) { return o->GetComponent<Rigidbody>(); }
}  // namespace

// Each case loads a fresh scene, so the drop is measured from y = 100 every time, high enough that
// nothing is hit during the fall.
TEST_F(RigidbodyTest, FreeFallFollowsTheWorldsGravity) {
  struct Case {
    const char* name;
    Vector3 gravity;
    bool useGravity;
    float expectedDrop;  // after 1 s
  };
  const Case cases[] = {
      {"default", {0, -9.81f, 0}, true, 0.5f * 9.81f},
      {"weak", {0, -2, 0}, true, 1.0f},
      {"off", {0, -9.81f, 0}, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object* ball = nullptr;
    Load([&](Scene& s) {
      ball = MakeBall(s, "Ball", {0, 100, 0});
      Body(ball)->SetUseGravity(c.useGravity);
    });
    // Checked before SetGravity, so from the second case on it also proves that the gravity set by
    // the case before did not leak into the new world.
    EXPECT_EQ(Physics::Gravity(), Vector3(0, -9.81f, 0)) << "each new world starts at the default";
    Physics::SetGravity(c.gravity);
    Steps(100);
    // Fixed steps don't land exactly on g·t²/2: adding speed before moving gives 0.5 · 9.81 · 1.01
    // = 4.954 m instead of 4.905 m. The 2% allows for that, and the 1e-4 keeps a tolerance when
    // the expected drop is 0.
    EXPECT_NEAR(100 - ball->Position().y, c.expectedDrop, 0.02f * c.expectedDrop + 1e-4f);
    // After exactly 1 s the speed gained equals the gravity value itself, so no separate expected
    // speed is needed.
    EXPECT_NEAR(Body(ball)->Velocity().y, c.useGravity ? c.gravity.y : 0.0f, 1e-3f);
  }
}

TEST_F(RigidbodyTest, KinematicFollowsItsTransformAndLaunchesWithTheVelocitySetAfterwards) {
  // Launch code may set the velocity on either side of the switch to dynamic; both orders must
  // give the same flight.
  for (bool velocityFirst : {false, true}) {
    SCOPED_TRACE(velocityFirst ? "velocity, then dynamic" : "dynamic, then velocity");
    Object* ball = nullptr;
    Load([&](Scene& s) {
      ball = MakeBall(s, "Ball", {0, 5, 0});
      Body(ball)->SetIsKinematic(true);
    });
    Rigidbody* rb = Body(ball);
    Steps(10);
    EXPECT_EQ(ball->Position(), Vector3(0, 5, 0)) << "no gravity while kinematic";
    ball->SetPosition({1, 2, 3});
    Steps(1);
    EXPECT_EQ(ball->Position(), Vector3(1, 2, 3));
    // The object's position was set, not the body's: one step must carry it over to the body.
    EXPECT_NEAR(rb->Position().x, 1.0f, 1e-6f);

    const Vector3 launch{0, 4, 10};
    if (velocityFirst) rb->SetVelocity(launch);
    rb->SetIsKinematic(false);
    if (!velocityFirst) rb->SetVelocity(launch);
    // The velocity must read back at once, before any step has run.
    EXPECT_EQ(rb->Velocity(), launch);
    Steps(1);
    EXPECT_NEAR(rb->Velocity().z, 10.0f, 1e-4f);
    // One step of gravity is taken off the launch speed: 4 - 9.81 · 0.01 = 3.9019 m/s.
    EXPECT_NEAR(rb->Velocity().y, 4.0f - 9.81f * kStep, 1e-3f);
    EXPECT_NEAR(ball->Position().z, 3.0f + 10.0f * kStep, 1e-4f);

    rb->SetIsKinematic(true);
    // Switching back to kinematic drops the flight velocity, otherwise the body could drift on
    // from where it was caught.
    EXPECT_EQ(rb->Velocity(), Vector3(0));
    const Vector3 held = ball->Position();
    Steps(5);
    EXPECT_EQ(ball->Position(), held);
  }
}

TEST_F(RigidbodyTest, CodeMovingADynamicBodyTeleportsItAndKeepsTheVelocity) {
  Object* ball = nullptr;
  Load([&](Scene& s) {
    ball = MakeBall(s, "Ball", {0, 5, 0});
    Body(ball)->SetUseGravity(false);
    Body(ball)->SetVelocity({2, 0, 0});
  });
  Steps(10);
  EXPECT_NEAR(ball->Position().x, 0.2f, 1e-4f);
  ball->SetPosition({-3, 1, 0});
  Steps(10);
  // Ten steps at 2 m/s add 0.2 m to the new place, -3 + 0.2 = -2.8. With gravity off, y must stay
  // exactly where the teleport put it.
  EXPECT_NEAR(ball->Position().x, -2.8f, 1e-4f);
  EXPECT_EQ(ball->Position().y, 1.0f);
  EXPECT_NEAR(Body(ball)->Velocity().x, 2.0f, 1e-5f);
}

TEST_F(RigidbodyTest, ForcesByMode) {
  struct Case {
    ForceMode mode;
    Vector3 push;
    float expectedVx;  // after one step, for a 0.6 kg ball
  };
  // Force and Impulse divide by the 0.6 kg mass, Acceleration and VelocityChange don't; the first
  // of each pair is also scaled by the step. So a force of 6 gives 6 / 0.6 · 0.01 = 0.1 m/s and an
  // acceleration of 6 gives 0.06 m/s.
  const Case cases[] = {
      {ForceMode::Force, {6, 0, 0}, 6 / 0.6f * kStep},
      {ForceMode::Acceleration, {6, 0, 0}, 6 * kStep},
      {ForceMode::Impulse, {0.6f, 0, 0}, 1.0f},
      {ForceMode::VelocityChange, {3, 0, 0}, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Object* ball = nullptr;
    Load([&](Scene& s) {
      ball = MakeBall(s, "Ball", {0, 5, 0});
      Body(ball)->SetUseGravity(false);
    });
    Steps(1);
    Body(ball)->AddForce(c.push, c.mode);
    Steps(1);
    EXPECT_NEAR(Body(ball)->Velocity().x, c.expectedVx, 1e-4f);
    Steps(1);
    EXPECT_NEAR(Body(ball)->Velocity().x, c.expectedVx, 1e-4f) << "a force lasts one step";
  }
}

TEST_F(RigidbodyTest, BouncinessSetsTheReboundAtAnySpeed) {
  // Thrown straight down (no gravity) onto the floor; the rebound speed is the impact speed
  // times the average of the two bounciness values, slow (ordinary contacts) or fast (swept).
  struct Case {
    float speed;
    float ball;
    float floor;
    float combined;
  };
  const Case cases[] = {{3, 0.8f, 0, 0.4f},   {3, 0, 0, 0},         {6, 0.5f, 0.5f, 0.5f},
                        {10, 0.8f, 1, 0.9f},  {15, 0.6f, 0, 0.3f},  {15, 1, 1, 1},
                        {15, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.speed, " m/s, ", c.ball, " on ", c.floor));
    Object* ball = nullptr;
    Load([&](Scene& s) {
      MakeBox(s, "Floor", {0, -0.5f, 0}, {30, 1, 30})->GetComponent<BoxCollider>()->SetMaterial({c.floor, 0.5f});
      ball = MakeBall(s, "Ball", {0, 1, 0}, c.ball);
      Body(ball)->SetUseGravity(false);
      Body(ball)->SetVelocity({0, -c.speed, 0});
    });
    float lowest = 1;
    // 60 steps are 0.6 s, so even the slowest ball can travel 1.8 m, enough to reach the floor and
    // be on its way back.
    for (int i = 0; i < 60; ++i) {
      Steps(1);
      // Sampled after every step, because a ball that sank in and was pushed out again would look
      // right at the end.
      lowest = std::min(lowest, ball->Position().y);
    }
    // Without gravity the rebound speed stays constant until it is read here: 3 m/s at 0.4 must
    // give 1.2 m/s upwards, within 0.06.
    EXPECT_NEAR(Body(ball)->Velocity().y, c.combined * c.speed, 0.02f * c.speed);
    EXPECT_GT(lowest, kBallRadius - 0.005f) << "the ball sank into the floor";
  }
}

TEST_F(RigidbodyTest, SleepsAtRestAndWakesWhenPushed) {
  Object* ball = nullptr;
  Load([&](Scene& s) {
    MakeBox(s, "Floor", {0, -0.5f, 0}, {30, 1, 30});
    ball = MakeBall(s, "Ball", {0, 0.5f, 0}, 0);
  });
  Steps(400);
  EXPECT_TRUE(Body(ball)->IsSleeping());
  Body(ball)->SetVelocity({1, 0, 0});
  // No step has run since SetVelocity, so the call itself must wake the body.
  EXPECT_FALSE(Body(ball)->IsSleeping());
  const float x = ball->Position().x;
  Steps(10);
  // Without friction ten steps at 1 m/s would cover 0.1 m; half of that leaves room for what the
  // floor takes.
  EXPECT_GT(ball->Position().x, x + 0.05f);
}

TEST_F(RigidbodyTest, AStaticColliderFollowsItsObjectAndWhatRestsOnItFollows) {
  Object* ball = nullptr;
  Object* shelf = nullptr;
  Load([&](Scene& s) {
    shelf = MakeBox(s, "Shelf", {0, 0.5f, 0}, {2, 1, 2});
    ball = MakeBall(s, "Ball", {0, 1 + kBallRadius, 0}, 0);
  });
  Steps(400);
  ASSERT_TRUE(Body(ball)->IsSleeping());
  // The shelf's top goes from y = 1 to y = 0. The ball is asleep, so unless the move wakes it, it
  // would hang in the air at its old height.
  shelf->SetPosition({0, -0.5f, 0});
  Steps(100);
  EXPECT_NEAR(ball->Position().y, kBallRadius, 0.01f);
}

TEST_F(RigidbodyTest, KinematicMovePositionPushesWhatIsInTheWay) {
  Object* paddle = nullptr;
  Object* ball = nullptr;
  Load([&](Scene& s) {
    MakeBox(s, "Floor", {0, -0.5f, 0}, {30, 1, 30});
    paddle = MakeBox(s, "Paddle", {-1, 0.25f, 0}, {0.1f, 0.5f, 1});
    paddle->AddComponent<Rigidbody>()->SetIsKinematic(true);
    ball = MakeBall(s, "Ball", {0, kBallRadius, 0}, 0);
  });
  for (int i = 1; i <= 100; ++i) {
    // Each call gives the target for the next step, 2 cm further on, which makes the paddle travel
    // at 2 m/s from x = -1 to x = 1.
    Body(paddle)->MovePosition({-1 + 0.02f * static_cast<float>(i), 0.25f, 0});
    Steps(1);
  }
  EXPECT_NEAR(paddle->Position().x, 1.0f, 1e-5f);
  // The paddle is 0.1 thick, so its front face ends at 1.05 and the ball's centre must lie beyond
  // it.
  EXPECT_GT(ball->Position().x, 1.0f + 0.05f) << "the paddle swept the ball ahead of it";
}

TEST_F(RigidbodyTest, LayersToldApartPassThroughEachOtherAndStillMeetEverythingElse) {
  Object* paddle = nullptr;
  Object* ball = nullptr;
  Object* top = nullptr;
  Load([&](Scene& s) {
    MakeBox(s, "Floor", {0, -0.5f, 0}, {30, 1, 30});
    paddle = MakeBox(s, "Paddle", {-1, 0.25f, 0}, {0.1f, 0.5f, 1});
    paddle->AddComponent<Rigidbody>()->SetIsKinematic(true);
    paddle->SetLayer(8);
    ball = MakeBall(s, "Ball", {0, kBallRadius, 0}, 0);
    ball->SetLayer(2);
    top = MakeBall(s, "Top", {0, 3 * kBallRadius + 0.02f, 0}, 0);  // dropped on the ball
    top->SetLayer(8);
  });
  world().SetLayersCollide(8, 2, false);
  // Set as (8, 2) and asked as (2, 8), so the order of the pair must not matter.
  EXPECT_FALSE(world().LayersCollide(2, 8)) << "both ways";
  EXPECT_TRUE(world().LayersCollide(8, 0));
  EXPECT_TRUE(world().LayersCollide(2, 40)) << "a layer out of the table meets everything";
  // The look-ahead sees the world the same way: the ball would roll through the paddle.
  const AheadPath ahead = world().SimulateAhead(*Body(ball), {-3, 0, 0}, {0, 0, 0}, 1.0f, kStep);
  // At -3 m/s for 1 s the ball's path crosses the paddle standing at x = -1, so a look-ahead that
  // ignored the layers would list it as touched.
  for (const auto& t : ahead.touched) EXPECT_NE(t.object, paddle);
  for (int i = 1; i <= 100; ++i) {
    Body(paddle)->MovePosition({-1 + 0.02f * static_cast<float>(i), 0.25f, 0});
    Steps(1);
  }
  EXPECT_NEAR(ball->Position().x, 0.0f, 1e-3f) << "the paddle went through the ball";
  EXPECT_NEAR(ball->Position().y, kBallRadius, 0.01f) << "the ball still rests on the floor";
  // The top ball is on the paddle's own layer and may be pushed along by it, so its height is
  // checked and its x is not.
  EXPECT_NEAR(top->Position().y, kBallRadius, 0.01f) << "the top ball fell through the ball onto the floor";

  // Told to meet again, they do: the paddle sweeps the ball back.
  world().SetLayersCollide(2, 8, true);
  for (int i = 1; i <= 100; ++i) {
    // Starts from x = 1, where the first sweep ended, and goes back to x = -2, past the ball at 0.
    Body(paddle)->MovePosition({1 - 0.03f * static_cast<float>(i), 0.25f, 0});
    Steps(1);
  }
  EXPECT_LT(ball->Position().x, -1.5f);
}

TEST_F(RigidbodyTest, ABodyKeptAcrossSceneLoadsMovesToThePersistentWorld) {
  Object* ball = nullptr;
  Load([&](Scene& s) {
    ball = MakeBall(s, "Ball", {0, 100, 0});
    Body(ball)->SetUseGravity(false);
    Body(ball)->SetVelocity({0, 0, 1});
  });
  // Must come before the next Load, which takes the old scene's world away.
  engine.Scenes().DontDestroyOnLoad(ball);
  Steps(10);
  Load([](Scene& s) { MakeBox(s, "Floor", {0, -0.5f, 0}, {30, 1, 30}); });  // the old world goes
  Steps(10);
  // Ten steps in each world at 1 m/s make 0.2 m, so the velocity survived the move and no step was
  // lost or added.
  EXPECT_NEAR(ball->Position().z, 0.2f, 1e-4f);
  RaycastHit hit;
  // Gravity is off, so the ball is still at y = 100, where this ray along z meets it. The hit
  // shows that its collider, not just its motion, is in the persistent world.
  EXPECT_TRUE(engine.Scenes().PersistentScene().Service<PhysicsWorld>().Raycast({0, 100, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object, ball);
}
