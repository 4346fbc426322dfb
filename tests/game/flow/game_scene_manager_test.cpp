// The scene manager on the real persistent object: the resolution fix, the loads it asks for,
// and a scene name that does not exist.
#include "game/flow/game_scene_manager.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/app_lifecycle.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/screen.h"
#include "game/boot/global_scene.h"
#include "game/flow/main_menu_manager.h"
#include "game/match/game_manager.h"
#include "support/scratch_saves.h"

namespace {
using game::GameSceneManager;
using game::MenuType;

// The scale and the screen are static and outlive a test. Zeroing them restores the state before
// the first call, in which a resolution width of 0 means that none was applied.
void ResetResolution(int w, int h) {
  GameSceneManager::scaleWidth = 0;
  GameSceneManager::scaleHeight = 0;
  engine::Screen::SetResolution(0, 0, false);
  engine::Screen::SetSize(w, h);
}

TEST(ResolutionFix, DesignSizeOnceThenAWidthAPixelOffOnEveryCall) {
  struct Case {
    int w, h;
    std::vector<std::pair<int, int>> applied;  // after each of three calls; empty: never changed
  };
  // The design is 640x960, lengthened on one side to the screen's shape. For 1080x1920 the width
  // stays 640 and the height is 640 * 1920 / 1080 = 1137; for 1536x2048 the height stays 960 and
  // the width is 720. It is applied only when narrower than the screen.
  const Case cases[] = {
      {1080, 1920, {{641, 1137}, {640, 1137}, {641, 1137}}},
      {1536, 2048, {{721, 960}, {720, 960}, {721, 960}}},
      {640, 960, {}},   // exactly 2:3: the design is not narrower than the screen
      {540, 960, {}},   // the desktop's window: narrower than the design
      {960, 640, {}},   // landscape: the design would be 1440 wide
  };
  for (const Case& c : cases) {
    ResetResolution(c.w, c.h);
    // No reset between the calls, because the width alternates between one pixel over and exact,
    // each call depending on the one before.
    for (std::size_t call = 0; call < 3; ++call) {
      GameSceneManager::setDesignContentScale();
      if (c.applied.empty()) {
        EXPECT_EQ(engine::Screen::ResolutionWidth(), 0) << c.w << "x" << c.h;
        EXPECT_EQ(GameSceneManager::scaleWidth, 0) << c.w << "x" << c.h;
      } else {
        EXPECT_EQ(engine::Screen::ResolutionWidth(), c.applied[call].first) << c.w << "x" << c.h << " call " << call;
        EXPECT_EQ(engine::Screen::ResolutionHeight(), c.applied[call].second) << c.w << "x" << c.h;
        EXPECT_TRUE(engine::Screen::FullScreen());
      }
    }
  }
  // Leaves a window size that the fix does not change for the tests that follow.
  ResetResolution(540, 960);
}

struct SceneManagerTest : ::testing::Test {
  // Declared before the engine, so the scratch saves exist first and are destroyed after it.
  test_support::ScratchSaves saves{"flow"};
  engine::Engine engine;
  void SetUp() override {
    engine::AudioDevice::Open(engine::AudioBackendKind::Null);
    engine::Log::SetEcho(false);
    engine::SceneManager::Register("flow-empty", [](engine::Scene&) {});
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("flow-empty"));
    game::EnsureGlobalObject();
    engine.Run(1);
    // The tests below call through share, and a fatal failure in SetUp keeps their bodies from
    // running on a null pointer.
    ASSERT_NE(GameSceneManager::share, nullptr);
  }
  void TearDown() override { ResetResolution(540, 960); }
  std::string Active() { return engine.Scenes().ActiveScene()->Name(); }
};

TEST_F(SceneManagerTest, ComingBackFromTheBackgroundAppliesTheResolutionAgain) {
  ResetResolution(1080, 1920);
  GameSceneManager::setDesignContentScale();
  ASSERT_EQ(engine::Screen::ResolutionWidth(), 641);
  engine::AppLifecycle::EventPause.Raise(true);  // going away changes nothing
  EXPECT_EQ(engine::Screen::ResolutionWidth(), 641);
  // Only the return applies the fix, and the step from 641 to 640 is the visible sign that it ran
  // once more.
  engine::AppLifecycle::EventPause.Raise(false);
  EXPECT_EQ(engine::Screen::ResolutionWidth(), 640);
}

TEST_F(SceneManagerTest, LoadingGoesThroughTheLoadingScreenAndKeepsItsTarget) {
  ASSERT_TRUE(engine::SceneManager::IsRegistered("S3"));  // else the load below proves nothing
  EXPECT_TRUE(GameSceneManager::share->Loading("S3"));
  engine.Run(1);
  EXPECT_EQ(Active(), "LoadingScene");
  EXPECT_EQ(GameSceneManager::share->NextScene(), "S3");
  // The frame limit turns a load that never finishes into a failed check instead of a hang.
  for (int frame = 0; frame < 1200 && Active() != "S3"; ++frame) engine.Run(1);
  EXPECT_EQ(Active(), "S3");
}

TEST_F(SceneManagerTest, AnUnknownSceneIsRefundedAndLeadsToTheMainMenu) {
  // Set to something other than Main, so that the menu check at the end proves a change.
  game::MainMenuManager::share->currentMenu = MenuType::Missions;
  int refunds = 0;
  engine::Log::ClearTail();
  EXPECT_FALSE(GameSceneManager::share->Loading("S0", [&] { ++refunds; }));
  // The refund callback runs inside Loading, once, before any further frame. The move to the menu
  // scene is seen only after the next one.
  EXPECT_EQ(refunds, 1);
  EXPECT_TRUE(engine::Log::TailContains("no scene named 'S0'"));
  engine.Run(1);
  EXPECT_EQ(Active(), "MenuScene");
  EXPECT_EQ(game::MainMenuManager::share->currentMenu, MenuType::Main);
  EXPECT_NE(GameSceneManager::share->NextScene(), "S0");
}

TEST_F(SceneManagerTest, TheLevelSceneCarriesThePassageAndKeepsTheMenu) {
  GameSceneManager::share->GotoMainMenuScene(MenuType::ClassicSelect);
  // Going to the main menu clears the passage to -1 at once, without waiting for the scene to
  // load.
  EXPECT_EQ(game::GameManager::share->fromLevel, -1);
  EXPECT_EQ(game::GameManager::share->toLevel, -1);
  engine.Run(1);
  // This loads the same MenuScene but stores the two levels in GameManager and leaves currentMenu
  // alone, so ClassicSelect from the earlier call is still set.
  GameSceneManager::share->GotoLevelScene(4, 5);
  engine.Run(1);
  EXPECT_EQ(Active(), "MenuScene");
  EXPECT_EQ(game::GameManager::share->fromLevel, 4);
  EXPECT_EQ(game::GameManager::share->toLevel, 5);
  EXPECT_EQ(game::MainMenuManager::share->currentMenu, MenuType::ClassicSelect);
  GameSceneManager::share->GotoStartScene();
  engine.Run(1);
  EXPECT_EQ(Active(), "StartScene");
}

}  // namespace
