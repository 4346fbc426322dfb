// The browser's loop: the page's animation frame drives the run, a frame each, after main has
// returned to the browser.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <exception>
#include <iostream>

#include "engine/app/internal/run.h"
#include "engine/core/log.h"

namespace engine::app_detail {
namespace {
// In the browser the page's animation frame drives the loop: main returns to the browser, and
// the run's state lives on until the last frame (its objects are never destroyed: the tab goes).
struct BrowserRun {
  std::unique_ptr<AppOptions> options;
  std::unique_ptr<ScratchSaves> scratch;
  std::unique_ptr<Runner> runner;
};
BrowserRun* g_browserRun = nullptr;

void BrowserFrame(void*) {
  int code = 0;
  bool more = false;
  try {
    more = g_browserRun->runner->Tick(code);
  } catch (const std::exception& e) {
    std::cerr << Prefix() << e.what() << "\n";
    code = 1;
  }
  if (more) return;
  emscripten_cancel_main_loop();
  Log::Line(Str("the run ended with status ", code));
}
}  // namespace

void RunInBrowser(std::unique_ptr<AppOptions> options, std::unique_ptr<ScratchSaves> scratch,
                  std::unique_ptr<Runner> runner) {
  g_browserRun = new BrowserRun{std::move(options), std::move(scratch), std::move(runner)};
  emscripten_set_main_loop_arg(BrowserFrame, nullptr, 0, 1);  // from the animation frame; never returns
}

}  // namespace engine::app_detail
#endif
