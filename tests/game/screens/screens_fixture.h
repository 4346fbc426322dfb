#pragma once
// A run of the game's screens: a fresh save folder, null audio, the persistent object with a
// recording host, and a UI driver that taps widgets by their path under "Canvas".
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/ui_driver.h"
#include "game/boot/global_scene.h"
#include "support/recording_host.h"
#include "support/scratch_saves.h"

namespace screens_test {

struct ScreensTest : ::testing::Test {
  test_support::ScratchSaves saves{"screens"};
  engine::Engine engine;
  engine::ScriptedInput script;
  engine::ui::UiDriver ui{engine, script};
  test_support::RecordingHost* host = nullptr;

  void SetUp() override {
    engine::AudioDevice::Open(engine::AudioBackendKind::Null);
    engine::Log::SetEcho(false);
  }
  /// Loads `scene` at once and steps `frames` so it has started.
  void Open(const std::string& scene, int frames = 2) {
    ASSERT_TRUE(engine.Scenes().LoadSceneNow(scene));
    host = test_support::RecordingHost::Install();
    ASSERT_NE(host, nullptr);
    ui.Step(frames);
  }
  std::string Active() { return engine.Scenes().ActiveScene()->Name(); }
  static bool Shown(std::string_view path) {
    engine::Object* o = engine::ui::UiDriver::Find(path);
    return o && engine::ui::UiDriver::IsShown(o);
  }
};

}  // namespace screens_test
