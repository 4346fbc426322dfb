// Frame time of the render demo on this machine's GL (offscreen, software GL in CI), at the
// default portrait size and at full HD portrait, with and without multisampling; plus the CPU
// work behind a frame (particle simulation) and behind a scene load (painting the court's and
// the ball's pictures).
//
//   SDL_VIDEODRIVER=offscreen build/release/bench/bench_render
//
// "Time" is wall time per frame (the GPU work included: each frame waits for the GL to finish);
// "CPU" is the whole process's CPU time per frame, the software rasteriser's threads included;
// main_ms is the main thread's share (the engine, the renderer's own work, the GL calls).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/court/ball_pictures.h"
#include "game/court/court_pictures.h"

using namespace engine;

namespace {
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_DemoCourtFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Log::SetEcho(false);
  Engine engine;
  render::WindowOptions o;
  o.width = static_cast<int>(state.range(0));
  o.height = static_cast<int>(state.range(1));
  o.msaa = static_cast<int>(state.range(2));
  o.visible = false;
  o.vsync = false;
  std::string error;
  auto renderer = render::Renderer::CreateGL(o, &error);
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine.onRender = [&] { renderer->RenderFrame(engine.Scenes()); };
  if (!engine.Scenes().LoadSceneNow("render-demo")) {
    state.SkipWithError("no render-demo scene");
    return;
  }
  for (int i = 0; i < 30; ++i) {  // textures uploaded, particles running
    engine.Frame(1.0 / 60);
    renderer->Present();
  }
  const double mainStart = ThreadCpuSeconds();
  for (auto _ : state) {
    engine.Frame(1.0 / 60);
    renderer->Present();
  }
  state.counters["main_ms"] = (ThreadCpuSeconds() - mainStart) * 1e3 / static_cast<double>(state.iterations());
  state.SetLabel(std::to_string(o.width) + "x" + std::to_string(o.height) + " msaa " + std::to_string(o.msaa));
  engine.Scenes().Clear();
}
BENCHMARK(BM_DemoCourtFrame)
    ->Args({540, 960, 4})
    ->Args({540, 960, 0})
    ->Args({1080, 1920, 4})
    ->Args({1080, 1920, 0})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_ParticleSimulation(benchmark::State& state) {
  Engine engine;
  SceneManager::Register("BenchParticles", [](Scene&) {});
  engine.Scenes().LoadSceneNow("BenchParticles");
  auto* ps = engine.Scenes().ActiveScene()->CreateObject("fx")->AddComponent<render::ParticleSystem>();
  ps->maxParticles = static_cast<int>(state.range(0));
  ps->rateOverTime = 0;
  ps->startLifetime = 1e6f;
  ps->gravityModifier = 1;
  ps->simulationSpace = render::ParticleSimulationSpace::World;
  ps->Emit(ps->maxParticles);
  for (auto _ : state) ps->Simulate(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParticleSimulation)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ProceduralTextures(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(game::ball_pictures::Surface({}, 512));
    benchmark::DoNotOptimize(game::court_pictures::Floor(game::court_pictures::FloorStyle::PolishedWood, 512));
    benchmark::DoNotOptimize(game::court_pictures::CourtLines(Color::White(), 1024));
    benchmark::DoNotOptimize(game::court_pictures::Backboard());
  }
}
BENCHMARK(BM_ProceduralTextures)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
