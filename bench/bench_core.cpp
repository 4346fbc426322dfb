// The engine core's frame cost: one Engine::Frame of an otherwise empty scene with 2,000
// objects that each run an Update, and with 200 tweens running at once.
#include <benchmark/benchmark.h>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A small per-frame job, so the cost measured is the engine's dispatch plus a transform write.
struct Spinner : engine::Component {
  float angle = 0;
  void Update() override {
    angle += 1.0f;
    GetObject()->SetLocalPosition({angle, 0, 0});
  }
};

engine::Scene& LoadEmptyScene(engine::Engine& engine) {
  engine::SceneManager::Register("BenchCoreEmpty", [](engine::Scene&) {});
  engine.Scenes().LoadSceneNow("BenchCoreEmpty");
  return *engine.Scenes().ActiveScene();
}

void BM_FrameEmptyScene(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine engine;
  LoadEmptyScene(engine);
  for (auto _ : state) engine.Frame(kFrame);
}
BENCHMARK(BM_FrameEmptyScene);

void BM_FrameObjectsWithUpdate(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine engine;
  engine::Scene& scene = LoadEmptyScene(engine);
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) scene.CreateObject("spinner")->AddComponent<Spinner>();
  engine.Frame(kFrame);  // runs every Start
  for (auto _ : state) engine.Frame(kFrame);
  state.counters["objects"] = count;
}
BENCHMARK(BM_FrameObjectsWithUpdate)->Arg(2000);

void BM_FrameRunningTweens(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine engine;
  engine::Scene& scene = LoadEmptyScene(engine);
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    engine::Object* o = scene.CreateObject("tweened");
    // Endless, so every frame of the measurement moves all of them; a mix of kinds.
    switch (i % 4) {
      case 0:
        engine::Tweens::LocalMove(o, {0, 10, 0}, 0.5f).SetRelative()
            .SetLoops(-1, engine::LoopType::Yoyo);
        break;
      case 1:
        engine::Tweens::Scale(o, 1.2f, 0.2f).SetLoops(-1, engine::LoopType::Yoyo);
        break;
      case 2:
        engine::Tweens::LocalRotate(o, {0, 0, -30}, 0.15f).SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
        break;
      default: {
        engine::Sequence s = engine::Tweens::CreateSequence();
        s.Append(engine::Tweens::Scale(o, 0.8f, 0.3f).SetEase(engine::Ease::OutBack))
            .Join(engine::Tweens::LocalMoveY(o, 1, 0.3f))
            .Append(engine::Tweens::LocalMove(o, {0, 0, 0}, 0.7f))
            .SetLoops(-1);
        break;
      }
    }
  }
  for (auto _ : state) engine.Frame(kFrame);
  state.counters["tweens"] = engine::Tweens::ActiveCount();
}
BENCHMARK(BM_FrameRunningTweens)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
