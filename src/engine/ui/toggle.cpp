/*
 * Holds one on/off state and sends each change through Set, which drops repeats, lets the group's
 * rule refuse a switch-off, updates the graphic, then tells the group and the listeners. Clicks
 * and submits share one path that stops when the control is not interactable. Group membership
 * follows enabling and disabling, so a disabled toggle is missing from its group's list.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = group_.Get()) old->Unregister(this);
  group_ = g;
  if (g && IsActiveAndEnabled()) {
    g->Register(this);
    if (isOn_) g->NotifyToggleOn(this);
  }
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* group = group_.Get();
  const bool grouped = group && group->IsActiveAndEnabled() && IsActiveAndEnabled();
  // In a group that allows no empty selection, a toggle turns off only when another is on.
  if (grouped && !on && !group->AllowSwitchOff()) {
    bool another = false;
    for (const Toggle* t : group->Toggles()) another = another || (t != this && t->IsOn());
    if (!another) return;
  }
  // Stored before the group hears of it: with A on and B tapped, A's switch-off check then finds B
  // on and passes. A's listeners run before B's.
  isOn_ = on;
  ShowGraphic();
  if (grouped && on) group->NotifyToggleOn(this);
  if (notify) onValueChanged.Raise(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) { OnSubmit(); }

void Toggle::OnSubmit() {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.Get()) {
    g->Register(this);
    if (isOn_) g->NotifyToggleOn(this);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.Get()) g->Unregister(this);
  Selectable::OnDisable();
}

}  // namespace engine::ui
