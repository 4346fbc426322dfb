#pragma once
// A scene with a canvas and an event system on a screen of a chosen size, driven by scripted input.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_factory.h"

namespace ui_test {

inline void UseScreen(int w, int h) {
  // SetSize ignores a call that changes nothing; go through another size so Version moves.
  engine::Screen::SetSize(w + 1, h + 1);
  engine::Screen::SetSize(w, h);
}

struct UiTest : ::testing::Test {
  engine::Engine engine;
  engine::ScriptedInput input;
  engine::ui::UiDriver driver{engine, input};
  engine::ui::Canvas* canvas = nullptr;
  engine::ui::EventSystem* events = nullptr;

  void SetUp() override {
    UseScreen(640, 960);
    engine::SceneManager::Register("ui-test", [](engine::Scene&) {});
    engine.Scenes().LoadSceneNow("ui-test");
    canvas = engine::ui::CreateCanvas(scene());
    events = engine::ui::CreateEventSystem(scene());
  }
  engine::Scene& scene() { return *engine.Scenes().ActiveScene(); }
  engine::Object* root() { return canvas->GetObject(); }
  void Step(int frames = 1) { engine.Run(frames, 1.0 / 60.0); }
};

}  // namespace ui_test
