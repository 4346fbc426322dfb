#pragma once
// Scenes for the ledger, the floating score, the computer shooter and the swipe shooter: a real
// engine stepped headless at 60 frames a second, a settings store in a temporary folder, the
// null renderer, and pointer input through a scripted backend.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "engine/store/settings_store.h"
#include "support/scratch_saves.h"

namespace ledger_test {

class LedgerFixture : public ::testing::Test {
 protected:
  std::optional<test_support::ScratchSaves> saves_;
  std::unique_ptr<engine::Engine> engine_;
  engine::ScriptedInput script_;

  void SetUp() override {
    saves_.emplace(std::string("ledger_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::Log::SetEcho(false);
    engine::Log::ClearTail();
    engine::Screen::SetSize(540, 960);
    engine::Time::SetFixedDeltaTime(0.01f);
    engine::Time::SetMaximumDeltaTime(0.1f);
    engine_ = std::make_unique<engine::Engine>();
    engine::Random::Seed(7);
    engine::Input::SetBackend(&script_);
  }

  void TearDown() override {
    engine::Input::SetBackend(nullptr);
    engine_.reset();
    saves_.reset();
    // The swipe shooter changes the global steps; the next test starts from the defaults.
    engine::Time::SetFixedDeltaTime(0.01f);
    engine::Time::SetMaximumDeltaTime(0.1f);
    engine::Time::SetTimeScale(1);
  }

  /// Loads a registered scene (ASSERT inside: call through ASSERT_NO_FATAL_FAILURE).
  void Load(const std::string& name) { ASSERT_TRUE(engine_->Scenes().LoadSceneNow(name)) << name; }
  engine::Scene& ActiveScene() { return *engine_->Scenes().ActiveScene(); }
  /// Loads a scene made by `build` under a name of its own.
  void LoadBuilt(const std::string& name, engine::SceneManager::Builder build) {
    engine::SceneManager::Register(name, std::move(build));
    Load(name);
  }

  void Frames(int n) { engine_->Run(n); }
  void Seconds(double s) { engine_->Run(static_cast<int>(std::lround(s * 60))); }

  /// Runs frames until `done` holds (checked before each frame); false if it never did.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine_->Run(1);
    }
    return done();
  }
};

}  // namespace ledger_test
