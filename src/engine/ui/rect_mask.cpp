/*
 * Turns a mask's rect into a screen-space clip, intersects two clips and tests points against one.
 */
#include "engine/ui/rect_mask.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

render::Rect RectMask::ClipRect() const { return RectTransform::Of(GetObject())->ScreenRect(); }

render::Rect IntersectClip(const render::Rect& a, const render::Rect& b) {
  if (a.w <= 0) return b;
  if (b.w <= 0) return a;
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  // The overlap runs from the larger start to the smaller end: 0..100 and 50..150 give x 50, w 50.
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool ClipContains(const render::Rect& clip, Vector2 p) {
  if (clip.w <= 0) return true;
  // Points on the edges count as inside.
  return p.x >= clip.x && p.x <= clip.x + clip.w && p.y >= clip.y && p.y <= clip.y + clip.h;
}

}  // namespace engine::ui
