/*
 * Slides a row of pages with the pointer and lets it settle on one of them. While dragging_ is
 * set, OnDrag writes offset_ directly; otherwise Update eases offset_ towards the place of
 * current_, and Apply passes it on to the content's rect. SetPage changes only the index, so the
 * visible move happens over the following Update calls.
 */
#include "engine/ui/page_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void PageView::InitPageWithList(const std::vector<Object*>& pages) {
  pages_.clear();
  Object* row = content.Get();
  for (size_t i = 0; i < pages.size(); ++i) {
    Object* page = pages[i];
    if (!page) continue;
    if (row && page->Parent() != row) page->SetParent(row, false);
    // Placed by the count of pages kept so far, so a null entry leaves no gap: of {A, null, B} at
    // width 560, B sits at 560.
    if (RectTransform* r = RectTransform::Of(page)) r->SetAnchoredPosition({pageWidth * static_cast<float>(pages_.size()), 0});
    pages_.emplace_back(page);
  }
  current_ = 0;
  offset_ = 0;
  Apply();
}

void PageView::SetPage(int index, bool fromDrag) {
  (void)fromDrag;
  if (pages_.empty()) return;
  index = std::clamp(index, 0, PageCount() - 1);
  const bool changed = index != current_;
  current_ = index;
  if (changed) onPageChanged.Raise(current_);
}

float PageView::ToDesign(float pixels) const {
  Canvas* canvas = GetObject()->GetComponentInParent<Canvas>();
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  return scale > 0 ? pixels / scale : pixels;
}

void PageView::OnBeginDrag(PointerEventData& e) {
  dragging_ = true;
  dragStart_ = offset_;
  pressX_ = e.position.x;
}

void PageView::OnDrag(PointerEventData& e) {
  if (!dragging_) return;
  const float lo = -pageWidth * static_cast<float>(std::max(0, PageCount() - 1));
  offset_ = std::clamp(dragStart_ + ToDesign(e.position.x - pressX_), lo - pageWidth * 0.25f, pageWidth * 0.25f);
  Apply();
}

void PageView::OnEndDrag(PointerEventData& e) {
  if (!dragging_) return;
  dragging_ = false;
  const float moved = ToDesign(e.position.x - pressX_);
  int target = current_;
  // Past a quarter page the drag turns one page, however far it went: at width 560, -150 and -900
  // from page 0 both aim at page 1.
  if (moved < -pageWidth * 0.25f) target = current_ + 1;
  else if (moved > pageWidth * 0.25f) target = current_ - 1;
  else if (pageWidth > 0) target = static_cast<int>(std::lround(-offset_ / pageWidth));
  SetPage(target, true);
}

void PageView::Update() {
  if (dragging_) return;
  const float goal = -pageWidth * static_cast<float>(current_);
  // Capped at 1 so a long frame lands on the goal, not past it.
  const float k = std::min(1.0f, snapRate * Time::UnscaledDeltaTime());
  offset_ += (goal - offset_) * k;
  if (std::fabs(goal - offset_) < 0.5f) offset_ = goal;
  Apply();
}

void PageView::Apply() {
  if (RectTransform* r = RectTransform::Of(content.Get())) r->SetAnchoredPosition({offset_, 0});
}

}  // namespace engine::ui
