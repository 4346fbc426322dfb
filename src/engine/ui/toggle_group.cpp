/*
 * Keeps the list of registered toggles and enforces a single choice by calling SetIsOn(false) on
 * the others, which leads back into Toggle::Set and its listeners.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine::ui {

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : toggles_)
    if (t->IsOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff() {
  const bool allow = allowSwitchOff_;
  // Without this, Toggle::Set would refuse to turn off the last toggle that is on.
  allowSwitchOff_ = true;
  const std::vector<Toggle*> copy = toggles_;
  for (Toggle* t : copy) t->SetIsOn(false);
  allowSwitchOff_ = allow;
}

void ToggleGroup::Register(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) { std::erase(toggles_, t); }

void ToggleGroup::NotifyToggleOn(Toggle* t) {
  // Listeners run inside the loop and may register or unregister toggles, so it walks a copy whose
  // iterators stay valid.
  const std::vector<Toggle*> copy = toggles_;
  for (Toggle* other : copy)
    if (other != t && other->IsOn()) other->SetIsOn(false);
}

}  // namespace engine::ui
