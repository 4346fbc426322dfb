// The venues' dressing on a real court (null renderer): every venue's crowd and props, the
// crowd's reactions to a goal and a miss, and the goal's confetti and net ripple.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/physics/cloth.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/common/shot_types.h"
#include "game/court/court_fixture.h"
#include "game/court/crowd_core.h"
#include "game/court/hoop_core.h"
#include "game/court/net_core.h"

namespace {

using court_test::CourtFixture;
using engine::Vector3;
using game::CrowdCore;
using game::CrowdMood;
using L = game::CourtLayout;

struct VenueDressingTest : CourtFixture {
  float MeanLift() const {
    float sum = 0;
    for (std::size_t i = 0; i < court.crowd->spectators.size(); ++i) sum += court.crowd->Lift(i);
    return sum / static_cast<float>(court.crowd->spectators.size());
  }
  float MeanLean() const {
    float sum = 0;
    for (std::size_t i = 0; i < court.crowd->spectators.size(); ++i) sum += court.crowd->Lean(i);
    return sum / static_cast<float>(court.crowd->spectators.size());
  }
  int CountNamed(const std::string& prefix) {
    int n = 0;
    // A drawn part of the prop, or the prop itself.
    for (auto* r : scene().FindComponents<engine::render::MeshRenderer>(true)) {
      const engine::Object* o = r->GetObject();
      const bool named = o->Name().rfind(prefix, 0) == 0 || (o->Parent() && o->Parent()->Name().rfind(prefix, 0) == 0);
      n += named ? 1 : 0;
    }
    return n;
  }
};

TEST_F(VenueDressingTest, EveryVenueHasItsCrowdPropsAndModelledStand) {
  // Which props each venue's look promises, by the names the dressing gives them.
  struct Expect {
    int venue;
    bool lamps, palms, banners, scoreboard, pools;
  };
  const Expect table[] = {{1, false, false, true, true, true},  {2, true, false, false, false, true},
                          {3, false, true, false, false, false}, {4, true, false, true, false, true},
                          {5, false, false, true, true, true}};
  std::set<const engine::render::Texture*> padding;
  for (const Expect& e : table) {
    SCOPED_TRACE(e.venue);
    Build(e.venue);
    ASSERT_TRUE(court.crowd);
    EXPECT_EQ(CrowdCore::share, court.crowd);
    EXPECT_GE(court.crowd->spectators.size(), 20u);
    // Two copies a spectator (body and head), all in one batch drawn by one renderer.
    ASSERT_TRUE(court.crowd->batch);
    EXPECT_EQ(court.crowd->batch->Count(), court.crowd->spectators.size() * 2);
    std::set<int> shapes;
    std::set<std::string> shirts;
    for (const auto& s : court.crowd->spectators) {
      const auto& body = court.crowd->batch->Instances()[static_cast<std::size_t>(s.body)];
      shapes.insert(body.shape);
      shirts.insert(engine::Str(body.color.r, body.color.g, body.color.b));
    }
    EXPECT_GE(shapes.size(), 2u) << "a few body shapes";
    EXPECT_GE(shirts.size(), 3u) << "a few shirt colours";
    // Indoors the stands run down both sides as well, everyone there facing the court.
    int left = 0, right = 0;
    for (const auto& s : court.crowd->spectators) {
      if (s.seat.z > 8.5f || std::fabs(s.seat.x) < 12.5f) continue;
      const float yaw = s.yaw * engine::math::kDeg2Rad;
      const Vector3 facing(-std::sin(yaw), 0, -std::cos(yaw));
      EXPECT_GT(glm::dot(facing, glm::normalize(Vector3(-s.seat.x, 0, 0))), 0.8f) << s.seat.x << " " << s.seat.z;
      ++(s.seat.x < 0 ? left : right);
    }
    EXPECT_EQ(left > 20 && right > 20, e.venue == 1 || e.venue == 5) << left << " " << right;

    // The fixed dressing draws in a few renderers, not one a part.
    int drawn = 0;
    for (auto* r : court.root->Find("Dressing")->GetComponentsInChildren<engine::render::MeshRenderer>())
      drawn += r->Enabled() && r->mesh ? 1 : 0;
    EXPECT_LE(drawn, 12);

    EXPECT_GE(CountNamed("Bench"), 1);
    EXPECT_EQ(CountNamed("Pole") > 0, e.lamps);
    EXPECT_EQ(CountNamed("Trunk") > 0, e.palms);
    EXPECT_EQ(CountNamed("Banner") > 0, e.banners);
    EXPECT_EQ(CountNamed("Scoreboard") > 0, e.scoreboard);
    EXPECT_EQ(CountNamed("LightPool") > 0, e.pools);

    // The stand: padded sleeve and base, the board's frame, the shot clock.
    for (const char* part : {"Sleeve", "Strut", "Plinth", "Frame", "EdgePad", "ShotClock"})
      EXPECT_TRUE(court.hoop->FindDeep(part)) << part;
    auto* sleeve = court.hoop->FindDeep("Sleeve")->GetComponent<engine::render::MeshRenderer>();
    ASSERT_TRUE(sleeve && sleeve->GetMaterial() && sleeve->GetMaterial()->texture);
    padding.insert(sleeve->GetMaterial()->texture.get());
  }
  EXPECT_EQ(padding.size(), static_cast<std::size_t>(L::kVenueCount)) << "each venue its own padding";
}

TEST_F(VenueDressingTest, TheCrowdCheersAGoalGroansAMissAndSettlesBack) {
  Build(5);
  Step(0.5);
  const float idleLift = std::fabs(MeanLift());
  EXPECT_LT(idleLift, 0.03f);
  EXPECT_EQ(court.crowd->Mood(), CrowdMood::Idle);

  // A goal reaches the crowd through the hoop's goal effect, as every controller plays it.
  court.hoopCore->PlayGoalEffect(static_cast<int>(game::GoalType::CLEAR));
  EXPECT_EQ(court.crowd->Mood(), CrowdMood::Cheer);
  Step(0.4);
  EXPECT_GT(MeanLift(), 0.15f) << "on their feet";
  const Vector3 cheering = court.crowd->batch->GetMesh()->Positions().front();

  court.crowd->Groan();
  Step(0.5);
  EXPECT_EQ(court.crowd->Mood(), CrowdMood::Groan);
  EXPECT_LT(MeanLift(), -0.03f) << "slumped";
  EXPECT_GT(MeanLean(), 15.0f) << "leaning forward";
  // Nothing draws this court: after the first poses the batch is left as it is while the mood
  // runs on. Once a renderer has drawn the last poses the next are written, so a drawn crowd
  // is drawn where it stands.
  const auto& mesh = *court.crowd->batch->GetMesh();
  EXPECT_EQ(mesh.Positions().front(), cheering);
  court.crowd->batch->GetMesh()->MarkDrawn();
  Step(0.1);
  EXPECT_NE(mesh.Positions().front(), cheering);
  EXPECT_FALSE(court.crowd->batch->Seen());

  Step(court.crowd->reactSeconds + 0.2);
  EXPECT_EQ(court.crowd->Mood(), CrowdMood::Idle);
  EXPECT_LT(std::fabs(MeanLift()), 0.03f);
}

TEST_F(VenueDressingTest, AGoalThrowsConfettiAndRipplesTheDrawnNetOnly) {
  Build(2);
  Step(0.5);
  auto* confetti = court.hoopCore->_confetti.Get();
  ASSERT_TRUE(confetti);
  EXPECT_FALSE(confetti->IsPlaying());
  auto* cloth = court.net->GetObject()->GetComponent<engine::Cloth>();
  const auto& drawn = court.net->_netRenderer.Get()->mesh->Positions();
  const auto clothBefore = cloth->LocalNodePositions();

  court.hoopCore->PlayGoalEffect(static_cast<int>(game::GoalType::NORMAL));
  EXPECT_TRUE(court.net->IsRippling());
  Step(0.2);
  EXPECT_GT(confetti->ParticleCount(), 30u);
  // The drawn knots below the rim move off the cloth's; the cloth itself stays at rest.
  float moved = 0;
  for (std::size_t i = 0; i < drawn.size(); ++i) moved = std::max(moved, glm::length(drawn[i] - cloth->LocalNodePositions()[i]));
  EXPECT_GT(moved, 0.005f);
  for (std::size_t i = 0; i < clothBefore.size(); ++i) EXPECT_LT(glm::length(cloth->LocalNodePositions()[i] - clothBefore[i]), 1e-3f);

  Step(game::NetCore::kRippleSeconds + 0.1);
  EXPECT_FALSE(court.net->IsRippling());
  for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_LT(glm::length(drawn[i] - cloth->LocalNodePositions()[i]), 1e-4f) << i;
}

}  // namespace
