#pragma once
// Painting by code: the small maths every procedural picture needs (smooth steps, colour
// mixing, seeded hashes, value noise), filling an image texel by texel, painting the surface of
// a sphere (as the texture of meshes::Sphere or as a lit disc), and wrapping the result as a
// Texture. Everything here is a pure function of its arguments: same arguments, same pixels.
// Noise is seeded by the caller, never from engine::Random, so a picture never depends on the
// game's random stream.
//
// The per-texel helpers are inline: a 512 x 512 picture calls them a million times.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/render/image.h"

namespace engine::render::paint {

// ---- shaping and colour ----

/// Hermite step: 0 below e0, 1 above e1, smooth in between (e0 > e1 runs the other way).
inline float Smooth(float e0, float e1, float x) {
  const float t = math::Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

/// a to b by t (clamped to 0..1), alpha included.
inline Color Mix(const Color& a, const Color& b, float t) {
  t = math::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

/// The colour k times as bright (alpha kept); values above 1 are clamped when stored.
inline Color Scale(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// ---- hashes and noise ----

/// A well-mixed 32-bit hash of a lattice point and a seed.
inline std::uint32_t Hash(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed) {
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

/// Hash() as a number in [0, 1).
inline float Hash01(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed) {
  return static_cast<float>(Hash(x, y, z, seed) >> 8) / static_cast<float>(1u << 24);
}

/// v wrapped into [0, period); v itself when period is 0 or less.
inline int Wrap(int v, int period) { return period > 0 ? ((v % period) + period) % period : v; }

/// Value noise in [0, 1] on a unit lattice; `period` > 0 makes it tile every `period` cells.
inline float Noise2(float x, float y, std::uint32_t seed, int period = 0) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float tx = x - fx, ty = y - fy;
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  auto v = [&](int a, int b) { return Hash01(Wrap(a, period), Wrap(b, period), 0, seed); };
  const float a = v(ix, iy), b = v(ix + 1, iy), c = v(ix, iy + 1), d = v(ix + 1, iy + 1);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

/// Noise2 summed over `octaves` octaves (each twice as fine, half as strong), in [0, 1]. Tiles
/// like Noise2 when `period` > 0.
inline float Fbm2(float x, float y, std::uint32_t seed, int period, int octaves) {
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

/// Value noise in [0, 1] on a unit lattice in space (for surfaces given by a direction).
inline float Noise3(const Vector3& p, std::uint32_t seed) {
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

// ---- images ----

/// Colour of one texel: (u, v) its centre in 0..1 (v down from the top row), (x, y) its index.
using TexelFn = std::function<Color(float u, float v, int x, int y)>;

/// Sets every texel of `img` to fn at that texel, row by row. A template, not a TexelFn: the
/// painter's lambda is inlined into the loop instead of called through a std::function.
template <class Fn>
void Fill(Image& img, const Fn& fn) {
  const float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
  for (int y = 0; y < img.height; ++y) {
    const float v = (static_cast<float>(y) + 0.5f) / h;
    for (int x = 0; x < img.width; ++x) img.Set(x, y, fn((static_cast<float>(x) + 0.5f) / w, v, x, y));
  }
}

/// The image as a linearly filtered Texture with this wrap, mipmapped or not.
TexturePtr ToTexture(Image img, const char* name, TextureWrap wrap, bool mipmaps);
/// The same for a picture painted on first use (Texture::Painted): `recipeKey` names every
/// argument the pixels depend on, and the recipe's revision, so the disk cache can answer it.
TexturePtr Painted(int width, int height, Texture::Paint paint, const char* name, TextureWrap wrap, bool mipmaps,
                   std::string recipeKey, int channels = 4);

// ---- spheres ----

/// Colour of a sphere's surface at a unit direction from its centre.
using SurfaceFn = std::function<Color(const Vector3& direction)>;

/// The unit direction that texel (u, v) of a sphere map stands for: u once around the Y axis
/// starting at -Z, v from the +Y pole (0) to the -Y pole (1), as meshes::Sphere maps it.
inline Vector3 SphereDirection(float u, float v) {
  const float theta = v * math::kPi, phi = u * 2 * math::kPi;
  return {std::sin(phi) * std::sin(theta), std::cos(theta), -std::cos(phi) * std::sin(theta)};
}

/// The equirectangular picture of a surface for meshes::Sphere: `width` x `width` / 2 texels.
/// One texel spans 2 pi / width radians, for surfaces that soften their edges over a texel.
Image SphereMap(int width, const SurfaceFn& surface);

/// The sphere seen from the front as a lit disc on transparency, `size` texels square: lit from
/// the upper left with a small highlight, its edge smoothed over a texel. `turn` rotates the
/// surface before it is seen (the viewer looks along +Z at the side facing -Z). One texel spans
/// 2 / size of the radius.
Image LitSphere(int size, const SurfaceFn& surface, const Quaternion& turn);

}  // namespace engine::render::paint
