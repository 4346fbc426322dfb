#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/messages.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/rich_text.h"

namespace engine::ui {

namespace {
// Marks text outside colour tags: tag colours are always within [0, 1].
constexpr Color kUntagged{-1, -1, -1, -1};

// One cluster: the characters a shaped glyph group stands for, and those glyphs.
// Its characters and glyphs are ranges of the layout's own arrays, so a cluster is copied
// cheaply when a line breaks.
struct Char {
  char32_t cp;  // the cluster's first character
  std::uint32_t charStart, charCount;
  bool tagged;
  Color color;
  float advance;
  Font* font;
  int size;
  bool italic;
  std::uint32_t glyphStart, glyphCount;
};
struct ClusterGlyph {
  std::uint32_t index;
  float dx, dy, x;  // x: from the cluster's pen
};

constexpr float kItalicSlant = 0.2f;  // horizontal shift per unit of height

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u3000'; }

// Scripts written without spaces between words: a line may break between any two of them.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) ||   // radicals, CJK punctuation, kana, ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||   // Hangul syllables
         (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
         (c >= 0xFF00 && c <= 0xFFEF) ||   // full-width forms
         (c >= 0x20000 && c <= 0x3FFFF);   // the supplementary ideograph planes
}

// Characters a line never starts with (closing marks, small kana, the long vowel) and ones it
// never ends with (opening marks).
bool NoLineStart(char32_t c) {
  static constexpr std::u32string_view set =
      U"、。，．・：；！？）］｝〉》」』】〕〗〙〛”’ー々ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ…‥％!?,.:;)]}%";
  return set.find(c) != std::u32string_view::npos;
}
bool NoLineEnd(char32_t c) {
  static constexpr std::u32string_view set = U"（［｛〈《「『【〔〖〘〚“‘([{";
  return set.find(c) != std::u32string_view::npos;
}

// Trailing spaces are left out, so they neither force a break nor shift centred or right-aligned
// text.
float LineWidth(const std::vector<Char>& line) {
  std::size_t end = line.size();
  while (end > 0 && IsSpace(line[end - 1].cp)) --end;
  float w = 0;
  for (std::size_t i = 0; i < end; ++i) w += line[i].advance;
  return w;
}
}  // namespace

bool CanBreakBetween(char32_t before, char32_t after) {
  if (NoLineStart(after) || NoLineEnd(before)) return false;
  return IsCjk(before) || IsCjk(after);
}

Text::Text() : font_(Font::Default()) {}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Invalidate();
}
// Laid-out glyphs hold raw pointers to the font, so the old layout must be rebuilt before it is
// drawn again. A null font is accepted and gives an empty layout.
void Text::SetFont(std::shared_ptr<Font> font) {
  font_ = std::move(font);
  Invalidate();
}
void Text::SetFontSize(int size) {
  fontSize_ = std::max(1, size);
  Invalidate();
}
void Text::SetAlignment(TextAnchor a) {
  alignment_ = a;
  Invalidate();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
  hWrap_ = m;
  Invalidate();
}
void Text::SetVerticalOverflow(VerticalWrapMode m) {
  vWrap_ = m;
  Invalidate();
}
void Text::SetLineSpacing(float s) {
  lineSpacing_ = s;
  Invalidate();
}
void Text::SetRichText(bool on) {
  richText_ = on;
  Invalidate();
}
void Text::SetBestFit(bool on, int minSize, int maxSize) {
  bestFit_ = on;
  bestFitMin_ = std::max(1, minSize);
  bestFitMax_ = maxSize;
  Invalidate();
}
// Needs no new layout: shadow and outline are read only while drawing and never move the glyphs.
void Text::SetShadow(Color color, Vector2 offset) {
  shadowColor_ = color;
  shadowOffset_ = offset;
}
void Text::SetOutline(Color color, float width) {
  outlineColor_ = color;
  outlineWidth_ = width;
}

TextLayout Text::LayoutAt(int size, float width, float height, bool wrap) const {
  TextLayout out;
  out.fontSize = size;
  if (!font_ || !font_->Loaded()) return out;
  Font* regular = font_.get();
  Font* bold = Font::Bold().get();
  if (!bold->Loaded()) bold = regular;

  std::vector<RichTextRun> runs;
  if (richText_) runs = ParseRichText(text_, kUntagged);
  else runs.push_back({text_, kUntagged});

  std::vector<std::vector<Char>> lines(1);
  std::u32string allChars;
  std::vector<ClusterGlyph> allGlyphs;
  const std::string& language = Messages::Language();
  auto add = [&](const Char& ch) {
    std::vector<Char>& line = lines.back();
    line.push_back(ch);
    if (!wrap || IsSpace(line.back().cp) || line.size() < 2) return;
    if (LineWidth(line) <= width + 0.01f) return;
    // Too wide: break at the last place a line may break (after a space, or between two CJK
    // characters), or before this letter when the word alone is wider than the rect.
    std::size_t cut = line.size() - 1;
    bool found = false;
    for (std::size_t i = line.size() - 1; i > 0; --i)
      if (IsSpace(line[i - 1].cp) || (!IsSpace(line[i].cp) && CanBreakBetween(line[i - 1].cp, line[i].cp))) {
        cut = i;
        found = true;
        break;
      }
    if (!found) out.brokeWord = true;
    std::vector<Char> rest(line.begin() + static_cast<std::ptrdiff_t>(cut), line.end());
    line.erase(line.begin() + static_cast<std::ptrdiff_t>(cut), line.end());
    while (!line.empty() && IsSpace(line.back().cp)) line.pop_back();  // the break eats its space
    lines.push_back(std::move(rest));
  };
  // Shapes one run that a single face draws and adds its clusters.
  auto shapeRun = [&](std::u32string_view run, Font* font, const RichTextRun& style, int charSize) {
    const bool tagged = !(style.color == kUntagged);
    const std::vector<Font::Shaped>& shaped = font->Shape(run, charSize, language);
    std::size_t g = 0;
    while (g < shaped.size()) {
      const std::uint32_t cluster = shaped[g].cluster;
      std::size_t next = g;
      while (next < shaped.size() && shaped[next].cluster == cluster) ++next;
      const std::uint32_t endChar = next < shaped.size() ? shaped[next].cluster : static_cast<std::uint32_t>(run.size());
      const std::size_t count = endChar > cluster ? endChar - cluster : 1;
      Char ch{run[cluster], static_cast<std::uint32_t>(allChars.size()), static_cast<std::uint32_t>(count), tagged, style.color,
              0, font, charSize, style.italic, static_cast<std::uint32_t>(allGlyphs.size()), 0};
      allChars.append(run.substr(cluster, count));
      for (; g < next; ++g) {
        allGlyphs.push_back({shaped[g].index, shaped[g].dx, shaped[g].dy, ch.advance});
        ++ch.glyphCount;
        ch.advance += shaped[g].advance;
        if (shaped[g].index == 0 && !IsSpace(ch.cp)) out.missing.append(run.substr(cluster, count));
      }
      add(ch);
    }
  };
  for (const RichTextRun& run : runs) {
    Font* face = run.bold ? bold : regular;
    const int charSize = run.size > 0 ? run.size : size;
    std::u32string chars = DecodeUtf8(run.text);
    std::erase(chars, U'\r');
    std::size_t start = 0;
    Font* runFont = nullptr;
    for (std::size_t i = 0; i <= chars.size(); ++i) {
      const bool end = i == chars.size();
      const char32_t cp = end ? 0 : chars[i];
      // A space stays with the face before it, so a line of one script is one run.
      Font* f = nullptr;
      if (!end && cp != U'\n') f = runFont && IsSpace(cp) && runFont->HasGlyph(cp) ? runFont : face->For(cp);
      if (runFont && (f != runFont || end || cp == U'\n')) {
        shapeRun(std::u32string_view(chars).substr(start, i - start), runFont, run, charSize);
        runFont = nullptr;
      }
      if (end) break;
      if (cp == U'\n') {
        lines.emplace_back();
        continue;
      }
      if (!runFont) {
        runFont = f;
        start = i;
      }
    }
  }

  // Each line is as tall as its largest letters; a line of none has the text's size.
  struct Metrics {
    float height, ascender, descender;
  };
  std::vector<Metrics> metrics;
  for (const auto& line : lines) {
    int largest = line.empty() ? size : 0;
    for (const Char& c : line) largest = std::max(largest, c.size);
    metrics.push_back({regular->LineHeight(largest) * lineSpacing_, regular->Ascender(largest), regular->Descender(largest)});
  }
  std::size_t count = lines.size();
  if (vWrap_ == VerticalWrapMode::Truncate) {
    float used = 0;
    std::size_t fit = 0;
    while (fit < count && used + metrics[fit].height <= height + 0.01f) used += metrics[fit++].height;
    count = std::max<std::size_t>(1, fit);
  }
  std::vector<float> widths;
  float total = 0;
  for (std::size_t i = 0; i < count; ++i) {
    widths.push_back(LineWidth(lines[i]));
    total += metrics[i].height;
  }
  out.size = {widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end()), total};

  const render::Rect r = Rect()->Rect();
  const int a = static_cast<int>(alignment_);
  const int col = a % 3, row = a / 3;
  float top = r.y + r.h;
  if (row == 1) top = r.y + r.h * 0.5f + out.size.y * 0.5f;
  if (row == 2) top = r.y + out.size.y;
  for (std::size_t i = 0; i < count; ++i) {
    const float w = widths[i];
    float x = r.x;
    if (col == 1) x = r.x + (r.w - w) * 0.5f;
    if (col == 2) x = r.x + r.w - w;
    const Metrics& m = metrics[i];
    const float centre = top - m.height * 0.5f;
    const float baseline = centre - (m.ascender - m.descender) * 0.5f;
    top -= m.height;
    std::u32string chars;
    for (const Char& c : lines[i]) {
      chars.append(allChars, c.charStart, c.charCount);
      if (!IsSpace(c.cp))
        for (std::uint32_t k = c.glyphStart; k < c.glyphStart + c.glyphCount; ++k) {
          const ClusterGlyph& g = allGlyphs[k];
          out.glyphs.push_back({c.cp, g.index, {x + g.x + g.dx, baseline + g.dy}, c.tagged, c.color, c.font, c.size, c.italic});
        }
      x += c.advance;
    }
    out.lines.push_back(std::move(chars));
  }
  out.lineWidths = std::move(widths);
  return out;
}

const TextLayout& Text::Layout() {
  const Vector2 rectSize = Rect()->Size();
  // The glyphs sit relative to the pivot, so a new pivot lays the text out again as a new size does.
  const render::Rect local = Rect()->Rect();
  const Vector2 corner{local.x, local.y};
  if (!dirty_ && rectSize == layoutRectSize_ && corner == layoutRectCorner_) return layout_;
  const bool wrap = hWrap_ == HorizontalWrapMode::Wrap;
  if (!bestFit_) {
    layout_ = LayoutAt(fontSize_, rectSize.x, rectSize.y, wrap);
  } else {
    const int hi = bestFitMax_ > 0 ? bestFitMax_ : fontSize_;
    const int lo = std::min(bestFitMin_, hi);
    auto fits = [&](const TextLayout& l) {
      return l.size.y <= rectSize.y + 0.01f && (wrap || l.size.x <= rectSize.x + 0.01f) && !l.brokeWord;
    };
    // The largest fitting size: sizes grow the text nearly monotonically, so halve the range.
    int best = lo;
    int a = lo, b = hi;
    while (a <= b) {
      const int mid = (a + b) / 2;
      if (fits(LayoutAt(mid, rectSize.x, rectSize.y, wrap))) {
        best = mid;
        a = mid + 1;
      } else {
        b = mid - 1;
      }
    }
    layout_ = LayoutAt(best, rectSize.x, rectSize.y, wrap);
  }
  layoutRectSize_ = rectSize;
  layoutRectCorner_ = corner;
  dirty_ = false;
  return layout_;
}

// Measures at the set font size even with best fit on; '\n' still splits lines, so this is the
// widest one.
float Text::PreferredWidth() {
  return LayoutAt(fontSize_, 1e9f, 1e9f, false).size.x;
}

// The unlimited height keeps Truncate from dropping lines, so the full wrapped text is measured.
float Text::PreferredHeight() {
  const Vector2 rectSize = Rect()->Size();
  return LayoutAt(FontSizeUsed(), rectSize.x, 1e9f, hWrap_ == HorizontalWrapMode::Wrap).size.y;
}

// Wrapped breaks appear as '\n' just like typed ones, without the spaces they consumed; truncated
// lines are absent.
std::string Text::VisibleText() {
  std::string out;
  const TextLayout& l = Layout();
  for (std::size_t i = 0; i < l.lines.size(); ++i) {
    if (i > 0) out.push_back('\n');
    out += EncodeUtf8(l.lines[i]);
  }
  return out;
}

void Text::Populate(DrawContext& ctx) {
  if (text_.empty() || !font_ || !font_->Loaded()) return;
  const TextLayout& l = Layout();
  if (l.glyphs.empty()) return;
  const Matrix4& m = GetObject()->LocalToWorld();
  auto toScreen = [&m](float x, float y) { return Vector2(m[0][0] * x + m[1][0] * y + m[3][0], m[0][1] * x + m[1][1] * y + m[3][1]); };
  const Color base = DrawColor(ctx);
  const Color tint = Tint();

  auto emit = [&](Vector2 offset, const Color* forced) {
    for (const TextGlyph& g : l.glyphs) {
      // Rasterised at the screen's pixel size, placed in design units.
      const int physical = std::max(1, static_cast<int>(std::lround(static_cast<float>(g.size) * ctx.canvasScale)));
      const float k = static_cast<float>(g.size) / static_cast<float>(physical);
      const GlyphInfo& info = g.font->GlyphByIndex(g.glyphIndex, physical);
      if (!info.page || info.width == 0) continue;
      const float x0 = g.pen.x + offset.x + static_cast<float>(info.bitmapLeft) * k;
      const float y1 = g.pen.y + offset.y + static_cast<float>(info.bitmapTop) * k;
      const float x1 = x0 + static_cast<float>(info.width) * k;
      const float y0 = y1 - static_cast<float>(info.height) * k;
      const float slant0 = g.italic ? (y0 - g.pen.y - offset.y) * kItalicSlant : 0;
      const float slant1 = g.italic ? (y1 - g.pen.y - offset.y) * kItalicSlant : 0;
      const Vector2 corners[4] = {toScreen(x0 + slant0, y0), toScreen(x1 + slant0, y0), toScreen(x1 + slant1, y1),
                                  toScreen(x0 + slant1, y1)};
      const float pw = static_cast<float>(info.page->Width()), ph = static_cast<float>(info.page->Height());
      const float u0 = static_cast<float>(info.x) / pw, u1 = static_cast<float>(info.x + info.width) / pw;
      const float v0 = static_cast<float>(info.y) / ph, v1 = static_cast<float>(info.y + info.height) / ph;
      const Vector2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
      Color c = base;
      if (forced) {
        c = *forced;
      } else if (g.tagged) {
        c = {g.color.r * tint.r, g.color.g * tint.g, g.color.b * tint.b, g.color.a * base.a};
      }
      ctx.out.AddQuad(corners, uvs, c, info.page, ctx.clip);
    }
  };

  // A fading text must fade, not darken. The outline is eight offset copies and the shadow one
  // more, all under the fill: at half alpha the copies stack to nearly opaque where they
  // overlap, and the half-clear fill over them turned a yellow label brown. Fading the copies
  // far ahead of the fill (unchanged at full alpha) keeps the fill's colour to the end.
  const float behind = base.a >= 1 ? 1.0f : std::pow(std::max(base.a, 0.0f), 6.0f);
  if (shadowColor_.a > 0) {
    const Color c = shadowColor_.WithAlpha(shadowColor_.a * behind);
    emit(shadowOffset_, &c);
  }
  if (outlineColor_.a > 0) {
    const Color c = outlineColor_.WithAlpha(outlineColor_.a * behind);
    const float w = outlineWidth_, d = outlineWidth_ * 0.7071f;
    const Vector2 offsets[8] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
    for (const Vector2& o : offsets) emit(o, &c);
  }
  emit(Vector2(0), nullptr);
}

}  // namespace engine::ui
