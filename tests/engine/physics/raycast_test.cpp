// Ray casts: what a hit reports, layer masks, triggers, distance, and objects that are gone.
#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {
using RaycastTest = PhysicsTest;
}

// Covers both overloads: the full one with distance and mask, and the short one that takes just
// origin, direction and result.
TEST_F(RaycastTest, AHitReportsWhereWhatAndHowFar) {
  Object* ball = nullptr;
  Load([&](Scene& s) {
    MakeBox(s, "Floor", {0, -0.5f, 0}, {30, 1, 30});
    ball = MakeBall(s, "Ball", {0, 1, 0});
  });
  // No step has run yet: a query sees the scene as built.
  RaycastHit hit;
  // The direction has length 2 on purpose: the distance must still come back in world units, 5 -
  // 0.13 = 4.87, not as a multiple of the direction.
  ASSERT_TRUE(Physics::Raycast({0, 1, -5}, {0, 0, 2}, 100, kDefaultRaycastLayers, hit));
  EXPECT_NEAR(hit.point.z, -kBallRadius, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  EXPECT_NEAR(hit.distance, 5 - kBallRadius, 1e-4f);
  EXPECT_EQ(hit.object, ball);
  EXPECT_EQ(hit.collider, ball->GetComponent<SphereCollider>());
  EXPECT_EQ(hit.rigidbody, ball->GetComponent<Rigidbody>());

  ASSERT_TRUE(Physics::Raycast({3, 5, 1}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object->Name(), "Floor");
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  // The floor has a collider but no Rigidbody, so this field must be null; it also shows that the
  // ball from the previous cast does not linger in the reused result.
  EXPECT_EQ(hit.rigidbody, nullptr);

  // The ball's surface is 4.87 away, just beyond the 4.5 limit.
  EXPECT_FALSE(Physics::Raycast({0, 1, -5}, {0, 0, 1}, 4.5f, kAllLayers, hit)) << "too short";
  // A zero vector cannot be normalised, so it has to count as a miss.
  EXPECT_FALSE(Physics::Raycast({0, 1, -5}, {0, 0, 0}, 100, kAllLayers, hit)) << "no direction";
  EXPECT_FALSE(Physics::Raycast({0, 1, -5}, {0, 0, -1}, 100, kAllLayers, hit)) << "facing away";
}

TEST_F(RaycastTest, LayerMasks) {
  struct Case {
    int layer;
    int mask;
    bool hits;
  };
  // Bit n of the mask stands for layer n, as the rows with layer 8 and 1 << 8 show. The default
  // mask leaves out the ignore layer but keeps the UI layer, while kAllLayers includes both.
  const Case cases[] = {
      {kDefaultLayer, kDefaultRaycastLayers, true},
      {kIgnoreRaycastLayer, kDefaultRaycastLayers, false},
      {kIgnoreRaycastLayer, kAllLayers, true},
      {8, 1 << 8, true},
      {kDefaultLayer, 1 << 8, false},
      {kUILayer, kDefaultRaycastLayers, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str("layer ", c.layer, " mask ", c.mask));
    Load([&](Scene& s) { MakeBox(s, "Box", {0, 0, 0}, {1, 1, 1})->SetLayer(c.layer); });
    RaycastHit hit;
    EXPECT_EQ(Physics::Raycast({0, 0, -5}, {0, 0, 1}, 100, c.mask, hit), c.hits);
  }
  // A nearer object on the ignored layer lets the ray through to the one behind it.
  Load([&](Scene& s) {
    // The short overload must apply the default mask; with all layers this box would be hit first.
    MakeBox(s, "Near", {0, 0, 0}, {1, 1, 1})->SetLayer(kIgnoreRaycastLayer);
    MakeBox(s, "Far", {0, 0, 3}, {1, 1, 1});
  });
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object->Name(), "Far");
}

// The trigger stands in front of a solid wall, so the name of the object hit tells whether the
// trigger was counted.
TEST_F(RaycastTest, TriggersAreHitUnlessIgnored) {
  Load([&](Scene& s) {
    MakeBox(s, "Zone", {0, 0, 0}, {1, 1, 1}, true);
    MakeBox(s, "Wall", {0, 0, 3}, {1, 1, 1});
  });
  struct Case {
    bool worldHitsTriggers;
    QueryTriggers query;
    const char* expected;
  };
  // The first and third rows follow the world's setting; the other two show the query's own choice
  // overriding it in each direction.
  const Case cases[] = {
      {true, QueryTriggers::UseWorldSetting, "Zone"}, {true, QueryTriggers::Ignore, "Wall"},
      {false, QueryTriggers::UseWorldSetting, "Wall"}, {false, QueryTriggers::Collide, "Zone"},
  };
  for (const Case& c : cases) {
    // Changed on a live world without a step or reload, so the next query must read the current
    // value.
    world().SetQueriesHitTriggers(c.worldHitsTriggers);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, 100, kAllLayers, hit, c.query));
    EXPECT_EQ(hit.object->Name(), c.expected);
  }
}

// Each way of removing or moving the box gets a fresh scene, with a second box behind it to catch
// the ray.
TEST_F(RaycastTest, GoneObjectsAreMissedAtOnceAndMovedOnesAreHitWhereTheyAre) {
  enum class How { Destroy, Deactivate, DisableCollider, Move };
  for (How how : {How::Destroy, How::Deactivate, How::DisableCollider, How::Move}) {
    SCOPED_TRACE(static_cast<int>(how));
    Object* box = nullptr;
    Load([&](Scene& s) {
      box = MakeBox(s, "Box", {0, 0, 0}, {1, 1, 1});
      MakeBox(s, "Back", {0, 0, 10}, {1, 1, 1});
    });
    // Lets the world simulate the box in its old place first, so the ray below would expose stale
    // collider data.
    Steps(1);
    switch (how) {
      case How::Destroy: box->Destroy(); break;
      case How::Deactivate: box->SetActive(false); break;
      case How::DisableCollider: box->GetComponent<BoxCollider>()->SetEnabled(false); break;
      case How::Move: box->SetPosition({0, 0, 5}); break;
    }
    RaycastHit hit;
    // No step runs between the change and this ray, so the query itself has to see the change.
    ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
    if (how == How::Move) {
      EXPECT_EQ(hit.object, box);
      // The box's near face is now at z = 4.5, which is 9.5 from the origin at -5. The back box
      // would give 14.5.
      EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    } else {
      EXPECT_EQ(hit.object->Name(), "Back");
    }
  }
}
