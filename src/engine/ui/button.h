#pragma once
// Button: raises onClick when the player taps it (pressed and released over it without
// dragging away into a scroll view), or presses Enter while it has focus. The target graphic
// (the Image on the same object unless set) is tinted for the pressed and disabled states.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Button final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  Event<> onClick;

  /// Clicks the button as a tap would: raises onClick when it is active and interactable.
  /// Returns whether it did.
  bool Press();

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit() override;
};

}  // namespace engine::ui
