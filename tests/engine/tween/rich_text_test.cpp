/*
 * Checks how marked-up text is measured and cut for showing it character by character. Valid tags
 * cost nothing and are closed again at the cut, while anything that is not a valid tag counts as
 * plain characters.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/rich_text.h"

using engine::VisibleLength;
using engine::VisiblePrefix;

TEST(RichTextTest, VisiblePrefix) {
  struct Case {
    const char* name;
    std::string text;
    int count;
    std::string expected;
  };
  // Nine visible characters: "Hi " is 3, "there" is 5 and the exclamation mark is 1. A count of 9
  // therefore returns the text unchanged.
  const std::string red = "Hi <color=#fadd07>there</color>!";
  // Five visible characters, a to e. A cut after 2 falls inside both colours, so two closing tags
  // have to be added.
  const std::string nested = "<color=#ff0000>a<color=#00ff00>bc</color>d</color>e";
  // An unclosed tag gets a closing one only when the text is really cut. If the count covers all
  // characters, the text comes back as written.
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
      {"unclosed tag closed at the cut", "<color=#ff0000>abc", 2, "<color=#ff0000>ab</color>"},
      {"unclosed tag, whole text untouched", "<color=#ff0000>abc", 3, "<color=#ff0000>abc"},
      {"malformed tag is text", "a<colr=#fff>b", 4, "a<co"},
      {"bad colour is text", "<color=#ff00>x", 3, "<co"},
      {"tag without end is text", "a<color=#ff0000", 3, "a<c"},
      {"closing tag without opening is text", "a</color>b", 3, "a</"},
      {"bold and size", "<b>ab</b><size=20>cd</size>", 3, "<b>ab</b><size=20>c</size>"},
      {"typographic apostrophe is one character", "Let\u2019s go", 4, "Let\u2019"},
      {"multibyte inside a tag", "<color=#ff0000>\u00e9\u00e9</color>", 1,
       "<color=#ff0000>\u00e9</color>"},
  };
  for (const Case& c : cases) EXPECT_EQ(VisiblePrefix(c.text, c.count), c.expected) << c.name;
}

TEST(RichTextTest, VisibleLengthCountsCodePointsOutsideTags) {
  EXPECT_EQ(VisibleLength("Hi <color=#fadd07>there</color>!"), 9);
  // The typographic apostrophe takes three bytes in UTF-8 but counts once, so this is 35 and not
  // the 37 bytes of the string.
  EXPECT_EQ(VisibleLength("Perfect! Let\u2019s try other game mode!"), 35);
  EXPECT_EQ(VisibleLength("a<colr>b"), 8);
  // With rich text off, tags are characters too.
  EXPECT_EQ(VisibleLength("<b>x</b>", false), 8);
  // With rich text off the cut may fall inside a tag, and no closing tag is added.
  EXPECT_EQ(VisiblePrefix("<b>x</b>", 2, false), "<b");
  // A stray continuation byte counts as one character and is never split off its neighbours.
  EXPECT_EQ(VisibleLength(std::string("a\x80") + "b"), 3);
}
