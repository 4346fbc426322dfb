// Every screen read as a player reads it: no two texts on top of each other, no text out of its
// box or off the screen, no character without a glyph, and in a language of another script no
// English left over. The menus are walked by the screens tour in every language, at the phone's
// portrait size and at a landscape one; each fault names the language, the screen, the texts and
// the catalogue ids they show.
#include <map>
#include <string>
#include <vector>

#include <regex>
#include <set>

#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "engine/core/paths.h"
#include "engine/ui/text.h"
#include "game/common/text/language.h"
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

// The ids whose text in the language in use a shown text holds (the longest first), so that a
// fault names the catalogue entry to shorten or fix.
std::string IdsIn(const std::string& shown, const engine::MessageCatalogue& cat) {
  std::vector<std::pair<std::size_t, std::string>> hits;
  for (const auto& e : cat.Entries()) {
    for (const std::string& form : e.forms) {
      std::string core = form.substr(0, form.find('{'));
      while (!core.empty() && core.back() == ' ') core.pop_back();
      while (!core.empty() && core.front() == ' ') core.erase(0, 1);
      if (core.size() >= 2 && shown.find(core) != std::string::npos) {
        hits.emplace_back(core.size(), e.id);
        break;
      }
    }
  }
  std::sort(hits.rbegin(), hits.rend());
  std::string out;
  for (std::size_t i = 0; i < hits.size() && i < 2; ++i) out += (out.empty() ? " [id " : ", ") + hits[i].second;
  return out.empty() ? " [no catalogue id: a text written in the code?]" : out + "]";
}

// Latin words a screen of a non-Latin language may show: those its own catalogue writes (brand
// names, "OK", "+2P"...) and the names of players and places, which are not translated.
std::set<std::string> LatinWordsOf(const engine::MessageCatalogue& cat) {
  std::set<std::string> out = {"HOOP", "FLICK", "Player", "New"};
  static const std::regex word("[A-Za-z]{2,}");
  for (const auto& e : cat.Entries())
    for (const std::string& f : e.forms)
      for (auto it = std::sregex_iterator(f.begin(), f.end(), word); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
  return out;
}

struct LayoutTest : ScreensTest {
  void TearDown() override {
    game::language::Use(game::language::kFirst);
    ScreensTest::TearDown();
  }
  // The faults of what is shown now, each prefixed with `screen`.
  std::vector<std::string> Faults(const std::string& screen, const engine::MessageCatalogue& cat,
                                  const std::set<std::string>* latin) {
    std::vector<std::string> out;
    const auto roots = engine.Scenes().ActiveScene()->Roots();
    for (const std::string& f : engine::ui::CheckLayout(roots, Rules())) out.push_back(screen + ": " + f + IdsIn(f, cat));
    if (!latin) return out;
    static const std::regex word("[A-Za-z]{3,}");
    for (engine::Object* root : roots)
      for (engine::ui::Text* t : root->GetComponentsInChildren<engine::ui::Text>()) {
        if (!t->GetObject()->ActiveInHierarchy() || !t->Enabled()) continue;
        const std::string shown = t->VisibleText();
        for (auto it = std::sregex_iterator(shown.begin(), shown.end(), word); it != std::sregex_iterator(); ++it)
          if (!latin->count(it->str())) {
            out.push_back(engine::Str(screen, ": English left in ", t->GetObject()->Path(), " \"", shown, "\""));
            break;
          }
      }
    return out;
  }
};

TEST_F(LayoutTest, NoScreenOfTheMenusHasTextsOverEachOtherOrOutOfTheirBoxesInAnyLanguage) {
  // The screen's size is process-wide: the tests that run after this one get it back.
  const int oldWidth = engine::Screen::Width(), oldHeight = engine::Screen::Height();
  struct Restore {
    int w, h;
    ~Restore() { engine::Screen::SetSize(w, h); }
  } restore{oldWidth, oldHeight};
  std::vector<std::string> faults;
  for (const std::string& tag : game::language::Offered()) {
    game::language::Use(tag);
    std::string error;
    const auto cat = engine::MessageCatalogue::Load(engine::Paths::ContentDir() / "lang" / (tag + ".po"), error);
    ASSERT_TRUE(cat) << error;
    const bool otherScript = tag == "ru" || tag == "ja" || tag == "zh-Hans";
    const std::set<std::string> latin = LatinWordsOf(*cat);
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1280, 720}}) {
      engine::Screen::SetSize(w, h);
      engine::Log::ClearTail();
      Open("screens-tour");
      std::string screen;
      int screens = 0;
      for (int frame = 0; frame < 14 * 90 && Active() != "LoadingScene"; ++frame) {
        ui.Step(1);
        std::string now;
        for (const auto& line : engine::Log::Tail())
          if (line.rfind("screens-tour: ", 0) == 0) now = line.substr(14);
        if (now != screen) {
          screen = now;
          ++screens;
          ui.Step(60);  // the panel's opening animation
          frame += 60;
          for (auto& f : Faults(engine::Str(tag, " ", w, "x", h, " ", screen), *cat, otherScript ? &latin : nullptr))
            faults.push_back(f);
        }
      }
      EXPECT_GT(screens, 5) << tag << " " << w << "x" << h << ": the tour showed too few screens to check";
    }
  }
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

}  // namespace
