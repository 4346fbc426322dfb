#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/scene.h"
#include "engine/input/scripted_input.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_driver.h"
#include "game/audio/game_bmg_controller.h"
#include "game/audio/game_sound_controller.h"
#include "game/boot/start_scene.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/common/saves/settings_keys.h"
#include "game/flow/game_scene_manager.h"
#include "game/flow/main_menu_manager.h"
#include "game/match/game_manager.h"
#include "game/panels/panel_manager.h"
#include "game/player/ball.h"
#include "game/player/global_data.h"
#include "support/recording_host.h"
#include "support/scratch_saves.h"

namespace {
// The saves are a member while each engine is a local of its test body, so the engine is gone
// before the temporary saves are.
struct StartupTest : ::testing::Test {
  test_support::ScratchSaves saves{"startup"};
  void SetUp() override {
    // The null backend lets the sound controllers run on a machine without audio hardware.
    engine::AudioDevice::Open(engine::AudioBackendKind::Null);
    engine::Log::SetEcho(false);
  }
};
}  // namespace

TEST_F(StartupTest, LogoThenGlobalThenStartWithOnePersistentObject) {
  engine::Engine engine;
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("LogoScene"));
  // Holds each scene with the frame on which it was first seen active. A new entry is added when
  // the name differs from the last one, so a scene that stays active is listed once.
  std::vector<std::pair<std::string, int>> visits{{"LogoScene", 0}};
  // 240 frames are four seconds at 60 a second: three for the logo and one to spare for the two
  // changes after it.
  for (int frame = 1; frame <= 240; ++frame) {
    engine.Frame(1.0 / 60);
    const std::string& now = engine.Scenes().ActiveScene()->Name();
    if (now != visits.back().first) visits.emplace_back(now, frame);
  }
  // This has to stop the test on failure, since the lines below index the second and third
  // entries.
  ASSERT_EQ(visits.size(), 3u);
  EXPECT_EQ(visits[1].first, "GloabalScene");
  EXPECT_NEAR(visits[1].second, 180, 2);  // three seconds of logo
  EXPECT_EQ(visits[2].first, "StartScene");
  EXPECT_LE(visits[2].second - visits[1].second, 3);
  ASSERT_NE(game::GlobalData::share, nullptr);
  EXPECT_NE(game::GameSoundController::share, nullptr);
  EXPECT_NE(game::GameBMGController::share, nullptr);
  EXPECT_NE(game::GameManager::share, nullptr);
  EXPECT_NE(game::GameSceneManager::share, nullptr);
  EXPECT_NE(game::MainMenuManager::share, nullptr);
  EXPECT_NE(game::GameSDKManager::share, nullptr);
  EXPECT_GE(game::Ball::Count(), 12);
  EXPECT_EQ(game::GlobalData::share->GetObject()->GetScene(), &engine.Scenes().PersistentScene());
  // A second visit to the global scene keeps the one persistent object.
  engine::Object* persistent = game::GlobalData::share->GetObject();
  engine.Scenes().LoadScene("GloabalScene");
  // A few frames let the requested load take place before the object is compared.
  engine.Run(5);
  EXPECT_EQ(game::GlobalData::share->GetObject(), persistent);
  EXPECT_EQ(engine.Scenes().PersistentScene().Roots().size(), 1u);
}


// A first launch writes its defaults (the free balls, the daily video reset, the sound switches
// read on the start screen) in one commit, made once the start screen has shown its first frame;
// what the player does after that is saved at once, on its own.
TEST_F(StartupTest, AFirstLaunchSavesItsDefaultsInOneCommit) {
  engine::Engine engine;
  engine::SettingsStore& store = engine::SettingsStore::Default();
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("LogoScene"));
  const std::uint64_t before = store.Io().commits;
  int startFrames = 0;
  for (int frame = 0; frame < 400 && startFrames < 3; ++frame) {
    engine.Frame(1.0 / 60);
    if (engine.Scenes().ActiveScene()->Name() == "StartScene") ++startFrames;
  }
  ASSERT_EQ(startFrames, 3);
  EXPECT_EQ(store.Io().commits - before, 1u);
  EXPECT_FALSE(store.InTransaction());
  // On the disk, as a second reader of the file sees it.
  {
    auto disk = engine::SettingsStore::Open(store.FilePath());
    EXPECT_TRUE(disk->HasKey(game::keys::VideoTomorrow.key));
    EXPECT_TRUE(disk->HasKey(game::keys::Music.key));
  }
  game::keys::CoinCount.SetInt(77);
  EXPECT_EQ(store.Io().commits - before, 2u);
}

// The first play leads into the tutorial while it is pending, and the analytics hear of the
// new player only then; once the tutorial is done, play opens the main menu.
TEST_F(StartupTest, TheFirstPlayStartsTheTutorialLaterOnesOpenTheMenu) {
  engine::Engine engine;
  engine::ScriptedInput script;
  engine::ui::UiDriver ui(engine, script);
  // Returns the name by value, so the text stays valid when the scene it came from is unloaded.
  auto active = [&] { return engine.Scenes().ActiveScene()->Name(); };
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("GloabalScene"));
  // The host is in place before the start screen comes up, so the banner and the first event are
  // recorded.
  test_support::RecordingHost* host = test_support::RecordingHost::Install();
  ASSERT_TRUE(ui.StepUntil([&] { return active() == "StartScene"; }, 5));
  ui.Step(2);
  EXPECT_EQ(host->Count("showBanner", {true}), 1);
  EXPECT_EQ(host->Count("umengOnEventValue", {"newplayer", "enter", "1", 1}), 1);
  // Counted without arguments, this matches every event of that name. With the line above it
  // proves that entering sent one event and no other.
  EXPECT_EQ(host->Count("umengOnEventValue"), 1);

  ASSERT_TRUE(ui.Tap("Canvas/Design/PlayBtn")) << ui.LastError();
  EXPECT_EQ(host->Count("umengOnEventValue", {"newplayer", "play", "1", 1}), 1);
  // The tap itself sets the mode, which is checked before the step that brings up the loading
  // scene.
  EXPECT_EQ(game::GameManager::share->playMode, game::ControllerMode::NewGuide);
  ui.Step(1);
  EXPECT_EQ(active(), "LoadingScene");
  ASSERT_TRUE(ui.StepUntil([&] { return active() == "S2"; }, 200));
  ASSERT_TRUE(ui.StepUntil([&] { return host->Count("umengOnEventValue", {"tutorial", "tutorial", "enter", 1}) == 1; }, 10))
      << "S2 made the tutorial's controller";

  // The tutorial done: the start screen sends nothing and play opens the main menu.
  game::keys::NewGuide.SetInt(0);
  game::GameSceneManager::share->GotoStartScene();
  // Drops what the first visit recorded, so the zero counts below speak of the second visit alone.
  host->requests.clear();
  ASSERT_TRUE(ui.StepUntil([&] { return active() == "StartScene"; }, 5));
  ui.Step(2);
  ASSERT_TRUE(ui.Tap("Canvas/Design/PlayBtn")) << ui.LastError();
  ui.Step(1);
  EXPECT_EQ(active(), "MenuScene");
  EXPECT_EQ(host->Count("umengOnEventValue"), 0);
  // Gives the menu scene time to open its first panel before the panel is looked up.
  ui.Step(30);
  auto* menus = engine.Scenes().ActiveScene()->FindComponent<game::PanelManager>();
  ASSERT_NE(menus, nullptr);
  ASSERT_NE(menus->OpenPanelNow(), nullptr);
  EXPECT_EQ(menus->OpenPanelNow()->GetObject()->Name(), "MainMenu");
  EXPECT_EQ(host->Count("showMore"), 0);
}

TEST_F(StartupTest, MoreGamesAsksAHostWithAStoreAndIsHiddenWithoutOne) {
  for (const bool store : {true, false}) {
    SCOPED_TRACE(store ? "a phone's host" : "the desktop's host");
    engine::Engine engine;
    engine::ScriptedInput script;
    engine::ui::UiDriver ui(engine, script);
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("StartScene"));
    test_support::RecordingHost* host = test_support::RecordingHost::Install();
    if (store) host->served = {"showMore"};
    ui.Step(2);
    engine::Object* more = engine::ui::UiDriver::Find("Canvas/Design/MoreGameBtn");
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(engine::ui::UiDriver::IsShown(more), store);
    if (!store) continue;
    ASSERT_TRUE(ui.Tap("Canvas/Design/MoreGameBtn")) << ui.LastError();
    EXPECT_EQ(host->Count("showMore"), 1);
  }
}

// The back key leaves from the start screen and the menus only: a match ignores it.
TEST_F(StartupTest, TheBackKeyDoesNothingInAMatch) {
  engine::Engine engine;
  engine::ScriptedInput script;
  engine::ui::UiDriver ui(engine, script);
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("S1"));
  test_support::RecordingHost* host = test_support::RecordingHost::Install();
  ui.Step(2);
  script.PressKey(engine::Key::Back);
  ui.Step(5);
  // Leaving could show as a request to the host, as a quit flag on the engine or as a change of
  // scene, so all three are checked.
  EXPECT_EQ(host->Count("exitGame"), 0);
  EXPECT_FALSE(engine.QuitRequested());
  EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "S1");
}
