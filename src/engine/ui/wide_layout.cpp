/*
 * Switches rects and lists between a narrow and a wide arrangement as their canvas changes width.
 * Both components ask IsWide on enable and on every update, and act only when the answer differs
 * from shown_. Between switches a rect may therefore be moved freely, but the next switch
 * overwrites it with the stored placement.
 */
#include "engine/ui/wide_layout.h"

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

RectPlacement RectPlacement::Placed(Vector2 anchor, Vector2 size, Vector2 at) {
  return {anchor, anchor, anchor, size, at};
}

// Equal x anchors make the size delta the full width; y anchors 0 and 1 make it an addition to the
// parent's height, so 0 fills it.
RectPlacement RectPlacement::Column(float width, float x) {
  return {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {width, 0}, {x, 0}};
}

RectPlacement RectPlacement::Of(const RectTransform& rect) {
  return {rect.AnchorMin(), rect.AnchorMax(), rect.Pivot(), rect.SizeDelta(), rect.AnchoredPosition()};
}

void RectPlacement::ApplyTo(RectTransform& rect) const {
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetPivot(pivot);
  rect.SetSizeDelta(sizeDelta);
  rect.SetAnchoredPosition(anchoredPosition);
}

WideLayout* WideLayout::Add(Object* o, const RectPlacement& wide) {
  // Read before the component's OnEnable applies anything.
  const RectPlacement narrow = RectPlacement::Of(*RectTransform::Of(o));
  auto* layout = o->AddComponent<WideLayout>();
  layout->narrow = narrow;
  layout->wide = wide;
  // Forces the Apply below: an earlier one from OnEnable would have used the default placements.
  layout->shown_ = -1;
  layout->Apply();
  return layout;
}

// The nearest canvas decides, starting at `o` itself. Half a unit of slack lets 1279.6 count as
// wide; no canvas means narrow.
bool WideLayout::IsWide(const Object* o) {
  for (const Object* p = o; p; p = p->Parent())
    if (auto* canvas = p->GetComponent<Canvas>()) return canvas->Size().x >= kWideWidth - 0.5f;
  return false;
}

void WideLayout::OnEnable() { Apply(); }
void WideLayout::Update() { Apply(); }

void WideLayout::Apply() {
  const int now = IsWide(GetObject()) ? 1 : 0;
  if (now == shown_) return;
  shown_ = now;
  (now ? wide : narrow).ApplyTo(*RectTransform::Of(GetObject()));
}

WideList* WideList::Add(Object* o, Vector2 cell) {
  auto* group = o->GetComponent<LayoutGroup>();
  // Read before AddComponent, as OnEnable on a wide canvas would already have made the group a
  // grid.
  const int narrowKind = group ? static_cast<int>(group->GetKind()) : 0;
  auto* list = o->AddComponent<WideList>();
  list->cell = cell;
  list->narrowKind_ = narrowKind;
  list->shown_ = -1;
  list->Apply();
  return list;
}

void WideList::OnEnable() { Apply(); }
void WideList::Update() { Apply(); }

void WideList::Apply() {
  auto* group = GetObject()->GetComponent<LayoutGroup>();
  if (!group) return;
  const int now = WideLayout::IsWide(GetObject()) ? 1 : 0;
  if (now == shown_) return;
  shown_ = now;
  if (now) {
    group->SetKind(LayoutGroup::Kind::Grid);
    group->SetCellSize(cell);
  } else {
    group->SetKind(static_cast<LayoutGroup::Kind>(narrowKind_));
  }
  group->Rebuild();
}

}  // namespace engine::ui
