// The catalogue reader, the plural rules, the choice of a language from a locale and the fall
// back from the chosen catalogue to the first language's and then to the id.
#include "engine/core/messages.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"

namespace {
using engine::MessageCatalogue;

// The doubled backslashes put a literal \n escape into the catalogue text, so the reader has to
// unescape the header like any other text. The blank line at the end lets a test append its
// entries directly.
std::string Header(const std::string& plural, const std::string& sep = ",") {
  return "msgid \"\"\nmsgstr \"\"\n\"Language: xx\\n\"\n\"Plural-Forms: " + plural + "\\n\"\n\"X-Group-Separator: " + sep +
         "\\n\"\n\n";
}

TEST(MessageCatalogue, ReadsEntriesEscapesContinuationsAndPlurals) {
  std::string error;
  const auto cat = MessageCatalogue::Parse(Header("nplurals=2; plural=(n != 1);", ".") + R"(# a comment
msgid "menu.play"
msgstr "PLAY"

msgid "dialog.long"
msgstr ""
"Two \"quoted\" words,\n"
"then a second line"

msgid "result.balls"
msgid_plural "result.balls"
msgstr[0] "{n} ball"
msgstr[1] "{n} balls"

#, fuzzy
msgid "draft"
msgstr "not yet checked"

msgid "empty"
msgstr ""
)",
                                           error);
  // An assert, because the lines below dereference cat; the parser's error text is printed when
  // there is no catalogue.
  ASSERT_TRUE(cat) << error;
  EXPECT_EQ(cat->Language(), "xx");
  EXPECT_EQ(cat->GroupSeparator(), ".");
  ASSERT_NE(cat->Find("menu.play"), nullptr);
  EXPECT_EQ(*cat->Find("menu.play"), "PLAY");
  EXPECT_EQ(*cat->Find("dialog.long"), "Two \"quoted\" words,\nthen a second line");
  EXPECT_EQ(*cat->FindPlural("result.balls", 1), "{n} ball");
  // Zero takes the second form here: n != 1 is true for 0, which gives index 1.
  EXPECT_EQ(*cat->FindPlural("result.balls", 0), "{n} balls");
  // A draft and an empty text read as untranslated, an unknown id as absent.
  EXPECT_EQ(cat->Find("draft"), nullptr);
  EXPECT_EQ(cat->Find("empty"), nullptr);
  EXPECT_EQ(cat->Find("nowhere"), nullptr);
  // The header with its empty id is not counted, while the fuzzy and the empty entries are,
  // although Find returns null for both.
  ASSERT_EQ(cat->Entries().size(), 5u);
  EXPECT_EQ(cat->Entries()[2].id, "result.balls");
  EXPECT_TRUE(cat->Entries()[2].plural);
}

TEST(MessageCatalogue, PluralFormsFollowEachLanguagesRule) {
  struct Case {
    const char* rule;
    long long n;
    int form;
  };
  // For 21, n%10 is 1 and n%100 is 21, so form 0. For 111, n%100 is 11, which rules out form 0,
  // and a last digit of 1 is outside 2 to 4, so form 2. For 12 the last digit fits, but 12 is
  // neither below 10 nor at least 20, so again form 2.
  const char* ru = "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);";
  const char* fr = "nplurals=2; plural=(n > 1);";
  const char* en = "nplurals=2; plural=(n != 1);";
  const char* ja = "nplurals=1; plural=0;";
  // The -1 row pins down that the rule sees the number without its sign: -1 itself differs from 1
  // and would give form 1.
  const Case cases[] = {{ru, 1, 0},   {ru, 21, 0}, {ru, 11, 2}, {ru, 2, 1},  {ru, 24, 1}, {ru, 12, 2}, {ru, 5, 2},
                        {ru, 111, 2}, {ru, 0, 2},  {fr, 0, 0},  {fr, 1, 0},  {fr, 2, 1},  {en, 0, 1},  {en, 1, 0},
                        {en, -1, 0},  {ja, 1, 0},  {ja, 1000, 0}};
  for (const Case& c : cases) {
    std::string error;
    const auto cat = MessageCatalogue::Parse(Header(c.rule), error);
    ASSERT_TRUE(cat) << c.rule << ": " << error;
    EXPECT_EQ(cat->PluralIndex(c.n), c.form) << c.rule << " n=" << c.n;
  }
}

TEST(MessageCatalogue, ABadCatalogueIsRefusedWithItsLine) {
  struct Case {
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"msgstr \"x\"\n", "line 1: a msgstr without its msgid"},
      {"msgid \"a\"\nmsgstr \"x\"\nmsgid \"a\"\nmsgstr \"y\"\n", "line 3: msgid \"a\" appears twice"},
      {"msgid \"a\"\n", "line 1: msgid \"a\" has no msgstr"},
      {"msgid \"a\"\nmsgstr \"x\\q\"\n", "line 2: unknown escape \\q"},
      {"msgid \"a\"\nmsgstr \"open\n", "line 2: a text must stand in double quotes"},
      {"msgid \"a\"\nmsgstr[0] \"x\"\n", "line 2: msgstr[N] needs a msgid_plural"},
      {"msgctxt \"c\"\nmsgid \"a\"\nmsgstr \"x\"\n", "line 1: msgctxt is not used here"},
      {"msgid \"a\"\nmsgstr \"x\"\n\"stray\"\nmsgid \"b\"\nmsgstr \"y\"\nbogus \"z\"\n", "line 6: unknown keyword \"bogus\""},
      {Header("nplurals=2; plural=(n != ;"), "Plural-Forms cannot be read"},
      {Header("nplurals=2; plural=(n != 1);") + "msgid \"p\"\nmsgid_plural \"p\"\nmsgstr[0] \"one\"\n",
       "msgid \"p\" has 1 plural forms, the header says 2"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(MessageCatalogue::Parse(c.text, error)) << c.text;
    // A substring search, since the last two expected texts carry no line number.
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
  }
}

TEST(MatchLanguage, ALocaleFindsItsCatalogueOrNone) {
  const std::vector<std::string> offered = {"de", "en", "es", "fr", "ja", "pt-BR", "ru", "zh-Hans"};
  struct Case {
    const char* locale;
    const char* match;
  };
  // Encoding and @modifier are ignored, and so is letter case. A region that is not offered still
  // finds its language, so pt_PT gets pt-BR. The result is spelled as in the offered list.
  const Case cases[] = {{"de_DE.UTF-8", "de"}, {"de_AT@euro", "de"},   {"pt_BR.UTF-8", "pt-BR"}, {"pt_PT", "pt-BR"},
                        {"zh_CN.UTF-8", "zh-Hans"}, {"zh-Hans-CN", "zh-Hans"}, {"ja-JP", "ja"}, {"EN-us", "en"},
                        {"zh-hans", "zh-Hans"}, {"C", ""},           {"C.UTF-8", ""},         {"POSIX", ""},
                        {"it_IT.UTF-8", ""},     {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(engine::MatchLanguage(c.locale, offered), c.match) << c.locale;
}

TEST(Messages, TextsFallBackToTheFirstLanguageThenToTheirIds) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "hf_messages_test";
  std::filesystem::create_directories(dir);
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // Use reads it.
  std::ofstream(dir / "en.po") << Header("nplurals=2; plural=(n != 1);") << R"(msgid "a"
msgstr "Apple"
msgid "b"
msgstr "Ball"
msgid "coins"
msgid_plural "coins"
msgstr[0] "{n} coin"
msgstr[1] "{n} coins"
)";
  // The no-break space takes two bytes in UTF-8, so a separator cannot be handled as a single
  // char.
  std::ofstream(dir / "ru.po") << Header("nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);", "\u00A0") << R"(msgid "a"
msgstr "Яблоко"
msgid "b"
msgstr ""
msgid "coins"
msgid_plural "coins"
msgstr[0] "{n} монета"
msgstr[1] "{n} монеты"
msgstr[2] "{n} монет"
)";
  engine::Log::SetEcho(false);
  ASSERT_TRUE(engine::Messages::Use(dir, "ru", "en"));
  EXPECT_EQ(engine::Messages::Language(), "ru");
  EXPECT_EQ(engine::Tr("a"), "Яблоко");
  EXPECT_EQ(engine::Tr("b"), "Ball");  // left empty in Russian
  EXPECT_EQ(engine::Tr("c"), "c");     // in no catalogue
  // Has answers for the chosen language alone, although Tr finds "b" through the fallback.
  EXPECT_FALSE(engine::Messages::Has("b"));
  EXPECT_EQ(engine::TrN("coins", 21), "21 монета");
  // 1234 ends in 4 and 1234%100 is 34, so form 1; 1000000 below ends in 0 and takes form 2.
  EXPECT_EQ(engine::TrN("coins", 1234), "1\u00A0234 монеты");
  EXPECT_EQ(engine::TrN("coins", 1000000), "1\u00A0000\u00A0000 монет");

  // A language without a catalogue: the first language's, and one log line that says so.
  engine::Log::ClearTail();
  // False reports that the wanted language was not found, yet the fallback is fully in use
  // afterwards.
  EXPECT_FALSE(engine::Messages::Use(dir, "xx", "en"));
  EXPECT_EQ(engine::Messages::Language(), "en");
  EXPECT_EQ(engine::Tr("b"), "Ball");
  EXPECT_EQ(engine::TrN("coins", 1), "1 coin");
  EXPECT_EQ(engine::TrN("coins", 1234), "1,234 coins");
  EXPECT_TRUE(engine::Log::TailContains("xx.po"));
  // The comparison depends on order, while a directory is listed in no particular one, so
  // Available has to return a sorted list.
  EXPECT_EQ(engine::Messages::Available(dir), (std::vector<std::string>{"en", "ru"}));
  std::filesystem::remove_all(dir);
  // The echo setting outlives this test, so it is switched back on for those that follow.
  engine::Log::SetEcho(true);
}

TEST(Messages, FormatsPlaceholdersAndGroups) {
  EXPECT_EQ(engine::FormatText("{0} vs {1}", {"A", "B"}), "A vs B");
  EXPECT_EQ(engine::FormatText("{1}{0}{2}", {"x", "y"}), "yx{2}");  // a missing argument stays
  // Braces that do not enclose a number are copied as they stand, even one left open at the end.
  EXPECT_EQ(engine::FormatText("{a} {", {"x"}), "{a} {");
  EXPECT_EQ(engine::GroupDigits(-1234567, "."), "-1.234.567");
  EXPECT_EQ(engine::GroupDigits(999, "."), "999");
  // The magnitude of LLONG_MIN does not fit a long long, so plainly negating the number before
  // grouping would overflow.
  EXPECT_EQ(engine::GroupDigits(LLONG_MIN, ","), "-9,223,372,036,854,775,808");
}

}  // namespace
