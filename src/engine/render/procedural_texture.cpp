/*
 * Paints small pictures from formulas over (u, v). Each function raises its size to a minimum,
 * then gives Painted the dimensions, a name, the wrap mode and a painter that makes an Image and
 * fills it pixel by pixel. The painters capture their arguments by value, so they do not depend on
 * the caller's variables.
 */
#include "engine/render/procedural_texture.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/math.h"
#include "engine/render/paint.h"

namespace engine::render::textures {
using paint::Fill;
using paint::Mix;
using paint::Smooth;
using paint::Painted;

// ---- skies ----

TexturePtr Gradient(Color top, Color bottom, Color glow, int height) {
  height = std::max(height, 2);
  // The colour depends on v alone, so four pixels of width will do.
  return Painted(4, height, [=] {
    Image img(4, height);
    Fill(img, [&](float, float v, int, int) {
      Color c = Mix(top, bottom, Smooth(0, 1, v));
      // A bell curve with its peak at v = 0.72; at 0.60 and 0.84 it is down to about 0.37.
      const float band = std::exp(-std::pow((v - 0.72f) / 0.12f, 2.0f));
      c = Mix(c, glow.WithAlpha(1), glow.a * band);
      // The glow was mixed in as an opaque colour, so alpha is set again from top and bottom
      // alone.
      c.a = Mix(top, bottom, v).a;
      return c;
    });
    return img;
  }, "Gradient", TextureWrap::Clamp, false, {});
}

// ---- effects ----

TexturePtr SoftDot(int size) {
  size = std::max(size, 4);
  return Painted(size, size, [=] {
    Image img(size, size, Color::Clear());
    Fill(img, [&](float u, float v, int, int) {
      // r is 0 in the centre, 1 at the middle of each edge and about 1.41 in the corners, where
      // the max below holds alpha at 0.
      const float r = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.0f;
      const float a = std::max(0.0f, 1.0f - r);
      // Eases both ends of the falloff: a = 0.25 gives about 0.16 and 0.5 stays 0.5.
      return Color(1, 1, 1, a * a * (3 - 2 * a));
    });
    return img;
  }, "SoftDot", TextureWrap::Clamp, true, {});
}

TexturePtr Sparkle(int size) {
  size = std::max(size, 8);
  return Painted(size, size, [=] {
    Image img(size, size, Color::Clear());
    Fill(img, [&](float u, float v, int, int) {
      const float x = std::fabs(u - 0.5f) * 2, y = std::fabs(v - 0.5f) * 2;
      // Each ray is thin across its axis and fades to nothing at the border through the (1 - y) or
      // (1 - x) factor.
      const float rays = std::max(std::exp(-x * 16.0f) * (1 - y), std::exp(-y * 16.0f) * (1 - x));
      const float core = std::exp(-(x * x + y * y) * 9.0f);
      return Color(1, 1, 1, math::Clamp01(rays * 0.9f + core));
    });
    return img;
  }, "Sparkle", TextureWrap::Clamp, true, {});
}

TexturePtr Flame(int size) {
  size = std::max(size, 8);
  return Painted(size, size, [=] {
    Image img(size, size, Color::Clear());
    Fill(img, [&](float u, float v, int, int) {
      const float x = (u - 0.5f) * 2, y = (0.5f - v) * 2;  // y up
      // A teardrop: round at the bottom, drawn out to a tip at the top.
      const float width = 0.75f * std::sqrt(math::Clamp01((1.0f - y) * 0.5f)) + 0.05f;
      // The second term counts only below y = -0.1 and rounds off the base; on the axis it reaches
      // 1, so alpha 0, at y = -0.9.
      const float r = std::sqrt((x / width) * (x / width) + std::pow(std::max(0.0f, -y - 0.1f) / 0.8f, 2.0f));
      const float a = std::max(0.0f, 1.0f - r) * Smooth(1.0f, 0.6f, y);
      return Color(1, 1, 1, math::Clamp01(a * 1.4f));
    });
    return img;
  }, "Flame", TextureWrap::Clamp, true, {});
}

}  // namespace engine::render::textures
