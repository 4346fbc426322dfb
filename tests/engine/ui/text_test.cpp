#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/draw_list_2d.h"
#include "engine/ui/font.h"
#include "engine/ui/number_format.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::ui;
using ui_test::UiTest;

TEST(NumberFormat, N0GroupsThousandsWithoutDecimals) {
  struct Case {
    long long value;
    const char* text;
  };
  // The values sit on both sides of each new comma. LLONG_MIN is included because its positive
  // counterpart does not fit in a long long, so simply negating it would overflow.
  const Case cases[] = {{0, "0"},         {7, "7"},           {999, "999"},         {1000, "1,000"},
                        {1234, "1,234"},  {-20, "-20"},       {-1000, "-1,000"},    {100000, "100,000"},
                        {1234567, "1,234,567"}, {LLONG_MAX, "9,223,372,036,854,775,807"},
                        {LLONG_MIN, "-9,223,372,036,854,775,808"}};
  for (const Case& c : cases) EXPECT_EQ(FormatN0(c.value), c.text) << c.value;
  EXPECT_EQ(FormatN0(1234), "1,234");  // int
  // Halves round away from zero in both directions, and a negative that rounds to zero loses its
  // sign.
  EXPECT_EQ(FormatN0(2.5), "3");
  EXPECT_EQ(FormatN0(-2.5), "-3");
  EXPECT_EQ(FormatN0(-0.4), "0");
  EXPECT_EQ(FormatN0(1234.4f), "1,234");
}

TEST(Font, DejaVuHasTheGlyphsTheTextsUse) {
  auto font = Font::Default();
  // Stops here when the font is absent, since the glyph checks would then say nothing.
  ASSERT_TRUE(font->Loaded()) << "fonts-dejavu-core missing";
  for (char32_t cp : DecodeUtf8("’×→−…°≥≤é!%+/"))
    EXPECT_TRUE(font->HasGlyph(cp)) << static_cast<unsigned>(cp);
  const GlyphInfo& a = font->Glyph(U'A', 32);
  EXPECT_GT(a.advance, 10);
  ASSERT_NE(a.page, nullptr);
  EXPECT_GT(a.width, 0);
  EXPECT_TRUE(font->Glyph(U'\u4E00', 32).missing);  // no CJK in DejaVu: drawn as a box
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
  // The literal is split because a hex escape takes as many hex digits as follow, and b would be
  // read as part of it. The bad input below yields one U+FFFD for each undecodable byte, and
  // decoding resumes at the next byte.
  EXPECT_EQ(DecodeUtf8("a\xE2\x80\x99" "b"), U"a’b");
  EXPECT_EQ(DecodeUtf8("\xFF" "a"), U"\uFFFD" "a");
  EXPECT_EQ(DecodeUtf8("\xE2\x80"), U"\uFFFD\uFFFD");    // cut short
  EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");    // overlong
  EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // surrogate
  EXPECT_EQ(EncodeUtf8(U"Let’s 😀"), "Let’s 😀");
}

TEST_F(UiTest, TextWrapsAtSpacesAndShrinksToFit) {
  Text* t = CreateText(root(), "Msg", "Congratulations! You will move to next round!", 40, {440, 200});
  const TextLayout& l = t->Layout();
  ASSERT_GT(l.lines.size(), 1u);
  for (float w : l.lineWidths) EXPECT_LE(w, 440.01f);
  // VisibleText shows the wrapped lines, with a newline in place of the space at each break.
  EXPECT_EQ(t->VisibleText(), "Congratulations! You\nwill move to next\nround!");  // broken at spaces

  // A word wider than the rect breaks between letters.
  t->SetText("Supercalifragilisticexpialidocious");
  EXPECT_GT(t->Layout().lines.size(), 1u);

  // Best fit: the largest size that fits, no larger than the font size and no smaller than min.
  RectTransform::Of(t->GetObject())->SetSizeDelta({300, 200});
  t->SetText("Perfect! Let’s try other game mode!");
  t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  // Wrapping is off, so the whole sentence must fit the width on one line. The maximum of 0 leaves
  // the font size, 40, as the upper limit, as the 2000-wide rect shows.
  t->SetBestFit(true, 10, 0);
  const int fitted = t->FontSizeUsed();
  EXPECT_LT(fitted, 40);
  EXPECT_GE(fitted, 10);
  EXPECT_LE(t->Layout().size.x, 300.01f);
  RectTransform::Of(t->GetObject())->SetSizeDelta({2000, 200});
  EXPECT_EQ(t->FontSizeUsed(), 40);
  RectTransform::Of(t->GetObject())->SetSizeDelta({20, 200});
  // Even size 10 is too wide for 20 units; the minimum wins and the text overflows.
  EXPECT_EQ(t->FontSizeUsed(), 10);
  // Wrapped best fit shrinks a word rather than breaking it, while the height has room.
  t->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
  t->SetText("LOCKED");
  RectTransform::Of(t->GetObject())->SetSizeDelta({100, 60});
  EXPECT_EQ(t->Layout().lines.size(), 1u);
  EXPECT_LE(t->Layout().size.x, 100.01f);
}

TEST_F(UiTest, TextAlignsAndTruncatesLines) {
  Text* t = CreateText(root(), "T", "one\ntwo\nthree", 30, {300, 80});
  t->SetAlignment(TextAnchor::UpperLeft);
  t->SetVerticalOverflow(VerticalWrapMode::Truncate);
  const TextLayout& l = t->Layout();
  ASSERT_EQ(l.lines.size(), 2u);  // a third line does not fit in 80 units
  // Pen positions are measured from the rect's centre, so the left edge of a 300-wide rect is at
  // -150.
  EXPECT_EQ(l.glyphs.front().pen.x, -150);
  t->SetAlignment(TextAnchor::MiddleRight);
  t->SetVerticalOverflow(VerticalWrapMode::Overflow);
  const TextLayout& r = t->Layout();
  ASSERT_EQ(r.lines.size(), 3u);
  const float lastX = r.glyphs.back().pen.x;
  EXPECT_GT(lastX, 100);
  // A pen marks where a glyph starts, so the last one stays short of the right edge at 150 by
  // about its own width.
  EXPECT_LT(lastX, 150);
}

TEST_F(UiTest, StyleTagsPickTheFaceAndTheLineHeight) {
  Text* t = CreateText(root(), "T", "a <b>b</b>\n<size=60>c</size>", 30, {300, 300});
  const TextLayout& l = t->Layout();
  // Spaces, newlines and tags produce no glyphs, leaving a, b and c.
  ASSERT_EQ(l.glyphs.size(), 3u);
  EXPECT_EQ(l.glyphs[0].font, Font::Default().get());
  EXPECT_EQ(l.glyphs[1].font, Font::Bold().get());
  EXPECT_EQ(l.glyphs[2].size, 60);
  const float plain = Font::Default()->LineHeight(30), big = Font::Default()->LineHeight(60);
  // Each line is as tall as its own largest size, so the heights of 30 and 60 are added.
  EXPECT_NEAR(l.size.y, plain + big, 0.01f);
}

TEST_F(UiTest, TaggedGlyphsDrawInTheirColourAndFadeWithTheText) {
  Text* t = CreateText(root(), "T", "a<color=#ff0000>b</color>", 40, {300, 80}, Color::White());
  t->SetAlpha(0.5f);
  render::DrawList2D list;
  render::Overlay2D::Collect(list);
  ASSERT_EQ(list.vertices.size(), 8u);
  EXPECT_EQ(list.vertices[0].color, Color(1, 1, 1, 0.5f));
  // The tag replaces the colour, but the text's alpha still applies to it.
  EXPECT_EQ(list.vertices[4].color, Color(1, 0, 0, 0.5f));
  ASSERT_NE(list.commands[0].texture, nullptr);
  // Glyphs are rasterised at the screen's pixel size: twice the design size on a doubled screen.
  ui_test::UseScreen(1280, 1920);
  // Collect must start the list afresh, or vertices 0 and 2 would still describe the earlier,
  // smaller glyph. These two are opposite corners of the first quad, so their y difference is its
  // height.
  render::Overlay2D::Collect(list);
  const float h2 = list.vertices[2].position.y - list.vertices[0].position.y;
  ui_test::UseScreen(640, 960);
  render::Overlay2D::Collect(list);
  const float h1 = list.vertices[2].position.y - list.vertices[0].position.y;
  // The two sizes are rasterised separately, hence the tolerance of two pixels.
  EXPECT_NEAR(h2, 2 * h1, 2.0f);
}

// The faces of other scripts, set as fallbacks for one test and taken off after it.
struct FallbackText : UiTest {
  static constexpr const char* kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  void SetUp() override {
    UiTest::SetUp();
    cjk = Font::Load(kCjk, 2);  // Noto Sans CJK SC in Debian's collection
    ASSERT_TRUE(cjk->Loaded()) << "fonts-noto-cjk missing";
    Font::SetFallbacks({cjk});
  }
  void TearDown() override {
    Font::SetFallbacks({});
    UiTest::TearDown();
  }
  std::shared_ptr<Font> cjk;
};

TEST_F(FallbackText, CharactersTheFaceLacksComeFromAFallbackAndNoneIsMissing) {
  Text* t = CreateText(root(), "T", "第 3 关 OK", 30, {600, 60});
  const TextLayout& l = t->Layout();
  EXPECT_TRUE(l.missing.empty());
  ASSERT_EQ(l.glyphs.size(), 5u);  // spaces draw nothing
  EXPECT_EQ(l.glyphs[0].font, cjk.get());
  EXPECT_EQ(l.glyphs[1].font, Font::Default().get());  // the digit stays in the text's own face
  EXPECT_EQ(l.glyphs[2].font, cjk.get());
  EXPECT_EQ(l.glyphs[3].font, Font::Default().get());
  for (const TextGlyph& g : l.glyphs) EXPECT_NE(g.glyphIndex, 0u);
  EXPECT_EQ(t->VisibleText(), "第 3 关 OK");

  // With no face for it, a character is reported missing (and drawn as the face's box).
  Font::SetFallbacks({});
  t->SetText("关");
  EXPECT_EQ(t->Layout().missing, U"关");
}

TEST_F(FallbackText, CjkLinesBreakBetweenCharactersButNotBeforeClosingPunctuation) {
  // No spaces at all: without breaks between ideographs this would be one line breaking a word.
  Text* t = CreateText(root(), "T", "恭喜进入下一轮，继续加油。", 30, {160, 400});
  const TextLayout& l = t->Layout();
  ASSERT_GT(l.lines.size(), 1u);
  EXPECT_FALSE(l.brokeWord);
  for (float w : l.lineWidths) EXPECT_LE(w, 160.01f);
  for (std::size_t i = 1; i < l.lines.size(); ++i) {
    ASSERT_FALSE(l.lines[i].empty());
    EXPECT_NE(l.lines[i].front(), U'，') << "line " << i << " starts with a closing comma";
    EXPECT_NE(l.lines[i].front(), U'。') << "line " << i << " starts with a full stop";
  }
  std::u32string joined;
  for (const auto& line : l.lines) joined += line;
  EXPECT_EQ(joined, U"恭喜进入下一轮，继续加油。");  // nothing lost or doubled at the breaks

  // Latin words still break only at spaces.
  EXPECT_FALSE(CanBreakBetween(U'a', U'b'));
  EXPECT_TRUE(CanBreakBetween(U'a', U'关'));
  EXPECT_FALSE(CanBreakBetween(U'关', U'」'));
  EXPECT_FALSE(CanBreakBetween(U'「', U'关'));
  EXPECT_FALSE(CanBreakBetween(U'ス', U'ー'));
}

TEST_F(UiTest, ShapingKernsPairsAndKeepsEveryCharacterOfALigature) {
  // DejaVu kerns "AV": shaped, the pair is narrower than its letters' own advances.
  Text* t = CreateText(root(), "T", "AV", 60, {600, 100});
  t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  Font& f = *Font::Default();
  const float apart = f.Glyph(U'A', 60).advance + f.Glyph(U'V', 60).advance;
  EXPECT_LT(t->PreferredWidth(), apart - 1);
  // A combining accent shapes into its base's cluster: one visible character, both kept.
  t->SetText("e\u0301");
  EXPECT_EQ(t->VisibleText(), "e\u0301");
  EXPECT_TRUE(t->Layout().missing.empty());
}
