#pragma once
// Toggle: an on/off switch. A tap flips it (within a ToggleGroup: turns it on and the others
// off, and turns it off only when the group allows no selection). The graphic (a tick) is shown
// while it is on. onValueChanged tells the new value whenever it changes.
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle_group.h"

namespace engine::ui {

class Toggle final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  Event<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  /// The graphic shown while on.
  Graphic* GetGraphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* g);
  ToggleGroup* Group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* g);

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = false;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
};

}  // namespace engine::ui
