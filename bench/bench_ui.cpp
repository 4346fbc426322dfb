// CPU cost of the UI toolkit on the ui-demo screen (about 200 widgets: every kind, two scroll
// views, ~40 texts): one whole headless frame, filling the 2D draw list, one hit test, and
// laying out a wrapped paragraph from scratch.
//
//   build/release/bench/bench_ui
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/screen.h"
#include "engine/render/draw_list_2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

using namespace engine;

namespace {
// Each benchmark builds its own DemoScreen before its timed loop, so engine start-up, scene
// loading and the warm-up frames stay out of the measurement. The screen size is set before the
// load, so the scene starts out at 540x960.
struct DemoScreen {
  Engine engine;
  DemoScreen() {
    Log::SetEcho(false);
    Screen::SetSize(540, 960);
    engine.Scenes().LoadSceneNow("ui-demo");
    engine.Run(90);  // the panel has opened
  }
};

void BM_UiDemoFrame(benchmark::State& state) {
  DemoScreen demo;
  // Every pass advances the demo by a fixed 1/60 s whatever the real time taken, so the passes
  // step through successive moments of the same screen.
  for (auto _ : state) demo.engine.Frame(1.0 / 60.0);
}
BENCHMARK(BM_UiDemoFrame)->Unit(benchmark::kMicrosecond);

void BM_UiDemoDrawList(benchmark::State& state) {
  DemoScreen demo;
  render::DrawList2D list;
  for (auto _ : state) {
    // No engine frame runs between passes, so each one collects from the same state of the screen,
    // into the one list declared outside the loop.
    render::Overlay2D::Collect(list);
    benchmark::DoNotOptimize(list.vertices.data());
  }
  // Counts four vertices to a quad, so 800 vertices would report 200. Both counters describe the
  // list as the last pass left it.
  state.counters["quads"] = static_cast<double>(list.vertices.size() / 4);
  state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_UiDemoDrawList)->Unit(benchmark::kMicrosecond);

void BM_UiDemoHitTest(benchmark::State& state) {
  DemoScreen demo;
  ui::EventSystem* events = ui::EventSystem::Current();
  // The point is the middle of the 540x960 screen set in DemoScreen (540 / 2, 960 / 2), so a
  // change of size there needs one here.
  for (auto _ : state) benchmark::DoNotOptimize(events->RaycastTop({270, 480}));
}
BENCHMARK(BM_UiDemoHitTest)->Unit(benchmark::kMicrosecond);

void BM_TextLayoutParagraph(benchmark::State& state) {
  Log::SetEcho(false);
  Engine engine;
  SceneManager::Register("bench-ui-text", [](Scene&) {});
  engine.Scenes().LoadSceneNow("bench-ui-text");
  ui::Canvas* canvas = ui::CreateCanvas(*engine.Scenes().ActiveScene());
  ui::Text* text = ui::CreateText(canvas->GetObject(), "T", "", 28, {400, 300});
  const std::string a = "Are you sure to pay  <color=#c3ff55>1,200</color>  coins to skip this mission? "
                        "Congratulations! You will move to next round!";
  // The trailing space makes the two strings differ. Alternating them means no pass sets the text
  // already held, which a kept layout could answer without any work.
  const std::string b = a + " ";
  bool flip = false;
  for (auto _ : state) {
    // flip starts false, so the passes set a, b, a and so on.
    text->SetText((flip = !flip) ? a : b);
    benchmark::DoNotOptimize(text->Layout().glyphs.data());
  }
}
BENCHMARK(BM_TextLayoutParagraph)->Unit(benchmark::kMicrosecond);

// The same in Chinese: every ideograph from the fallback face, lines broken between them.
void BM_TextLayoutParagraphCjk(benchmark::State& state) {
  Log::SetEcho(false);
  Engine engine;
  SceneManager::Register("bench-ui-text-cjk", [](Scene&) {});
  engine.Scenes().LoadSceneNow("bench-ui-text-cjk");
  ui::Font::SetFallbacks({ui::Font::Load("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2)});
  ui::Canvas* canvas = ui::CreateCanvas(*engine.Scenes().ActiveScene());
  ui::Text* text = ui::CreateText(canvas->GetObject(), "T", "", 28, {400, 300});
  const std::string a = "确定支付  <color=#c3ff55>1,200</color>  金币跳过这个任务吗？恭喜进入下一轮！继续加油，冲击总冠军！";
  const std::string b = a + " ";
  bool flip = false;
  for (auto _ : state) {
    text->SetText((flip = !flip) ? a : b);
    benchmark::DoNotOptimize(text->Layout().glyphs.data());
  }
  // The fallback list is static rather than part of this Engine, so it is emptied here to keep the
  // CJK face out of benchmarks that run later in the process.
  ui::Font::SetFallbacks({});
}
BENCHMARK(BM_TextLayoutParagraphCjk)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
