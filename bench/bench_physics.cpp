// The cost of one physics step over the game's own court (game::BuildCourt: floor, walls, board,
// ring, the two hoop triggers, the rest zones) with a ball in flight, with and without the net,
// with eight balls the net knows of (shot one after another, a few in the air at once), and of a
// whole 60-second match of steps.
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
#include "game/court/court_builder.h"
#include "game/court/net_core.h"

namespace {

using namespace engine;

constexpr float kStep = 0.01f;
const Vector3 kRing{0, game::CourtLayout::kRingHeight, 0};

constexpr int kShotSteps = 250;  // each ball is shot again 2.5 s after its last shot

struct Court {
  std::unique_ptr<Engine> engine;
  PhysicsWorld* world = nullptr;
  std::vector<Object*> balls;
  int shot = 0;
  int steps = 0;

  // The game's own court (venue 1: floor, walls, board, ring, triggers, rest zones, net) with
  // `ballCount` balls the net knows of, shot in turn; without the net, its object is switched off.
  explicit Court(bool withNet, int ballCount = 1) {
    Log::SetEcho(false);
    engine = std::make_unique<Engine>();
    Time::SetFixedDeltaTime(kStep);
    SceneManager::Register("BenchCourt", [this, withNet, ballCount](Scene& s) {
      const game::Court court = game::BuildCourt(s, 1);
      for (int i = 0; i < ballCount; ++i) {
        Object* ball = s.CreateObject(Str("Ball", i));
        ball->SetTag("BasketBall");
        ball->SetPosition({-3.0f + 0.4f * static_cast<float>(i), 0.13f, -6});
        auto* sphere = ball->AddComponent<SphereCollider>();
        sphere->SetRadius(0.13f);
        sphere->SetMaterial({0.6f, 0.5f});
        ball->AddComponent<Rigidbody>()->SetMass(0.6f);
        balls.push_back(ball);
        if (court.net && withNet) court.net->addBallCollider2Net(sphere);
      }
      if (court.net && !withNet) court.net->GetObject()->SetActive(false);
    });
    engine->Scenes().LoadSceneNow("BenchCourt");
    world = &engine->Scenes().ActiveScene()->Service<PhysicsWorld>();
    Shoot(*balls[0]);
  }

  // A shot from a spot 2 to 7 m out that reaches the ring after 1.2 s: some go in, some hit
  // the ring or the board, all land on the floor.
  void Shoot(Object& ball) {
    const float distance = 2.0f + static_cast<float>(shot % 6);
    const float side = -0.8f + 0.4f * static_cast<float>(shot % 5);
    ball.SetPosition({side, 1.6f, -distance});
    const Vector3 to = kRing + Vector3(0.03f * static_cast<float>(shot % 3), 0, 0) - ball.Position();
    const float t = 1.2f;
    auto* rb = ball.GetComponent<Rigidbody>();
    rb->SetVelocity({to.x / t, (to.y + 0.5f * 9.81f * t * t) / t, to.z / t});
    rb->SetAngularVelocity({10, 0, 0});
    ++shot;
  }

  // The balls are shot in turn, evenly spread over each ball's 2.5 s.
  void Step() {
    ++steps;
    const int every = kShotSteps / static_cast<int>(balls.size());
    if (steps % every == 0) Shoot(*balls[static_cast<std::size_t>(steps / every) % balls.size()]);
    world->FixedStep(kStep);
  }
};

void Report(benchmark::State& state, std::vector<double>& us) {
  std::sort(us.begin(), us.end());
  state.counters["p50_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[us.size() * 99 / 100];
}

void StepCost(benchmark::State& state, bool withNet, int ballCount = 1) {
  Court court(withNet, ballCount);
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

void BM_StepWithEightBallsKnownToTheNet(benchmark::State& state) { StepCost(state, true, 8); }
BENCHMARK(BM_StepWithEightBallsKnownToTheNet)->Unit(benchmark::kMicrosecond);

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
