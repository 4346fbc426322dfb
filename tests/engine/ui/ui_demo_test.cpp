// The ui-demo scene driven the way a player would: headless, through the event system.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/animator.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_driver.h"

using namespace engine;
using namespace engine::ui;

TEST(UiDemo, ButtonsTogglesAndListsAnswerTaps) {
  Engine engine;
  Screen::SetSize(540, 960);
  ScriptedInput input;
  UiDriver ui(engine, input);
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("ui-demo"));
  // Gives the panel's opening animation time to reach its Open state before anything is tapped.
  ui.Step(30);
  EXPECT_EQ(UiDriver::Find("Canvas/Panel")->GetComponent<Animator>()->CurrentStateName(), "Open");

  // Empties the remembered log so that only lines written by the taps below can match.
  Log::ClearTail();
  ASSERT_TRUE(ui.Tap("Canvas/Panel/PlayBtn")) << ui.LastError();
  EXPECT_TRUE(Log::TailContains("ui-demo: PlayBtn clicked"));
  ASSERT_TRUE(ui.Tap("Canvas/Panel/LockedBtn")) << ui.LastError();  // reachable, but not interactable
  // Tap succeeds once it reaches the widget, so only the absent log line shows that the click was
  // ignored.
  EXPECT_FALSE(Log::TailContains("LockedBtn clicked"));

  Toggle* easy = UiDriver::Find("Canvas/Panel/Easy")->GetComponent<Toggle>();
  Toggle* hard = UiDriver::Find("Canvas/Panel/Hard")->GetComponent<Toggle>();
  ASSERT_TRUE(ui.Tap("Canvas/Panel/Hard")) << ui.LastError();
  EXPECT_TRUE(hard->IsOn());
  // Turning one toggle on must turn the other off.
  EXPECT_FALSE(easy->IsOn());

  ScrollRect* list = UiDriver::Find("Canvas/Missions")->GetComponent<ScrollRect>();
  EXPECT_NEAR(list->VerticalNormalizedPosition(), 1, 1e-3f);
  ASSERT_TRUE(ui.Drag("Canvas/Missions", {0, 150}, 8)) << ui.LastError();
  ui.Step(120);
  // An upward drag moves the list away from its top, which is 1. The 120 frames let any
  // spring-back finish, so a pull in the wrong direction would have returned to 1 by now.
  EXPECT_LT(list->VerticalNormalizedPosition(), 0.99f);
}
