#pragma once
// SdfPainter: paints anti-aliased shapes given by signed-distance functions into a region of an
// image (the sprite atlas). Coordinates are normalised: the region's centre is the origin, y is
// up and 1 is half the region's height; distances are in the same units. Each Fill composites
// "over" what is there, with the shape's edge smoothed over one pixel; a paint function is
// sampled four times per pixel, so hard colour edges inside a shape are smoothed too.
#include <functional>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/render/image.h"

namespace engine::ui {

class SdfPainter {
 public:
  using Sdf = std::function<float(Vector2)>;
  using Paint = std::function<Color(Vector2)>;

  SdfPainter(render::Image& image, int x, int y, int w, int h);

  void Fill(const Sdf& shape, Color color);
  void Fill(const Sdf& shape, const Paint& paint);
  /// Composites a coverage bitmap (one byte per pixel) centred at a normalised point.
  void Stamp(const std::uint8_t* coverage, int w, int h, int stride, Vector2 centre, Color color);
  /// Pixels per normalised unit.
  float Unit() const { return unit_; }

 private:
  void Blend(int px, int py, Color c, float coverage);

  render::Image& image_;
  int x_, y_, w_, h_;
  float unit_;
};

namespace sdf {
float Circle(Vector2 p, Vector2 c, float r);
/// A box of half-size `half` centred at c with corners rounded by r.
float Box(Vector2 p, Vector2 c, Vector2 half, float r = 0);
/// A capsule around the segment a-b of radius r.
float Segment(Vector2 p, Vector2 a, Vector2 b, float r);
float Polygon(Vector2 p, const std::vector<Vector2>& v);
/// A regular star with `points` points, outer radius ro and inner radius ri, one point up.
std::vector<Vector2> StarPoints(Vector2 c, float ro, float ri, int points = 5);
inline float Union(float a, float b) { return a < b ? a : b; }
inline float Intersect(float a, float b) { return a > b ? a : b; }
inline float Subtract(float a, float b) { return a > -b ? a : -b; }
/// p turned by `degrees` about the origin (to rotate a shape, evaluate it at the turned point).
Vector2 Rotate(Vector2 p, float degrees);
}  // namespace sdf

}  // namespace engine::ui
