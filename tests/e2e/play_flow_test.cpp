// A player's first minutes, through the UI: the logo, the start screen, the first play through
// the loading screen into the tutorial, its free shot, home (the tutorial still pending), the
// tutorial again and skipped, then a later start whose play opens the main menu at once, a look
// at the menus, and the back key to leave.
#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/common/saves/settings_keys.h"
#include "game/flow/game_scene_manager.h"
#include "game/modes/new_guide_controller.h"
#include "game/modes/practice_court.h"
#include "game/shot/player_shooter.h"
#include "support/scratch_saves.h"

namespace {

TEST(PlayFlow, FromTheLogoThroughTheTutorialToTheMenusAndOut) {
  test_support::ScratchSaves saves("play_flow");
  engine::AudioDevice::Open(engine::AudioBackendKind::Null);
  engine::Log::SetEcho(false);
  engine::Engine engine;
  engine::ScriptedInput script;
  engine::ui::UiDriver ui(engine, script);
  auto active = [&] { return engine.Scenes().ActiveScene()->Name(); };
  auto tutorial = [] { return dynamic_cast<game::NewGuideController*>(game::GameController::share); };

  ASSERT_TRUE(engine.Scenes().LoadSceneNow("LogoScene"));
  ASSERT_TRUE(ui.StepUntil([&] { return active() == "StartScene"; }, 400));
  ASSERT_TRUE(ui.Tap("Canvas/Design/PlayBtn")) << ui.LastError();
  ASSERT_TRUE(ui.StepUntil([&] { return active() == "LoadingScene"; }, 5));
  ASSERT_TRUE(ui.StepUntil([&] { return active() == "S2"; }, 200)) << "the tutorial plays in S2";
  ASSERT_TRUE(ui.StepUntil([&] { return tutorial() && tutorial()->TapEnabled(); }, 200));

  // The guide's tap, then the demonstration swipe that is also the free shot.
  ASSERT_TRUE(ui.Tap("Canvas/NewGuide/Guide/Layer")) << ui.LastError();
  auto* shooter = dynamic_cast<game::ShootTest*>(tutorial()->Shooter());
  ASSERT_NE(shooter, nullptr);
  ASSERT_TRUE(ui.StepUntil([&] { return shooter->BallIsReady() && shooter->CameraIsReady(); }, 600));
  const game::PlannedSwipe swipe = game::PracticeCourt::PlanSwipe(*shooter, 0.21f);
  ASSERT_TRUE(swipe.valid);
  script.Swipe(swipe.from, swipe.to, 12);
  ASSERT_TRUE(ui.StepUntil([&] { return tutorial()->CurrentStep() == 4; }, 600)) << "the free shot scores";

  ASSERT_TRUE(ui.Tap("Canvas/NewGuide/Guide/HomeBtn")) << ui.LastError();
  ASSERT_TRUE(ui.StepUntil([&] { return active() == "MenuScene"; }, 10));
  EXPECT_EQ(game::keys::NewGuide.GetInt(), 1) << "left through home, the tutorial waits for the next play";

  // The start screen again: play is the tutorial again, skipped this time.
  game::GameSceneManager::share->GotoStartScene();
  ASSERT_TRUE(ui.StepUntil([&] { return active() == "StartScene"; }, 10));
  ui.Step(10);
  ASSERT_TRUE(ui.Tap("Canvas/Design/PlayBtn")) << ui.LastError();
  ASSERT_TRUE(ui.StepUntil([&] { return active() == "S2" && tutorial(); }, 200));
  ui.Step(5);
  ASSERT_TRUE(ui.Tap("Canvas/NewGuide/Guide/SkipBtn")) << ui.LastError();
  ui.Step(20);
  ASSERT_TRUE(ui.Tap("Canvas/NewGuide/Guide/ConfirmDialog/Frame/ConfirmBtn")) << ui.LastError();
  ASSERT_TRUE(ui.StepUntil([&] { return active() == "MenuScene"; }, 10));
  EXPECT_EQ(game::keys::NewGuide.GetInt(), 0);

  // A later start: play opens the main menu at once.
  game::GameSceneManager::share->GotoStartScene();
  ASSERT_TRUE(ui.StepUntil([&] { return active() == "StartScene"; }, 10));
  ui.Step(10);
  ASSERT_TRUE(ui.Tap("Canvas/Design/PlayBtn")) << ui.LastError();
  ASSERT_TRUE(ui.StepUntil([&] { return active() == "MenuScene"; }, 3)) << "no loading screen, no tutorial";
  ui.Step(30);

  ASSERT_TRUE(ui.Tap("Canvas/MainMenu/SinglePlayerBtn")) << ui.LastError();
  ui.Step(30);
  ASSERT_TRUE(ui.Tap("Canvas/SinglePlayer/BackBtn")) << ui.LastError();
  ui.Step(30);
  ASSERT_TRUE(ui.Tap("Canvas/MainMenu/SettingBtn")) << ui.LastError();
  ui.Step(30);
  ASSERT_TRUE(ui.Tap("Canvas/SettingPanel/Frame/CloseBtn")) << ui.LastError();
  ui.Step(30);

  script.PressKey(engine::Key::Back);
  ui.Step(2);
  EXPECT_TRUE(engine.QuitRequested()) << "the back key on the menus leaves the game";
}

}  // namespace
