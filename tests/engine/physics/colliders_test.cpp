// Collider shapes: a ball settles on each one where its surface is, offsets and scale included.
#include <cmath>
#include <functional>

#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {
using CollidersTest = PhysicsTest;
}

TEST_F(CollidersTest, ABallComesToRestOnEachShapesSurface) {
  struct Case {
    const char* name;
    std::function<void(Object*)> make;  // adds the shape to a static object at the origin
    float surface;                       // the height of the top of the shape under the ball
  };
  // Each capsule spans 1/16 of the circle, so its middle lies at cos(pi/16) of the radius, about
  // 0.0981 and not 0.1.
  const float chordMid = 0.1f * std::cos(math::kPi / 16);  // a 16-capsule ring of radius 0.1
  const Case cases[] = {
      {"box", [](Object* o) { o->AddComponent<BoxCollider>()->SetSize({2, 1, 2}); }, 0.5f},
      {"box with a centre", [](Object* o) {
         auto* b = o->AddComponent<BoxCollider>();
         b->SetSize({2, 1, 2});
         // The offset of 0.5 plus half the height of 1 puts the top at 1.0.
         b->SetCenter({0, 0.5f, 0});
       }, 1.0f},
      {"box on a scaled object", [](Object* o) {
         // Scale multiplies the size: half of 1 x 2 is 1.0.
         o->SetLocalScale({1, 2, 1});
         o->AddComponent<BoxCollider>()->SetSize({2, 1, 2});
       }, 1.0f},
      {"sphere", [](Object* o) { o->AddComponent<SphereCollider>()->SetRadius(1); }, 1.0f},
      {"sphere on a scaled object", [](Object* o) {
         o->SetLocalScale(Vector3(2));
         o->AddComponent<SphereCollider>()->SetRadius(0.5f);
       }, 1.0f},
      {"capsule lying along X", [](Object* o) {
         auto* c = o->AddComponent<CapsuleCollider>();
         c->SetRadius(0.2f);
         c->SetHeight(2);
         c->SetDirection(0);
       }, 0.2f},
      {"capsule standing", [](Object* o) {
         auto* c = o->AddComponent<CapsuleCollider>();
         c->SetRadius(0.3f);
         // The height includes the round ends, so the top is at 2 / 2 = 1.0, with no radius added.
         c->SetHeight(2);
       }, 1.0f},
      {"plane", [](Object* o) {
         o->SetPosition({0, 0.25f, 0});
         o->AddComponent<PlaneCollider>();
       }, 0.25f},
      {"ring narrower than the ball", [](Object* o) {
         // The ball touches the capsules at their middles, with 0.15 between centre lines. Its
         // centre rests at sqrt(0.0225 - 0.0096), about 0.1135; its radius is taken off because
         // the check below adds it again.
         auto* r = o->AddComponent<RingCollider>();
         r->SetMajorRadius(0.1f);
         r->SetMinorRadius(0.02f);
       }, std::sqrt(0.15f * 0.15f - chordMid * chordMid) - kBallRadius},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object* ball = nullptr;
    Load([&](Scene& s) {
      c.make(s.CreateObject("Shape"));
      ball = MakeBall(s, "Ball", {0, 1.6f, 0}, 0);
    });
    Steps(200);
    // A sideways drift would mean a lopsided shape, even if the height came out right.
    EXPECT_NEAR(ball->Position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(ball->Position().y, c.surface + kBallRadius, 0.005f);
  }
}

TEST_F(CollidersTest, ChangingAShapeRebuildsItBeforeTheNextStep) {
  Object* floor = nullptr;
  Object* ball = nullptr;
  Load([&](Scene& s) {
    floor = MakeBox(s, "Floor", {0, 0, 0}, {4, 1, 4});
    ball = MakeBall(s, "Ball", {0, 0.5f + kBallRadius, 0}, 0);
  });
  Steps(20);
  // The top rises from 0.5 to 1.0 under a resting ball, which must be pushed up with it.
  floor->GetComponent<BoxCollider>()->SetSize({4, 2, 4});
  Steps(100);
  EXPECT_NEAR(ball->Position().y, 1.0f + kBallRadius, 0.005f);
  // The surface stays at 1.0, so the centre must settle at 1.0 + 0.3 = 1.3.
  ball->GetComponent<SphereCollider>()->SetRadius(0.3f);
  Steps(100);
  EXPECT_NEAR(ball->Position().y, 1.3f, 0.005f);
}
