#pragma once
// ScrollRect: a content rect moved inside a viewport by dragging, vertically and/or
// horizontally, with inertia after release and elastic (or clamped) ends.
//
// Normalized position: 0 to 1 per axis; horizontal 0 shows the content's left end and 1 its
// right end, vertical 0 its bottom and 1 its top (a list scrolled to its first row at the top
// has vertical 1). Content no larger than the viewport has nothing to scroll.
//
// Dragging and inertia run on real time, so a list still scrolls while the game is paused.
// A button inside the content keeps its tap unless the pointer moves past the EventSystem's drag
// threshold, at which point the scroll view takes the drag over.
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  /// Tells the normalized position whenever the content moves.
  Event<Vector2> onValueChanged;

  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* r) { content_ = r; }
  /// The visible window (this object's rect unless set).
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* r) { viewport_ = r; }
  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool v) { horizontal_ = v; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool v) { vertical_ = v; }
  MovementType GetMovementType() const { return movement_; }
  void SetMovementType(MovementType m) { movement_ = m; }
  /// Seconds an elastic end takes to spring back (about).
  float Elasticity() const { return elasticity_; }
  void SetElasticity(float s) { elasticity_ = s; }
  bool Inertia() const { return inertia_; }
  void SetInertia(bool v) { inertia_ = v; }
  /// Fraction of the velocity kept after one second of coasting (0.135 by default).
  float DecelerationRate() const { return deceleration_; }
  void SetDecelerationRate(float r) { deceleration_ = r; }
  /// Design units per second of the content.
  Vector2 Velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = Vector2(0); }
  bool IsDragging() const { return dragging_; }

  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float HorizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v);
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Bounds {
    Vector2 min{0}, max{0};
    Vector2 Size() const { return max - min; }
  };
  void UpdateBounds() const;
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentPosition(Vector2 p);
  float NormalizedOnAxis(int axis) const;
  void SetNormalizedOnAxis(float v, int axis);

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = false;
  bool vertical_ = true;
  MovementType movement_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float deceleration_ = 0.135f;
  Vector2 velocity_{0};
  bool dragging_ = false;
  Vector2 pointerStart_{0};
  Vector2 contentStart_{0};
  Vector2 prevPosition_{0};
  bool hasPrev_ = false;
  mutable Bounds view_, contentBounds_;
};

}  // namespace engine::ui
