#pragma once
// RectTransform: the rectangle of a UI object inside its parent's rectangle.
//
// Units are design units: the canvas is 640 x 960 of them whatever the screen (see Canvas), and
// the world space of UI objects is screen pixels (origin bottom-left, y up), so an object's
// Position() is where it sits on the screen and its LocalPosition() is in its parent's design
// units, measured from the parent's pivot.
//
//   parent rect        the parent's rectangle (the canvas's for a top-level widget)
//   anchorMin/Max      fractions of the parent rect; equal anchors pin a point, apart they stretch
//   sizeDelta          size minus the span between the anchors (the plain size when they meet)
//   pivot              fraction of this rect that sits at the anchored position; scale and
//                      rotation turn about it
//   anchoredPosition   the pivot's offset from the anchor reference point
//
// The object's local scale and rotation apply as for any object: a Y rotation of 90 degrees
// shows the rect edge-on (a card flip). Moving the object through Object::SetLocalPosition (a
// tween, say) moves its anchored position with it; a change of the parent's size keeps the
// anchored position, so anchored widgets follow their anchors when the screen changes.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/kinds.h"
#include "engine/math/math.h"
#include "engine/render/draw_list_2d.h"

namespace engine::ui {

class Canvas;

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform final : public Component {
 public:
  RectTransform() { AddKindBits(kRectKind); }
  /// The object's RectTransform, added if it has none.
  static RectTransform* Of(Object* o);

  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);
  /// Design units from the anchor reference point to the pivot.
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 v);
  /// Lower-left corner relative to the lower-left anchor; upper-right relative to the upper-right.
  Vector2 OffsetMin() const;
  Vector2 OffsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  /// Fills the parent rect, inset by `insetMin` at the lower left and `insetMax` at the upper right.
  void Stretch(Vector2 insetMin = Vector2(0), Vector2 insetMax = Vector2(0));
  /// Pins the rect at one point of the parent (anchors and pivot both at `anchor`, e.g. {0.5, 1}
  /// for top centre) with this size and offset.
  void Place(Vector2 anchor, Vector2 size, Vector2 anchoredPosition = Vector2(0));
  /// Keeps the anchors and sets the size along one axis.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  /// Width and height in design units.
  Vector2 Size() const;
  /// The rect in its own local space (origin at the pivot).
  render::Rect Rect() const;

  // ---- screen pixels ----
  /// Corners in screen pixels: bottom-left, bottom-right, top-right, top-left (after scale and
  /// rotation of this object and its ancestors).
  void GetWorldCorners(Vector2 out[4]) const;
  /// The axis-aligned box around the world corners, in screen pixels.
  render::Rect ScreenRect() const;
  /// The centre of the rect in screen pixels.
  Vector2 ScreenCenter() const;
  /// A local point (design units from the pivot) in screen pixels.
  Vector2 LocalToScreen(Vector2 local) const;
  /// The local point under a screen pixel; false when the rect is seen edge-on.
  bool ScreenToLocal(Vector2 screen, Vector2& local) const;
  bool ContainsScreenPoint(Vector2 screen) const;

  /// The canvas this rect draws on (nullptr when it is under none).
  Canvas* GetCanvas() const;
  /// The parent's RectTransform, if it has one.
  RectTransform* ParentRect() const;

  /// Brings this rect and its ancestors up to date with their parents' sizes. Every getter
  /// above does it; layout passes call it top-down.
  void Resolve() const;

 private:
  friend class Canvas;
  friend struct CanvasWalk;
  void ResolveUnder(const RectTransform* parent) const;
  Vector2 ParentSize(const RectTransform* parent) const;
  Vector2 AnchorReference(const RectTransform* parent) const;
  void WriteLocal() const;

  Vector2 anchorMin_{0.5f};
  Vector2 anchorMax_{0.5f};
  Vector2 pivot_{0.5f};
  Vector2 sizeDelta_{100.0f};
  // The anchored position is kept here and written to the object's local position; a local
  // position that differs from the one last written was moved from outside and is read back.
  mutable Vector2 size_{100.0f};
  mutable Vector2 anchored_{0};
  mutable Vector2 written_{0};
  mutable Vector2 lastRef_{0};
  mutable const Object* lastParent_ = nullptr;
  mutable bool placed_ = false;
  bool anchoredSet_ = false;
  Canvas* rootCanvas_ = nullptr;  // set when this is a canvas's own rect
};

/// A child UI object with a RectTransform (on the UI layer).
Object* CreateUIObject(Object* parent, std::string name);

}  // namespace engine::ui
