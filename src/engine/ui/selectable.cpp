/*
 * Keeps a control's pressed and selected flags from pointer and selection events and turns them,
 * with the interactable test, into one state that picks the tint of the target graphic. Each
 * change ends in ApplyTint, which also runs every frame. Enabled controls are listed in a shared
 * registry that OnEnable and OnDisable maintain.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

namespace {
std::vector<Selectable*>& Registry() {
  static std::vector<Selectable*> list;
  return list;
}
}  // namespace

const std::vector<Selectable*>& Selectable::AllSelectables() { return Registry(); }

void Selectable::SetInteractable(bool v) {
  interactable_ = v;
  // Otherwise a control switched off while held would show as pressed when switched on again.
  if (!v) pressed_ = false;
  ApplyTint();
}

bool Selectable::IsInteractable() const {
  return interactable_ && IsActiveAndEnabled() && CanvasGroup::GroupInteractable(GetObject());
}

void Selectable::SetTargetGraphic(Graphic* g) {
  // The old graphic goes back to white, or it would keep the last state's tint.
  if (Graphic* old = target_.Get(); old && old != g) old->SetTint(Color::White());
  target_ = g;
  // Stops the automatic lookup in ApplyTint, so setting null leaves the control untinted.
  targetSearched_ = true;
  ApplyTint();
}

void Selectable::SetColors(const ColorBlock& c) {
  colors_ = c;
  ApplyTint();
}

Selectable::State Selectable::CurrentState() const {
  // The order is the priority: disabled hides pressed, and pressed hides selected.
  if (!IsInteractable()) return State::Disabled;
  if (pressed_) return State::Pressed;
  if (selected_) return State::Selected;
  return State::Normal;
}

void Selectable::Select() {
  if (EventSystem* es = EventSystem::Current()) es->SetSelectedGameObject(GetObject());
}

void Selectable::ApplyTint() {
  // Until one is set, the graphic on the same object, which may be added after the control.
  if (!targetSearched_ && !target_.Get() && GetObject()) target_ = GetObject()->GetComponent<Graphic>();
  Graphic* g = target_.Get();
  if (!g) return;
  switch (CurrentState()) {
    case State::Normal: g->SetTint(colors_.normal); break;
    case State::Pressed: g->SetTint(colors_.pressed); break;
    case State::Selected: g->SetTint(colors_.selected); break;
    case State::Disabled: g->SetTint(colors_.disabled); break;
  }
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  if (EventSystem* es = EventSystem::Current(); es && es->IsStandaloneInputModule())
    es->SetSelectedGameObject(GetObject());
  ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Selectable::OnSelect() {
  selected_ = true;
  ApplyTint();
}

void Selectable::OnDeselect() {
  selected_ = false;
  ApplyTint();
}

void Selectable::OnEnable() {
  Registry().push_back(this);
  ApplyTint();
}

void Selectable::OnDisable() {
  // The registry holds raw pointers, so a control has to leave it when disabled.
  std::erase(Registry(), this);
  pressed_ = false;
}

void Selectable::Start() { ApplyTint(); }

// Canvas groups and the interactable flag may change from anywhere; the tint follows each frame.
void Selectable::LateUpdate() { ApplyTint(); }

}  // namespace engine::ui
