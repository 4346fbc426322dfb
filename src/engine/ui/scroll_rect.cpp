/*
 * Scrolls a content rect behind a viewport by dragging, inertia and elastic ends. UpdateBounds
 * measures both rects in the viewport's local space, and CalculateOffset derives from them the
 * correction that brings the content back within its limits. Dragging places the content from the
 * positions stored at OnBeginDrag; LateUpdate then springs or coasts it when no drag is on, and
 * samples its velocity when one is. The bounds are cached, so they must be refreshed after the
 * content moves and before they are read.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {
// How far an elastic end gives under a pull of `over` design units: less and less the further
// it is pulled, never more than the view.
float RubberDelta(float over, float viewSize) {
  // A pull of 100 in a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5, with the sign of the
  // pull.
  return (1 - 1 / ((std::fabs(over) * 0.55f / viewSize) + 1)) * viewSize * math::Sign(over);
}

// A damped spring step towards `target`; `velocity` carries over between calls. The floor on
// smoothTime avoids a division by zero.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // A step that passes the target stops on it, with no speed left.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}
}  // namespace

RectTransform* ScrollRect::Viewport() const {
  // With no viewport set, the object's own rect serves as the view.
  if (RectTransform* v = viewport_.Get()) return v;
  return RectTransform::Of(GetObject());
}

void ScrollRect::UpdateBounds() const {
  RectTransform* view = Viewport();
  RectTransform* content = content_.Get();
  const render::Rect vr = view->Rect();
  view_ = {{vr.x, vr.y}, {vr.x + vr.w, vr.y + vr.h}};
  if (!content) {
    contentBounds_ = view_;
    return;
  }
  // Rebuilt before measuring, because a layout that fits its content may change the content's
  // size.
  if (auto* layout = content->GetObject()->GetComponent<LayoutGroup>(); layout && layout->Enabled()) layout->Rebuild();
  Vector2 corners[4];
  content->GetWorldCorners(corners);
  // Starts inside out, so the first corner sets both min and max.
  Bounds b{Vector2(std::numeric_limits<float>::max()), Vector2(-std::numeric_limits<float>::max())};
  for (const Vector2& c : corners) {
    Vector2 local;
    if (!view->ScreenToLocal(c, local)) local = Vector2(0);
    b.min = glm::min(b.min, local);
    b.max = glm::max(b.max, local);
  }
  // Content smaller than the view counts as view-sized, grown away from its pivot, so a short
  // list rests at its pivot's end (the top for a list pivoted at the top).
  Vector2 size = b.Size();
  Vector2 centre = (b.min + b.max) * 0.5f;
  const Vector2 pivot = content->Pivot();
  const Vector2 excess = view_.Size() - size;
  for (int axis = 0; axis < 2; ++axis) {
    if (excess[axis] > 0) {
      // View -50..50, content 60 tall with its top at 50 and pivot 1: the centre moves from 20 to
      // 0 and the bounds become -50..50, so no correction is due.
      centre[axis] -= excess[axis] * (pivot[axis] - 0.5f);
      size[axis] = view_.Size()[axis];
    }
  }
  contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// The correction needed if the content were moved by `delta`, without moving it. With the view at
// 0..100 and content at 0..300, a delta of 20 opens a gap at the low end and gives -20. Axes that
// don't scroll give 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset(0);
  if (movement_ == MovementType::Unrestricted) return offset;
  Vector2 min = contentBounds_.min + delta, max = contentBounds_.max + delta;
  if (horizontal_) {
    const float maxOffset = view_.max.x - max.x, minOffset = view_.min.x - min.x;
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical_) {
    const float maxOffset = view_.max.y - max.y, minOffset = view_.min.y - min.y;
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
  RectTransform* content = content_.Get();
  if (!content) return;
  const Vector2 now = content->AnchoredPosition();
  // An axis that doesn't scroll keeps its present position.
  if (!horizontal_) p.x = now.x;
  if (!vertical_) p.y = now.y;
  if (p != now) {
    content->SetAnchoredPosition(p);
    UpdateBounds();
  }
}

float ScrollRect::NormalizedOnAxis(int axis) const {
  UpdateBounds();
  const float hidden = contentBounds_.Size()[axis] - view_.Size()[axis];
  // With nothing hidden the division is meaningless, so the result is 0 or 1 by the side the
  // content lies on.
  if (hidden <= 0.001f) return view_.min[axis] > contentBounds_.min[axis] + 0.001f ? 1.0f : 0.0f;
  // 0 shows the left or bottom end, 1 the right or top: view 0..100 over content -50..150 gives 50
  // / 100 = 0.5.
  return (view_.min[axis] - contentBounds_.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(float v, int axis) {
  RectTransform* content = content_.Get();
  if (!content) return;
  UpdateBounds();
  const float hidden = contentBounds_.Size()[axis] - view_.Size()[axis];
  // Where the content's low edge must go: with 200 hidden, view min 0 and v 0.25 that is -50.
  const float wantMin = view_.min[axis] - v * hidden;
  Vector2 p = content->AnchoredPosition();
  const float target = p[axis] + wantMin - contentBounds_.min[axis];
  if (std::fabs(target - p[axis]) > 0.01f) {
    p[axis] = target;
    content->SetAnchoredPosition(p);
    // Leftover speed would carry the content away from the position just set.
    velocity_[axis] = 0;
    UpdateBounds();
  }
}

Vector2 ScrollRect::NormalizedPosition() const { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }
void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetNormalizedOnAxis(p.x, 0);
  SetNormalizedOnAxis(p.y, 1);
}
float ScrollRect::HorizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 0); }
float ScrollRect::VerticalNormalizedPosition() const { return NormalizedOnAxis(1); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 1); }

// A press stops a coasting list even when no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vector2(0); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!IsActiveAndEnabled() || !content_.Get()) return;
  UpdateBounds();
  // If the pointer can't be mapped, dragging_ stays as it was and no start is stored.
  if (!Viewport()->ScreenToLocal(e.position, pointerStart_)) return;
  contentStart_ = content_->AnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !content_.Get()) return;
  Vector2 local;
  if (!Viewport()->ScreenToLocal(e.position, local)) return;
  UpdateBounds();
  // Taken from the start of the drag rather than added up per event, so the content keeps to the
  // pointer without drift.
  Vector2 position = contentStart_ + (local - pointerStart_);
  const Vector2 offset = CalculateOffset(position - content_->AnchoredPosition());
  position += offset;
  if (movement_ == MovementType::Elastic) {
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], view_.Size()[axis]);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = Vector2(0);
  // Movement while disabled then counts neither as speed nor as a change on the first frame back.
  hasPrev_ = false;
}

void ScrollRect::LateUpdate() {
  RectTransform* content = content_.Get();
  if (!content) return;
  const float dt = Time::UnscaledDeltaTime();
  UpdateBounds();
  const Vector2 offset = CalculateOffset(Vector2(0));
  if (!dragging_ && dt > 0 && (offset != Vector2(0) || velocity_ != Vector2(0))) {
    Vector2 position = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      // Each axis chooses for itself: an elastic one out of bounds springs back, otherwise inertia
      // coasts, otherwise it stops.
      if (movement_ == MovementType::Elastic && offset[axis] != 0) {
        float speed = velocity_[axis];
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity_, dt);
        if (std::fabs(speed) < 1) speed = 0;
        velocity_[axis] = speed;
      } else if (inertia_) {
        // The power makes the slowdown independent of frame rate: with a deceleration_ of 0.25,
        // half the speed is left after half a second.
        velocity_[axis] *= std::pow(deceleration_, dt);
        if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0;
      }
    }
    if (movement_ == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
    SetContentPosition(position);
  }
  const Vector2 now = content->AnchoredPosition();
  if (dragging_ && inertia_ && dt > 0 && hasPrev_) {
    const Vector2 newVelocity = (now - prevPosition_) / dt;
    // Blends in the newest speed, by a sixth at 60 frames a second, so one uneven frame doesn't
    // decide the speed at release.
    velocity_ = glm::mix(velocity_, newVelocity, std::min(1.0f, dt * 10));
  }
  // Compares with the last frame's position, so moves made by other code raise the event too.
  if (hasPrev_ && now != prevPosition_) onValueChanged.Raise(NormalizedPosition());
  prevPosition_ = now;
  hasPrev_ = true;
}

}  // namespace engine::ui
