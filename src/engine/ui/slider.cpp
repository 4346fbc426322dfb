/*
 * Maps a pointer position to a value and the value to anchors. A press or drag becomes a fraction
 * of the sliding area, then a value in the range, and Set clamps and rounds it, moves the fill and
 * handle, and raises the event if the value changed. The public setters pass through Set as well.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Slider::SetRange(float min, float max) {
  min_ = min;
  max_ = max;
  // Brings the old value into the new range: 5 becomes 3 when the range shrinks to 0..3, and
  // listeners are told.
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
  wholeNumbers_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::NormalizedValue() const {
  // An empty range has no fraction to compute; 0 avoids dividing by zero.
  if (max_ == min_) return 0;
  return math::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * math::Clamp01(t)); }

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
  fill_ = r;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
  handle_ = r;
  UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
  // The ends may be given in descending order, so they are sorted before clamping.
  const float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = math::Clamp(v, lo, hi);
  if (wholeNumbers_) v = std::round(v);
  // An unchanged value raises no event, so dragging within one whole-number step stays silent.
  if (v == value_) {
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Raise(value_);
}

void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  const bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
  const bool reverse = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  const int axis = vertical ? 1 : 0;
  if (RectTransform* fill = fill_.Get()) {
    Vector2 lo(0), hi(1);
    // A reversed bar grows from the far end: at t = 0.25 it spans 0.75 to 1.
    if (reverse) lo[axis] = 1 - t;
    else hi[axis] = t;
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handle_.Get()) {
    Vector2 lo(0), hi(1);
    lo[axis] = hi[axis] = reverse ? 1 - t : t;
    handle->SetAnchors(lo, hi);
  }
}

void Slider::SetFromPointer(Vector2 screen) {
  RectTransform* area = nullptr;
  // The handle's parent is the track the anchors refer to; the fill's parent and then the slider's
  // own rect stand in.
  if (RectTransform* h = handle_.Get()) area = h->ParentRect();
  if (!area)
    if (RectTransform* f = fill_.Get()) area = f->ParentRect();
  if (!area) area = RectTransform::Of(GetObject());
  Vector2 local;
  if (!area->ScreenToLocal(screen, local)) return;
  const render::Rect r = area->Rect();
  const bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
  const bool reverse = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  // A track 200 high pressed 50 above its bottom gives 0.25, or 0.75 once reversed for
  // TopToBottom. The size test avoids dividing by zero.
  float t = vertical ? (r.h > 0 ? (local.y - r.y) / r.h : 0) : (r.w > 0 ? (local.x - r.x) / r.w : 0);
  t = math::Clamp01(t);
  if (reverse) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

// The value follows the pointer from the first movement instead of waiting for the threshold.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

}  // namespace engine::ui
