// The court under real Bullet: the names and tags the judging reads, planned shots from the
// spots of the game falling clean through both triggers, rest places that end a shot, walls
// that catch wild throws, and the aim ray seeing past the triggers.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/math/math.h"
#include "engine/physics/physics_world.h"
#include "engine/render/image.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/feel/shot_feel.h"
#include "game/court/court_fixture.h"
#include "game/court/hoop_core.h"

namespace {

using court_test::BallProbe;
using court_test::CourtFixture;
using engine::Vector3;
using L = game::CourtLayout;

struct CourtTest : CourtFixture {};

TEST_F(CourtTest, EveryVenueCarriesTheNamesAndTagsTheJudgingReads) {
  std::set<std::string> names;
  for (int venue = 1; venue <= L::kVenueCount; ++venue) {
    SCOPED_TRACE(venue);
    Build(venue);
    names.insert(game::VenueName(venue));
    EXPECT_EQ(court.venue, venue);
    EXPECT_TRUE(court.floor->CompareTag("Floor"));
    EXPECT_TRUE(court.board->CompareTag("Board"));
    EXPECT_TRUE(court.ring->CompareTag("ring"));
    EXPECT_TRUE(court.ring->GetComponent<engine::RingCollider>());
    EXPECT_TRUE(court.board->GetComponent<engine::BoxCollider>());
    // The launch rule reads the ring's local height as the rise from a resting ball.
    EXPECT_FLOAT_EQ(court.ring->LocalPosition().y, L::kRingHeight + game::ShotFeel::Current().aimAboveRim - L::kShooterHeight);
    EXPECT_FLOAT_EQ(court.playerPos->Position().y, L::kShooterHeight);

    engine::Object* t1 = court.hoop->FindDeep("trigger1");
    engine::Object* t2 = court.hoop->FindDeep("trigger2");
    ASSERT_TRUE(t1 && t2);
    for (engine::Object* t : {t1, t2}) {
      auto* box = t->GetComponent<engine::BoxCollider>();
      ASSERT_TRUE(box);
      EXPECT_TRUE(box->IsTrigger());
      EXPECT_EQ(t->Layer(), engine::kIgnoreRaycastLayer) << "the aim ray must not stop on a trigger";
    }
    EXPECT_GT(t1->Position().y, t2->Position().y);
    EXPECT_LT(t1->Position().y, L::kRingHeight);

    int restZones = 0;
    for (engine::Object* o : court.hoop->Children()) restZones += o->Name() == "PlayZone" ? 1 : 0;
    EXPECT_GE(restZones, 4);
  }
  EXPECT_EQ(names.size(), static_cast<std::size_t>(L::kVenueCount));
}

/// The planned shot of the launch rule: level with the ring after the flight time at the hoop's
/// axis, from a spot `z` metres out at bearing `angle`.
void LaunchPlanned(engine::Object* ball, float angle, float z) {
  const float t = 1.1f + (z - 1.0f) * (1.5f - 1.1f) / (7.17f - 1.0f);
  const float h = ball->GetScene()->Find("Court/Hoop/ring")->LocalPosition().y;
  const float g = -9.81f;
  const engine::Quaternion turn = engine::math::Euler(0, angle, 0);
  ball->SetPosition(Vector3(0, L::kShooterHeight, 0) + turn * Vector3(0, 0, -z));
  ball->GetComponent<engine::Rigidbody>()->SetVelocity(turn * Vector3(0, (h - 0.5f * g * t * t) / t, z / t));
}

TEST_F(CourtTest, PlannedShotsFromTheGamesSpotsDropCleanThroughBothTriggers) {
  Build(1);
  const float angles[] = {-70, -35, 0, 35, 69};
  const float distances[] = {1.0f, 2.0f, 4.085f, 6.8f, 7.17f};
  for (float angle : angles)
    for (float z : distances) {
      SCOPED_TRACE(testing::Message() << "angle " << angle << " z " << z);
      engine::Object* ball = MakeBall(Vector3(0, -50, 0));
      LaunchPlanned(ball, angle, z);
      Step(2.4);
      auto* probe = ball->GetComponent<BallProbe>();
      const int in1 = probe->IndexOf("t:trigger1");
      const int in2 = probe->IndexOf("t:trigger2");
      std::string seen;
      for (const auto& e : probe->events) seen += e + " ";
      EXPECT_GE(in1, 0) << seen;
      EXPECT_GT(in2, in1) << seen;
      for (int i = 0; i < in2; ++i) EXPECT_EQ(probe->events[i].rfind("c:", 0), std::string::npos) << seen;
      ball->Destroy();
    }
}

/// Throws the ball so that its centre passes `target` after `t` seconds.
void LaunchTo(engine::Object* ball, const Vector3& target, float t) {
  const Vector3 g(0, -9.81f, 0);
  ball->GetComponent<engine::Rigidbody>()->SetVelocity((target - ball->Position() - 0.5f * g * t * t) / t);
}

TEST_F(CourtTest, AShotThatClipsTheRimOrBanksOffTheBoardTouchesThemByTag) {
  Build(1);
  engine::Object* rim = MakeBall(Vector3(0, L::kShooterHeight, -4.0f));
  LaunchTo(rim, Vector3(0, L::kRingHeight + 0.1f, -L::kRingRadius), 1.3f);  // onto the front of the rim
  engine::Object* bank = MakeBall(Vector3(-0.3f, L::kShooterHeight, -4.0f));
  LaunchTo(bank, Vector3(0, 3.4f, L::kBoardFront - 0.13f), 1.3f);  // over the rim into the board
  Step(2.5);
  EXPECT_TRUE(rim->GetComponent<BallProbe>()->Touched("c:ring/ring"));
  auto* banked = bank->GetComponent<BallProbe>();
  ASSERT_TRUE(banked->Touched("c:Board/Board"));
  EXPECT_EQ(banked->IndexOf("c:Board/Board"), 0) << "it reached the board without touching the rim";
}

TEST_F(CourtTest, ABallLeftOffTheFloorComesToRestAgainstAPlayZone) {
  Build(1);
  struct Case {
    const char* where;
    Vector3 drop;
  };
  const float boardTop = L::kBoardBottom + L::kBoardHeight;
  const Case cases[] = {
      {"on the board's top edge", Vector3(0, boardTop + 0.25f, L::kBoardFront + L::kBoardThickness * 0.5f)},
      // Set down gently against the board behind the rim (a harder drop bounces it into the ring).
      {"wedged between rim and board", Vector3(0, L::kRingHeight + 0.16f, L::kBoardFront - 0.132f)},
      {"wedged off to one side", Vector3(0.15f, L::kRingHeight + 0.16f, L::kBoardFront - 0.132f)},
      {"on the post's arm", Vector3(0, 3.43f + 0.3f, 1.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    engine::Object* ball = MakeBall(c.drop);
    Step(4.0);
    auto* probe = ball->GetComponent<BallProbe>();
    EXPECT_TRUE(probe->restedOnPlayZone || probe->touchedFloor);
    EXPECT_TRUE(probe->restedOnPlayZone) << "ends here, not on the floor";
    ball->Destroy();
    Step(1.0 / 60);
  }
}

TEST_F(CourtTest, WildThrowsAllEndOnTheFloorOrAtRestInsideTheWalls) {
  Build(2);
  const Vector3 throws[] = {
      {60, 4, 3},     {-60, 4, 3},  // far wide, into the side walls
      {0, 9, 9},      {0, 12, 14},  // over the board into the back wall, or back onto the arm
      {0, 5, -40},                  // backwards
      {0.5f, 14, 0.5f},             // straight up
      {25, 3, 25},                  // into a corner
  };
  for (const Vector3& v : throws) {
    SCOPED_TRACE(testing::Message() << v.x << "," << v.y << "," << v.z);
    engine::Object* ball = MakeBall(Vector3(0, L::kShooterHeight, -5));
    ball->GetComponent<engine::Rigidbody>()->SetVelocity(v);
    Step(6.0);
    auto* probe = ball->GetComponent<BallProbe>();
    EXPECT_TRUE(probe->touchedFloor || probe->restedOnPlayZone);
    const Vector3 p = ball->Position();
    EXPECT_LT(std::abs(p.x), L::kWallX);
    EXPECT_LT(p.z, L::kWallBack);
    EXPECT_GT(p.z, L::kWallFront);
    EXPECT_GT(p.y, 0.0f);
    ball->Destroy();
    Step(1.0 / 60);
  }
}

TEST_F(CourtTest, TheAimRaySeesTheBoardAndTheFloorButNotTheTriggers) {
  Build(1);
  auto& world = scene().Service<engine::PhysicsWorld>();
  Step(1.0 / 60);
  engine::RaycastHit hit;
  // Straight down the hoop's axis, through both triggers and the net, onto the floor.
  ASSERT_TRUE(world.Raycast(Vector3(0, 6, 0), Vector3(0, -1, 0), 100, 1, hit));
  EXPECT_TRUE(hit.object->CompareTag("Floor"));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
  // From behind a spot over the rim onto the board.
  const Vector3 eye(0, 2.2f, -6);
  ASSERT_TRUE(world.Raycast(eye, Vector3(0, 3.4f, L::kBoardFront) - eye, 100, 1, hit));
  EXPECT_EQ(hit.object, court.board);
}

}  // namespace

TEST_F(CourtTest, TheNullRendererPaintsNoneOfTheCourtsPictures) {
  const auto painted = engine::render::Texture::PaintCount();
  for (int venue = 1; venue <= L::kVenueCount; ++venue) {
    SCOPED_TRACE(venue);
    Build(venue);
    Step(1.0);
    int pictures = 0;
    for (auto* r : scene().FindComponents<engine::render::MeshRenderer>(true)) {
      const auto& tex = r->GetMaterial() ? r->GetMaterial()->texture : nullptr;
      if (!tex) continue;
      ++pictures;
      EXPECT_GT(tex->Width(), 0) << tex->Name();  // the size is known without the pixels
      EXPECT_FALSE(tex->HasPixels()) << tex->Name() << " was painted for a renderer that shows nothing";
    }
    EXPECT_GE(pictures, 4);  // floor, lines, board, net, backdrop at least
  }
  EXPECT_EQ(engine::render::Texture::PaintCount(), painted);
}
