// The screen tour's ways in, run over a real UI between real frames: each from the first scene
// loaded anew, with time running again after the exploration left it still, a way that cannot go
// on left for the next, and the screens found on them in the index.
#include "engine/app/tour.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/script_runner.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "support/scratch_saves.h"

namespace {
namespace ui = engine::ui;

// Shows "Ready" three seconds of game time after the scene starts.
class ReadyLater : public engine::Component {
 public:
  engine::Object* ready = nullptr;
  void Start() override { StartRoutine(Later()); }

 private:
  engine::Routine Later() {
    co_await engine::WaitForSeconds(3);
    ready->SetActive(true);
  }
};

// The first screen: "Freeze" stands time still (as a paused game does) and shows "Frozen"; after
// 3 s "Ready" shows, whose "Next" opens "Last".
void BuildFirst(engine::Scene& scene) {
  engine::Object* root = ui::CreateCanvas(scene)->GetObject();
  ui::CreateEventSystem(scene);
  ui::Button* freeze = ui::CreateButton(root, "Freeze", "Freeze", {200, 80}, engine::Color::White(), 30);
  ui::RectTransform::Of(freeze->GetObject())->SetAnchoredPosition({0, 300});
  engine::Object* frozen = ui::CreatePanel(root, "Frozen", {100, 100});
  ui::RectTransform::Of(frozen)->SetAnchoredPosition({200, -300});
  frozen->SetActive(false);
  freeze->onClick.Subscribe([frozen] {
    engine::Time::SetTimeScale(0);
    frozen->SetActive(true);
  });
  engine::Object* ready = ui::CreatePanel(root, "Ready", {300, 200});
  ready->SetActive(false);
  ui::Button* next = ui::CreateButton(ready, "Next", "Next", {200, 80}, engine::Color::White(), 30);
  engine::Object* last = ui::CreatePanel(root, "Last", {100, 100});
  ui::RectTransform::Of(last)->SetAnchoredPosition({-200, -300});
  last->SetActive(false);
  next->onClick.Subscribe([last] { last->SetActive(true); });
  root->AddComponent<ReadyLater>()->ready = ready;
}

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(TourWaysIn, EachRunsFromTheFirstSceneWithTimeRunningAndOneThatCannotGoOnLeavesTheNext) {
  test_support::ScratchSaves saves{"tour_ways_in"};
  engine::Log::SetEcho(false);
  engine::Screen::SetSize(640, 960);
  engine::Engine engine;
  engine::ScriptInput input;
  engine::Input::SetBackend(&input);
  engine::ScriptRunner runner{input.script, 1.0 / 60.0};
  engine::SceneManager::Register("tour-first", BuildFirst);
  engine.Scenes().LoadSceneNow("tour-first");

  engine::ScreenTour::AddWayIn("one cut short", "tap-if Canvas/NoSuchDialog 0.2\ntap Canvas/NoSuchButton 0.5\ntap Canvas/Freeze\n");
  engine::ScreenTour::AddWayIn("to the last", "until Canvas/Ready 5\ntap Canvas/Ready/Next\nwait 1\n");
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "hoopflick_tour_ways_in";
  std::filesystem::remove_all(folder);
  auto tour = std::make_unique<engine::ScreenTour>(folder.string());
  // The exploration taps Freeze at once and waits on nothing: time stands still from there on.
  tour->settleSeconds = 0.6;
  tour->waitSeconds = 0;
  runner.SetDriver(std::move(tour));
  int frames = 0;
  for (; frames < 60 * 60 && !runner.Finished(); ++frames) {
    runner.BeforeFrame();
    if (runner.Finished()) break;
    engine.Frame(1.0 / 60.0);
  }
  engine::Input::SetBackend(nullptr);
  const float scale = engine::Time::TimeScale();
  engine::Time::SetTimeScale(1);

  EXPECT_TRUE(runner.Finished()) << "the tour ended within " << frames << " frames";
  EXPECT_EQ(runner.Status(), engine::ScriptStatus::Ok) << runner.Message();
  EXPECT_EQ(scale, 1.0f) << "the last way in ran with time running";
  EXPECT_TRUE(engine::Log::TailContains("Canvas/NoSuchButton took no tap within 0.5 s"));
  const std::string index = Read(folder / "index.html");
  EXPECT_NE(index.find("Frozen"), std::string::npos) << "the exploration found the still screen\n" << index;
  EXPECT_NE(index.find("tour-first-Ready\""), std::string::npos) << "found on the way in\n" << index;
  EXPECT_NE(index.find("tour-first-Last+Ready\""), std::string::npos) << "found after the way's tap\n" << index;
  EXPECT_NE(index.find("(way in: to the last)"), std::string::npos) << index;
  std::filesystem::remove_all(folder);
}

}  // namespace
