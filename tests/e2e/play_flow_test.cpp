// A player's first minutes, through the UI: the logo, the start screen, the first play through
// the loading screen onto the tutorial's court, two shots, home to the main menu, a look at the
// menus, and the back key to leave.
#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/common/settings_keys.h"
#include "game/modes/practice_court.h"
#include "game/modes/practice_scoring.h"
#include "game/shot/player_shooter.h"
#include "support/scratch_saves.h"

namespace {

TEST(PlayFlow, FromTheLogoThroughTheTutorialCourtToTheMenusAndOut) {
  test_support::ScratchSaves saves("play_flow");
  engine::AudioDevice::Open(engine::AudioBackendKind::Null);
  engine::Log::SetEcho(false);
  engine::Engine engine;
  engine::ScriptedInput script;
  engine::ui::UiDriver ui(engine, script);
  auto active = [&] { return engine.Scenes().ActiveScene()->Name(); };

  ASSERT_TRUE(engine.Scenes().LoadSceneNow("LogoScene"));
  ASSERT_TRUE(ui.StepUntil([&] { return active() == "StartScene"; }, 400));
  ASSERT_TRUE(ui.Tap("Canvas/Design/PlayBtn")) << ui.LastError();
  ASSERT_TRUE(ui.StepUntil([&] { return active() == "LoadingScene"; }, 5));
  ASSERT_TRUE(ui.StepUntil([&] { return active() == "S2"; }, 200)) << "the tutorial plays in S2";
  ui.Step(1);  // the controller creator makes the tutorial's court when the scene starts

  auto* court = engine.Scenes().ActiveScene()->FindComponent<game::PracticeCourt>();
  auto* scoring = engine.Scenes().ActiveScene()->FindComponent<game::PracticeScoring>();
  ASSERT_NE(court, nullptr);
  ASSERT_NE(scoring, nullptr);
  ui.Step(1);
  game::ShootTest* shooter = court->Shooter();
  ASSERT_NE(shooter, nullptr);

  // The practice court logs one line per verdict.
  auto verdicts = [] {
    int n = 0;
    for (const auto& line : engine::Log::Tail()) n += (line.rfind("goal ", 0) == 0 || line == "miss") ? 1 : 0;
    return n;
  };
  // Two planned swipes, each once the ball has risen and the camera settled.
  engine::Log::ClearTail();
  for (int shot = 0; shot < 2; ++shot) {
    ASSERT_TRUE(ui.StepUntil([&] { return shooter->BallIsReady() && shooter->CameraIsReady(); }, 600));
    const game::PlannedSwipe swipe = game::PracticeCourt::PlanSwipe(*shooter);
    ASSERT_TRUE(swipe.valid);
    script.Swipe(swipe.from, swipe.to, 12);
    ASSERT_TRUE(ui.StepUntil([&] { return verdicts() == shot + 1; }, 600));
  }
  EXPECT_EQ(scoring->Player().Shots(), 2);
  EXPECT_EQ(scoring->Player().Goals(), 2) << "the planned swipe scores";
  EXPECT_GE(scoring->Player().Score(), 4);
  EXPECT_EQ(scoring->Player().scoreText->GetText(), engine::Str(scoring->Player().Score()));

  ASSERT_TRUE(ui.Tap("Canvas/HomeBtn")) << ui.LastError();
  ASSERT_TRUE(ui.StepUntil([&] { return active() == "MenuScene"; }, 10));
  EXPECT_EQ(game::keys::NewGuide.GetInt(), 0) << "the tutorial's court, left, counts as the tutorial done";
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
