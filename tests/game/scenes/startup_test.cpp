#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/paths.h"
#include "engine/core/scene.h"
#include "engine/store/settings_store.h"
#include "game/audio/game_bmg_controller.h"
#include "game/audio/game_sound_controller.h"
#include "game/economy/ball.h"
#include "game/economy/global_data.h"

namespace {
struct StartupTest : ::testing::Test {
  std::filesystem::path dir;
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("hf-startup-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::Paths::SetDataDir(dir);
    engine::SettingsStore::CloseDefault();
    engine::AudioDevice::Open(engine::AudioBackendKind::Null);
  }
  void TearDown() override {
    engine::SettingsStore::CloseDefault();
    std::filesystem::remove_all(dir);
  }
};
}  // namespace

TEST_F(StartupTest, LogoWaitsThreeSecondsThenTheGlobalObjectPersists) {
  engine::Engine engine;
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("LogoScene"));
  engine.Run(170);  // 2.83 s
  EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "LogoScene");
  engine.Run(20);
  ASSERT_EQ(engine.Scenes().ActiveScene()->Name(), "GloabalScene");
  engine.Run(3);
  ASSERT_NE(game::GlobalData::share, nullptr);
  EXPECT_NE(game::GameSoundController::share, nullptr);
  EXPECT_NE(game::GameBMGController::share, nullptr);
  EXPECT_GE(game::Ball::Count(), 12);
  // The persistent object outlives a scene change.
  engine.Scenes().LoadScene("LogoScene");
  engine.Run(2);
  EXPECT_NE(game::GlobalData::share, nullptr);
  EXPECT_EQ(game::GlobalData::share->GetObject()->GetScene(), &engine.Scenes().PersistentScene());
}
