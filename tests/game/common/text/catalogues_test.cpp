// The shipped catalogues against each other and against the code: every text the English
// catalogue has is translated in every other language, each translation keeps the English one's
// placeholders and its edge spaces (texts joined with numbers rely on them), and every id the
// game's sources ask for is in the English catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/messages.h"
#include "engine/core/paths.h"
#include "engine/ui/font.h"
#include "engine/ui/number_format.h"
#include "game/common/text/language.h"

namespace {
namespace fs = std::filesystem;

fs::path LangDir() { return engine::Paths::ContentDir() / "lang"; }

engine::MessageCatalogue LoadOrFail(const std::string& tag) {
  std::string error;
  auto cat = engine::MessageCatalogue::Load(LangDir() / (tag + ".po"), error);
  EXPECT_TRUE(cat) << error;
  return cat ? *cat : engine::MessageCatalogue();
}

std::set<std::string> Placeholders(const std::string& s) {
  std::set<std::string> out;
  static const std::regex re(R"(\{[0-9n]\})");
  for (auto it = std::sregex_iterator(s.begin(), s.end(), re); it != std::sregex_iterator(); ++it) out.insert(it->str());
  return out;
}

TEST(Catalogues, TheGameOffersItsEightLanguages) {
  EXPECT_EQ(game::language::Offered(),
            (std::vector<std::string>{"de", "en", "es", "fr", "ja", "pt-BR", "ru", "zh-Hans"}));
}

TEST(Catalogues, EveryEnglishTextIsTranslatedInEveryLanguage) {
  const engine::MessageCatalogue en = LoadOrFail("en");
  ASSERT_FALSE(en.Entries().empty());
  for (const std::string& tag : game::language::Offered()) {
    if (tag == "en") continue;
    const engine::MessageCatalogue cat = LoadOrFail(tag);
    EXPECT_EQ(cat.Language(), tag);
    for (const auto& e : en.Entries()) {
      if (e.plural) {
        for (int n : {0, 1, 2, 5, 21})
          EXPECT_NE(cat.FindPlural(e.id, n), nullptr) << tag << " has no translation of \"" << e.id << "\" for n=" << n;
        continue;
      }
      const std::string* t = cat.Find(e.id);
      if (!t) {
        ADD_FAILURE() << tag << " has no translation of \"" << e.id << "\" (English: \"" << e.forms[0] << "\")";
        continue;
      }
      const std::string& english = e.forms[0];
      EXPECT_EQ(Placeholders(*t), Placeholders(english)) << tag << " \"" << e.id << "\": \"" << *t << "\"";
      // A fragment the code joins to a number keeps the space that parts them, unless the
      // language writes none (CJK).
      const bool cjk = tag == "ja" || tag == "zh-Hans";
      if (!cjk && !english.empty() && !t->empty()) {
        EXPECT_EQ(english.front() == ' ', t->front() == ' ') << tag << " \"" << e.id << "\": \"" << *t << "\"";
        EXPECT_EQ(english.back() == ' ', t->back() == ' ') << tag << " \"" << e.id << "\": \"" << *t << "\"";
      }
    }
    // Units the descriptions join by name ("task.unit." + TargetUnit).
    for (const char* unit : {"task.unit.points", "task.unit.times", "task.unit.combos"})
      EXPECT_NE(cat.Find(unit), nullptr) << tag << " has no " << unit;
    for (const auto& e : cat.Entries())
      EXPECT_NE(en.Find(e.id), nullptr) << tag << " has \"" << e.id << "\", which English no longer has";
  }
}

TEST(Catalogues, EveryIdTheGameAsksForIsInTheEnglishCatalogue) {
  const engine::MessageCatalogue en = LoadOrFail("en");
  const fs::path src = fs::path(HOOPFLICK_SOURCE_DIR) / "src" / "game";
  ASSERT_TRUE(fs::is_directory(src)) << src;
  // Tr("id"), TrN("id", ...), TrF("id", ...), and the tables of ids ("// catalogue ids").
  static const std::regex call(R"(Tr[NF]?\(\"([a-z0-9_]+\.[a-z0-9_.]*[a-z0-9_])\")");
  int seen = 0;
  for (const auto& f : fs::recursive_directory_iterator(src)) {
    if (f.path().extension() != ".cpp" && f.path().extension() != ".h") continue;
    std::ifstream in(f.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    for (auto it = std::sregex_iterator(s.begin(), s.end(), call); it != std::sregex_iterator(); ++it) {
      ++seen;
      const std::string id = (*it)[1].str();
      EXPECT_NE(en.Find(id), nullptr) << f.path().lexically_relative(src).string() << " asks for \"" << id
                                      << "\", which data/lang/en.po does not have";
    }
  }
  EXPECT_GT(seen, 0);
}

TEST(Language, TheOptionThenTheSavedChoiceThenTheLocaleThenEnglish) {
  struct Case {
    const char* option;
    const char* saved;
    const char* locale;
    const char* chosen;
  };
  const Case cases[] = {{"ja", "de", "ru_RU.UTF-8", "ja"}, {"", "de", "ru_RU.UTF-8", "de"},
                        {"", "", "ru_RU.UTF-8", "ru"},     {"", "", "zh_CN.UTF-8", "zh-Hans"},
                        {"", "", "C.UTF-8", "en"},         {"", "", "", "en"},
                        {"", "xx", "it_IT", "en"},         {"", "xx", "pt_BR", "pt-BR"}};
  for (const Case& c : cases)
    EXPECT_EQ(game::language::Choose(c.option, c.saved, c.locale), c.chosen)
        << c.option << " / " << c.saved << " / " << c.locale;
}

TEST(Language, UsingALanguageLoadsItsTextsItsNumbersAndItsFaces) {
  game::language::Use("de");
  EXPECT_EQ(game::language::Current(), "de");
  EXPECT_EQ(engine::Tr("settings.title"), "OPTIONEN");
  // "N0" groups in each language's own way.
  EXPECT_EQ(engine::ui::FormatN0(1234567), "1.234.567");
  for (const auto& [tag, n0] : std::vector<std::pair<std::string, std::string>>{
           {"en", "1,234"}, {"es", "1.234"}, {"pt-BR", "1.234"}, {"fr", "1\u202F234"}, {"ru", "1\u00A0234"},
           {"ja", "1,234"}, {"zh-Hans", "1,234"}}) {
    game::language::Use(tag);
    EXPECT_EQ(engine::ui::FormatN0(1234), n0) << tag;
  }
  game::language::Use("de");
  EXPECT_EQ(game::language::NameOf("ja"), "日本語");
  // Kanji take the Japanese face's forms in Japanese, the Simplified Chinese face's otherwise.
  ASSERT_EQ(engine::ui::Font::Fallbacks().size(), 2u);
  EXPECT_NE(engine::ui::Font::Fallbacks()[0]->Path().find("sc"), std::string::npos);
  game::language::Use("ja");
  ASSERT_EQ(engine::ui::Font::Fallbacks().size(), 2u);
  EXPECT_NE(engine::ui::Font::Fallbacks()[0]->Path().find("jp"), std::string::npos);
  EXPECT_TRUE(engine::ui::Font::Fallbacks()[0]->HasGlyph(U'ボ'));
  game::language::Use("en");
  EXPECT_EQ(engine::Tr("settings.title"), "SETTINGS");
}

}  // namespace
