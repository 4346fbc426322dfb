#pragma once
// A fresh install for each test: an empty settings file in a temporary folder, an engine with
// one empty scene holding the player data, empty pack tables, and the wall clock set to a fixed
// local time (a Tuesday noon), moved by the tests.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/store/settings_store.h"
#include "game/common/clock/wall_clock.h"
#include "game/common/saves/settings_text.h"
#include "game/economy/currency_pack.h"
#include "game/economy/energy_pack.h"
#include "game/player/global_data.h"

struct EconomyTest : ::testing::Test {
  engine::Engine engine;
  std::filesystem::path dir;
  game::GlobalData* data = nullptr;

  void SetUp() override {
    char tmpl[] = "/tmp/hf-economy-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    engine::SettingsStore::OpenDefault(dir / "settings.db");
    engine::Log::SetEcho(false);
    engine::Log::ClearTail();
    engine::SceneManager::Register("Empty", [](engine::Scene&) {});
    engine.Scenes().LoadSceneNow("Empty");
    game::Purchase::all.clear();
    game::Energy::all.clear();
    game::WallClock::Pin(*game::SettingsText::ParseTime("2024-03-12 12:00:00"));  // by game time, never the machine's
    game::WallClock::Set(*game::SettingsText::ParseTime("2024-03-12 12:00:00"));
    data = scene().CreateObject("GlobalData")->AddComponent<game::GlobalData>();
  }
  void TearDown() override {
    engine.Scenes().Clear();
    engine::SettingsStore::CloseDefault();
    game::WallClock::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    engine::Log::SetEcho(true);
  }

  engine::Scene& scene() { return *engine.Scenes().ActiveScene(); }
  void Frame() { engine.Frame(1.0 / 60.0); }
  int LogLinesWith(std::string_view text) const {
    int n = 0;
    for (const auto& line : engine::Log::Tail())
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }
  static void Advance(long long s) { game::WallClock::Advance(std::chrono::seconds(s)); }
};
