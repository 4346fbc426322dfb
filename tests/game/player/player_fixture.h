#pragma once
// A fresh install for each test: an empty settings file in a temporary folder as the default
// store, an engine with one empty scene, and a clean log tail.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/store/settings_store.h"

struct EconomyTest : ::testing::Test {
  engine::Engine engine;
  std::filesystem::path dir;

  void SetUp() override {
    char tmpl[] = "/tmp/hf-economy-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    engine::SettingsStore::OpenDefault(dir / "settings.db");
    engine::Log::SetEcho(false);
    engine::Log::ClearTail();
    engine::SceneManager::Register("Empty", [](engine::Scene&) {});
    engine.Scenes().LoadSceneNow("Empty");
  }
  void TearDown() override {
    engine.Scenes().Clear();
    engine::SettingsStore::CloseDefault();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    engine::Log::SetEcho(true);
  }

  engine::Scene& scene() { return *engine.Scenes().ActiveScene(); }
  engine::SettingsStore& store() { return engine::SettingsStore::Default(); }
  /// Closes and reopens the settings file, as a new launch would.
  void Relaunch() { engine::SettingsStore::OpenDefault(dir / "settings.db"); }
  void Frame() { engine.Frame(1.0 / 60.0); }
  int LogLinesWith(std::string_view text) const {
    int n = 0;
    for (const auto& line : engine::Log::Tail())
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }
};
