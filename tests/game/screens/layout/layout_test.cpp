// Every screen read as a player reads it: no two texts on top of each other, no text out of its
// box or off the screen. The menus are walked by the screens tour; the screens of play are
// reached the way a game reaches them (each mode's panel, the pause, the extra chance, the
// result, a level's start, briefing, success and failure, the classic and tournament matches
// with the search and the bracket). Each at the phone's portrait size, a large phone's and a
// landscape one, and in every language: no character without a glyph either, and on a screen of
// another script no English left over. Each fault names the language, the size, the screen, the
// texts and the catalogue ids they show.
#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "engine/core/paths.h"
#include "engine/ui/text.h"
#include "game/common/text/language.h"
#include "engine/input/screen.h"
#include "engine/ui/layout_check.h"
#include "game/common/saves/settings_keys.h"
#include "game/match/game_manager.h"
#include "game/modes/single_model_controller.h"
#include "game/player/global_data.h"
#include "game/progress/level.h"
#include "game/progress/task.h"
#include "game/screens/screens_fixture.h"
#include "game/screens/versus/classic_scene_page_manager.h"
#include "game/screens/versus/cs_scene_page_manager.h"
#include "game/versus/championships_controller.h"
#include "game/versus/classic_model_controller.h"

namespace {
using screens_test::ScreensTest;

// Texts that lie over another on purpose, and texts whose box is not a bound. Keep each one
// explained.
engine::ui::LayoutRules Rules() {
  engine::ui::LayoutRules rules;
  return rules;
}

// The three sizes every screen is read at: a phone, a large phone, a landscape window.
constexpr std::pair<int, int> kSizes[] = {{540, 960}, {1080, 1920}, {1280, 720}};

// The ids whose text in the language in use a shown text holds (the longest first), so that a
// fault names the catalogue entry to shorten or fix.
std::string IdsIn(const std::string& shown, const engine::MessageCatalogue& cat) {
  auto squeeze = [](std::string t) {
    std::erase_if(t, [](char c) { return c == ' ' || c == '\n'; });
    return t;
  };
  const std::string flat = squeeze(shown);
  std::vector<std::pair<std::size_t, std::string>> hits;
  for (const auto& e : cat.Entries())
    for (const std::string& form : e.forms) {
      const std::string core = squeeze(form.substr(0, form.find('{')));
      if (core.size() >= 2 && flat.find(core) != std::string::npos) {
        hits.emplace_back(core.size(), e.id);
        break;
      }
    }
  std::sort(hits.rbegin(), hits.rend());
  std::string out;
  for (std::size_t i = 0; i < hits.size() && i < 2; ++i) out += (out.empty() ? " [id " : ", ") + hits[i].second;
  return out.empty() ? " [no catalogue id: a text written in the code?]" : out + "]";
}

// Latin words a screen of a non-Latin language may show: those its own catalogue writes (brand
// names, "OK", "+2P"...) and the players' names, which are not translated.
std::set<std::string> LatinWordsOf(const engine::MessageCatalogue& cat) {
  std::set<std::string> out = {"HOOP", "FLICK", "Player", "New"};
  // The entrants' names.
  std::ifstream entrants(engine::Paths::ContentDir() / "entrants.json");
  std::stringstream text;
  text << entrants.rdbuf();
  const std::string names = text.str();
  static const std::regex name("[A-Z][a-z]+");
  for (auto it = std::sregex_iterator(names.begin(), names.end(), name); it != std::sregex_iterator(); ++it)
    out.insert(it->str());
  static const std::regex word("[A-Za-z]{2,}");
  for (const auto& e : cat.Entries())
    for (const std::string& f : e.forms)
      for (auto it = std::sregex_iterator(f.begin(), f.end(), word); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
  return out;
}

// The game's languages (the catalogue test holds them to data/lang/), one test each.
const std::vector<std::string> kLanguages = {"de", "en", "es", "fr", "ja", "pt-BR", "ru", "zh-Hans"};

struct LayoutTest : ScreensTest, testing::WithParamInterface<std::string> {
  std::string language = game::language::kFirst;
  engine::MessageCatalogue catalogue;
  std::set<std::string> latin;  // empty: a language in Latin letters, not checked for English
  std::vector<std::string> faults;

  void TearDown() override {
    game::language::Use(game::language::kFirst);
    ScreensTest::TearDown();
  }
  void UseLanguage(const std::string& tag) {
    language = tag;
    game::language::Use(tag);
    std::string error;
    auto cat = engine::MessageCatalogue::Load(engine::Paths::ContentDir() / "lang" / (tag + ".po"), error);
    ASSERT_TRUE(cat) << error;
    catalogue = *cat;
    latin.clear();
    if (tag == "ru" || tag == "ja" || tag == "zh-Hans") latin = LatinWordsOf(catalogue);
  }
  // On a landscape window a screen laid out for the width shows texts beyond the portrait
  // column (640 design units, centred); a fault when every text stays inside it, as on a
  // screen still drawn as a pillarboxed column.
  void ExpectWide(const std::string& screen) {
    const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
    if (w * 960 < 1280 * h) return;  // not a canvas of two columns
    const float column = 640 * h / 960, left = (w - column) / 2, right = (w + column) / 2;
    float low = w, high = 0;
    for (engine::Object* root : engine.Scenes().ActiveScene()->Roots())
      for (engine::ui::Text* t : root->GetComponentsInChildren<engine::ui::Text>()) {
        if (!t->GetObject()->ActiveInHierarchy() || !t->Enabled()) continue;
        const engine::render::Rect ink = engine::ui::TextInk(*t);
        if (ink.w <= 0) continue;
        low = std::min(low, ink.x);
        high = std::max(high, ink.x + ink.w);
      }
    if (low >= left && high <= right)
      faults.push_back(engine::Str(language, " ", screen, ": a centred column on a landscape window (texts from ", low,
                                   " to ", high, " px)"));
  }
  // The faults of what is shown now, each prefixed with the language and `screen`.
  std::vector<std::string> Faults(const std::string& screen) {
    std::vector<std::string> out;
    const std::string where = language + " " + screen;
    const auto roots = engine.Scenes().ActiveScene()->Roots();
    for (const std::string& f : engine::ui::CheckLayout(roots, Rules())) out.push_back(where + ": " + f + IdsIn(f, catalogue));
    if (latin.empty()) return out;
    static const std::regex word("[A-Za-z]{3,}");
    for (engine::Object* root : roots)
      for (engine::ui::Text* t : root->GetComponentsInChildren<engine::ui::Text>()) {
        if (!t->GetObject()->ActiveInHierarchy() || !t->Enabled()) continue;
        const std::string shown = t->VisibleText();
        for (auto it = std::sregex_iterator(shown.begin(), shown.end(), word); it != std::sregex_iterator(); ++it)
          if (!latin.count(it->str())) {
            out.push_back(engine::Str(where, ": English left in ", t->GetObject()->Path(), " \"", shown, "\""));
            break;
          }
      }
    return out;
  }
};

TEST_P(LayoutTest, NoScreenOfTheMenusHasTextsOverEachOtherOrOutOfTheirBoxes) {
  // The screen's size is process-wide: the tests that run after this one get it back.
  const int oldWidth = engine::Screen::Width(), oldHeight = engine::Screen::Height();
  struct Restore {
    int w, h;
    ~Restore() { engine::Screen::SetSize(w, h); }
  } restore{oldWidth, oldHeight};
  const std::string& tag = GetParam();
  UseLanguage(tag);
  for (auto [w, h] : kSizes) {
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
        for (auto& f : Faults(engine::Str(w, "x", h, " ", screen))) faults.push_back(f);
        // The reward center, the settings and the dialogs stay a centred card: a question
        // reads best in one place, the settings are one short list.
        static const std::set<std::string> kCentred = {"reward center", "settings", "confirm dialog", "text dialog",
                                                       "message", "rate dialog", "loading screen"};
        if (!kCentred.count(screen)) ExpectWide(engine::Str(w, "x", h, " ", screen));
      }
    }
    EXPECT_GT(screens, 5) << tag << " " << w << "x" << h << ": the tour showed too few screens to check";
  }
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

// The screens of play, each reached as a game reaches it, at every size.
struct PlayLayoutTest : LayoutTest {
  std::string size;

  void Seconds(double s) { ui.Step(static_cast<int>(s * 60 + 0.5)); }
  bool Until(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < seconds * 60 && !done(); ++i) ui.Step(1);
    return done();
  }
  /// Lets the panels finish opening, then reads what is shown as `screen`.
  void Check(const std::string& screen, double settle = 0.6) {
    Seconds(settle);
    for (auto& f : Faults(size + " " + screen)) faults.push_back(f);
  }
  /// As Check, for a screen laid out for the width on a landscape window.
  void CheckWide(const std::string& screen, double settle = 0.6) {
    Check(screen, settle);
    ExpectWide(size + " " + screen);
  }
  game::SingleModelController* Single() { return game::SingleModelController::Current(); }

  /// A single-player game of `type` at venue 1, with `choose` setting a mission or a level.
  game::SingleModelController* StartSingle(game::SingleType type, const std::function<void()>& choose = {}) {
    EXPECT_TRUE(engine.Scenes().LoadSceneNow("S1"));
    game::GameManager::share->ChoosePlainGame(type, 1);
    if (choose) choose();
    ui.Step(3);
    game::SingleModelController* c = Single();
    EXPECT_NE(c, nullptr);
    return c;
  }

  void SingleModes() {
    using game::SingleType;
    const std::pair<SingleType, const char*> modes[] = {
        {SingleType::CHALLENGE, "challenge"},   {SingleType::ARCADE, "arcade"},
        {SingleType::TIME_ATTACK, "time attack"}, {SingleType::NOT_MISS, "not miss"},
        {SingleType::FREE_THROW, "free throw"},  {SingleType::THREE_POINT, "three point"}};
    for (auto [type, name] : modes) {
      game::SingleModelController* c = StartSingle(type);
      if (!c) return;
      Seconds(0.5);
      Check(std::string(name) + " countdown");
      Seconds(3.5);
      Check(std::string(name) + " in play");
      c->PauseBtnCallback();
      Check(std::string(name) + " pause");
      c->ResumeBtnCallback();
      Seconds(0.5);
      c->TimeOut();
      if (type == SingleType::CHALLENGE) {  // the stage's end on the challenge's own panel
        if (Until([&] { return c->WaitsForPlayer(); }, 10)) CheckWide("challenge stage end");
        continue;
      }
      if (Until([&] { return c->ReliveOffered(); }, 10)) Check(std::string(name) + " extra chance");
      c->DeclineRelive();
      if (Until([&] { return c->IsOver(); }, 10)) CheckWide(std::string(name) + " result");
    }
  }

  void LevelsAndMissions() {
    if (game::Level::All().empty() || game::Task::All().empty()) return;
    const game::LevelProfile* level = &game::Level::All().begin()->second;
    const game::TaskProfile* task = &game::Task::All().begin()->second;
    for (bool passed : {true, false}) {
      game::SingleModelController* c =
          StartSingle(level->singleType, [&] { game::GameManager::share->currentLevel = level; });
      if (!c) return;
      if (Until([&] { return c->BriefingOpen(); }, 3)) Check("level briefing");
      c->BriefingDone();
      Seconds(4);
      Check("level in play");
      passed ? c->LevelFinished(true) : c->LevelFailed(true);
      Check(passed ? "level success" : "level failure");
      if (!passed) {
        c->Retry(2);
        CheckWide("level start");
      }
      c = StartSingle(task->singleType, [&] { game::GameManager::share->currentTask = task; });
      if (!c) return;
      Seconds(4);
      Check("mission in play");
      passed ? c->TaskFinished() : c->TaskFailed();
      Check(passed ? "mission success" : "mission failure");
    }
  }

  void Tutorial() {
    Open("StartScene", 30);
    ASSERT_TRUE(ui.Tap("Canvas/Design/PlayBtn")) << ui.LastError();
    ASSERT_TRUE(Until([&] { return Active() == "S2"; }, 20));
    Seconds(2);
    CheckWide("tutorial");
    Seconds(4);
    Check("tutorial later");
  }

  void Classic() {
    Open("MenuScene", 30);
    game::keys::CoinCount.SetInt(game::GlobalData::share->GetClassicEntryFee(0));
    ASSERT_TRUE(ui.Tap("Canvas/MainMenu/ClassicBtn")) << ui.LastError();
    ui.Step(30);
    auto* pages = engine::ui::UiDriver::Find("Canvas/Classic_Select")->GetComponent<game::ClassicScenePageManager>();
    ASSERT_TRUE(pages && pages->SelectScene(0));
    Seconds(1);
    CheckWide("classic search");
    Seconds(2.6);
    Check("classic opponent found");
    ASSERT_TRUE(Until([&] { return Active() == "S1"; }, 20));
    ui.Step(2);
    auto* c = dynamic_cast<game::ClassicModelController*>(game::GameController::share);
    ASSERT_NE(c, nullptr);
    Seconds(0.5);
    Check("classic countdown");
    Seconds(3.5);
    Check("classic in play");

    c->PauseBtnCallback();
    Check("classic pause");
    c->ResumeBtnCallback();
    c->SetLeftTime(1);
    ASSERT_TRUE(Until([&] { return c->IsDecided(); }, 30));
    Seconds(0.5);
    Check("classic score card");
    ASSERT_TRUE(Until([&] { return Shown("Canvas/VersusPlay/ClassicOver"); }, 15));
    CheckWide("classic result");
  }

  void Tournament() {
    Open("MenuScene", 30);
    game::keys::CoinCount.SetInt(game::GlobalData::share->GetTouramentEntryFee(0));
    ASSERT_TRUE(ui.Tap("Canvas/MainMenu/TournamentBtn")) << ui.LastError();
    ui.Step(30);
    auto* venues = engine::ui::UiDriver::Find("Canvas/CS_Select")->GetComponent<game::CSScenePageManager>();
    ASSERT_TRUE(venues && venues->SelectScene(0));
    Seconds(1);
    CheckWide("tournament search");
    ASSERT_TRUE(Until([&] { return Shown("Canvas/CS_Match/Bracket"); }, 5));
    CheckWide("tournament bracket", 0.4);
    ASSERT_TRUE(Until([&] { return Active() == "S1"; }, 20));
    ui.Step(2);
    auto* tie = dynamic_cast<game::ChampionshipsController*>(game::GameController::share);
    ASSERT_NE(tie, nullptr);
    Check("tournament round");
    Seconds(2.2);
    Check("tournament in play");
    tie->SetOver(9, 4);
    Seconds(1.7);
    Check("tournament set won");
    Seconds(1.3);
    tie->SetOver(7, 6);
    ASSERT_TRUE(Until([&] { return Shown("Canvas/VersusPlay/CSGameOver"); }, 10));
    CheckWide("tournament result");
  }
};

TEST_P(PlayLayoutTest, NoScreenOfPlayHasTextsOverEachOtherOrOutOfTheirBoxes) {
  const int oldWidth = engine::Screen::Width(), oldHeight = engine::Screen::Height();
  struct Restore {
    int w, h;
    ~Restore() { engine::Screen::SetSize(w, h); }
  } restore{oldWidth, oldHeight};
  UseLanguage(GetParam());
  for (auto [w, h] : kSizes) {
    engine::Screen::SetSize(w, h);
    size = engine::Str(w, "x", h);
    Tutorial();
    SingleModes();
    LevelsAndMissions();
    Classic();
    Tournament();
  }
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

std::string LanguageName(const testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  std::erase(name, '-');
  return name;
}
INSTANTIATE_TEST_SUITE_P(Languages, LayoutTest, testing::ValuesIn(kLanguages), LanguageName);
INSTANTIATE_TEST_SUITE_P(Languages, PlayLayoutTest, testing::ValuesIn(kLanguages), LanguageName);

}  // namespace
