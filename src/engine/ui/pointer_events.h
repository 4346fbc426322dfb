#pragma once
// Pointer events: what the EventSystem tells widgets, and the handler interfaces a component
// implements to hear them. A component gets an event when it implements the interface and sits
// on the object that was hit or on the nearest ancestor that implements it (events bubble up
// until some object handles them).
//
// Order for one press: OnPointerDown -> (OnInitializePotentialDrag) -> OnBeginDrag once the
// pointer has moved more than the drag threshold -> OnDrag every frame it moves -> OnPointerUp ->
// OnPointerClick (only when released over the pressed object and no drag took the press over)
// -> OnEndDrag.
#include "engine/math/math.h"

namespace engine {
class Object;
}

namespace engine::ui {

struct PointerEventData {
  Vector2 position{0};       ///< screen pixels, origin bottom-left
  Vector2 delta{0};          ///< screen pixels moved since the last frame
  Vector2 pressPosition{0};  ///< where the pointer went down
  Object* pointerCurrent = nullptr;  ///< topmost raycast target under the pointer now
  Object* pointerPressRaycast = nullptr;  ///< topmost raycast target when it went down
  Object* pointerPress = nullptr;  ///< object that took the press (down or click handler)
  Object* pointerDrag = nullptr;   ///< object that takes drags for this press
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;  ///< a potential-drag handler may clear it to drag at once
  int clickCount = 0;
  double clickTime = 0;  ///< real seconds of the last click
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
/// Enter (or Space) on the selected object with the standalone keyboard-and-mouse module.
class ISubmitHandler {
 public:
  virtual ~ISubmitHandler() = default;
  virtual void OnSubmit() = 0;
};
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

}  // namespace engine::ui
