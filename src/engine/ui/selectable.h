#pragma once
// Selectable: the base of the controls a player presses (Button, Toggle, Slider). It has the
// interactable flag, tints its target graphic by state (normal, pressed, selected, disabled) and
// can hold the EventSystem's selection (focus).
//
// A control is interactable when its own flag is on and no CanvasGroup above it says otherwise.
// A control that is not interactable still blocks pointers with its graphic; it just ignores
// them.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

struct ColorBlock {
  Color normal = Color::White();
  Color pressed = Color(0.78f, 0.78f, 0.78f, 1);
  Color selected = Color(0.96f, 0.96f, 0.96f, 1);
  Color disabled = Color(0.78f, 0.78f, 0.78f, 0.5f);
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class State { Normal, Pressed, Selected, Disabled };

  /// The control's own flag.
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool v);
  /// Its flag, its canvas groups, and active and enabled.
  bool IsInteractable() const;
  Graphic* TargetGraphic() const { return target_.Get(); }
  void SetTargetGraphic(Graphic* g);
  const ColorBlock& Colors() const { return colors_; }
  void SetColors(const ColorBlock& c);
  State CurrentState() const;
  bool IsPressed() const { return pressed_; }
  /// Makes this the EventSystem's selection.
  void Select();

  /// Every enabled Selectable, in the order they were enabled.
  static const std::vector<Selectable*>& AllSelectables();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void LateUpdate() override;

 protected:
  void ApplyTint();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  bool selected_ = false;
  Ref<Graphic> target_;
  bool targetSearched_ = false;
  ColorBlock colors_;
};

}  // namespace engine::ui
