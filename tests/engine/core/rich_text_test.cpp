#include "engine/core/rich_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

const Color W = Color::White(), R = Color::Hex(0xff0000), G = Color::Hex(0x00ff00), Y = Color::Hex(0xc3ff55);

// One drawn character and its style, from the runs of a parsed text.
struct Shown {
  std::string character;
  RichTextRun style;
  bool operator==(const Shown&) const = default;
};

std::vector<Shown> Characters(const std::string& text) {
  std::vector<Shown> out;
  for (const RichTextRun& run : ParseRichText(text, W)) {
    RichTextRun style = run;
    style.text.clear();
    for (std::size_t i = 0; i < run.text.size();) {
      const std::size_t n = Utf8SequenceLength(run.text, i);
      out.push_back({run.text.substr(i, n), style});
      i += n;
    }
  }
  return out;
}

}  // namespace

// What is drawn: the runs of every kind of tag, well formed or not. Each text is also typed out
// one character at a time, and every step must draw exactly the first N characters of the whole
// text, each in its final style: the typing tween and ui::Text read tags the same way.
TEST(RichText, TagsDrawAsParsedAndTypeOutAsDrawn) {
  struct Case {
    const char* input;
    std::vector<RichTextRun> runs;
  };
  const Case cases[] = {
      {"plain", {{"plain", W}}},
      {"", {}},
      {"Are you sure to pay  <color=#c3ff55>50</color>  coins to skip this mission?",
       {{"Are you sure to pay  ", W}, {"50", Y}, {"  coins to skip this mission?", W}}},
      {"<color=#ff0000>a<color=#00ff00>b</color>c</color>d", {{"a", R}, {"b", G}, {"c", R}, {"d", W}}},
      {"<color=#ff000080>half</color>", {{"half", R.WithAlpha(128 / 255.0f)}}},
      {"<color=red>named</color>", {{"named", R}}},
      {"<color=\"red\">quoted</color> <color='#00ff00'>single</color>", {{"quoted", R}, {" ", W}, {"single", G}}},
      {"<b>bold</b> <i>it</i>", {{"bold", W, true}, {" ", W}, {"it", W, false, true}}},
      {"<size=40>big</size>", {{"big", W, false, false, 40}}},
      {"<b><i>x</b>y</i>", {{"x", W, true, true}, {"y", W, false, true}}},  // crossed: each pairs by kind
      {"Let\u2019s <b>\u00e9t\u00e9</b>", {{"Let\u2019s ", W}, {"\u00e9t\u00e9", W, true}}},
      // unclosed: the opening tag is shown
      {"<color=#ff0000>open", {{"<color=#ff0000>open", W}}},
      {"<b>x", {{"<b>x", W}}},
      // an unclosed outer tag around a closed inner one: the inner pair still colours
      {"<color=#ff0000>a<color=#00ff00>b</color>", {{"<color=#ff0000>a", W}, {"b", G}}},
      // a closing tag never opened is shown
      {"x</color>y", {{"x</color>y", W}}},
      // bad colours: the tag is text, and the closing tag then has no partner
      {"<color=#ff00>x</color>", {{"<color=#ff00>x</color>", W}}},
      {"<color=#gg0000>x</color>", {{"<color=#gg0000>x</color>", W}}},
      {"<color=ff0000>x</color>", {{"<color=ff0000>x</color>", W}}},
      {"<color=purple>x</color>", {{"<color=purple>x</color>", W}}},
      {"<color=\"red'>x</color>", {{"<color=\"red'>x</color>", W}}},
      // bad sizes
      {"<size=0>x</size>", {{"<size=0>x</size>", W}}},
      {"<size=big>x</size>", {{"<size=big>x</size>", W}}},
      {"<size=1000>x</size>", {{"<size=1000>x</size>", W}}},
      // unknown tags
      {"<u>x</u>", {{"<u>x</u>", W}}},
      {"a<colr>b", {{"a<colr>b", W}}},
      // stray '<' and '>'
      {"a < b > c", {{"a < b > c", W}}},
      {"<color=#ff0000", {{"<color=#ff0000", W}}},
      {"<<b>x</b>", {{"<", W}, {"x", W, true}}},
      {"<b>1 < 2</b>", {{"1 < 2", W, true}}},
      // an unpaired tag of the kind of an open pair stays text inside it
      {"<b>x<b>y</b>", {{"<b>x", W}, {"y", W, true}}},
      {"<i>a<b>b</i>", {{"a<b>b", W, false, true}}},
      // a broken byte is one character
      {"a\x80<b>b</b>", {{"a\x80", W}, {"b", W, true}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseRichText(c.input, W), c.runs) << c.input;
    const std::vector<Shown> whole = Characters(c.input);
    ASSERT_EQ(VisibleLength(c.input), static_cast<int>(whole.size())) << c.input;
    for (int n = 0; n <= static_cast<int>(whole.size()); ++n) {
      const std::vector<Shown> typed = Characters(VisiblePrefix(c.input, n));
      EXPECT_EQ(typed, std::vector<Shown>(whole.begin(), whole.begin() + n)) << c.input << " after " << n;
    }
  }
  EXPECT_EQ(StripRichText("<color=#ff0000>Let\u2019s</color> go"), "Let\u2019s go");
}

// What the typing tween writes: the text up to the cut as written, the open pairs closed.
TEST(RichText, VisiblePrefixKeepsTagsWholeAndClosesOpenPairs) {
  struct Case {
    const char* name;
    std::string text;
    int count;
    std::string expected;
  };
  const std::string red = "Hi <color=#fadd07>there</color>!";
  const std::string nested = "<color=#ff0000>a<color=#00ff00>bc</color>d</color>e";
  const Case cases[] = {
      {"plain", "Hello", 3, "Hel"},
      {"zero shows nothing", red, 0, ""},
      {"before the tag", red, 2, "Hi"},
      {"tag waits for its first character", red, 3, "Hi "},
      {"inside a tag is closed", red, 5, "Hi <color=#fadd07>th</color>"},
      {"whole text as written", red, 9, red},
      {"more than the text", red, 50, red},
      {"nested, inner open", nested, 2, "<color=#ff0000>a<color=#00ff00>b</color></color>"},
      {"nested, inner closed", nested, 4, "<color=#ff0000>a<color=#00ff00>bc</color>d</color>"},
      {"bold and size", "<b>ab</b><size=20>cd</size>", 3, "<b>ab</b><size=20>c</size>"},
      {"crossed pairs", "<b><i>xy</b>z</i>", 1, "<b><i>x</i></b>"},
      {"unclosed tag is typed as text", "<color=#ff0000>abc", 2, "<c"},
      {"malformed tag is text", "a<colr=#fff>b", 4, "a<co"},
      {"bad colour is text", "<color=#ff00>x", 3, "<co"},
      {"tag without end is text", "a<color=#ff0000", 3, "a<c"},
      {"closing tag without opening is text", "a</color>b", 3, "a</"},
      {"unpaired tag inside a pair", "<i>a<b>b</i>", 3, "<i>a<b</i>"},
      {"typographic apostrophe is one character", "Let\u2019s go", 4, "Let\u2019"},
      {"multibyte inside a tag", "<color=#ff0000>\u00e9\u00e9</color>", 1, "<color=#ff0000>\u00e9</color>"},
  };
  for (const Case& c : cases) EXPECT_EQ(VisiblePrefix(c.text, c.count), c.expected) << c.name;

  // With rich text off, tags are characters too.
  EXPECT_EQ(VisibleLength("<b>x</b>", false), 8);
  EXPECT_EQ(VisiblePrefix("<b>x</b>", 2, false), "<b");
}

TEST(RichText, Utf8CharactersAreWellFormedSequencesOrSingleBytes) {
  struct Case {
    std::string text;
    std::vector<std::size_t> lengths;
  };
  const Case cases[] = {
      {"a\u2019\u00e9\U0001F600", {1, 3, 2, 4}},
      {"a\x80" "b", {1, 1, 1}},            // stray continuation byte
      {"\xE2\x80" "b", {1, 1, 1}},         // cut short: never swallows the next character
      {"\xC0\xAF", {1, 1}},                // overlong
      {"\xED\xA0\x80", {1, 1, 1}},         // surrogate
      {"\xF8\x80", {1, 1}},                // no such lead byte
  };
  for (const Case& c : cases) {
    std::vector<std::size_t> lengths;
    for (std::size_t i = 0; i < c.text.size(); i += lengths.back()) lengths.push_back(Utf8SequenceLength(c.text, i));
    EXPECT_EQ(lengths, c.lengths) << c.text;
    EXPECT_EQ(VisibleLength(c.text), static_cast<int>(c.lengths.size())) << c.text;
  }
  char32_t cp = 0;
  EXPECT_EQ(Utf8SequenceLength("\xFF", 0, &cp), 1u);
  EXPECT_EQ(cp, U'\uFFFD');
}
