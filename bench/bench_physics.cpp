// The cost of one physics step over the full court (floor, board, ring, the two hoop triggers)
// with a ball in flight, with and without the net, and of a whole 60-second match of steps.
// Goal: a match's physics under 1 % of the match's own time, i.e. under 100 us a step.
//
//   build/release/bench/bench_physics
// p50_us / p99_us are the median and the 99th percentile of single steps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/physics/cloth.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

using namespace engine;

constexpr float kStep = 0.01f;
const Vector3 kRing{0, 3.05f, 0};

Object* Box(Scene& s, const char* name, const Vector3& at, const Vector3& size, bool trigger = false) {
  Object* o = s.CreateObject(name);
  o->SetTag(name);
  o->SetPosition(at);
  auto* box = o->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return o;
}

struct Court {
  std::unique_ptr<Engine> engine;
  PhysicsWorld* world = nullptr;
  Object* ball = nullptr;
  int shot = 0;
  int sinceShot = 0;

  explicit Court(bool withNet) {
    Log::SetEcho(false);
    engine = std::make_unique<Engine>();
    Time::SetFixedDeltaTime(kStep);
    SceneManager::Register("BenchCourt", [this, withNet](Scene& s) {
      Box(s, "Floor", {0, -0.5f, 0}, {30, 1, 30});
      Box(s, "Board", {0, 3.4f, 0.5f}, {1.8f, 1.05f, 0.05f});
      Object* ring = s.CreateObject("ring");
      ring->SetPosition(kRing);
      auto* rc = ring->AddComponent<RingCollider>();
      rc->SetMajorRadius(0.23f);
      rc->SetMinorRadius(0.01f);
      Box(s, "trigger1", kRing + Vector3(0, -0.02f, 0), {0.3f, 0.04f, 0.3f}, true);
      Box(s, "trigger2", kRing + Vector3(0, -0.3f, 0), {0.2f, 0.04f, 0.2f}, true);
      ball = s.CreateObject("Ball");
      auto* sphere = ball->AddComponent<SphereCollider>();
      sphere->SetRadius(0.13f);
      sphere->SetMaterial({0.6f, 0.5f});
      ball->AddComponent<Rigidbody>()->SetMass(0.6f);
      if (withNet) {
        Object* net = s.CreateObject("Net");
        net->SetPosition(kRing);
        net->AddComponent<Cloth>()->SetSphereColliders({sphere});
      }
    });
    engine->Scenes().LoadSceneNow("BenchCourt");
    world = &engine->Scenes().ActiveScene()->Service<PhysicsWorld>();
    Shoot();
  }

  // A shot from a spot 2 to 7 m out that reaches the ring after 1.2 s: some go in, some hit
  // the ring or the board, all land on the floor.
  void Shoot() {
    const float distance = 2.0f + static_cast<float>(shot % 6);
    const float side = -0.8f + 0.4f * static_cast<float>(shot % 5);
    ball->SetPosition({side, 1.6f, -distance});
    const Vector3 to = kRing + Vector3(0.03f * static_cast<float>(shot % 3), 0, 0) - ball->Position();
    const float t = 1.2f;
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetVelocity({to.x / t, (to.y + 0.5f * 9.81f * t * t) / t, to.z / t});
    rb->SetAngularVelocity({10, 0, 0});
    ++shot;
    sinceShot = 0;
  }

  void Step() {
    if (++sinceShot == 250) Shoot();
    world->FixedStep(kStep);
  }
};

void Report(benchmark::State& state, std::vector<double>& us) {
  std::sort(us.begin(), us.end());
  state.counters["p50_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[us.size() * 99 / 100];
}

void StepCost(benchmark::State& state, bool withNet) {
  Court court(withNet);
  for (int i = 0; i < 300; ++i) court.Step();  // past the first-use allocations
  std::vector<double> us;
  us.reserve(1 << 20);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    court.Step();
    const auto t1 = std::chrono::steady_clock::now();
    if (us.size() < us.capacity()) us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  Report(state, us);
}

void BM_StepWithoutNet(benchmark::State& state) { StepCost(state, false); }
BENCHMARK(BM_StepWithoutNet)->Unit(benchmark::kMicrosecond);

void BM_StepWithNet(benchmark::State& state) { StepCost(state, true); }
BENCHMARK(BM_StepWithNet)->Unit(benchmark::kMicrosecond);

// A 60-second match: 6,000 steps of 0.01 s from a fresh scene, shots every 2.5 s.
// match_share_pct is the physics' share of the match's 60 s.
void BM_MatchOfSteps(benchmark::State& state) {
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<Court> court;
    court.emplace(true);
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 6000; ++i) court->Step();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    court.reset();  // freed outside the timing
    state.ResumeTiming();
  }
  state.counters["match_share_pct"] = 100.0 * seconds / static_cast<double>(state.iterations()) / 60.0;
}
BENCHMARK(BM_MatchOfSteps)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
