#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/paths.h"
#include "engine/core/scene.h"
#include "engine/input/scripted_input.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_driver.h"
#include "game/audio/game_bmg_controller.h"
#include "game/audio/game_sound_controller.h"
#include "game/boot/start_scene.h"
#include "game/player/ball.h"
#include "game/player/global_data.h"
#include "support/scratch_saves.h"

namespace {
struct StartupTest : ::testing::Test {
  test_support::ScratchSaves saves{"startup"};
  void SetUp() override { engine::AudioDevice::Open(engine::AudioBackendKind::Null); }
};
}  // namespace

TEST_F(StartupTest, LogoThenGlobalThenStartWithOnePersistentObject) {
  engine::Engine engine;
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("LogoScene"));
  std::vector<std::pair<std::string, int>> visits{{"LogoScene", 0}};
  for (int frame = 1; frame <= 240; ++frame) {
    engine.Frame(1.0 / 60);
    const std::string& now = engine.Scenes().ActiveScene()->Name();
    if (now != visits.back().first) visits.emplace_back(now, frame);
  }
  ASSERT_EQ(visits.size(), 3u);
  EXPECT_EQ(visits[1].first, "GloabalScene");
  EXPECT_NEAR(visits[1].second, 180, 2);  // three seconds of logo
  EXPECT_EQ(visits[2].first, "StartScene");
  EXPECT_LE(visits[2].second - visits[1].second, 3);
  ASSERT_NE(game::GlobalData::share, nullptr);
  EXPECT_NE(game::GameSoundController::share, nullptr);
  EXPECT_NE(game::GameBMGController::share, nullptr);
  EXPECT_GE(game::Ball::Count(), 12);
  EXPECT_EQ(game::GlobalData::share->GetObject()->GetScene(), &engine.Scenes().PersistentScene());
  // A second visit to the global scene keeps the one persistent object.
  engine::Object* persistent = game::GlobalData::share->GetObject();
  engine.Scenes().LoadScene("GloabalScene");
  engine.Run(5);
  EXPECT_EQ(game::GlobalData::share->GetObject(), persistent);
  EXPECT_EQ(engine.Scenes().PersistentScene().Roots().size(), 1u);
}

TEST_F(StartupTest, TheStartScreenChoosesACourtAndPlaysIt) {
  engine::Engine engine;
  engine::ScriptedInput script;
  engine::ui::UiDriver ui(engine, script);
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("StartScene"));
  ui.Step(2);
  ASSERT_TRUE(ui.Tap("Canvas/Venue3")) << ui.LastError();
  auto* start = engine.Scenes().ActiveScene()->FindComponent<game::StartSceneCore>();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->Venue(), 3);
  ASSERT_TRUE(ui.Tap("Canvas/PlayBtn")) << ui.LastError();
  ui.Step(2);
  if (engine::SceneManager::IsRegistered("S3")) {
    EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "S3");
  }
}
