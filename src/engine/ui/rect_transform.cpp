/*
 * Lays out a UI rect inside its parent's and keeps the object's local position in step with it.
 * Setters change the layout inputs, Resolve brings the ancestors up to date from the root down,
 * and ResolveUnder works out the size and the anchor reference point before WriteLocal stores
 * their sum with the anchored position in the object. The last written position is remembered, so
 * a move made directly on the object is noticed and read back at the next Resolve. The
 * screen-space queries build on the resolved rect and the object's world matrix.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

namespace {
Vector2 Xy(const Vector3& v) { return {v.x, v.y}; }
}  // namespace

RectTransform* RectTransform::Of(Object* o) {
  if (!o) return nullptr;
  if (auto* r = o->GetComponent<RectTransform>()) return r;
  return o->AddComponent<RectTransform>();
}

// Without a parent nothing is created and the result is null.
Object* CreateUIObject(Object* parent, std::string name) {
  Object* o = parent ? parent->CreateChild(std::move(name)) : nullptr;
  if (!o) return nullptr;
  o->SetLayer(kUILayer);
  o->AddComponent<RectTransform>();
  return o;
}

RectTransform* RectTransform::ParentRect() const {
  Object* p = GetObject() ? GetObject()->Parent() : nullptr;
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

// Climbs through ParentRect, so the search ends at the first ancestor without a RectTransform.
Canvas* RectTransform::GetCanvas() const {
  for (const RectTransform* r = this; r; r = r->ParentRect())
    if (r->rootCanvas_) return r->rootCanvas_;
  return nullptr;
}

void RectTransform::SetAnchorMin(Vector2 v) {
  // The first Resolve reads back an outside move while the old layout still holds; the second
  // applies the new value. The setters below follow the same pattern.
  Resolve();
  anchorMin_ = v;
  Resolve();
}
void RectTransform::SetAnchorMax(Vector2 v) {
  Resolve();
  anchorMax_ = v;
  Resolve();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Resolve();
  anchorMin_ = min;
  anchorMax_ = max;
  Resolve();
}
void RectTransform::SetPivot(Vector2 v) {
  Resolve();
  pivot_ = v;
  Resolve();
}
void RectTransform::SetSizeDelta(Vector2 v) {
  Resolve();
  sizeDelta_ = v;
  Resolve();
}

Vector2 RectTransform::AnchoredPosition() const {
  Resolve();
  return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  Resolve();
  anchored_ = v;
  // Tells the first layout that the anchored position was chosen here, so it isn't replaced by the
  // object's local position.
  anchoredSet_ = true;
  WriteLocal();
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }
Vector2 RectTransform::OffsetMax() const { return AnchoredPosition() + sizeDelta_ * (Vector2(1) - pivot_); }

// Moves the lower-left corner and leaves the upper-right where it is. With pivot 0.5, sizeDelta
// 100 and anchored 0, going from -50 to -30 gives sizeDelta 80 and anchored 10, and OffsetMax
// stays 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 offset = v - OffsetMin();
  sizeDelta_ -= offset;
  SetAnchoredPosition(anchored_ + offset * (Vector2(1) - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 offset = v - OffsetMax();
  sizeDelta_ += offset;
  SetAnchoredPosition(anchored_ + offset * pivot_);
}

void RectTransform::Stretch(Vector2 insetMin, Vector2 insetMax) {
  Resolve();
  anchorMin_ = Vector2(0);
  anchorMax_ = Vector2(1);
  // Insets of 10 on both sides give a sizeDelta of -20; with pivot 0.5 the anchored position is 10
  // - 10 = 0.
  sizeDelta_ = -(insetMin + insetMax);
  SetAnchoredPosition(insetMin + sizeDelta_ * pivot_);
}

void RectTransform::Place(Vector2 anchor, Vector2 size, Vector2 anchoredPosition) {
  Resolve();
  anchorMin_ = anchorMax_ = pivot_ = anchor;
  sizeDelta_ = size;
  SetAnchoredPosition(anchoredPosition);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Resolve();
  const int i = static_cast<int>(axis);
  const Vector2 parent = ParentSize(ParentRect());
  // The anchors already supply part of the size: in a parent 400 wide with anchors 0 and 1, a
  // width of 300 needs a sizeDelta of -100.
  sizeDelta_[i] = size - parent[i] * (anchorMax_[i] - anchorMin_[i]);
  Resolve();
}

Vector2 RectTransform::Size() const {
  Resolve();
  return size_;
}

render::Rect RectTransform::Rect() const {
  const Vector2 s = Size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::ParentSize(const RectTransform* parent) const {
  // The parent is resolved before its children, so its size is current.
  return parent ? parent->size_ : Vector2(0);
}

// The point between the anchors, at the pivot's fraction, measured from the parent's pivot. Parent
// 200 wide with pivot 0.5, anchors 0 and 1, own pivot 0.25: lo is -100, hi is 100 and the result
// -50.
Vector2 RectTransform::AnchorReference(const RectTransform* parent) const {
  if (!parent) return Vector2(0);
  const Vector2 size = ParentSize(parent);
  const Vector2 parentMin = -parent->pivot_ * size;
  const Vector2 lo = parentMin + anchorMin_ * size;
  const Vector2 hi = parentMin + anchorMax_ * size;
  return lo + (hi - lo) * pivot_;
}

void RectTransform::Resolve() const {
  const RectTransform* parent = ParentRect();
  // Ancestors go first because ParentSize reads the parent's stored size_ as it is.
  if (parent) parent->Resolve();
  ResolveUnder(parent);
}

void RectTransform::ResolveUnder(const RectTransform* parent) const {
  Object* o = GetObject();
  if (!o) return;
  // A canvas nested under another rect skips this and is laid out like any widget.
  if (rootCanvas_ && !parent) {
    // A canvas's own rect covers the screen: centred on it, scaled to it.
    auto* self = const_cast<RectTransform*>(this);
    const float scale = rootCanvas_->ScaleFactor();
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    self->anchorMin_ = self->anchorMax_ = self->pivot_ = Vector2(0.5f);
    // Dividing by the scale here cancels the local scale set below: a 1280-pixel width at scale 2
    // is 640 units.
    self->sizeDelta_ = {w / scale, h / scale};
    size_ = sizeDelta_;
    const Vector3 pos{w * 0.5f, h * 0.5f, 0};
    const Vector3 sc{scale, scale, 1};
    if (o->LocalPosition() != pos) o->SetLocalPosition(pos);
    if (o->LocalScale() != sc) o->SetLocalScale(sc);
    anchored_ = written_ = lastRef_ = Vector2(0);
    placed_ = true;
    lastParent_ = o->Parent();
    return;
  }
  size_ = (anchorMax_ - anchorMin_) * ParentSize(parent) + sizeDelta_;
  const Vector2 ref = AnchorReference(parent);
  const Object* parentObject = o->Parent();
  const Vector2 local = Xy(o->LocalPosition());
  if (!placed_) {
    // A position given to the object before its first layout counts as its place.
    if (!anchoredSet_ && local != Vector2(0)) anchored_ = local - ref;
    placed_ = true;
  } else if (parentObject != lastParent_) {
    // Under a new parent, a changed local position is measured from the new reference point; an
    // unchanged one keeps the anchored position.
    if (local != written_) anchored_ = local - ref;
  } else if (local != written_) {
    // Measured from the old reference, since the parent may have been resized in the meantime.
    // With the old reference at -100, a move to -70 means anchored 30; a new reference of -200
    // then puts the object at -170.
    anchored_ = local - lastRef_;
  }
  lastParent_ = parentObject;
  lastRef_ = ref;
  WriteLocal();
}

void RectTransform::WriteLocal() const {
  Object* o = GetObject();
  const Vector2 want = lastRef_ + anchored_;
  const Vector3 lp = o->LocalPosition();
  if (lp.x != want.x || lp.y != want.y) o->SetLocalPosition({want.x, want.y, lp.z});
  // Must match what the object holds, or the next Resolve would take this write for an outside
  // move. z is left as it was.
  written_ = want;
}

void RectTransform::GetWorldCorners(Vector2 out[4]) const {
  const render::Rect r = Rect();
  const Object* o = GetObject();
  const Vector2 local[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  for (int i = 0; i < 4; ++i) out[i] = Xy(o->TransformPoint({local[i].x, local[i].y, 0}));
}

render::Rect RectTransform::ScreenRect() const {
  Vector2 c[4];
  GetWorldCorners(c);
  Vector2 lo = c[0], hi = c[0];
  for (int i = 1; i < 4; ++i) {
    lo = glm::min(lo, c[i]);
    hi = glm::max(hi, c[i]);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 RectTransform::ScreenCenter() const {
  const render::Rect r = Rect();
  return LocalToScreen({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
  Resolve();
  return Xy(GetObject()->TransformPoint({local.x, local.y, 0}));
}

bool RectTransform::ScreenToLocal(Vector2 screen, Vector2& local) const {
  Resolve();
  // Inverts only the x and y part of the world matrix, for points with local z 0; m[3] holds the
  // translation.
  const Matrix4& m = GetObject()->LocalToWorld();
  const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
  const float det = a * d - b * c;
  // Relative to the matrix's own scale: a card turned edge-on leaves a rounding-size determinant.
  const float size = std::fabs(a) + std::fabs(b) + std::fabs(c) + std::fabs(d);
  // The <= also catches an object scaled to zero, where both sides are 0. On failure `local` isn't
  // written.
  if (std::fabs(det) <= 1e-5f * size * size) return false;
  const float x = screen.x - m[3][0], y = screen.y - m[3][1];
  local = {(d * x - b * y) / det, (-c * x + a * y) / det};
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  Vector2 p;
  if (!ScreenToLocal(screen, p)) return false;
  const render::Rect r = Rect();
  return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

}  // namespace engine::ui
