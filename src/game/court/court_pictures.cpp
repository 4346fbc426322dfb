#include "game/court/court_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/math/math.h"
#include "engine/render/paint.h"

namespace game::court_pictures {
namespace {

using engine::Color;
using engine::Vector2;
using engine::math::kPi;
using engine::render::Image;
using engine::render::TexturePtr;
using engine::render::TextureWrap;
using engine::render::paint::Fbm2;
using engine::render::paint::Fill;
using engine::render::paint::Hash;
using engine::render::paint::Hash01;
using engine::render::paint::Mix;
using engine::render::paint::Scale;
using engine::render::paint::Smooth;
using engine::render::paint::Painted;
using engine::render::paint::Wrap;
namespace math = engine::math;

Color Wood(float u, float v, int size, Color light, Color dark, int planks, int lengths, std::uint32_t seed, float gapWidth) {
  // Planks run along v (towards the hoop); each column of planks is split at staggered joints,
  // `lengths` boards along one tile.
  const float px = u * static_cast<float>(planks);
  const int column = static_cast<int>(std::floor(px));
  const float across = px - static_cast<float>(column);
  const float stagger = Hash01(column, 0, 0, seed);
  const float along = v * static_cast<float>(lengths) + stagger * static_cast<float>(lengths);
  const int piece = static_cast<int>(std::floor(along));
  const float alongFrac = along - static_cast<float>(piece);
  const float tint = Hash01(column, piece, 1, seed);
  Color c = Mix(light, dark, 0.15f + 0.5f * tint);
  // Grain: noise stretched along the plank, plus fine lines.
  const float g = Fbm2(across * 3.0f + static_cast<float>(column) * 7.0f, along * 12.0f, seed + 3u, 0, 3);
  const float lines = 0.5f + 0.5f * std::sin((across * 40.0f + g * 9.0f) * 1.3f);
  c = Mix(c, dark, 0.25f * g + 0.12f * lines * lines);
  // Gaps between boards and at the joints.
  const float texel = static_cast<float>(planks) / static_cast<float>(size);
  const float gapA = 1.0f - Smooth(0, gapWidth * texel, std::min(across, 1 - across));
  const float gapB = 1.0f - Smooth(0, gapWidth * texel * 0.5f, std::min(alongFrac, 1 - alongFrac));
  c = Mix(c, Scale(dark, 0.55f), std::max(gapA, gapB) * 0.8f);
  c.a = 1;
  return c;
}

std::uint32_t SeedOf(const Color& c, int salt) {
  return Hash(static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255) + salt * 977, 17u);
}

// Names the picture and every argument it is painted from, for the disk cache. Bump kRevision
// whenever a recipe here paints differently.
constexpr int kRevision = 3;

std::string ColorText(const Color& c) { return engine::Str(c.r, ",", c.g, ",", c.b, ",", c.a); }

template <typename... Args>
std::string Key(const char* name, const Args&... args) {
  std::ostringstream key;
  key << "court_pictures r" << kRevision << " " << name;
  ((key << " " << args), ...);
  return key.str();
}

}  // namespace

// ---- floors ----

TexturePtr Floor(FloorStyle style, int size) {
  size = std::max(size, 32);
  return Painted(size, size, [=] {
    Image img(size, size);
    switch (style) {
      case FloorStyle::PolishedWood:
        Fill(img, [&](float u, float v, int, int) {
          // 2 m a tile: 24 maple strips of 8 cm, four boards of 0.5 m along.
          return Wood(u, v, size, Color::Hex(0xe2aa6a), Color::Hex(0x9a5a2c), 24, 4, 101u, 1.0f);
        });
        break;
      case FloorStyle::Arena:
        Fill(img, [&](float u, float v, int, int) {
          return Wood(u, v, size, Color::Hex(0xa4572c), Color::Hex(0x4a2212), 24, 3, 202u, 0.9f);
        });
        break;
      case FloorStyle::StreetAsphalt:
        Fill(img, [&](float u, float v, int x, int y) {
          const float n = Fbm2(u * 16, v * 16, 303u, 16, 4);
          Color c = Scale(Color::Hex(0x4a4c50), 0.8f + 0.4f * n);
          const float grit = Hash01(x, y, 0, 304u);
          if (grit > 0.985f) c = Mix(c, Color::Hex(0xb9b6ad), 0.7f);
          else if (grit < 0.02f) c = Scale(c, 0.6f);
          // A few darker patches where the tar was mended.
          const float patch = Fbm2(u * 3, v * 3, 305u, 3, 2);
          c = Scale(c, 1.0f - 0.18f * Smooth(0.58f, 0.66f, patch));
          c.a = 1;
          return c;
        });
        break;
      case FloorStyle::Sand:
        Fill(img, [&](float u, float v, int x, int y) {
          // 3 m a tile: wind ripples about 15 cm apart, each a gentle slope up and a steep,
          // shaded lee side, bent by the wind's eddies; footprints of scuffed sand between.
          const float warp = Fbm2(u * 4, v * 4, 401u, 4, 3);
          const float phase = v * 20.0f + warp * 3.0f + 0.6f * std::sin(u * 2 * kPi * 3.0f);
          const float f = phase - std::floor(phase);
          const float crest = f < 0.75f ? f / 0.75f : (1.0f - f) / 0.25f;
          const float lee = f >= 0.75f ? 1.0f : 0.0f;
          Color c = Mix(Color::Hex(0xecd4a0), Color::Hex(0xc49f62), 0.25f * (1 - crest) + 0.3f * lee + 0.25f * warp);
          const float scuff = Fbm2(u * 10, v * 10, 403u, 10, 3);
          c = Mix(c, Color::Hex(0xd8bb82), 0.5f * Smooth(0.55f, 0.7f, scuff));
          const float grain = Hash01(x, y, 0, 402u);
          c = Scale(c, 0.9f + 0.2f * grain);
          c.a = 1;
          return c;
        });
        break;
      case FloorStyle::Rooftop:
        Fill(img, [&](float u, float v, int, int) {
          const int tiles = 4;  // 60 cm pavers on a 2.4 m tile
          const float tu = u * tiles, tv = v * tiles;
          const int ix = static_cast<int>(tu), iy = static_cast<int>(tv);
          const float fu = tu - static_cast<float>(ix), fv = tv - static_cast<float>(iy);
          const float tint = Hash01(ix, iy, 0, 501u);
          Color c = Mix(Color::Hex(0x9a9690), Color::Hex(0x7c7872), tint);
          const float stain = Fbm2(u * 8, v * 8, 502u, 8, 4);
          c = Scale(c, 0.82f + 0.3f * stain);
          const float texel = static_cast<float>(tiles) / static_cast<float>(size);
          const float seam = 1.0f - Smooth(texel * 0.8f, texel * 2.5f, std::min({fu, 1 - fu, fv, 1 - fv}));
          c = Mix(c, Color::Hex(0x45423e), seam * 0.85f);
          c.a = 1;
          return c;
        });
        break;
    }
    return img;
  }, "Floor", TextureWrap::Repeat, true, Key("Floor", static_cast<int>(style), size));
}

namespace {

// Distance in metres from a point of the half court to its nearest line centre. `exact` false
// drops the conditions that cut the arcs short: the result is then never larger than the exact
// distance and changes no faster than the point moves, which is what lets the painter skip tiles.
float LineDistance(Vector2 p, bool exact) {
  const Vector2 hoop(0, 1.575f);
  float d = 1e9f;
  auto segment = [&](Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float t = math::Clamp01(glm::dot(p - a, ab) / glm::dot(ab, ab));
    d = std::min(d, glm::length(p - (a + ab * t)));
  };
  // Boundary.
  segment({-7.45f, 0.05f}, {7.45f, 0.05f});
  segment({-7.45f, 0.05f}, {-7.45f, 14.95f});
  segment({7.45f, 0.05f}, {7.45f, 14.95f});
  segment({-7.45f, 14.0f}, {7.45f, 14.0f});
  // Key: 4.9 m wide, 5.8 m deep.
  segment({-2.45f, 0}, {-2.45f, 5.8f});
  segment({2.45f, 0}, {2.45f, 5.8f});
  segment({-2.45f, 5.8f}, {2.45f, 5.8f});
  // Free-throw circle.
  d = std::min(d, std::fabs(glm::length(p - Vector2(0, 5.8f)) - 1.8f));
  // Three-point line: straight sides 0.9 m in from the edge, then an arc of 6.75 m.
  const float r3 = 6.75f;
  const float side = 6.6f;
  const float joinY = hoop.y + std::sqrt(r3 * r3 - side * side);
  segment({-side, 0}, {-side, joinY});
  segment({side, 0}, {side, joinY});
  if (!exact || p.y >= joinY || std::fabs(p.x) < side) {
    if (!exact || p.y > hoop.y) d = std::min(d, std::fabs(glm::length(p - hoop) - r3));
  }
  // Restricted-area arc.
  if (!exact || p.y > hoop.y) d = std::min(d, std::fabs(glm::length(p - hoop) - 1.25f));
  return d;
}

}  // namespace

TexturePtr CourtLines(Color lineColor, int size) {
  size = std::max(size, 64);
  // White lines (the court's, tinted by their material) are ink alone: one byte a texel, a
  // quarter of the memory, the same picture drawn.
  const bool white = lineColor.r == 1.0f && lineColor.g == 1.0f && lineColor.b == 1.0f;
  const int channels = white ? 1 : 4;
  return Painted(size, size, [=] {
    Image img = white ? Image::Coverage(size, size) : Image(size, size, lineColor.WithAlpha(0));
    // The texture spans 15 m by 15 m of half court; the baseline is the top edge (far from the
    // shooter), the hoop's centre 1.575 m in front of it.
    const float metres = 15.0f;
    const float line = 0.05f;
    const float aa = metres / static_cast<float>(size);
    const float reach = line * 0.5f + aa * 0.7f;  // no ink at all beyond this distance
    // Most of the picture is far from every line: a tile whose centre is further from them than
    // its own half-diagonal plus the reach stays clear without a texel being worked out.
    constexpr int kTile = 16;
    const float tileRadius = aa * kTile * 0.7072f;
    auto texel = [&](int x, int y) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
      return Vector2((u - 0.5f) * metres, v * metres);  // x across, y from the baseline
    };
    for (int ty = 0; ty < size; ty += kTile)
      for (int tx = 0; tx < size; tx += kTile) {
        const float cx = static_cast<float>(tx) + kTile * 0.5f - 0.5f, cy = static_cast<float>(ty) + kTile * 0.5f - 0.5f;
        const Vector2 centre(((cx + 0.5f) / static_cast<float>(size) - 0.5f) * metres, (cy + 0.5f) / static_cast<float>(size) * metres);
        if (LineDistance(centre, false) - tileRadius > reach) continue;
        for (int y = ty; y < std::min(ty + kTile, size); ++y)
          for (int x = tx; x < std::min(tx + kTile, size); ++x) {
            const float d = LineDistance(texel(x, y), true);
            const float a = 1.0f - Smooth(line * 0.5f - aa * 0.5f, reach, d);
            img.Set(x, y, lineColor.WithAlpha(lineColor.a * a * 0.92f));
          }
      }
    return img;
  }, "CourtLines", TextureWrap::Clamp, true, Key("CourtLines", ColorText(lineColor), size, channels), channels);
}

// ---- hoop ----

TexturePtr Backboard(Color face, Color lines, int width) {
  width = std::max(width, 64);
  // 1.8 m by 1.05 m.
  const int height = std::max(8, static_cast<int>(static_cast<float>(width) * 1.05f / 1.8f));
  return Painted(width, height, [=] {
    Image img(width, height);
    const float mx = 1.8f / static_cast<float>(width);
    Fill(img, [&](float u, float v, int, int) {
      const float x = (u - 0.5f) * 1.8f;      // metres from the centre line
      const float y = (1.0f - v) * 1.05f;     // metres above the bottom edge
      // A faint diagonal sheen like light on acrylic.
      const float sheen = 0.5f + 0.5f * std::sin((x * 1.2f + y * 1.8f) * 2.2f);
      Color c = Scale(face, 0.94f + 0.06f * sheen);
      auto band = [&](float dist, float half) { return 1.0f - Smooth(half - mx, half + mx, dist); };
      // Border 5 cm wide.
      const float border = std::min({0.9f - std::fabs(x), y, 1.05f - y});
      float ink = 1.0f - Smooth(0.05f - mx, 0.05f + mx, border);
      // Target square 59 x 45 cm outside, its lower edge at the ring (15 cm above the bottom).
      const float sx = std::fabs(x), sy = y - 0.15f;
      const bool insideY = sy > -0.0f && sy < 0.45f;
      const bool insideX = sx < 0.295f;
      if (insideY) ink = std::max(ink, band(std::fabs(sx - 0.27f), 0.025f) * (sx < 0.3f ? 1.0f : 0.0f));
      if (insideX) {
        ink = std::max(ink, band(std::fabs(sy - 0.425f), 0.025f));
        ink = std::max(ink, band(std::fabs(sy - 0.025f), 0.025f));
      }
      c = Mix(c, lines, ink);
      c.a = 1;
      return c;
    });
    return img;
  }, "Backboard", TextureWrap::Clamp, true, Key("Backboard", ColorText(face), ColorText(lines), width));
}

TexturePtr NetStrings(int size) {
  size = std::max(size, 8);
  return Painted(size, size, [=] {
    Image img(size, size, Color::Clear());
    Fill(img, [&](float u, float v, int, int) {
      const float d = std::min(std::fabs(u - 0.5f), std::fabs(v - 0.5f));
      return Color(1, 1, 1, 1.0f - Smooth(0.06f, 0.14f, d));
    });
    return img;
  }, "NetStrings", TextureWrap::Repeat, true, Key("NetStrings", size));
}

// ---- backdrops ----

namespace {
/// How far up the hills' picture the sea reaches: about the eye's height on the backdrop's ring,
/// where a flat sea's horizon lies.
constexpr float kSeaTop = 0.15f;
}  // namespace

TexturePtr Backdrop(BackdropStyle style, Color sky, Color shapes, int width, int height) {
  width = std::max(width, 16);
  height = std::max(height, 16);
  return Painted(width, height, [=] {
    Image img(width, height);
    const std::uint32_t seed = SeedOf(shapes, static_cast<int>(style));
    const float aa = 1.5f / static_cast<float>(height);
    Fill(img, [&](float u, float v, int, int) {
      const float up = 1.0f - v;  // 0 at the bottom
      Color c = Mix(Scale(sky, 1.08f), Scale(sky, 0.8f), v);
      c.a = 1;
      float cover = 0;
      Color shape = shapes;
      switch (style) {
        case BackdropStyle::City: {
          const int cols = 26;
          const int b = static_cast<int>(u * cols);
          const float top = 0.25f + 0.5f * Hash01(b, 0, 0, seed) * Hash01(b, 1, 0, seed);
          cover = 1.0f - Smooth(top - aa, top + aa, up);
          // Lit windows on a grid.
          const float wx = u * cols * 4, wy = up * 40;
          const int ix = static_cast<int>(wx), iy = static_cast<int>(wy);
          if (cover > 0.5f && (wx - ix) > 0.3f && (wy - iy) > 0.35f && Hash01(ix, iy, 2, seed) > 0.72f && up < top - 0.03f)
            shape = Mix(shapes, Color::Hex(0xffd98a), 0.75f);
          break;
        }
        case BackdropStyle::Hills: {
          // The sea out to the horizon at the foot, the far hills rising behind it, paler where
          // they meet the sea; open sky above them, so the sky behind shows through.
          const float h = std::max(kSeaTop + 0.05f, 0.3f + 0.12f * std::sin(u * 2 * kPi * 1.0f + 0.6f) +
                                                        0.06f * std::sin(u * 2 * kPi * 3.0f + 1.3f) +
                                                        0.05f * (Fbm2(u * 8, 0.5f, seed, 8, 3) - 0.5f));
          cover = 1.0f - Smooth(h - aa, h + aa, up);
          shape = Mix(shapes, Scale(shapes, 0.75f), up / std::max(h, 0.01f));
          shape = Mix(Mix(shapes, sky, 0.35f), shape, Smooth(kSeaTop, kSeaTop + 0.1f, up));
          if (up < kSeaTop) {
            // Turquoise by the shore, deeper out to the horizon, with glints on the swell and a
            // line of surf where it meets the sand.
            const float out = up / kSeaTop;
            shape = Mix(Color::Hex(0x38c4c8), Color::Hex(0x2a78b8), Smooth(0.0f, 1.0f, out));
            const float swell = Fbm2(u * 90, out * 14, seed + 3, 64, 3);
            shape = Mix(shape, Color::Hex(0xe8fbff), 0.5f * Smooth(0.72f, 0.82f, swell) * (1.0f - out));
            shape = Mix(shape, Color::Hex(0xffffff), 1.0f - Smooth(0.02f, 0.09f, out));
            shape = Mix(shape, Mix(sky, Color::White(), 0.4f), Smooth(0.8f, 1.0f, out) * 0.5f);
            cover = 1;
          }
          break;
        }
        case BackdropStyle::Crowd: {
          // Rows of spectators on rising stands, nearer rows in front. Worked in pixels so heads
          // stay round whatever the texture's aspect.
          const float W = static_cast<float>(width), H = static_cast<float>(height);
          const float px = u * W, py = up * H;
          const int kRows = 14, kPerRow = 64;
          const float rowH = H / static_cast<float>(kRows), slotW = W / static_cast<float>(kPerRow);
          const int row = static_cast<int>(py / rowH);
          // The stand itself: a step per row, darker at its foot.
          const float inRow = (py - static_cast<float>(row) * rowH) / rowH;
          shape = Scale(shapes, 0.75f + 0.35f * inRow);
          cover = 1;
          static const Color shirts[] = {Color::Hex(0xc0392b), Color::Hex(0x2e6fd0), Color::Hex(0xe8e8e8), Color::Hex(0xf1c40f),
                                         Color::Hex(0x27ae60), Color::Hex(0xe67e22), Color::Hex(0x222831), Color::Hex(0x8e44ad)};
          static const Color skins[] = {Color::Hex(0xf1c6a5), Color::Hex(0xc68e64), Color::Hex(0x8d5a3b), Color::Hex(0x5a3825)};
          bool done = false;
          for (int rr = row - 1; rr <= row && !done; ++rr) {  // the nearer (lower) row first
            if (rr < 0 || rr >= kRows) continue;
            const float offset = (rr % 2) ? slotW * 0.5f : 0.0f;
            const int slot = static_cast<int>(std::floor((px - offset) / slotW));
            for (int k = slot - 1; k <= slot + 1 && !done; ++k) {
              const int wrapped = Wrap(k, kPerRow);  // tiles sideways
              if (Hash01(wrapped, rr, 5, seed) > 0.88f) continue;  // an empty seat
              const float jitter = (Hash01(wrapped, rr, 6, seed) - 0.5f) * slotW * 0.3f;
              const float cx = (static_cast<float>(k) + 0.5f) * slotW + offset + jitter;
              const float base = static_cast<float>(rr) * rowH;
              const float tall = 0.9f + 0.25f * Hash01(wrapped, rr, 7, seed);
              const float dx = px - cx;
              const float headR = slotW * 0.24f;
              const float headY = base + rowH * 0.8f * tall;
              const float head = std::sqrt(dx * dx + (py - headY) * (py - headY)) - headR;
              const float sx = dx / (slotW * 0.44f), sy = (py - (base + rowH * 0.3f * tall)) / (rowH * 0.42f * tall);
              const float body = (std::sqrt(sx * sx + sy * sy) - 1.0f) * slotW * 0.44f;
              const float lit = 0.3f + 0.1f * static_cast<float>(kRows - rr) / static_cast<float>(kRows);
              if (head < 1.0f) {
                const Color skin = skins[Hash(wrapped, rr, 8, seed) % 4];
                shape = Mix(Scale(skin, lit), shape, math::Clamp01(head));
                done = head < 0;
              } else if (body < 1.0f && py > base) {
                const Color shirt = shirts[Hash(wrapped, rr, 9, seed) % 8];
                shape = Mix(Scale(shirt, lit * (0.8f + 0.2f * (1 - std::fabs(sx)))), shape, math::Clamp01(body));
                done = body < 0;
              }
            }
          }
          break;
        }
      }
      c = Mix(c, shape.WithAlpha(1), cover);
      // A skyline is open above its roofs, so a farther one can show between and over them.
      c.a = style == BackdropStyle::Crowd ? 1.0f : cover;
      return c;
    });
    return img;
  }, "Backdrop", TextureWrap::Repeat, true, Key("Backdrop", static_cast<int>(style), style == BackdropStyle::Hills ? "sea" : "", ColorText(sky), ColorText(shapes), width, height));
}

TexturePtr Haze(Color haze, int height, float thickest) {
  height = std::max(height, 8);
  thickest = std::clamp(thickest, 0.05f, 0.95f);
  return Painted(4, height, [=] {
    Image img(4, height);
    Fill(img, [&](float, float v, int, int) {
      // Rises fast from the bottom, fades slowly towards the top.
      const float a = v < thickest ? Smooth(0.0f, thickest, v) : 1.0f - Smooth(thickest, 1.0f, v);
      return haze.WithAlpha(a * haze.a);
    });
    return img;
  }, "Haze", TextureWrap::Clamp, false, Key("Haze", ColorText(haze), height, thickest));
}

TexturePtr FarSkyline(Color shapes, int width, int height) {
  width = std::max(width, 16);
  height = std::max(height, 16);
  return Painted(width, height, [=] {
    Image img(width, height);
    const std::uint32_t seed = SeedOf(shapes, 7);
    const float aa = 1.5f / static_cast<float>(height);
    Fill(img, [&](float u, float v, int, int) {
      const float up = 1.0f - v;
      // Narrower, taller towers than the near skyline, with a few dim windows: distance.
      const int cols = 40;
      const int b = static_cast<int>(u * cols);
      const float top = 0.3f + 0.6f * Hash01(b, 3, 0, seed) * Hash01(b, 4, 0, seed);
      const float cover = 1.0f - Smooth(top - aa, top + aa, up);
      Color c = Mix(shapes, Scale(shapes, 1.15f), up);
      const float wx = u * cols * 3, wy = up * 60;
      const int ix = static_cast<int>(wx), iy = static_cast<int>(wy);
      if ((wx - ix) > 0.4f && (wy - iy) > 0.45f && Hash01(ix, iy, 5, seed) > 0.85f && up < top - 0.02f)
        c = Mix(c, Color::Hex(0xffd98a), 0.35f);
      c.a = cover;
      return c;
    });
    return img;
  }, "FarSkyline", TextureWrap::Repeat, true, Key("FarSkyline", ColorText(shapes), width, height));
}

// ---- the hoop's stand and the venues' props ----

TexturePtr Padding(Color base, int size) {
  size = std::max(size, 16);
  return Painted(size, size, [=] {
    Image img(size, size);
    Fill(img, [&](float u, float v, int x, int y) {
      // Quilted panels a quarter of the picture wide: rounded across, stitched at the seams.
      const float across = u * 4.0f - std::floor(u * 4.0f);
      const float down = v * 2.0f - std::floor(v * 2.0f);
      const float bulge = std::sin(across * kPi) * (0.6f + 0.4f * std::sin(down * kPi));
      Color c = Scale(base, 0.72f + 0.38f * bulge);
      const float seam = std::min({across, 1 - across}) * 4.0f * static_cast<float>(size) / 64.0f;
      if (seam < 0.9f && (y / 3) % 2 == 0) c = Mix(c, Scale(base, 1.45f), 0.5f);
      c = Scale(c, 0.96f + 0.08f * Hash01(x, y, 0, 611u));
      c.a = 1;
      return c;
    });
    return img;
  }, "Padding", TextureWrap::Repeat, true, Key("Padding", ColorText(base), size));
}

namespace {
// Which of the seven segments (a to g, a at the top, clockwise, g in the middle) light a digit.
constexpr std::uint8_t kSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};

/// How lit the point (x, y) of a digit cell (0..1 both ways, y down) is for `digit`.
float SegmentLight(int digit, float x, float y) {
  const std::uint8_t on = kSegments[std::clamp(digit, 0, 9)];
  const float t = 0.13f, l = 0.18f, r = 0.82f, top = 0.08f, mid = 0.5f, bot = 0.92f;
  auto h = [&](float cy) { return x > l && x < r && std::fabs(y - cy) < t * 0.5f; };
  auto vseg = [&](float cx, float y0, float y1) { return std::fabs(x - cx) < t * 0.5f && y > y0 && y < y1; };
  float lit = 0;
  if ((on & 0x01) && h(top)) lit = 1;
  if ((on & 0x02) && vseg(r, top, mid)) lit = 1;
  if ((on & 0x04) && vseg(r, mid, bot)) lit = 1;
  if ((on & 0x08) && h(bot)) lit = 1;
  if ((on & 0x10) && vseg(l, mid, bot)) lit = 1;
  if ((on & 0x20) && vseg(l, top, mid)) lit = 1;
  if ((on & 0x40) && h(mid)) lit = 1;
  return lit;
}

/// A dark panel showing `digits` (one cell each) lit in `lit`, unlit segments faintly showing.
Color DigitPanel(const std::string& digits, float u, float v, Color lit) {
  const int n = static_cast<int>(digits.size());
  const float cell = u * static_cast<float>(n);
  const int i = std::min(static_cast<int>(cell), n - 1);
  const float x = cell - static_cast<float>(i), y = v;
  const int d = digits[static_cast<std::size_t>(i)] - '0';
  const float on = SegmentLight(d, x, y);
  const float ghost = SegmentLight(8, x, y);
  Color c = Color::Hex(0x0c0d10);
  c = Mix(c, Scale(lit, 0.18f), ghost);
  c = Mix(c, lit, on);
  c.a = 1;
  return c;
}
}  // namespace

TexturePtr ShotClock(Color digits, int width) {
  width = std::max(width, 16);
  const int height = width / 2;
  return Painted(width, height, [=] {
    Image img(width, height);
    Fill(img, [&](float u, float v, int, int) {
      const float border = 0.06f;
      if (u < border * 0.5f || u > 1 - border * 0.5f || v < border || v > 1 - border) return Color::Hex(0x22252b);
      return DigitPanel("24", (u - 0.05f) / 0.9f, (v - 0.12f) / 0.76f, digits);
    });
    return img;
  }, "ShotClock", TextureWrap::Clamp, true, Key("ShotClock", ColorText(digits), width));
}

TexturePtr Scoreboard(Color frame, Color digits, int width) {
  width = std::max(width, 32);
  const int height = width / 2;
  return Painted(width, height, [=] {
    Image img(width, height);
    Fill(img, [&](float u, float v, int, int) {
      // A frame, two scores either side and the clock in the middle on top.
      if (u < 0.03f || u > 0.97f || v < 0.06f || v > 0.94f) return Scale(frame, 0.9f);
      if (v > 0.12f && v < 0.48f && u > 0.32f && u < 0.68f) return DigitPanel("1200", (u - 0.32f) / 0.36f, (v - 0.12f) / 0.36f, Color::Hex(0xffd23a));
      if (v > 0.56f && v < 0.88f && u > 0.08f && u < 0.34f) return DigitPanel("00", (u - 0.08f) / 0.26f, (v - 0.56f) / 0.32f, digits);
      if (v > 0.56f && v < 0.88f && u > 0.66f && u < 0.92f) return DigitPanel("00", (u - 0.66f) / 0.26f, (v - 0.56f) / 0.32f, digits);
      Color c = Color::Hex(0x121419);
      c.a = 1;
      return c;
    });
    return img;
  }, "Scoreboard", TextureWrap::Clamp, true, Key("Scoreboard", ColorText(frame), ColorText(digits), width));
}

TexturePtr Banner(Color field, Color stripe, int width) {
  width = std::max(width, 16);
  const int height = width * 2;
  return Painted(width, height, [=] {
    Image img(width, height);
    Fill(img, [&](float u, float v, int, int) {
      // A hanging pennant: a field, two stripes, a ball's circle, the bottom cut into a point.
      const float point = 0.85f + 0.15f * (1.0f - std::fabs(u - 0.5f) * 2.0f);
      if (v > point) return Color::Clear();
      Color c = field;
      if ((v > 0.08f && v < 0.12f) || (v > 0.66f && v < 0.70f)) c = stripe;
      const float r = std::sqrt((u - 0.5f) * (u - 0.5f) + (v * 0.5f - 0.2f) * (v * 0.5f - 0.2f) * 4.0f);
      if (std::fabs(r - 0.26f) < 0.035f || (r < 0.26f && (std::fabs(u - 0.5f) < 0.02f || std::fabs(v - 0.4f) < 0.01f))) c = stripe;
      c = Scale(c, 0.85f + 0.15f * std::sin(u * kPi));
      c.a = 1;
      return c;
    });
    return img;
  }, "Banner", TextureWrap::Clamp, true, Key("Banner", ColorText(field), ColorText(stripe), width));
}

TexturePtr PaperBit(int size) {
  size = std::max(size, 4);
  return Painted(size, size, [=] {
    Image img(size, size, Color::Clear());
    Fill(img, [&](float u, float v, int, int) {
      const float edge = std::min({u - 0.15f, 0.85f - u, (v - 0.3f) * 1.6f, (0.7f - v) * 1.6f});
      return Color(1, 1, 1, Smooth(0.0f, 0.08f, edge));
    });
    return img;
  }, "PaperBit", TextureWrap::Clamp, true, Key("PaperBit", size));
}

TexturePtr PalmLeaf(Color leaf, int size) {
  size = std::max(size, 16);
  return Painted(size, size, [=] {
    Image img(size, size, Color::Clear());
    Fill(img, [&](float u, float v, int, int) {
      // A frond along v: a stem down the middle, leaflets narrowing to the tip.
      const float width = 0.48f * std::sin(std::min(v, 0.98f) * kPi * 0.95f + 0.1f);
      const float off = std::fabs(u - 0.5f);
      if (off > width) return Color::Clear();
      const float leaflet = std::sin((v * 22.0f + off * 6.0f) * kPi);
      if (off > 0.03f && leaflet < -0.55f) return Color::Clear();
      Color c = Scale(leaf, 0.75f + 0.35f * (1.0f - off / std::max(width, 0.01f)));
      if (off < 0.02f) c = Scale(leaf, 0.6f);
      c.a = 1;
      return c;
    });
    return img;
  }, "PalmLeaf", TextureWrap::Clamp, true, Key("PalmLeaf", ColorText(leaf), size));
}

}  // namespace game::court_pictures
