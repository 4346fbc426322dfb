/*
 * Turns distance functions into antialiased pixels, and supplies a few such functions. Both fills
 * walk the region's pixels, map each centre to normalised coordinates, turn the distance there
 * into coverage and hand colour and coverage to one blending step. Stamping skips the distances
 * and feeds ready-made coverage bytes to that same step. Results land in the caller's image at
 * once, so later calls composite over earlier ones.
 */
#include "engine/ui/sdf_painter.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

SdfPainter::SdfPainter(render::Image& image, int x, int y, int w, int h)
    : image_(image), x_(x), y_(y), w_(w), h_(h), unit_(static_cast<float>(h) * 0.5f) {}

// Source-over on straight (not premultiplied) alpha, hence the division by outA: half-covered
// opaque red over clear gives full red at alpha 0.5, not dark red.
void SdfPainter::Blend(int px, int py, Color c, float coverage) {
  const float a = c.a * coverage;
  if (a <= 0) return;
  const int ix = x_ + px, iy = y_ + py;
  if (ix < 0 || iy < 0 || ix >= image_.width || iy >= image_.height) return;
  const Color d = image_.Get(ix, iy);
  const float outA = a + d.a * (1 - a);
  if (outA <= 0) return;
  auto mix = [&](float s, float t) { return (s * a + t * d.a * (1 - a)) / outA; };
  image_.Set(ix, iy, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA});
}

void SdfPainter::Fill(const Sdf& shape, Color color) {
  const float cx = static_cast<float>(w_) * 0.5f, cy = static_cast<float>(h_) * 0.5f;
  for (int py = 0; py < h_; ++py) {
    for (int px = 0; px < w_; ++px) {
      const Vector2 p{(static_cast<float>(px) + 0.5f - cx) / unit_, (cy - static_cast<float>(py) - 0.5f) / unit_};
      // The distance times unit_ is in pixels, so coverage is 0.5 on the edge, 0.25 a quarter
      // pixel outside and 1 from half a pixel inside. A shape returning scaled distances gets a
      // blurred or jagged edge.
      const float coverage = std::clamp(0.5f - shape(p) * unit_, 0.0f, 1.0f);
      if (coverage > 0) Blend(px, py, color, coverage);
    }
  }
}

void SdfPainter::Fill(const Sdf& shape, const Paint& paint) {
  // A paint may change colour abruptly inside the shape (a seam, a stripe): four samples
  // on a rotated grid per pixel smooth those edges the way the shape's own edge is smoothed.
  static constexpr Vector2 kSamples[4] = {{-0.125f, -0.375f}, {0.375f, -0.125f}, {0.125f, 0.375f}, {-0.375f, 0.125f}};
  const float cx = static_cast<float>(w_) * 0.5f, cy = static_cast<float>(h_) * 0.5f;
  for (int py = 0; py < h_; ++py) {
    for (int px = 0; px < w_; ++px) {
      const Vector2 p{(static_cast<float>(px) + 0.5f - cx) / unit_, (cy - static_cast<float>(py) - 0.5f) / unit_};
      const float coverage = std::clamp(0.5f - shape(p) * unit_, 0.0f, 1.0f);
      if (coverage <= 0) continue;
      Color sum{0, 0, 0, 0};
      for (const Vector2& o : kSamples) {
        // The offsets are in pixels with y down, while p is normalised with y up.
        const Color c = paint(p + Vector2(o.x, -o.y) / unit_);
        // Premultiplied, so a transparent sample does not darken its neighbours.
        sum.r += c.r * c.a;
        sum.g += c.g * c.a;
        sum.b += c.b * c.a;
        sum.a += c.a;
      }
      Color c{0, 0, 0, sum.a * 0.25f};
      // Back to straight alpha for Blend: one opaque red sample among three clear ones gives full
      // red at alpha 0.25.
      if (sum.a > 0) c = {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, c.a};
      Blend(px, py, c, coverage);
    }
  }
}

void SdfPainter::Stamp(const std::uint8_t* coverage, int w, int h, int stride, Vector2 centre, Color color) {
  // Snaps to whole pixels, so the bitmap is copied without resampling.
  const int left = static_cast<int>(std::lround(static_cast<float>(w_) * 0.5f + centre.x * unit_ - static_cast<float>(w) * 0.5f));
  const int top = static_cast<int>(std::lround(static_cast<float>(h_) * 0.5f - centre.y * unit_ - static_cast<float>(h) * 0.5f));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      Blend(left + x, top + y, color, static_cast<float>(coverage[y * stride + x]) / 255.0f);
}

namespace sdf {

float Circle(Vector2 p, Vector2 c, float r) { return glm::length(p - c) - r; }

float Box(Vector2 p, Vector2 c, Vector2 half, float r) {
  // The box is shrunk by r, then grown back by the final subtraction, which rounds the corners
  // without changing the outer size.
  const Vector2 q = glm::abs(p - c) - half + Vector2(r);
  return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Segment(Vector2 p, Vector2 a, Vector2 b, float r) {
  const Vector2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}

// Keeps the smallest squared edge distance and flips the sign at each edge crossing, so either
// winding works. Needs at least one vertex, and neighbouring vertices must differ.
float Polygon(Vector2 p, const std::vector<Vector2>& v) {
  const std::size_t n = v.size();
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1;
  for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    const Vector2 e = v[j] - v[i], w = p - v[i];
    const Vector2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

std::vector<Vector2> StarPoints(Vector2 c, float ro, float ri, int points) {
  std::vector<Vector2> out;
  for (int i = 0; i < points * 2; ++i) {
    const float r = (i % 2 == 0) ? ro : ri;
    // Five points step by 36 degrees: outer tip at 90, inner corner at 126.
    const float a = (90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * math::kDeg2Rad;
    out.push_back(c + Vector2(std::cos(a), std::sin(a)) * r);
  }
  return out;
}

// Counterclockwise with y up; a shape evaluated at the turned point appears turned the opposite
// way.
Vector2 Rotate(Vector2 p, float degrees) {
  const float a = degrees * math::kDeg2Rad, c = std::cos(a), s = std::sin(a);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

}  // namespace sdf
}  // namespace engine::ui
