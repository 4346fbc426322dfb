/*
 * Sends taps and submits through one check, so both respect the active and interactable state.
 */
#include "engine/ui/button.h"

namespace engine::ui {

bool Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return false;
  onClick.Raise();
  return true;
}

void Button::OnPointerClick(PointerEventData&) { Press(); }
void Button::OnSubmit() { Press(); }

}  // namespace engine::ui
