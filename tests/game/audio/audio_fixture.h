#pragma once
// A fresh install with the two players on the global object: an empty settings file in a
// temporary folder, GlobalData, the null audio backend with an empty record, the shared bank.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/store/settings_store.h"
#include "game/audio/game_bmg_controller.h"
#include "game/audio/game_sound_controller.h"
#include "game/audio/sound_bank.h"
#include "game/player/global_data.h"

struct AudioGameTest : ::testing::Test {
  engine::Engine engine;
  std::filesystem::path dir;
  engine::Object* global = nullptr;

  void SetUp() override {
    char tmpl[] = "/tmp/hf-audio-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    engine::SettingsStore::OpenDefault(dir / "settings.db");
    engine::Log::SetEcho(false);
    engine::AudioDevice::Open(engine::AudioBackendKind::Null);
    engine::AudioDevice::ClearRecord();
    engine::SceneManager::Register("Empty", [](engine::Scene&) {});
    engine.Scenes().LoadSceneNow("Empty");
  }
  /// Stores the two switches as the settings panel would, then builds the global object.
  void Launch(bool audioOn = true, bool musicOn = true) {
    engine::SettingsStore::Default().SetInt("Audio", audioOn ? 1 : 0);
    engine::SettingsStore::Default().SetInt("Music", musicOn ? 1 : 0);
    global = engine.Scenes().ActiveScene()->CreateObject("Global");
    global->AddComponent<game::GlobalData>();
    game::SoundBank::AddPlayers(*global);
    Frame();  // Start
    engine::AudioDevice::ClearRecord();
  }
  void TearDown() override {
    engine.Scenes().Clear();
    engine::AudioDevice::Close();
    engine::SettingsStore::CloseDefault();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    engine::Log::SetEcho(true);
  }

  void Frame() { engine.Frame(1.0 / 60.0); }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) Frame();
  }
  static game::GameBMGController& Music() { return *game::GameBMGController::share; }
  static game::GameSoundController& Effects() { return *game::GameSoundController::share; }
  static engine::AudioSource& MusicSource() { return *Music().audioSource; }
  /// The kinds and clips of the record, as "Play bmg_theme", "Pause", ...
  static std::vector<std::string> Record() {
    std::vector<std::string> out;
    for (const auto& e : engine::AudioDevice::Record()) {
      static const char* kNames[] = {"Play", "PlayOneShot", "Pause", "UnPause", "Stop"};
      std::string line = kNames[static_cast<int>(e.kind)];
      if (!e.clip.empty()) line += " " + e.clip;
      out.push_back(line);
    }
    return out;
  }
};
