#pragma once
// Graphic: the base of everything a canvas draws (Image, Text). It has a colour (with alpha), a
// tint set by the Selectable that drives it (pressed, disabled), and the raycast-target flag:
// a raycast target is what the EventSystem hits and blocks what lies under it; a graphic that is
// not one lets the pointer through.
#include "engine/core/component.h"
#include "engine/ui/kinds.h"
#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/render/draw_list_2d.h"

namespace engine::ui {

class Canvas;
class RectTransform;

/// What a graphic draws into: the list, the clip rectangle of the masks around it (w <= 0: none),
/// the alpha of its canvas groups and the canvas's screen pixels per design unit.
struct DrawContext {
  render::DrawList2D& out;
  render::Rect clip;
  float alpha = 1;
  float canvasScale = 1;
};

class Graphic : public Component {
 public:
  Graphic() { AddKindBits(kGraphicKind); }
  Color GetColor() const { return color_; }
  virtual void SetColor(Color c) { color_ = c; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float a) { SetColor(color_.WithAlpha(a)); }
  /// Multiplies the colour when drawn; Selectables set it for their states.
  Color Tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }

  RectTransform* Rect() const;
  Canvas* GetCanvas() const;

  /// Appends this graphic's geometry.
  virtual void Populate(DrawContext& ctx) = 0;
  /// Whether a screen point hits this graphic (default: inside its rect).
  virtual bool HitTest(Vector2 screen) const;

 protected:
  /// The colour to draw with: colour x tint x group alpha.
  Color DrawColor(const DrawContext& ctx) const;

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace engine::ui
