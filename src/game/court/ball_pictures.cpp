#include "game/court/ball_pictures.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/math/math.h"
#include "engine/render/paint.h"
#include "engine/ui/sdf_painter.h"
#include "engine/ui/sprites.h"

namespace game::ball_pictures {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::math::kPi;
using engine::ui::SdfPainter;
namespace paint = engine::render::paint;
namespace sdf = engine::ui::sdf;

// ---- the ball in play: its surface as a function of the direction from its centre ----

/// Fine pebble grain of the leather, 0 (smooth) to 1.
constexpr float kGrain = 0.5f;
/// Seam width as a fraction of the ball's circumference.
constexpr float kSeamWidth = 0.008f;

struct BallField {
  const BallLook& look;
  float pixelAngle;  // radians a texel covers, for soft edges

  // Signed "distance" (radians, roughly) to the two curved seams: saddle-shaped loops around
  // the ±X axis. Where the straight seams cross (±X) is the front of the store picture.
  static float CurvedSeam(const Vector3& d) { return std::fabs(d.x) - (0.62f + 0.28f * (d.z * d.z - d.y * d.y)); }

  float SeamCoverage(const Vector3& d) const {
    const float w = kSeamWidth * 2 * kPi * 0.5f;
    const float aa = pixelAngle * 0.75f;
    const float dist = std::min({std::fabs(d.y), std::fabs(d.z), std::fabs(CurvedSeam(d)) * 0.8f});
    return 1.0f - paint::Smooth(w - aa, w + aa, dist);
  }

  static bool InStar(const Vector3& d) {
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

  // Twenty spots, one at each corner of a dodecahedron: evenly spread, so every side of the
  // ball shows about as many as the store picture does. Each is as wide as a picture's spot.
  static bool InDot(const Vector3& d) {
    static const auto centres = [] {
      constexpr float phi = 1.6180340f, inv = 1.0f / phi;
      std::vector<Vector3> c;
      for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
          for (float z : {-1.0f, 1.0f}) c.push_back(glm::normalize(Vector3(x, y, z)));
          c.push_back(glm::normalize(Vector3(0, x * inv, y * phi)));
          c.push_back(glm::normalize(Vector3(x * inv, y * phi, 0)));
          c.push_back(glm::normalize(Vector3(x * phi, 0, y * inv)));
        }
      return c;
    }();
    constexpr float kRadius = 0.15f;  // chord, in ball radii
    for (const Vector3& c : centres)
      if (glm::dot(d - c, d - c) < kRadius * kRadius) return true;
    return false;
  }

  // The store picture's spiral, wrapped round the X axis: seen from ±X the ball shows the
  // picture's two arms, winding outwards from where the seams cross.
  static bool InSwirl(const Vector3& d) {
    const float a = std::atan2(d.y, d.z);
    const float r = std::sqrt(d.y * d.y + d.z * d.z);
    return std::sin(a * 2 + r * 7) > 0.45f;
  }

  Color At(const Vector3& d) const {
    bool accent = false;
    switch (look.pattern) {
      case BallPattern::Classic:
        break;
      case BallPattern::Stripes:
        accent = std::fabs(std::fabs(d.y) - 0.42f) < 0.14f;
        break;
      case BallPattern::Panels:
        accent = ((d.y > 0) != (d.z > 0)) != (CurvedSeam(d) > 0);
        break;
      case BallPattern::Dots:
        accent = InDot(d);
        break;
      case BallPattern::Swirl:
        accent = InSwirl(d);
        break;
      case BallPattern::Stars:
        accent = InStar(d);
        break;
    }
    Color base = accent ? look.accentColor : look.baseColor;
    // Pebbled leather: tiny bumps, darker pits.
    if (kGrain > 0) {
      const float n = paint::Noise3(d * 90.0f, 7u) * 0.6f + paint::Noise3(d * 35.0f, 11u) * 0.4f;
      base = paint::Scale(base, 1.0f + (n - 0.5f) * 0.22f * kGrain);
    }
    return paint::Mix(base, look.seamColor, SeamCoverage(d));
  }
};

// ---- the store picture: the ball seen from the front, flat and lit ----

Color PictureColor(const BallLook& look, Vector2 q) {
  const float r2 = glm::dot(q, q);
  const float z = std::sqrt(std::max(0.0f, 1 - r2 / (0.94f * 0.94f)));
  const Vector3 n = glm::normalize(Vector3(q.x / 0.94f, q.y / 0.94f, z + 1e-4f));
  const Vector3 light = glm::normalize(Vector3(-0.45f, 0.55f, 0.7f));
  const float diffuse = std::max(0.0f, glm::dot(n, light));
  Color c = look.baseColor;
  const float a = std::atan2(q.y, q.x), r = std::sqrt(r2);
  switch (look.pattern) {
    case BallPattern::Classic: break;
    case BallPattern::Stripes:
      if (std::fabs(q.y) < 0.16f || std::fabs(std::fabs(q.y) - 0.55f) < 0.08f) c = look.accentColor;
      break;
    case BallPattern::Panels:
      if (q.x * q.y > 0) c = look.accentColor;
      break;
    case BallPattern::Dots: {
      static const Vector2 dots[] = {{-0.45f, 0.45f}, {0.4f, 0.5f}, {0.0f, -0.05f}, {-0.5f, -0.4f}, {0.45f, -0.45f}, {0.0f, 0.72f}, {0.0f, -0.72f}};
      for (const Vector2& d : dots)
        if (glm::length(q - d) < 0.14f) c = look.accentColor;
      break;
    }
    case BallPattern::Swirl:
      if (std::sin(a * 2 + r * 7) > 0.45f) c = look.accentColor;
      break;
    case BallPattern::Stars: {
      static const Vector2 spots[] = {{-0.42f, 0.38f}, {0.42f, 0.3f}, {0.0f, -0.45f}};
      for (const Vector2& d : spots) {
        static const auto star = sdf::StarPoints({0, 0}, 0.24f, 0.1f);
        if (sdf::Polygon(q - d, star) < 0) c = look.accentColor;
      }
      break;
    }
  }
  // Seams: a cross and two side curves, as on a basketball.
  const float seams = std::min({std::fabs(q.x), std::fabs(q.y), std::fabs(sdf::Circle(q, {-1.28f, 0}, 0.98f)),
                                std::fabs(sdf::Circle(q, {1.28f, 0}, 0.98f))});
  if (seams < 0.035f) c = look.seamColor;
  const float shade = 0.5f + 0.6f * diffuse;
  Color out{c.r * shade, c.g * shade, c.b * shade, 1};
  const float spec = std::pow(std::max(0.0f, glm::dot(n, glm::normalize(light + Vector3(0, 0, 1)))), 24.0f);
  return paint::Mix(out, Color::White(), spec * 0.5f);
}

}  // namespace

engine::render::TexturePtr Surface(const BallLook& look, int width) {
  width = std::max(width, 16);
  // Bump the revision whenever the ball's painting changes: the disk cache answers by this key.
  return paint::Painted(width, width / 2, [look, width] {
    const BallField field{look, 2 * kPi / static_cast<float>(width)};
    return paint::SphereMap(width, [&](const Vector3& d) { return field.At(d); });
  }, "Ball", engine::render::TextureWrap::Repeat, true, engine::Str("ball_pictures r1 ", LookKey(look), " ", width));
}

void PaintStorePicture(SdfPainter& p, const BallLook& look) {
  p.Fill([](Vector2 q) { return sdf::Circle(q, {0, 0}, 0.96f); }, paint::Mix(look.baseColor, Color::Black(), 0.6f));
  p.Fill([](Vector2 q) { return sdf::Circle(q, {0, 0}, 0.93f); }, [&look](Vector2 q) { return PictureColor(look, q); });
}

std::string LookKey(const BallLook& look) {
  auto bytes = [](const Color& c) {
    return engine::Str(static_cast<int>(c.r * 255 + 0.5f), ",", static_cast<int>(c.g * 255 + 0.5f), ",",
                       static_cast<int>(c.b * 255 + 0.5f));
  };
  return engine::Str(bytes(look.baseColor), "/", bytes(look.seamColor), "/", bytes(look.accentColor), "/",
                     BallPatternName(look.pattern));
}

engine::ui::Sprite StorePicture(const BallLook& look) {
  return engine::ui::Sprites::Painted("ball " + LookKey(look), 128, 128,
                                      [look](SdfPainter& p) { PaintStorePicture(p, look); });
}

}  // namespace game::ball_pictures
