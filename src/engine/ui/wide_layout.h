#pragma once
// WideLayout: a rect placed one way on a canvas of the portrait design's width and another on a
// canvas wide enough for two design columns side by side (a landscape window): a menu laid out
// for the width. The placement the rect has when the layout is added is its narrow one; the
// wide one is given. It is applied when the object is enabled and again each frame the canvas
// changes between the two.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine::ui {

class RectTransform;

/// Everything that places a rect in its parent.
struct RectPlacement {
  Vector2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, sizeDelta{100}, anchoredPosition{0};

  /// As RectTransform::Place: anchored and pivoted at `anchor`, of `size`, at `at`.
  static RectPlacement Placed(Vector2 anchor, Vector2 size, Vector2 at = Vector2(0));
  /// Stretched over the parent's height, `width` wide, centred `x` from the middle.
  static RectPlacement Column(float width, float x = 0);
  static RectPlacement Of(const RectTransform& rect);
  void ApplyTo(RectTransform& rect) const;
};

class WideLayout final : public Component {
 public:
  /// The canvas width (design units) from which the wide placement holds: two 640 columns.
  static constexpr float kWideWidth = 1280;

  RectPlacement narrow, wide;

  /// Adds the layout to `o`, its placement now the narrow one.
  static WideLayout* Add(Object* o, const RectPlacement& wide);
  /// The canvas `o` is drawn on is wide enough for two columns.
  static bool IsWide(const Object* o);

  void OnEnable() override;
  void Update() override;

 private:
  void Apply();
  int shown_ = -1;  // 1 wide, 0 narrow, -1 not yet
};

/// A list laid out for the width: the LayoutGroup on its object places its rows in a column on
/// a narrow canvas and in a grid of `cell` on a wide one, so the rows stand side by side as far
/// as the list is wide. Same switch as WideLayout: on enable and when the canvas changes.
class WideList final : public Component {
 public:
  Vector2 cell{100};

  /// Adds the switch to `o`, which holds the list's LayoutGroup.
  static WideList* Add(Object* o, Vector2 cell);

  void OnEnable() override;
  void Update() override;

 private:
  void Apply();
  int narrowKind_ = 0;  // the group's kind when the switch was added
  int shown_ = -1;
};

}  // namespace engine::ui
