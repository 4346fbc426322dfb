#pragma once
// ToggleGroup: at most one of its toggles is on (radio buttons, page tabs). With allowSwitchOff
// false a tap on the toggle that is on keeps it on.
#include <vector>

#include "engine/core/component.h"

namespace engine::ui {

class Toggle;

class ToggleGroup final : public Component {
 public:
  bool AllowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool v) { allowSwitchOff_ = v; }
  bool AnyTogglesOn() const;
  /// The toggles that are on (at most one, unless set from code without the group).
  std::vector<Toggle*> ActiveToggles() const;
  const std::vector<Toggle*>& Toggles() const { return toggles_; }
  void SetAllTogglesOff();

  // ---- called by Toggle ----
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  /// t turned on: every other toggle of the group turns off (and tells its listeners).
  void NotifyToggleOn(Toggle* t);

 private:
  bool allowSwitchOff_ = false;
  std::vector<Toggle*> toggles_;
};

}  // namespace engine::ui
