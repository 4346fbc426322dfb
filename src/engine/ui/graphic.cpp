/*
 * Finds a graphic's rect, canvas and hit area through the RectTransform of its own object, and
 * works out its final colour.
 */
#include "engine/ui/graphic.h"

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

RectTransform* Graphic::Rect() const { return RectTransform::Of(GetObject()); }
Canvas* Graphic::GetCanvas() const { return Rect()->GetCanvas(); }

bool Graphic::HitTest(Vector2 screen) const { return Rect()->ContainsScreenPoint(screen); }

// Group alpha scales alpha alone: 0.5 x 1 x 0.5 gives 0.25.
Color Graphic::DrawColor(const DrawContext& ctx) const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * ctx.alpha};
}

}  // namespace engine::ui
