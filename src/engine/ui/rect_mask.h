#pragma once
// RectMask: clips what its subtree draws to its own rect (the viewport of a scroll view), and
// makes the clipped-away parts of the subtree unhittable. Masks nest by intersection. The clip is
// the screen-axis box around the rect, so a rotated mask clips to its bounding box.
#include "engine/core/component.h"
#include "engine/ui/kinds.h"
#include "engine/render/draw_list_2d.h"

namespace engine::ui {

class RectMask final : public Component {
 public:
  RectMask() { AddKindBits(kMaskKind); }
  /// The clip rectangle in screen pixels.
  render::Rect ClipRect() const;
};

/// The intersection of two clip rectangles (w <= 0 means "no clipping" and is neutral).
render::Rect IntersectClip(const render::Rect& a, const render::Rect& b);
bool ClipContains(const render::Rect& clip, Vector2 p);

}  // namespace engine::ui
