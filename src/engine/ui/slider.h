#pragma once
// Slider: a value between min and max, set by pressing or dragging along its rect. With whole
// numbers on, the value is rounded (a 0..1 slider then works as an on/off switch). The fill rect
// grows from the start to the value and the handle rect sits at it. onValueChanged tells the new
// value whenever it changes.
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Slider final : public Selectable,
                     public IInitializePotentialDragHandler,
                     public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Event<float> onValueChanged;

  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  void SetRange(float min, float max);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool v);
  float Value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  /// 0 to 1 between min and max.
  float NormalizedValue() const;
  void SetNormalizedValue(float t);
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction d);
  /// The rect whose upper anchor follows the value (the coloured part of the bar).
  void SetFillRect(RectTransform* r);
  /// The rect whose anchors sit at the value (the knob).
  void SetHandleRect(RectTransform* r);

  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vector2 screen);

  float min_ = 0, max_ = 1, value_ = 0;
  bool wholeNumbers_ = false;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> fill_;
  Ref<RectTransform> handle_;
};

}  // namespace engine::ui
