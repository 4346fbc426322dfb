#pragma once
// Text: a label drawn with a Font, in design units.
//
// - Alignment: one of nine (upper/middle/lower x left/centre/right) within the rect.
// - Shaping: each run of characters one face draws is shaped by HarfBuzz; characters the text's
//   face lacks come from the fallback faces (Font::SetFallbacks), CJK say.
// - Wrapping (horizontal overflow Wrap): lines break at spaces, and between the characters of
//   scripts written without spaces (CJK ideographs, kana), never before closing punctuation such
//   as 。、！」 nor after an opening bracket, to fit the rect's width; a word wider than the rect
//   breaks between letters. Overflow: lines run past the rect.
// - Vertical overflow Truncate drops the lines that do not fit; Overflow draws them all.
// - Best fit (shrink-to-fit): the largest size from minSize to the font size at which the text
//   fits the rect without breaking a word.
// - Rich text: colour, bold, italic and size tags (see engine/core/rich_text.h), on by default. Bold uses
//   DejaVu Sans Bold, italic slants the glyphs, and a line is as tall as its largest size.
// - UTF-8, any glyph of the face (typographic apostrophe, arrows, accents...); '\n' breaks lines.
// The font size is in design units; glyphs are rasterised at that size times the canvas scale,
// so they stay sharp on any screen, while layout (wrapping, best fit) depends on the design size
// alone and so is the same on every screen.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

/// One laid-out glyph, in the text's local design units (origin at the rect's pivot).
struct TextGlyph {
  char32_t codePoint = 0;  ///< the first character the glyph stands for
  std::uint32_t glyphIndex = 0;  ///< in `font`, as shaping chose it (0: the face lacks it)
  Vector2 pen{0};  ///< baseline position
  bool tagged = false;  ///< inside a colour tag: drawn in `color` rather than the text's colour
  Color color;
  Font* font = nullptr;  ///< the text's font, its bold face inside <b>, or the fallback drawing it
  int size = 0;          ///< design units (a <size> tag's, else the text's)
  bool italic = false;   ///< slanted when drawn
};

/// The result of laying a text out in its rect.
struct TextLayout {
  int fontSize = 0;  ///< the size used (the best-fit size when it is on)
  std::vector<std::u32string> lines;  ///< the visible lines' characters, tags removed
  std::vector<float> lineWidths;
  std::vector<TextGlyph> glyphs;
  Vector2 size{0};  ///< width of the widest line and height of all lines, design units
  bool brokeWord = false;  ///< a word wider than the rect had to break between letters
  std::u32string missing;  ///< characters no face (the text's nor a fallback) has
};

/// Whether a line may break between two characters with no space between them (CJK).
bool CanBreakBetween(char32_t before, char32_t after);

class Text final : public Graphic {
 public:
  Text();

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  const std::shared_ptr<Font>& GetFont() const { return font_; }
  void SetFont(std::shared_ptr<Font> font);
  /// Design units (typically 20 to 60).
  int FontSize() const { return fontSize_; }
  void SetFontSize(int size);
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a);
  HorizontalWrapMode HorizontalOverflow() const { return hWrap_; }
  void SetHorizontalOverflow(HorizontalWrapMode m);
  VerticalWrapMode VerticalOverflow() const { return vWrap_; }
  void SetVerticalOverflow(VerticalWrapMode m);
  /// Multiplies the face's line height (1 is the face's own).
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s);
  bool RichText() const { return richText_; }
  void SetRichText(bool on);
  bool BestFit() const { return bestFit_; }
  /// Shrinks the size down to minSize (and no further) until the text fits; maxSize caps it.
  void SetBestFit(bool on, int minSize = 10, int maxSize = 0);
  int BestFitMinSize() const { return bestFitMin_; }
  /// A drop shadow (offset in design units, y down is negative); alpha 0 turns it off.
  void SetShadow(Color color, Vector2 offset = {2, -2});
  /// An outline of `width` design units; alpha 0 turns it off.
  void SetOutline(Color color, float width = 2);

  /// The layout in the current rect (cached until the text, font, size or rect change).
  const TextLayout& Layout();
  /// The size the text would take unwrapped (width) and wrapped to the rect's width (height).
  float PreferredWidth();
  float PreferredHeight();
  /// The font size used by the last layout (the best-fit size when best fit is on).
  int FontSizeUsed() { return Layout().fontSize; }
  /// The visible text (tags removed), lines joined with '\n'.
  std::string VisibleText();

  void Populate(DrawContext& ctx) override;

 private:
  TextLayout LayoutAt(int size, float width, float height, bool wrap) const;
  void Invalidate() { dirty_ = true; }

  std::string text_;
  std::shared_ptr<Font> font_;
  int fontSize_ = 28;
  TextAnchor alignment_ = TextAnchor::MiddleCenter;
  HorizontalWrapMode hWrap_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode vWrap_ = VerticalWrapMode::Overflow;
  float lineSpacing_ = 1;
  bool richText_ = true;
  bool bestFit_ = false;
  int bestFitMin_ = 10;
  int bestFitMax_ = 0;
  Color shadowColor_ = Color::Clear();
  Vector2 shadowOffset_{2, -2};
  Color outlineColor_ = Color::Clear();
  float outlineWidth_ = 2;

  bool dirty_ = true;
  Vector2 layoutRectSize_{-1};
  Vector2 layoutRectCorner_{0};
  TextLayout layout_;
};

}  // namespace engine::ui
