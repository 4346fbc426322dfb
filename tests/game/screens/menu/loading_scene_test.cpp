// The loading screen: the percentage a step a frame, the switch at 100 %, and the way out of a
// load that cannot finish.
#include "game/screens/menu/loading_scene.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/ui/text.h"
#include "game/flow/game_scene_manager.h"
#include "game/screens/screens_fixture.h"

namespace {
using screens_test::ScreensTest;

using LoadingSceneTest = ScreensTest;

std::string Percent() {
  engine::Object* o = engine::ui::UiDriver::Find("Canvas/Design/Progress/ProcessText");
  return o ? o->GetComponent<engine::ui::Text>()->GetText() : "";
}

TEST_F(LoadingSceneTest, AnInstantTargetStillShowsEveryStepFrom0To100) {
  // Made once, while the loading screen is still up (the frame the engine has it ready, so the
  // renderer can ready its pictures behind the percentage).
  std::string atMake;
  int made = 0;
  engine::SceneManager::Register("instant", [&atMake, &made](engine::Scene& s) {
    atMake = Percent();
    ++made;
    s.CreateObject("Instant");
  });
  Open("StartScene");
  ASSERT_TRUE(game::GameSceneManager::share->Loading("instant"));
  std::vector<std::string> shown;
  for (int frame = 0; frame < 200 && Active() != "instant"; ++frame) {
    // The frames the loading screen runs in (the frame that switches to it only builds it).
    const bool running = Active() == "LoadingScene";
    ui.Step();
    if (running && Active() == "LoadingScene") shown.push_back(Percent());
  }
  ASSERT_EQ(Active(), "instant");
  EXPECT_EQ(host->Count("showBanner", {false}), 1);
  // One frame a step from 0 % (as the screen starts); 100 % in the frame that lets it in.
  ASSERT_EQ(shown.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(shown[static_cast<std::size_t>(i)], engine::Str(i, "%"));
  EXPECT_EQ(made, 1);
  EXPECT_NE(std::find(shown.begin(), shown.end(), atMake), shown.end()) << atMake;
  EXPECT_NE(atMake, "100%");
}

TEST_F(LoadingSceneTest, ALoadThatFailsHalfWayOffersTheWayBackToTheMenu) {
  engine::SceneManager::Register("broken", [](engine::Scene& s) {
    s.CreateObject("Half made");
    throw std::runtime_error("data/levels.json: unreadable");
  });
  Open("StartScene");
  ASSERT_TRUE(game::GameSceneManager::share->Loading("broken"));
  ASSERT_TRUE(ui.StepUntil([&] { return Shown("Canvas/Design/FailPanel"); }, 300));
  EXPECT_EQ(Active(), "LoadingScene") << "the loading screen stays, with its message";
  EXPECT_TRUE(engine::Log::TailContains("data/levels.json: unreadable"));
  ui.Step(10);
  ASSERT_TRUE(ui.Tap("Canvas/Design/FailPanel/BackBtn")) << ui.LastError();
  ui.Step(1);
  EXPECT_EQ(Active(), "MenuScene");
}

TEST_F(LoadingSceneTest, StartedWithNothingToLoadItSaysSo) {
  Open("LoadingScene", 3);
  EXPECT_TRUE(Shown("Canvas/Design/FailPanel"));
  EXPECT_FALSE(Shown("Canvas/Design/Progress/ProcessText"));
}

}  // namespace
