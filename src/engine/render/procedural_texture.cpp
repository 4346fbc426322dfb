#include "engine/render/procedural_texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/math/math.h"

namespace engine::render::textures {
namespace {
using math::kPi;

// ---- small maths for pictures ----

float Smooth(float e0, float e1, float x) {
  const float t = math::Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

Color Mix(const Color& a, const Color& b, float t) {
  t = math::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Scale(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

std::uint32_t Hash(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9e3779b1u;
  h ^= static_cast<std::uint32_t>(x) * 0x85ebca6bu;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<std::uint32_t>(y) * 0xc2b2ae35u;
  h = (h << 11) | (h >> 21);
  h ^= static_cast<std::uint32_t>(z) * 0x27d4eb2fu;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return h;
}

float Hash01(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed) {
  return static_cast<float>(Hash(x, y, z, seed) >> 8) / static_cast<float>(1u << 24);
}

int Wrap(int v, int period) { return period > 0 ? ((v % period) + period) % period : v; }

// Value noise on a lattice; `period` > 0 makes it tile every `period` cells.
float Noise2(float x, float y, std::uint32_t seed, int period = 0) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float tx = x - fx, ty = y - fy;
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  auto v = [&](int a, int b) { return Hash01(Wrap(a, period), Wrap(b, period), 0, seed); };
  const float a = v(ix, iy), b = v(ix + 1, iy), c = v(ix, iy + 1), d = v(ix + 1, iy + 1);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float Fbm2(float x, float y, std::uint32_t seed, int period, int octaves) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * Noise2(x, y, seed + static_cast<std::uint32_t>(o) * 101u, period);
    norm += amp;
    x *= 2;
    y *= 2;
    period *= 2;
    amp *= 0.5f;
  }
  return sum / norm;
}

float Noise3(const Vector3& p, std::uint32_t seed) {
  const Vector3 f = glm::floor(p);
  const Vector3 t = p - f;
  const Vector3 s = t * t * (Vector3(3) - 2.0f * t);
  const int x = static_cast<int>(f.x), y = static_cast<int>(f.y), z = static_cast<int>(f.z);
  float c[2][2][2];
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      for (int k = 0; k < 2; ++k) c[i][j][k] = Hash01(x + i, y + j, z + k, seed);
  auto lerp = [](float a, float b, float u) { return a + (b - a) * u; };
  const float x00 = lerp(c[0][0][0], c[1][0][0], s.x), x10 = lerp(c[0][1][0], c[1][1][0], s.x);
  const float x01 = lerp(c[0][0][1], c[1][0][1], s.x), x11 = lerp(c[0][1][1], c[1][1][1], s.x);
  return lerp(lerp(x00, x10, s.y), lerp(x01, x11, s.y), s.z);
}

TexturePtr Make(Image img, const char* name, TextureWrap wrap, bool mipmaps) {
  auto t = std::make_shared<Texture>(std::move(img), name);
  t->wrap = wrap;
  t->mipmaps = mipmaps;
  t->filter = TextureFilter::Linear;
  return t;
}

void Fill(Image& img, const std::function<Color(float u, float v, int x, int y)>& fn) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      img.Set(x, y, fn((static_cast<float>(x) + 0.5f) / static_cast<float>(img.width),
                       (static_cast<float>(y) + 0.5f) / static_cast<float>(img.height), x, y));
}

std::uint32_t SeedOf(const Color& c, int salt) {
  return Hash(static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255) + salt * 977, 17u);
}

// ---- the ball's surface as a function of the direction from its centre ----

struct BallField {
  const BallStyle& s;
  float pixelAngle;  // radians a texel covers, for soft edges

  // Signed "distance" (radians, roughly) to each seam family.
  static float CurvedSeam(const Vector3& d) {
    // The two curved seams: saddle-shaped loops around the ±X axis.
    return std::fabs(d.x) - (0.62f + 0.28f * (d.z * d.z - d.y * d.y));
  }

  float SeamCoverage(const Vector3& d) const {
    const float w = s.seamWidth * 2 * kPi * 0.5f;
    const float aa = pixelAngle * 0.75f;
    const float dist = std::min({std::fabs(d.y), std::fabs(d.z), std::fabs(CurvedSeam(d)) * 0.8f});
    return 1.0f - Smooth(w - aa, w + aa, dist);
  }

  bool InStar(const Vector3& d) const {
    static const Vector3 centres[] = {glm::normalize(Vector3(0.0f, 0.5f, 0.86f)), glm::normalize(Vector3(0.0f, -0.5f, -0.86f)),
                                      glm::normalize(Vector3(0.86f, 0.5f, 0.0f)), glm::normalize(Vector3(-0.86f, -0.5f, 0.0f)),
                                      glm::normalize(Vector3(0.0f, 0.5f, -0.86f)), glm::normalize(Vector3(0.0f, -0.5f, 0.86f))};
    for (const Vector3& c : centres) {
      const float cosA = glm::dot(d, c);
      if (cosA < 0.9f) continue;
      const Vector3 up = std::fabs(c.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
      const Vector3 r = glm::normalize(glm::cross(up, c));
      const Vector3 u = glm::cross(c, r);
      const float x = glm::dot(d, r), y = glm::dot(d, u);
      const float a = std::atan2(y, x);
      const float rad = std::sqrt(x * x + y * y);
      const float k = 0.5f + 0.5f * std::cos(5.0f * (a - kPi / 2));
      if (rad < 0.16f * (0.45f + 0.55f * k * k)) return true;
    }
    return false;
  }

  Color At(const Vector3& d) const {
    Color base = s.base;
    bool second = false;
    switch (s.pattern) {
      case BallPattern::Classic:
        break;
      case BallPattern::Stripes:
        second = std::fabs(std::fabs(d.y) - 0.42f) < 0.14f;
        break;
      case BallPattern::Halves:
        second = d.x > 0;
        break;
      case BallPattern::Panels:
        second = ((d.y > 0) != (d.z > 0)) != (CurvedSeam(d) > 0);
        break;
      case BallPattern::Stars:
        second = InStar(d);
        break;
    }
    if (second) base = s.stripe;
    // Pebbled leather: tiny bumps, darker pits.
    if (s.grain > 0) {
      const float n = Noise3(d * 90.0f, 7u) * 0.6f + Noise3(d * 35.0f, 11u) * 0.4f;
      base = Scale(base, 1.0f + (n - 0.5f) * 0.22f * s.grain);
    }
    const float seam = SeamCoverage(d);
    // A faint groove darkens the leather beside each seam.
    return Mix(base, s.seam, seam);
  }
};

Vector3 SphereDir(float u, float v) {
  const float theta = v * kPi, phi = u * 2 * kPi;
  return {std::sin(phi) * std::sin(theta), std::cos(theta), -std::cos(phi) * std::sin(theta)};
}
}  // namespace

// ---- balls ----

TexturePtr Ball(const BallStyle& style, int width) {
  width = std::max(width, 16);
  Image img(width, width / 2);
  const BallField field{style, 2 * kPi / static_cast<float>(width)};
  Fill(img, [&](float u, float v, int, int) { return field.At(SphereDir(u, v)); });
  return Make(std::move(img), "Ball", TextureWrap::Repeat, true);
}

TexturePtr BallIcon(const BallStyle& style, int size) {
  size = std::max(size, 8);
  Image img(size, size, Color::Clear());
  const BallField field{style, 2.0f / static_cast<float>(size)};
  const Quaternion turn = math::Euler(-20, 35, 0);
  const Vector3 light = glm::normalize(Vector3(-0.5f, 0.6f, -0.65f));
  Fill(img, [&](float u, float v, int, int) {
    const float x = u * 2 - 1, y = 1 - v * 2;
    const float r2 = x * x + y * y;
    const float edge = 1.0f - Smooth(1.0f - 2.0f / static_cast<float>(size), 1.0f, std::sqrt(r2));
    if (edge <= 0) return Color::Clear();
    const Vector3 n(x, y, -std::sqrt(std::max(0.0f, 1 - r2)));  // facing the viewer (-Z)
    Color c = field.At(turn * n);
    const float diffuse = std::max(0.0f, glm::dot(n, light));
    const Vector3 h = glm::normalize(light + Vector3(0, 0, -1));
    const float spec = std::pow(std::max(0.0f, glm::dot(n, h)), 24.0f) * 0.25f;
    c = Scale(c, 0.35f + 0.75f * diffuse);
    c = {c.r + spec, c.g + spec, c.b + spec, edge};
    return c;
  });
  return Make(std::move(img), "BallIcon", TextureWrap::Clamp, false);
}

// ---- floors ----

namespace {
Color Wood(float u, float v, int size, Color light, Color dark, int planks, std::uint32_t seed, float gapWidth) {
  // Planks run along v (towards the hoop); each column of planks is split at staggered joints.
  const float px = u * static_cast<float>(planks);
  const int column = static_cast<int>(std::floor(px));
  const float across = px - static_cast<float>(column);
  const float stagger = Hash01(column, 0, 0, seed);
  const float along = v * 2.0f + stagger * 2.0f;  // two planks per tile length
  const int piece = static_cast<int>(std::floor(along));
  const float alongFrac = along - static_cast<float>(piece);
  const float tint = Hash01(column, piece, 1, seed);
  Color c = Mix(light, dark, 0.15f + 0.5f * tint);
  // Grain: noise stretched along the plank, plus fine lines.
  const float g = Fbm2(across * 3.0f + static_cast<float>(column) * 7.0f, along * 24.0f, seed + 3u, 0, 3);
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
}  // namespace

TexturePtr Floor(FloorStyle style, int size) {
  size = std::max(size, 32);
  Image img(size, size);
  switch (style) {
    case FloorStyle::PolishedWood:
      Fill(img, [&](float u, float v, int, int) {
        return Wood(u, v, size, Color::Hex(0xe2aa6a), Color::Hex(0x9a5a2c), 8, 101u, 1.2f);
      });
      break;
    case FloorStyle::Arena:
      Fill(img, [&](float u, float v, int, int) {
        return Wood(u, v, size, Color::Hex(0xa4572c), Color::Hex(0x4a2212), 10, 202u, 1.0f);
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
        const float warp = Fbm2(u * 4, v * 4, 401u, 4, 3);
        const float ripple = 0.5f + 0.5f * std::sin((v * 14.0f + warp * 2.5f) * 2 * kPi);
        Color c = Mix(Color::Hex(0xe9cf9a), Color::Hex(0xc9a66b), 0.35f * ripple + 0.3f * warp);
        const float grain = Hash01(x, y, 0, 402u);
        c = Scale(c, 0.92f + 0.16f * grain);
        c.a = 1;
        return c;
      });
      break;
    case FloorStyle::Rooftop:
      Fill(img, [&](float u, float v, int, int) {
        const int tiles = 4;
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
  return Make(std::move(img), "Floor", TextureWrap::Repeat, true);
}

TexturePtr CourtLines(Color lineColor, int size) {
  size = std::max(size, 64);
  Image img(size, size, Color::Clear());
  // The texture spans 15 m by 15 m of half court; the baseline is the top edge (far from the
  // shooter), the hoop's centre 1.575 m in front of it.
  const float metres = 15.0f;
  const float line = 0.05f;
  const float aa = metres / static_cast<float>(size);
  const Vector2 hoop(0, 1.575f);
  Fill(img, [&](float u, float v, int, int) {
    const Vector2 p((u - 0.5f) * metres, v * metres);  // x across, y from the baseline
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
    if (p.y >= joinY || std::fabs(p.x) < side) {
      if (p.y > hoop.y) d = std::min(d, std::fabs(glm::length(p - hoop) - r3));
    }
    // Restricted-area arc.
    if (p.y > hoop.y) d = std::min(d, std::fabs(glm::length(p - hoop) - 1.25f));
    const float a = 1.0f - Smooth(line * 0.5f - aa * 0.5f, line * 0.5f + aa * 0.7f, d);
    return lineColor.WithAlpha(lineColor.a * a * 0.92f);
  });
  return Make(std::move(img), "CourtLines", TextureWrap::Clamp, true);
}

// ---- hoop ----

TexturePtr Backboard(Color face, Color lines, int width) {
  width = std::max(width, 64);
  // 1.8 m by 1.05 m.
  const int height = std::max(8, static_cast<int>(static_cast<float>(width) * 1.05f / 1.8f));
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
    const float sqOuter = std::max(std::fabs(sx - 0.295f + 0.025f), 0.0f);
    (void)sqOuter;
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
  return Make(std::move(img), "Backboard", TextureWrap::Clamp, true);
}

TexturePtr NetStrings(int size) {
  size = std::max(size, 8);
  Image img(size, size, Color::Clear());
  Fill(img, [&](float u, float v, int, int) {
    const float d = std::min(std::fabs(u - 0.5f), std::fabs(v - 0.5f));
    return Color(1, 1, 1, 1.0f - Smooth(0.06f, 0.14f, d));
  });
  return Make(std::move(img), "NetStrings", TextureWrap::Repeat, true);
}

// ---- sky and backdrops ----

TexturePtr Gradient(Color top, Color bottom, Color glow, int height) {
  height = std::max(height, 2);
  Image img(4, height);
  Fill(img, [&](float, float v, int, int) {
    Color c = Mix(top, bottom, Smooth(0, 1, v));
    const float band = std::exp(-std::pow((v - 0.72f) / 0.12f, 2.0f));
    c = Mix(c, glow.WithAlpha(1), glow.a * band);
    c.a = Mix(top, bottom, v).a;
    return c;
  });
  return Make(std::move(img), "Gradient", TextureWrap::Clamp, false);
}

TexturePtr Backdrop(BackdropStyle style, Color sky, Color shapes, int width, int height) {
  width = std::max(width, 16);
  height = std::max(height, 16);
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
        const float h = 0.3f + 0.12f * std::sin(u * 2 * kPi * 1.0f + 0.6f) + 0.06f * std::sin(u * 2 * kPi * 3.0f + 1.3f) +
                        0.05f * (Fbm2(u * 8, 0.5f, seed, 8, 3) - 0.5f);
        cover = 1.0f - Smooth(h - aa, h + aa, up);
        shape = Mix(shapes, Scale(shapes, 0.75f), up / std::max(h, 0.01f));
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
    c.a = 1;
    return c;
  });
  return Make(std::move(img), "Backdrop", TextureWrap::Repeat, true);
}

// ---- effects ----

TexturePtr SoftDot(int size) {
  size = std::max(size, 4);
  Image img(size, size, Color::Clear());
  Fill(img, [&](float u, float v, int, int) {
    const float r = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.0f;
    const float a = std::max(0.0f, 1.0f - r);
    return Color(1, 1, 1, a * a * (3 - 2 * a));
  });
  return Make(std::move(img), "SoftDot", TextureWrap::Clamp, true);
}

TexturePtr Sparkle(int size) {
  size = std::max(size, 8);
  Image img(size, size, Color::Clear());
  Fill(img, [&](float u, float v, int, int) {
    const float x = std::fabs(u - 0.5f) * 2, y = std::fabs(v - 0.5f) * 2;
    const float rays = std::max(std::exp(-x * 16.0f) * (1 - y), std::exp(-y * 16.0f) * (1 - x));
    const float core = std::exp(-(x * x + y * y) * 9.0f);
    return Color(1, 1, 1, math::Clamp01(rays * 0.9f + core));
  });
  return Make(std::move(img), "Sparkle", TextureWrap::Clamp, true);
}

TexturePtr Flame(int size) {
  size = std::max(size, 8);
  Image img(size, size, Color::Clear());
  Fill(img, [&](float u, float v, int, int) {
    const float x = (u - 0.5f) * 2, y = (0.5f - v) * 2;  // y up
    // A teardrop: round at the bottom, drawn out to a tip at the top.
    const float width = 0.75f * std::sqrt(math::Clamp01((1.0f - y) * 0.5f)) + 0.05f;
    const float r = std::sqrt((x / width) * (x / width) + std::pow(std::max(0.0f, -y - 0.1f) / 0.8f, 2.0f));
    const float a = std::max(0.0f, 1.0f - r) * Smooth(1.0f, 0.6f, y);
    return Color(1, 1, 1, math::Clamp01(a * 1.4f));
  });
  return Make(std::move(img), "Flame", TextureWrap::Clamp, true);
}

}  // namespace engine::render::textures
