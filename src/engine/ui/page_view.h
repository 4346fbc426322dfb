#pragma once
// PageView: pages side by side in a row, one in view at a time. A drag moves the row with the
// pointer; on release it snaps to the page nearest the row's position, or one page on when the
// drag went past a quarter of a page. SetPage moves there by itself (Next and Prev for buttons);
// the row glides to the page at `snapRate` and raises onPageChanged with the page's index each
// time the current page changes.
//
// The pages are children of `content`, laid out at `pageWidth` design units apart from x = 0.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class Object;
}

namespace engine::ui {

class RectTransform;

class PageView : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  /// The row's parent of the pages.
  Ref<Object> content;
  float pageWidth = 560;  ///< design units
  float snapRate = 12;    ///< per second: the share of the way left covered each second
  Event<int> onPageChanged;

  /// Makes `pages` the pages (re-parented under `content`), laid out in a row.
  void InitPageWithList(const std::vector<Object*>& pages);
  const std::vector<Ref<Object>>& GetPageList() const { return pages_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  /// Goes to page `index` (clamped); `fromDrag`: the snap after a drag.
  void SetPage(int index, bool fromDrag);
  void Next() { SetPage(current_ + 1, false); }
  void Prev() { SetPage(current_ - 1, false); }
  int CurrentPage() const { return current_; }
  /// The row's offset now, design units (0 at page 0, -pageWidth at page 1).
  float Offset() const { return offset_; }
  bool Dragging() const { return dragging_; }

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void Update() override;

 private:
  void Apply();
  float ToDesign(float pixels) const;

  std::vector<Ref<Object>> pages_;
  int current_ = 0;
  float offset_ = 0;
  float dragStart_ = 0;
  float pressX_ = 0;
  bool dragging_ = false;
};

}  // namespace engine::ui
