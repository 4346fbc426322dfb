// Every screen read as a player reads it: no two texts on top of each other, no text out of its
// box or off the screen. The menus are walked by the screens tour, at the phone's portrait size
// and at a landscape one; each fault names the screen and the texts.
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "engine/ui/layout_check.h"
#include "game/screens/screens_fixture.h"

namespace {
using screens_test::ScreensTest;

// Texts that lie over another on purpose, and texts whose box is not a bound. Keep each one
// explained.
engine::ui::LayoutRules Rules() {
  engine::ui::LayoutRules rules;
  return rules;
}

struct LayoutTest : ScreensTest {
  // The faults of what is shown now, each prefixed with `screen`.
  std::vector<std::string> Faults(const std::string& screen) {
    std::vector<std::string> out;
    for (const std::string& f : engine::ui::CheckLayout(engine.Scenes().ActiveScene()->Roots(), Rules()))
      out.push_back(screen + ": " + f);
    return out;
  }
};

TEST_F(LayoutTest, NoScreenOfTheMenusHasTextsOverEachOtherOrOutOfTheirBoxes) {
  // The screen's size is process-wide: the tests that run after this one get it back.
  const int oldWidth = engine::Screen::Width(), oldHeight = engine::Screen::Height();
  struct Restore {
    int w, h;
    ~Restore() { engine::Screen::SetSize(w, h); }
  } restore{oldWidth, oldHeight};
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1280, 720}}) {
    engine::Screen::SetSize(w, h);
    engine::Log::ClearTail();
    Open("screens-tour");
    std::vector<std::string> faults;
    std::string screen;
    for (int frame = 0; frame < 14 * 90 && Active() != "LoadingScene"; ++frame) {
      ui.Step(1);
      std::string now;
      for (const auto& line : engine::Log::Tail())
        if (line.rfind("screens-tour: ", 0) == 0) now = line.substr(14);
      if (now != screen) {
        screen = now;
        ui.Step(60);  // the panel's opening animation
        frame += 60;
        for (auto& f : Faults(engine::Str(w, "x", h, " ", screen))) faults.push_back(f);
      }
    }
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
  }
}

}  // namespace
