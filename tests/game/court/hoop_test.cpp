// HoopCore's bonus (weights, draw, show and hide with their fades, effects) and NetCore's ten
// collider slots, on the real court.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "engine/core/random.h"
#include "engine/physics/cloth.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/court/court_fixture.h"
#include "game/court/hoop_core.h"
#include "game/court/net_core.h"

using game::HoopBonusType;
using game::HoopCore;
using game::NetCore;

namespace {

using court_test::CourtFixture;

// SetPercent with three shares divides the first by three in whole numbers for slots 0 to 2 and
// puts the second in slot 3 and the third in slot 4. The remainder is dropped: 100 gives 33 three
// times and 10 gives 3 three times, so the weights may sum to 99 or 9.
TEST(HoopWeights, SetPercentSplitsTheScoreShareOverTheThreeScoreSlots) {
  struct Case {
    int p1, p2, p3;
    std::vector<int> probs;
  };
  const Case cases[] = {
      {75, 25, 0, {25, 25, 25, 25, 0}},   // arcade, free throw
      {75, 0, 25, {25, 25, 25, 0, 25}},   // time attack, three-point, challenge
      {100, 0, 0, {33, 33, 33, 0, 0}},    // not-miss, tutorial
      {10, 0, 0, {3, 3, 3, 0, 0}},
  };
  HoopCore hoop;
  for (const Case& c : cases) {
    hoop.SetPercent(c.p1, c.p2, c.p3);
    EXPECT_EQ(hoop._probs, c.probs) << c.p1 << "/" << c.p2 << "/" << c.p3;
  }
  // The vector overload takes one weight per slot and stores the list without splitting it.
  hoop.SetPercent(std::vector<int>{20, 20, 20, 20, 20});
  EXPECT_EQ(hoop._probs, (std::vector<int>{20, 20, 20, 20, 20}));
}

// The weights are laid end to end from 1, and each slot owns the draws up to and including its
// running sum. With 25, 25, 25, 25 slot 0 owns 1 to 25 and slot 1 owns 26 to 50, so 75 is still
// slot 2 and 76 is slot 3. A draw past the last sum gives -1.
TEST(HoopWeights, ADrawPicksTheSlotWhoseRangeHoldsIt) {
  struct Case {
    std::vector<int> probs;
    int r;
    int slot;
  };
  const Case cases[] = {
      {{25, 25, 25, 25, 0}, 1, 0},   {{25, 25, 25, 25, 0}, 25, 0}, {{25, 25, 25, 25, 0}, 26, 1},
      {{25, 25, 25, 25, 0}, 75, 2},  {{25, 25, 25, 25, 0}, 76, 3}, {{25, 25, 25, 25, 0}, 100, 3},
      {{33, 33, 33, 0, 0}, 99, 2},   {{33, 33, 33, 0, 0}, 100, -1},
      {{50, 0, 50, 0, 0}, 50, 0},    {{50, 0, 50, 0, 0}, 51, 2},   // a zero weight never wins
      {{0, 0, 0, 0, 100}, 1, 4},     {{10, 10}, 15, 1},            // a short list: the rest are 0
      {{20, 20, 20, 20, 20, 50}, 100, 4},                          // a sixth weight is ignored
      {{-10, 50, 0, 0, 0}, 1, 1},                                  // a negative weight counts as 0
  };
  for (const Case& c : cases) EXPECT_EQ(HoopCore::SlotForDraw(c.probs, c.r), c.slot) << "r=" << c.r;
}

// DrawTop is the sum of the weights, capped at 100. Drawing from 1 to that top keeps SlotForDraw
// away from -1: 33, 33, 33 draws only up to 99. Under the cap, 60 and 60 are uneven, since slot 0
// owns 1 to 60 and slot 1 only 61 to 100.
TEST(HoopWeights, TheDrawRangeShrinksToTheWeightsWhenTheyFallShortOf100) {
  EXPECT_EQ(HoopCore::DrawTop({25, 25, 25, 25, 0}), 100);
  EXPECT_EQ(HoopCore::DrawTop({33, 33, 33, 0, 0}), 99);
  EXPECT_EQ(HoopCore::DrawTop({60, 60, 0, 0, 0}), 100);
  EXPECT_EQ(HoopCore::DrawTop({10, 0, 0, 0, 5}), 15);
  EXPECT_EQ(HoopCore::DrawTop({0, 0, 0, 0, 0}), 0);
  EXPECT_EQ(HoopCore::DrawTop({}), 0);
}

struct HoopTest : CourtFixture {
  HoopCore* hoop = nullptr;
  std::vector<bool> shows;
  void SetUp() override {
    Build(1);
    hoop = court.hoopCore;
    Step(1.0 / 60);  // the hoop starts (and hides its bonus)
    // Subscribed after the first step, so nothing raised while the hoop starts lands in shows,
    // which the tests compare as a whole list.
    HoopCore::EventBonusShow.Subscribe([this](bool on) { shows.push_back(on); }, this);
  }
  // The event belongs to the class and the handler captures this fixture, so leaving it subscribed
  // would let a later test call into a destroyed object.
  void TearDown() override { HoopCore::EventBonusShow.UnsubscribeAll(this); }
};

TEST_F(HoopTest, PublishesItselfAndTellsWhereShootersStand) {
  EXPECT_EQ(HoopCore::share, hoop);
  EXPECT_EQ(NetCore::share, court.net);
  const engine::Vector3 p = hoop->PlayerPosition();
  EXPECT_FLOAT_EQ(p.x, 0);
  EXPECT_FLOAT_EQ(p.y, game::CourtLayout::kShooterHeight);
  EXPECT_FLOAT_EQ(p.z, 0);
}

TEST_F(HoopTest, BonusDrawsFollowTheWeightTablesOfTheModes) {
  struct Case {
    std::vector<int> probs;
    std::array<double, 5> share;  // expected share of each slot
  };
  // The shares are weight over sum. In the last row the draw runs from 1 to 40: 1 to 10 is slot 0,
  // a quarter, and 11 to 40 is slot 4, three quarters.
  const Case cases[] = {
      {{25, 25, 25, 25, 0}, {0.25, 0.25, 0.25, 0.25, 0}},
      {{25, 25, 25, 0, 25}, {0.25, 0.25, 0.25, 0, 0.25}},
      {{33, 33, 33, 0, 0}, {1 / 3.0, 1 / 3.0, 1 / 3.0, 0, 0}},  // no empty bonus for a draw of 100
      {{20, 20, 20, 20, 20}, {0.2, 0.2, 0.2, 0.2, 0.2}},
      {{10, 0, 0, 0, 30}, {0.25, 0, 0, 0, 0.75}},  // a level's list summing to 40 keeps its proportions
  };
  // With 4000 draws the standard deviation of a share is below 0.0075, so the 0.03 tolerance used
  // below is about four of them.
  constexpr int kDraws = 4000;
  for (const Case& c : cases) {
    // Seeding inside the loop makes each row's draws independent of the rows before it.
    engine::Random::Seed(2024);
    hoop->SetPercent(c.probs);
    std::map<std::pair<HoopBonusType, int>, int> seen;
    for (int i = 0; i < kDraws; ++i) {
      hoop->ShowBonus();
      ASSERT_TRUE(hoop->IsBonusShow());
      ++seen[{hoop->BonusType(), hoop->BonusValue()}];
      // Needed before the next draw: ShowBonus keeps a bonus that is already up, so without this
      // every pass would count the first one again.
      hoop->HideBonus();
    }
    // The slot drawn is seen only through its type and value. The five pairs differ, so each slot
    // can be counted on its own.
    const std::pair<HoopBonusType, int> slots[] = {{HoopBonusType::SCORE, 2}, {HoopBonusType::SCORE, 4},
                                                  {HoopBonusType::SCORE, 6}, {HoopBonusType::BALL, 1},
                                                  {HoopBonusType::TIME, 5}};
    int total = 0;
    for (int s = 0; s < 5; ++s) {
      // A pair that was never drawn is missing from the map, and operator[] adds it with a count
      // of 0.
      const double got = seen[slots[s]] / static_cast<double>(kDraws);
      total += seen[slots[s]];
      // A slot without weight is held to exactly zero, because the tolerance would let through up
      // to 120 stray draws.
      if (c.share[s] == 0)
        EXPECT_EQ(seen[slots[s]], 0) << "slot " << s;
      else
        EXPECT_NEAR(got, c.share[s], 0.03) << "slot " << s;
    }
    EXPECT_EQ(total, kDraws) << "every bonus shown is one of the five";
  }
}

TEST_F(HoopTest, ShowingTwiceKeepsTheFirstBonusAndHidingClearsIt) {
  engine::Random::Seed(7);
  hoop->SetPercent(75, 25, 0);
  hoop->ShowBonus();
  const HoopBonusType kind = hoop->BonusType();
  const int value = hoop->BonusValue();
  for (int i = 0; i < 20; ++i) hoop->ShowBonus();
  EXPECT_EQ(hoop->BonusType(), kind);
  EXPECT_EQ(hoop->BonusValue(), value);
  // One true for 21 calls shows that the repeats did nothing. The kind and value alone could match
  // by luck, as a fresh draw repeats one of four equal slots a quarter of the time.
  EXPECT_EQ(shows, (std::vector<bool>{true}));

  hoop->HideBonus();
  EXPECT_FALSE(hoop->IsBonusShow());
  EXPECT_EQ(hoop->BonusType(), HoopBonusType::NONE);
  EXPECT_EQ(hoop->BonusValue(), 0);
  EXPECT_EQ(shows, (std::vector<bool>{true, false}));
}

TEST_F(HoopTest, WithoutAnyWeightNoBonusIsShown) {
  // All weights are zero, so the draw range is empty and ShowBonus must return with neither a
  // bonus nor an event.
  hoop->SetPercent(0, 0, 0);
  hoop->ShowBonus();
  EXPECT_FALSE(hoop->IsBonusShow());
  EXPECT_TRUE(shows.empty());
}

TEST_F(HoopTest, TheSignAndTheEdgeFadeInOverAFifthOfASecondAndVanishAtOnce) {
  auto* edge = hoop->_hoopEdge.Get();
  auto* sign = hoop->_bonusImage.Get();
  ASSERT_TRUE(edge && sign);
  hoop->SetPercent(std::vector<int>{0, 0, 100, 0, 0});  // the +6 slot, gold tint
  hoop->ShowBonus();
  EXPECT_EQ(sign->GetMaterial()->texture, hoop->_bonusSprites[2]);
  EXPECT_FLOAT_EQ(edge->GetMaterial()->color.a, 0);
  // Half of the 0.2 s fade gives an alpha near 0.5. One frame at 60 per second is about 0.08 of
  // the fade, which the 0.1 tolerance covers.
  Step(0.1);
  EXPECT_NEAR(edge->GetMaterial()->color.a, 0.5f, 0.1f);
  EXPECT_NEAR(sign->GetMaterial()->color.a, 0.5f, 0.1f);
  // The total is now 0.25 s, past the end of the fade, so both alphas must have stopped at exactly
  // 1.
  Step(0.15);
  const engine::Color gold = hoop->_edgeColors[2];
  EXPECT_EQ(edge->GetMaterial()->color, gold.WithAlpha(1));
  EXPECT_FLOAT_EQ(sign->GetMaterial()->color.a, 1);

  hoop->HideBonus();
  EXPECT_FLOAT_EQ(edge->GetMaterial()->color.a, 0);
  EXPECT_FLOAT_EQ(sign->GetMaterial()->color.a, 0);
  Step(0.3);
  EXPECT_FLOAT_EQ(sign->GetMaterial()->color.a, 0) << "a hidden bonus stays hidden";

  // A bonus hidden half-way through its fade does not come back either.
  hoop->ShowBonus();
  // A quarter of the way in, the fade is still running. HideBonus has to end it as well as clear
  // the alpha, or the remaining steps would raise the edge again.
  Step(0.05);
  hoop->HideBonus();
  Step(0.3);
  EXPECT_FLOAT_EQ(edge->GetMaterial()->color.a, 0);
}

TEST_F(HoopTest, TheBoardHitEffectPlaysOnlyWhileABonusIsShownInItsTint) {
  auto* hit = hoop->_hitEffect.Get();
  ASSERT_TRUE(hit);
  hoop->PlayHitEffect();
  EXPECT_FALSE(hit->IsPlaying());

  hoop->SetPercent(std::vector<int>{0, 0, 0, 100, 0});  // the ball slot, blue tint
  hoop->ShowBonus();
  // The tint is set when the bonus is shown, before the effect plays. Ball slot 3 uses edge colour
  // 1 while score slot 2 uses colour 2, so the colour index is not the slot number.
  EXPECT_EQ(hit->StartColor(), hoop->_edgeColors[1].WithAlpha(1));
  hoop->PlayHitEffect();
  EXPECT_TRUE(hit->IsPlaying());
}

TEST_F(HoopTest, GoalEffectsPlayByGoalKind) {
  ASSERT_EQ(hoop->_goalEffects.size(), 3u);
  // The number of the goal type is used directly as the index into the three effects.
  hoop->PlayGoalEffect(static_cast<int>(game::GoalType::CLEAR));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(hoop->_goalEffects[i]->IsPlaying(), i == static_cast<int>(game::GoalType::CLEAR)) << i;
  // No such effect: nothing starts and nothing playing is stopped.
  for (int i = 0; i < 3; ++i) hoop->_goalEffects[i]->Stop(true);
  // One effect is left running so that the indexes just past the end and below zero have something
  // they could wrongly stop.
  hoop->_goalEffects[1]->Play();
  hoop->PlayGoalEffect(3);
  hoop->PlayGoalEffect(-1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(hoop->_goalEffects[i]->IsPlaying(), i == 1) << i;
}

// ---- the net ----

struct NetTest : CourtFixture {
  void SetUp() override { Build(1); }

  /// How far the net's lowest ring has moved from rest, metres.
  float NetDisplacement() {
    engine::Cloth* cloth = court.net->_net.Get();
    const auto& nodes = cloth->NodePositions();
    const auto& rest = cloth->RestPositions();
    engine::Object* frame = cloth->GetObject();
    // Takes the largest distance over all the cloth's nodes. Rest positions are local to the
    // cloth's object and are brought into world space first, where the node positions already are.
    float most = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i)
      most = std::max(most, glm::length(nodes[i] - frame->TransformPoint(rest[i])));
    return most;
  }
};

TEST_F(NetTest, TheEleventhLiveBallDoesNotMoveTheNetUntilASlotIsFreed) {
  std::vector<engine::Object*> parked;
  // These balls stand at x from -6 to -1.5 and z -6, so they fill all ten slots without touching
  // the net.
  for (int i = 0; i < 10; ++i) {
    // Ten balls resting on the floor far from the hoop, each listed with the net.
    engine::Object* b = MakeBall(engine::Vector3(-6 + i * 0.5f, 0.13f, -6), "parked");
    court.net->addBallCollider2Net(b->GetComponent<engine::SphereCollider>());
    parked.push_back(b);
  }
  EXPECT_EQ(court.net->LiveSlotCount(), 10);
  court.net->addBallCollider2Net(parked[0]->GetComponent<engine::SphereCollider>());
  EXPECT_EQ(court.net->LiveSlotCount(), 10) << "a ball already listed takes no second slot";

  const engine::Vector3 aboveRing(0, game::CourtLayout::kRingHeight + 0.6f, 0);
  engine::Object* eleventh = MakeBall(aboveRing, "eleventh");
  court.net->addBallCollider2Net(eleventh->GetComponent<engine::SphereCollider>());
  EXPECT_EQ(court.net->LiveSlotCount(), 10);
  Step(1.0);
  // Without proof that the ball passed through the hoop, a still net would show nothing about the
  // full slots.
  EXPECT_TRUE(eleventh->GetComponent<court_test::BallProbe>()->Touched("t:trigger2")) << "it fell through";
  EXPECT_LT(NetDisplacement(), 0.005f);

  // The balls were listed in order into empty slots, so parked[3] holds slot 3. The step lets the
  // destruction take effect before the next ball asks for a slot.
  parked[3]->Destroy();
  Step(1.0 / 60);
  engine::Object* next = MakeBall(aboveRing, "next");
  court.net->addBallCollider2Net(next->GetComponent<engine::SphereCollider>());
  EXPECT_EQ(court.net->_colPair[3].Get(), next->GetComponent<engine::SphereCollider>()) << "the freed slot";
  float most = 0;
  // The peak is sampled every frame, since the net may have swung back by the end of the 40
  // frames.
  for (int i = 0; i < 40; ++i) {
    Step(1.0 / 60);
    most = std::max(most, NetDisplacement());
  }
  EXPECT_GT(most, 0.02f) << "a listed ball pushes the net";
}

TEST_F(NetTest, TheDrawnNetFollowsTheCloth) {
  engine::Object* ball = MakeBall(engine::Vector3(0, game::CourtLayout::kRingHeight + 0.6f, 0));
  court.net->addBallCollider2Net(ball->GetComponent<engine::SphereCollider>());
  auto* renderer = court.net->_netRenderer.Get();
  ASSERT_TRUE(renderer);
  engine::Cloth* cloth = court.net->_net.Get();
  for (int i = 0; i < 30; ++i) {
    Step(1.0 / 60);
    const auto& nodes = cloth->NodePositions();
    // The mesh has one vertex per cloth node in the same order, so the last vertex can be compared
    // with the last node once both are in world space.
    ASSERT_EQ(renderer->mesh->VertexCount(), nodes.size());
    const engine::Vector3 drawn = renderer->GetObject()->TransformPoint(renderer->mesh->Positions()[nodes.size() - 1]);
    EXPECT_LT(glm::length(drawn - nodes.back()), 1e-4f);
  }
}

}  // namespace
