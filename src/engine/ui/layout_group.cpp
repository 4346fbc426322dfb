/*
 * Places an object's active children in a column, a row or a grid, then may resize the object to
 * fit them. Rebuild collects the child rects in order, moves a cursor from the padded edge and
 * writes each placement through Put. Column and row keep a child's own length along the layout;
 * the grid gives each child the cell size. Positions are measured from the parent's top, so y goes
 * down in negative steps.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// Stores the values; Rebuild applies them.
void LayoutGroup::SetPadding(float left, float right, float top, float bottom) {
  padLeft_ = left;
  padRight_ = right;
  padTop_ = top;
  padBottom_ = bottom;
}

namespace {
// Writes only what changed, so a layout that is already in place costs no transform updates.
void Put(RectTransform* r, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta, Vector2 pos) {
  if (r->AnchorMin() != anchorMin || r->AnchorMax() != anchorMax) r->SetAnchors(anchorMin, anchorMax);
  if (r->Pivot() != pivot) r->SetPivot(pivot);
  if (r->SizeDelta() != sizeDelta) r->SetSizeDelta(sizeDelta);
  if (r->AnchoredPosition() != pos) r->SetAnchoredPosition(pos);
}
}  // namespace

void LayoutGroup::Rebuild() {
  RectTransform* self = RectTransform::Of(GetObject());
  // Inactive children and those without a RectTransform are skipped and leave no gap.
  std::vector<RectTransform*> items;
  for (Object* child : GetObject()->Children())
    if (child->ActiveSelf())
      if (auto* r = child->GetComponent<RectTransform>()) items.push_back(r);
  const Vector2 size = self->Size();
  const float innerW = size.x - padLeft_ - padRight_;
  const float innerH = size.y - padTop_ - padBottom_;

  float extent = 0;  // along the layout direction, padding included
  if (kind_ == Kind::Column) {
    float y = -padTop_;
    for (RectTransform* r : items) {
      const Vector2 s = r->Size();
      if (stretch_) {
        // Across a stretched axis the size delta is relative to the parent, so the padding is
        // subtracted. Unequal padding shifts the centre: left 20 and right 10 move it by 5.
        Put(r, {0, 1}, {1, 1}, {0.5f, 1}, {-(padLeft_ + padRight_), s.y}, {(padLeft_ - padRight_) * 0.5f, y});
      } else if (center_) {
        Put(r, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, s, {(padLeft_ - padRight_) * 0.5f, y});
      } else {
        Put(r, {0, 1}, {0, 1}, {0, 1}, s, {padLeft_, y});
      }
      y -= s.y + spacing_.y;
    }
    // The cursor has passed one spacing too many, which is taken off. Padding 10 and 10, spacing 5
    // and heights 20 and 30 end at y = -70, giving 20 + 55 = 75.
    extent = padTop_ + padBottom_ + (items.empty() ? 0 : -y - padTop_ - spacing_.y);
    // The tolerance keeps rounding noise from resizing the rect on each rebuild.
    if (fit_ && std::fabs(extent - size.y) > 0.01f) self->SetSizeWithCurrentAnchors(Axis::Vertical, extent);
  } else if (kind_ == Kind::Row) {
    float x = padLeft_;
    for (RectTransform* r : items) {
      const Vector2 s = r->Size();
      if (stretch_) {
        Put(r, {0, 0}, {0, 1}, {0, 0.5f}, {s.x, -(padTop_ + padBottom_)}, {x, (padBottom_ - padTop_) * 0.5f});
      } else if (center_) {
        Put(r, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, s, {x, (padBottom_ - padTop_) * 0.5f});
      } else {
        Put(r, {0, 1}, {0, 1}, {0, 1}, s, {x, -padTop_});
      }
      x += s.x + spacing_.x;
    }
    extent = padLeft_ + padRight_ + (items.empty() ? 0 : x - padLeft_ - spacing_.x);
    if (fit_ && std::fabs(extent - size.x) > 0.01f) self->SetSizeWithCurrentAnchors(Axis::Horizontal, extent);
  } else {
    // The last column needs no spacing, so one is added to the width: 320 with cells of 100 and
    // spacing 10 gives 330 / 110 = 3. A narrow rect still gets one column.
    const int columns = std::max(1, static_cast<int>(std::floor((innerW + spacing_.x) / (cell_.x + spacing_.x))));
    const int used = std::min(columns, static_cast<int>(items.size()));
    const float rowWidth = static_cast<float>(used) * cell_.x + static_cast<float>(std::max(0, used - 1)) * spacing_.x;
    // Centres the block of columns in use, not each row, so a short last row stays aligned with
    // those above. The floor of 0 keeps a block wider than the rect at the left padding.
    const float x0 = padLeft_ + (center_ ? std::max(0.0f, (innerW - rowWidth) * 0.5f) : 0);
    for (std::size_t i = 0; i < items.size(); ++i) {
      const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
      Put(items[i], {0, 1}, {0, 1}, {0, 1}, cell_,
          {x0 + static_cast<float>(col) * (cell_.x + spacing_.x), -padTop_ - static_cast<float>(row) * (cell_.y + spacing_.y)});
    }
    // Rounds up: 7 items in 3 columns make 3 rows.
    const int rows = items.empty() ? 0 : (static_cast<int>(items.size()) + columns - 1) / columns;
    extent = padTop_ + padBottom_ + static_cast<float>(rows) * cell_.y + static_cast<float>(std::max(0, rows - 1)) * spacing_.y;
    if (fit_ && std::fabs(extent - size.y) > 0.01f) self->SetSizeWithCurrentAnchors(Axis::Vertical, extent);
  }
  (void)innerH;
}

}  // namespace engine::ui
