/*
 * Checks the particle system's emission, life cycle, seeding, motion, colours and its reaction to
 * being switched on and off. Most tests build a quiet system with Make, set its fields, then call
 * Play or Emit and advance it by hand with Run, so time passes in known steps without engine
 * frames. Only the test of enabling and paused time drives it through the engine. Counts and
 * positions follow from the rates, lifetimes and step sizes chosen, so changing one of those
 * usually means reworking the expected numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"

using namespace engine;
using engine::render::ParticleSimulationSpace;
using engine::render::ParticleSystem;

namespace {
struct ParticleTest : ::testing::Test {
  Engine engine;
  void SetUp() override {
    SceneManager::Register("ParticleTest", [](Scene&) {});
    engine.Scenes().LoadSceneNow("ParticleTest");
  }
  // A system that does nothing until the test configures and plays it.
  ParticleSystem* Make(const char* name = "fx") {
    // The scope lives until the return, so all the settings below are made inside it, playOnAwake
    // included. Tests rely on the system not playing when Make hands it over.
    BuildScope scope;
    auto* ps = engine.Scenes().ActiveScene()->CreateObject(name)->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    ps->startLifetime = 1.0f;
    ps->randomSeed = 42;
    return ps;
  }
  // Advances this one system in fixed steps. The small slack keeps rounding in the summed `t` from
  // adding a step: 0.5 s in steps of 0.01 is 50 steps, not 51.
  static void Run(ParticleSystem* ps, float seconds, float step = 1.0f / 60) {
    for (float t = 0; t < seconds - 1e-4f; t += step) ps->Simulate(step);
  }
};
}  // namespace

TEST_F(ParticleTest, OneShotBurstLivesItsLifeThenStops) {
  auto* ps = Make();
  ps->looping = false;
  ps->duration = 0.5f;
  // Start time, particle count, repeats and the interval between repeats: 20 particles at time 0,
  // once.
  ps->bursts = {{0.0f, 20, 1, 0.1f}};
  EXPECT_FALSE(ps->IsPlaying());
  ps->Play();
  ps->Simulate(0.01f);
  EXPECT_EQ(ps->ParticleCount(), 20u);
  // Now 0.61 s in: past the 0.5 s duration, so emission has ended, but short of the 1 s lifetime.
  // The next Run reaches 1.11 s, when the particles have died too.
  Run(ps, 0.6f);
  EXPECT_FALSE(ps->IsEmitting()) << "the cycle is over";
  EXPECT_TRUE(ps->IsPlaying()) << "its particles still show";
  EXPECT_EQ(ps->ParticleCount(), 20u) << "a burst fires once per cycle";
  Run(ps, 0.5f);
  EXPECT_EQ(ps->ParticleCount(), 0u);
  EXPECT_FALSE(ps->IsPlaying());
  // Played again (the next goal), it bursts again.
  ps->Play();
  ps->Simulate(0.01f);
  EXPECT_EQ(ps->ParticleCount(), 20u);
}

TEST_F(ParticleTest, RateBurstCyclesStopAndClear) {
  auto* ps = Make();
  ps->rateOverTime = 50;
  ps->duration = 1;
  // Longer than the 4 s this test simulates, so no particle dies of age and the counts change only
  // through emission, clearing and the cap.
  ps->startLifetime = 10.0f;
  ps->Play();
  Run(ps, 1.0f);
  EXPECT_NEAR(static_cast<int>(ps->ParticleCount()), 50, 1);
  // With the rate at zero, whatever is added from here on comes from the bursts.
  ps->rateOverTime = 0;
  ps->bursts = {{0.25f, 5, 2, 0.2f}};  // at 0.25 s and 0.45 s of every cycle
  const std::size_t before = ps->ParticleCount();
  Run(ps, 2.0f);
  EXPECT_EQ(ps->ParticleCount() - before, 20u) << "two bursts of five in each of two cycles";
  ps->Stop();
  EXPECT_FALSE(ps->IsPlaying());
  const std::size_t alive = ps->ParticleCount();
  Run(ps, 1.0f);
  EXPECT_EQ(ps->ParticleCount(), alive) << "stopping ends emission, not the live particles";
  ps->Stop(true);
  EXPECT_EQ(ps->ParticleCount(), 0u);
  ps->Emit(3);
  EXPECT_EQ(ps->ParticleCount(), 3u) << "Emit works while stopped";
  ps->Clear();
  EXPECT_EQ(ps->ParticleCount(), 0u);
  ps->maxParticles = 4;
  ps->Emit(10);
  EXPECT_EQ(ps->ParticleCount(), 4u);
}

TEST_F(ParticleTest, SameSeedSameParticlesAndTheGameRandomIsUntouched) {
  auto* a = Make("a");
  auto* b = Make("b");
  // Speed, size and shape are all given something random to pick, so the comparison below covers
  // real draws.
  for (ParticleSystem* ps : {a, b}) {
    ps->rateOverTime = 30;
    ps->startSpeed = {1, 4};
    ps->startSize = {0.1f, 0.5f};
    ps->shape = render::ParticleShape::Sphere;
    ps->Play();
  }
  // Notes the value that follows seed 9, then seeds again. If the particles took even one number
  // from the shared generator, the later Next would return a different one.
  Random::Seed(9);
  const std::uint32_t expected = Random::Next();
  Random::Seed(9);
  Run(a, 0.5f);
  Run(b, 0.5f);
  EXPECT_EQ(Random::Next(), expected) << "particles draw from their own generator";
  ASSERT_EQ(a->ParticleCount(), b->ParticleCount());
  ASSERT_GT(a->ParticleCount(), 0u);
  for (std::size_t i = 0; i < a->ParticleCount(); ++i) {
    EXPECT_EQ(a->Particles()[i].position, b->Particles()[i].position);
    EXPECT_EQ(a->Particles()[i].startSize, b->Particles()[i].startSize);
  }
  // Both systems are emptied and reseeded, so index 0 is a fresh particle in each and only the
  // seeds, 42 and 43, differ.
  b->SetRandomSeed(43);
  b->Clear();
  a->Clear();
  a->SetRandomSeed(42);
  a->Emit(1);
  b->Emit(1);
  EXPECT_NE(a->Particles()[0].position, b->Particles()[0].position);
}

TEST_F(ParticleTest, GravityAndSimulationSpace) {
  auto* world = Make("world");
  auto* local = Make("local");
  for (ParticleSystem* ps : {world, local}) {
    // No starting speed and a single point of origin leave gravity as the only thing that moves
    // the particles.
    ps->startSpeed = 0.0f;
    ps->shape = render::ParticleShape::Point;
    ps->gravityModifier = 1;
    ps->startLifetime = 5.0f;
  }
  world->simulationSpace = ParticleSimulationSpace::World;
  local->simulationSpace = ParticleSimulationSpace::Local;
  world->GetObject()->SetPosition({1, 2, 3});
  world->Emit(1);
  local->Emit(1);
  Run(world, 0.5f, 0.01f);
  Run(local, 0.5f, 0.01f);
  EXPECT_NEAR(world->Particles()[0].velocity.y, -9.81f * 0.5f, 0.05f);
  // Free fall from y = 2 for 0.5 s gives about 0.77. The tolerance leaves room for the error of
  // 0.01 s steps, which can reach roughly 0.025.
  EXPECT_NEAR(world->WorldPosition(world->Particles()[0]).y, 2 - 0.5f * 9.81f * 0.25f, 0.06f);
  // Moving the emitter drags local particles along and leaves world ones where they are.
  const Vector3 w0 = world->WorldPosition(world->Particles()[0]);
  const Vector3 l0 = local->WorldPosition(local->Particles()[0]);
  // Nothing is simulated between the two readings, so any change comes from how WorldPosition
  // treats the emitter's transform.
  world->GetObject()->SetPosition({5, 2, 3});
  local->GetObject()->SetPosition({4, 0, 0});
  EXPECT_EQ(world->WorldPosition(world->Particles()[0]), w0);
  EXPECT_NEAR(local->WorldPosition(local->Particles()[0]).x, l0.x + 4, 1e-4f);
  // A local system under a turned object still falls down the world's way.
  local->GetObject()->SetRotation(math::Euler(90, 0, 0));
  // Removes the particle emitted before the turn, so index 0 is the new one. In 0.2 s it should
  // fall about 0.2; gravity applied along the turned object's own axes would show up in z instead.
  local->Clear();
  local->Emit(1);
  Run(local, 0.2f, 0.01f);
  const Vector3 p = local->WorldPosition(local->Particles()[0]) - local->GetObject()->Position();
  EXPECT_LT(p.y, -0.1f);
  EXPECT_NEAR(p.z, 0, 1e-3f);
}

TEST_F(ParticleTest, StartColourRecolourAndOverLifetime) {
  auto* ps = Make();
  ps->colorOverLifetimeStart = Color::White();
  ps->colorOverLifetimeMid = Color::White();
  ps->colorOverLifetimeEnd = Color::White().WithAlpha(0);
  ps->SetStartColor(Color::Red());
  ps->Emit(1);
  ps->SetStartColor(Color::Blue());
  ps->Emit(1);
  EXPECT_EQ(ps->Particles()[0].startColor, Color::Red()) << "live particles keep their colour";
  EXPECT_EQ(ps->Particles()[1].startColor, Color::Blue());
  EXPECT_EQ(ps->StartColor(), Color::Blue());
  ps->SetStartColor(Color::Green(), true);
  EXPECT_EQ(ps->Particles()[0].startColor, Color::Green());
  // At 0.75 of a 1 s life the colour is halfway between the mid and end keys, so alpha is halfway
  // from 1 to 0.
  Run(ps, 0.75f);
  const Color c = ps->ColorOf(ps->Particles()[0]);
  EXPECT_NEAR(c.g, 1, 1e-4f);
  EXPECT_NEAR(c.a, 0.5f, 0.03f) << "fading out over the second half of its life";
}

TEST_F(ParticleTest, EnablingPlaysAndPausedGameTimeFreezes) {
  Object* o = nullptr;
  ParticleSystem* ps = nullptr;
  {
    BuildScope scope;
    o = engine.Scenes().ActiveScene()->CreateObject("fire");
    ps = o->AddComponent<ParticleSystem>();
    ps->rateOverTime = 60;
    ps->startLifetime = 5.0f;
  }
  EXPECT_TRUE(ps->IsPlaying()) << "playOnAwake";
  engine.Run(30);
  const std::size_t n = ps->ParticleCount();
  EXPECT_GT(n, 20u);
  Time::SetTimeScale(0);
  engine.Run(30);
  EXPECT_EQ(ps->ParticleCount(), n);
  // The time scale is static and would outlast this test's engine, so it is put back to 1.
  Time::SetTimeScale(1);
  o->SetActive(false);
  EXPECT_EQ(ps->ParticleCount(), 0u) << "switching the effect off removes it";
  o->SetActive(true);
  EXPECT_TRUE(ps->IsPlaying());
}

// A moving emitter hands new world-space particles the chosen share of its own velocity.
TEST_F(ParticleTest, NewParticlesInheritTheEmittersVelocity) {
  for (float share : {0.0f, 0.5f, 1.0f}) {
    auto* ps = Make("moving");
    ps->simulationSpace = ParticleSimulationSpace::World;
    ps->shape = render::ParticleShape::Point;
    ps->startSpeed = 0.0f;
    ps->inheritVelocity = share;
    ps->rateOverTime = 60;
    ps->Play();
    ps->Simulate(1.0f / 60);  // the first step only learns where the emitter is
    // Drops what the first step emitted, so the particle read below was born while the emitter was
    // moving. At 60 per second, one step is due about one particle.
    ps->Clear();
    ps->GetObject()->SetPosition({0, 0, 0.1f});  // 6 m/s along +z over one step
    ps->Simulate(1.0f / 60);
    // Asserted because back() on an empty list is undefined.
    ASSERT_FALSE(ps->Particles().empty()) << share;
    EXPECT_NEAR(ps->Particles().back().velocity.z, 6.0f * share, 1e-3f) << share;
  }
}
