#pragma once
// Image: draws a sprite (or a plain colour) in its rect.
//
// Types: Simple stretches the sprite over the rect; Sliced keeps the sprite's nine-slice borders
// at their size and stretches the middle (buttons, panel frames); Filled shows only the part
// given by the fill amount, horizontally, vertically or as a radial sweep (energy rings, timers).
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

class Image final : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  /// Where the fill starts. Horizontal: Left or Right. Vertical: Bottom or Top. Radial360: the
  /// side whose middle the sweep starts from (Bottom, Right, Top, Left).
  enum class FillOrigin { Left, Right, Bottom, Top };

  const Sprite& GetSprite() const { return sprite_; }
  void SetSprite(const Sprite& s) { sprite_ = s; }
  Type GetType() const { return type_; }
  void SetType(Type t) { type_ = t; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  FillOrigin GetFillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin o) { fillOrigin_ = o; }
  /// 0 to 1; only drawn as such for Type::Filled.
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float f);
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool v) { fillClockwise_ = v; }
  /// Fit the sprite inside the rect keeping its proportions (Simple and Filled).
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool v) { preserveAspect_ = v; }
  /// Sets the rect to the sprite's own size in design units (anchors meet at their lower left).
  void SetNativeSize();

  void Populate(DrawContext& ctx) override;

 private:
  void PopulateSimple(DrawContext& ctx, const render::Rect& r, Color c);
  void PopulateSliced(DrawContext& ctx, const render::Rect& r, Color c);
  void PopulateFilled(DrawContext& ctx, const render::Rect& r, Color c);

  Sprite sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  FillOrigin fillOrigin_ = FillOrigin::Bottom;
  float fillAmount_ = 1;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

}  // namespace engine::ui
