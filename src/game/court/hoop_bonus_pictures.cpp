/*
 * Paints the hoop bonus signs and a glowing edge frame pixel by pixel and hands them out as
 * textures. A sign is built from shapes given as signed distances; the painter blends each one
 * over what is already in the image, so the order of calls is the order of layers. Text goes from
 * glyph strokes to placed lines to an outlined label. The edge frame skips the painter and works
 * out its alpha directly. Textures are made on the first request and then held in function
 * statics.
 */
#include "game/court/hoop_bonus_pictures.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/math/math.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;
using engine::render::Image;

using engine::Str;

using Polyline = std::vector<Vector2>;

// The sizes the court shows; the disk cache keys the pictures by them and by kRevision, which
// goes up whenever a sign paints differently.
constexpr int kRevision = 2;
constexpr int kSignSize = 256;
// In pixels. PaintEdge derives the rest from the rim: 10 gives a corner radius of 15 and a glow 30
// deep, so the glow ends 40 pixels in, well short of the middle at 105.
constexpr int kEdgeW = 360, kEdgeH = 210, kEdgeRim = 10;

// ---- a tiny anti-aliased painter: shapes are signed distances in pixels (negative inside) ----

class Painter {
 public:
  explicit Painter(Image& img) : img_(img) {}

  /// Paints `fill(p)` wherever `sdf(p)` is inside, with a one-pixel soft edge. p is in picture
  /// units: (0, 0) bottom-left, (1, 1) top-right of a square picture. With `lo`/`hi` (units), only
  /// the pixels of that box are worked out: the shape must lie inside it.
  template <class Sdf, class FillFn>
  void Shape(const Sdf& sdfUnits, const FillFn& fill, Vector2 lo = {-1e9f, -1e9f}, Vector2 hi = {1e9f, 1e9f}) {
    // Both axes are divided by the height, so a unit is the same number of pixels either way and
    // discs stay round.
    const float scale = static_cast<float>(img_.height);
    // Rows and columns of the box, a pixel of edge to spare.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::max(lo.x, -1.0f) * scale)) - 1);
    // Clamping to 2 (and to -1 on the low side) before the cast keeps the default box of 1e9 from
    // overflowing an int.
    const int x1 = std::min(img_.width, static_cast<int>(std::ceil(std::min(hi.x, 2.0f) * scale)) + 1);
    // Picture units run upwards and rows run downwards, so the top of the box gives the first row:
    // hi.y = 0.75 at 256 pixels gives 64, less the spare one, 63.
    const int y0 = std::max(0, static_cast<int>(std::floor((1.0f - std::min(hi.y, 2.0f)) * scale)) - 1);
    const int y1 = std::min(img_.height, static_cast<int>(std::ceil((1.0f - std::max(lo.y, -1.0f)) * scale)) + 1);
    for (int y = y0; y < y1; ++y) {
      const float py = 1.0f - (y + 0.5f) / scale;
      for (int x = x0; x < x1; ++x) {
        const Vector2 p{(x + 0.5f) / scale, py};
        const float d = sdfUnits(p) * scale;
        // Half cover on the outline itself, full from half a pixel inside, none from half a pixel
        // outside. This holds only if the shape function returns a real distance near its edge.
        const float cover = engine::math::Clamp01(0.5f - d);
        if (cover <= 0) continue;
        Color c = ColorAt(fill, p);
        c.a *= cover;
        Blend(x, y, c);
      }
    }
  }

 private:
  template <class FillFn>
  static Color ColorAt(const FillFn& fill, Vector2 p) {
    // The branch must be `if constexpr`: a plain Color cannot be called, so the other branch would
    // not compile for it.
    if constexpr (std::is_same_v<FillFn, Color>) return fill;
    else return fill(p);
  }
  // Source-over blending with colour not premultiplied by alpha. Dividing by the resulting alpha
  // keeps soft edges clean: white at 0.5 over an empty pixel stays white at alpha 0.5 instead of
  // turning grey.
  void Blend(int x, int y, Color src) {
    const Color dst = img_.Get(x, y);
    const float a = src.a + dst.a * (1 - src.a);
    if (a <= 0) return;
    auto mix = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
    img_.Set(x, y, Color{mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a});
  }
  // Held by reference, so the image must outlive the painter.
  Image& img_;
};

float Disc(Vector2 p, Vector2 c, float r) { return glm::length(p - c) - r; }
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // Clamping t gives strokes round ends; a segment of zero length is measured as the point a.
  const float t = len2 > 0 ? engine::math::Clamp01(glm::dot(p - a, ab) / len2) : 0.0f;
  return glm::length(p - (a + ab * t));
}
/// The box around stroke lines of `width`, for Painter::Shape.
std::pair<Vector2, Vector2> Bounds(const std::vector<Polyline>& lines, float width) {
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const Polyline& line : lines)
    for (const Vector2& q : line) {
      lo = glm::min(lo, q);
      hi = glm::max(hi, q);
    }
  const Vector2 pad{width * 0.5f, width * 0.5f};
  return {lo - pad, hi + pad};
}

// Taking the nearest segment merges all lines into one shape, so crossings in a translucent colour
// do not get darker.
float Strokes(Vector2 p, const std::vector<Polyline>& lines, float width) {
  float d = 1e9f;
  for (const Polyline& line : lines)
    for (std::size_t i = 0; i + 1 < line.size(); ++i) d = std::min(d, SegmentDistance(p, line[i], line[i + 1]));
  return d - width * 0.5f;
}

/// Points of an arc, degrees counter-clockwise from +x, from a0 to a1 (either direction).
void AppendArc(Polyline& out, Vector2 c, float r, float a0, float a1) {
  // About one step per 6 degrees, at least four: 165 to -40 spans 205 degrees and gives 34 steps,
  // 35 points with both ends.
  const int steps = std::max(4, static_cast<int>(std::abs(a1 - a0) / 6.0f));
  for (int i = 0; i <= steps; ++i) {
    const float a = (a0 + (a1 - a0) * i / steps) * engine::math::kDeg2Rad;
    out.push_back(c + Vector2{std::cos(a), std::sin(a)} * r);
  }
}

/// Stroke centre lines of the few characters the signs use, in a box 0.7 wide and 1 tall.
std::vector<Polyline> Glyph(char ch) {
  // A character without a case returns no lines; TextLines still advances past it, leaving a gap.
  std::vector<Polyline> g;
  switch (ch) {
    case '+':
      g.push_back({{0.33f, 0.22f}, {0.33f, 0.78f}});
      g.push_back({{0.05f, 0.5f}, {0.61f, 0.5f}});
      break;
    case '1':
      g.push_back({{0.12f, 0.76f}, {0.38f, 0.92f}, {0.38f, 0.08f}});
      break;
    case '2': {
      Polyline p;
      AppendArc(p, {0.35f, 0.67f}, 0.25f, 165.0f, -40.0f);
      p.push_back({0.08f, 0.08f});
      p.push_back({0.63f, 0.08f});
      g.push_back(p);
      break;
    }
    case '4':
      g.push_back({{0.5f, 0.08f}, {0.5f, 0.92f}, {0.06f, 0.33f}, {0.66f, 0.33f}});
      break;
    case '5': {
      Polyline p{{0.6f, 0.92f}, {0.15f, 0.92f}, {0.11f, 0.55f}};
      // Clockwise from the upper left; the first arc point is joined to the end of the stem by a
      // short segment.
      AppendArc(p, {0.36f, 0.33f}, 0.25f, 130.0f, -150.0f);
      g.push_back(p);
      break;
    }
    case '6': {
      Polyline loop;
      AppendArc(loop, {0.35f, 0.32f}, 0.24f, 0.0f, 360.0f);
      g.push_back(loop);
      Polyline tail;
      // At 180 degrees this arc reaches x = 0.71 - 0.6 = 0.11, exactly the leftmost point of the
      // loop, so tail and loop join.
      AppendArc(tail, {0.71f, 0.32f}, 0.6f, 100.0f, 180.0f);
      g.push_back(tail);
      break;
    }
    default:
      break;
  }
  return g;
}

/// The stroke lines of a short text whose glyphs are `height` tall, centred on `centre`.
std::vector<Polyline> TextLines(const std::string& text, Vector2 centre, float height) {
  const float advance = 0.72f * height;
  // The last glyph counts as 0.66 wide, without its gap. "+2" at height 0.46 is 0.635 wide, so
  // centred on 0.5 it starts at 0.183.
  const float width = advance * static_cast<float>(text.size()) - 0.06f * height;
  Vector2 origin{centre.x - width * 0.5f, centre.y - height * 0.5f};
  std::vector<Polyline> out;
  for (char ch : text) {
    for (Polyline line : Glyph(ch)) {
      for (Vector2& p : line) p = origin + p * height;
      out.push_back(std::move(line));
    }
    origin.x += advance;
  }
  return out;
}

/// White text with a dark outline, the way every sign writes its value.
void Label(Painter& painter, const std::string& text, Vector2 centre, float height) {
  const auto lines = TextLines(text, centre, height);
  const float stroke = 0.21f * height;
  // The box is taken for the wider outline stroke, so it also holds the white stroke painted over
  // it. The outline shows 0.06 of the height on either side.
  const auto [lo, hi] = Bounds(lines, stroke + 0.12f * height);
  painter.Shape([&](Vector2 p) { return Strokes(p, lines, stroke + 0.12f * height); },
                Color::Hex(0x1b1430, 0.95f), lo, hi);
  painter.Shape([&](Vector2 p) { return Strokes(p, lines, stroke); }, Color::White(), lo, hi);
}

Color Shade(Color c, float k) {
  return {engine::math::Clamp01(c.r * k), engine::math::Clamp01(c.g * k), engine::math::Clamp01(c.b * k), c.a};
}

/// A round glossy badge in `base`, the sign of the three score slots.
void ScoreBadge(Painter& painter, Color base, const std::string& text) {
  const Vector2 c{0.5f, 0.5f};
  // A dark outline round a white ring: the badge stands out on a pale board and on a dark one,
  // and from the far shooting spots.
  painter.Shape([&](Vector2 p) { return Disc(p, c, 0.495f); }, Color::Hex(0x1b1430));
  painter.Shape([&](Vector2 p) { return Disc(p, c, 0.462f); }, Color::White());
  // The gradient runs from y = 0.08 to 0.92, just beyond the face, which spans 0.085 to 0.915.
  const Color top = Shade(base, 1.25f), bottom = Shade(base, 0.7f);
  painter.Shape([&](Vector2 p) { return Disc(p, c, 0.415f); },
                [&](Vector2 p) { return Color::Lerp(bottom, top, engine::math::Clamp01((p.y - 0.08f) / 0.84f)); });
  // Gloss: the upper half of an ellipse, faint.
  painter.Shape([&](Vector2 p) { return Disc({p.x, 0.5f + (p.y - 0.5f) * 1.6f}, {0.5f, 0.88f}, 0.3f) / 1.6f; },
                Color::White().WithAlpha(0.16f));
  Label(painter, text, {0.5f, 0.49f}, 0.46f);
}

void BallSign(Painter& painter) {
  // Set up and to the left to leave the lower right corner for the label, which is painted last
  // and overlaps the ball.
  const Vector2 c{0.44f, 0.56f};
  const float r = 0.38f;
  painter.Shape([&](Vector2 p) { return Disc(p, c, r + 0.035f); }, Color::Hex(0x1b1430));
  painter.Shape([&](Vector2 p) { return Disc(p, c, r); }, [&](Vector2 p) {
    // The light direction has length 1, so the dot product over r runs from -1 to 1 across the
    // ball: brightness goes from about 0.77 at the lower right to 1.15 at the upper left.
    const float light = engine::math::Clamp01(0.75f + 0.6f * glm::dot(p - c, Vector2{-0.6f, 0.8f}) / r);
    return Shade(Color::Hex(0xf07a1a), 0.7f + 0.45f * light);
  });
  std::vector<Polyline> seams;
  seams.push_back({c + Vector2{0, r}, c - Vector2{0, r}});
  seams.push_back({c + Vector2{r, 0}, c - Vector2{r, 0}});
  Polyline left, right;
  // The side seams are circles centred outside the ball. Their ends overshoot its rim, and the
  // std::max below, an intersection of two shapes, cuts them off there.
  AppendArc(left, c + Vector2{-r * 1.25f, 0}, r * 0.85f, -58.0f, 58.0f);
  AppendArc(right, c + Vector2{r * 1.25f, 0}, r * 0.85f, 122.0f, 238.0f);
  seams.push_back(left);
  seams.push_back(right);
  painter.Shape(
      [&](Vector2 p) { return std::max(Strokes(p, seams, 0.03f), Disc(p, c, r - 0.005f)); },
      Color::Hex(0x2a140a), c - Vector2{r, r}, c + Vector2{r, r});
  Label(painter, "+1", {0.7f, 0.22f}, 0.34f);
}

void ClockSign(Painter& painter, Color accent) {
  const Vector2 c{0.44f, 0.56f};
  const float r = 0.38f;
  painter.Shape([&](Vector2 p) { return Disc(p, c, r + 0.035f); }, Color::Hex(0x1b1430));
  painter.Shape([&](Vector2 p) { return Disc(p, c, r); }, accent);
  painter.Shape([&](Vector2 p) { return Disc(p, c, r * 0.8f); }, Color::Hex(0xfaf7ee));
  std::vector<Polyline> ticks;
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * 30.0f * engine::math::kDeg2Rad;
    const Vector2 dir{std::cos(a), std::sin(a)};
    // Ticks end at 0.7 r, inside the pale face, which reaches 0.8 r.
    ticks.push_back({c + dir * (r * 0.62f), c + dir * (r * 0.7f)});
  }
  const auto [tickLo, tickHi] = Bounds(ticks, 0.02f);
  painter.Shape([&](Vector2 p) { return Strokes(p, ticks, 0.02f); }, Color::Hex(0x1b1430), tickLo, tickHi);
  std::vector<Polyline> hands{{c, c + Vector2{0, r * 0.55f}}, {c, c + Vector2{r * 0.4f, r * 0.12f}}};
  const auto [handLo, handHi] = Bounds(hands, 0.04f);
  painter.Shape([&](Vector2 p) { return Strokes(p, hands, 0.04f); }, Color::Hex(0x1b1430), handLo, handHi);
  painter.Shape([&](Vector2 p) { return Disc(p, c, 0.035f); }, Shade(accent, 0.8f));
  Label(painter, "+5", {0.7f, 0.22f}, 0.34f);
}

}  // namespace

// The index matches slots 0 to 2 in PaintSign, and the first colour also tints the clock. The
// texture keys do not contain these colours, so changing one needs a higher kRevision.
std::array<engine::Color, 3> HoopBonusPictures::EdgeColors() {
  return {Color::Hex(0x3ee07a), Color::Hex(0x3aa8ff), Color::Hex(0xffc21a)};
}

// A slot outside 0 to 4 gives a fully transparent picture.
Image HoopBonusPictures::PaintSign(int slot, int size) {
  Image img(size, size, Color::Clear());
  Painter painter(img);
  const auto tints = EdgeColors();
  switch (slot) {
    case 0: ScoreBadge(painter, tints[0], "+2"); break;
    case 1: ScoreBadge(painter, tints[1], "+4"); break;
    case 2: ScoreBadge(painter, tints[2], "+6"); break;
    case 3: BallSign(painter); break;
    case 4: ClockSign(painter, tints[0]); break;
    default: break;
  }
  return img;
}

Image HoopBonusPictures::PaintEdge(int width, int height, int rimPixels) {
  Image img(width, height, Color::Clear());
  const float rim = static_cast<float>(rimPixels);
  const float glow = rim * 3.0f;
  const float corner = rim * 1.5f;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Distance inwards from the picture's rounded border, in pixels.
      const float px = std::min(x + 0.5f, width - x - 0.5f);
      const float py = std::min(y + 0.5f, height - y - 0.5f);
      float inward = std::min(px, py);
      // In the corner squares the distance is measured from the arc's centre. With a corner of 15,
      // the outermost pixel gets 15 - 20.5 = -5.5 and stays transparent, which rounds the corner.
      if (px < corner && py < corner) inward = corner - std::hypot(corner - px, corner - py);
      float a = 0;
      if (inward >= 0 && inward <= rim) a = engine::math::Clamp01(inward + 0.5f);
      // Falls from 0.55 at the rim to 0 with the square of the distance; halfway through it is
      // about 0.14. Without the max, squaring a negative value would make the glow rise again
      // further in.
      if (inward > rim) a = 0.55f * std::pow(std::max(0.0f, 1 - (inward - rim) / glow), 2.0f);
      if (inward > rim && inward < rim + 1) a = std::max(a, rim + 1 - inward);
      img.Set(x, y, Color::White().WithAlpha(a));
    }
  return img;
}

const std::vector<engine::render::TexturePtr>& HoopBonusPictures::Signs() {
  // Built once, on the first call; the position in the vector is the slot number.
  static const std::vector<engine::render::TexturePtr> signs = [] {
    std::vector<engine::render::TexturePtr> out;
    for (int slot = 0; slot < kSlotCount; ++slot)
      out.push_back(engine::render::Texture::Painted(kSignSize, kSignSize, [slot] { return PaintSign(slot, kSignSize); },
                                                     "HoopBonus" + std::to_string(slot),
                                                     Str("hoop_bonus_pictures r", kRevision, " sign ", slot, " ", kSignSize)));
    return out;
  }();
  return signs;
}

// Sizes and rim are part of the key, so changing them gives a new key by itself; a change to
// PaintEdge's formulas needs a higher kRevision.
const engine::render::TexturePtr& HoopBonusPictures::Edge() {
  static const engine::render::TexturePtr edge = engine::render::Texture::Painted(
      kEdgeW, kEdgeH, [] { return PaintEdge(kEdgeW, kEdgeH, kEdgeRim); }, "HoopEdge",
      Str("hoop_bonus_pictures r", kRevision, " edge ", kEdgeW, " ", kEdgeH, " ", kEdgeRim));
  return edge;
}

}  // namespace game
