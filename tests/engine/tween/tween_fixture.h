#pragma once
// A running engine with one empty scene, stepped in frames of 1/16 s (exact in binary, under
// the default maximum frame step).
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"

namespace tween_test {

inline constexpr double kStep = 1.0 / 16.0;

struct TweenFixture : ::testing::Test {
  engine::Engine engine;

  void SetUp() override {
    engine::SceneManager::Register("TweenTestScene", [](engine::Scene&) {});
    engine.Scenes().LoadSceneNow("TweenTestScene");
  }
  void TearDown() override { engine::Time::SetTimeScale(1); }

  engine::Object* Make(const char* name = "o") {
    return engine.Scenes().ActiveScene()->CreateObject(name);
  }
  /// Runs whole frames for `seconds` of real time.
  void Run(double seconds) {
    const int frames = static_cast<int>(seconds / kStep + 0.5);
    for (int i = 0; i < frames; ++i) engine.Frame(kStep);
  }
};

}  // namespace tween_test
