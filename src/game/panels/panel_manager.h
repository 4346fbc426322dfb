#pragma once
// PanelManager: opens and closes the panels of a screen. A panel is a UI subtree with an
// Animator whose bool "Open" shows it and whose state "Closed" is where it rests hidden.
//
// At most one main panel and one sub-panel (a panel over the main one: a result, a pause, the
// settings) are open at a time; opening one closes the one before. Closing clears "Open" and
// deactivates the panel only once its animator has reached "Closed", so the closing animation
// plays; a panel reopened while it is still closing stays up. A panel without an animator
// controller opens and closes at once.
//
// Focus: opening a main panel gives focus to its first enabled control and remembers the
// control that had it; closing gives it back. Sub-panels leave focus alone. Under the touch
// input module no control keeps focus.
//
// Needs the scene's EventSystem: without one, OpenPanel does nothing.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/animator.h"

namespace engine {
class Object;
}

namespace game {

class PanelManager : public engine::Component {
 public:
  static constexpr const char* k_OpenTransitionName = "Open";
  static constexpr const char* k_ClosedStateName = "Closed";

  /// Scene data: the panel opened when the manager is enabled; may be empty.
  engine::Ref<engine::ui::Animator> initiallyOpen;

  int m_OpenParameterId = 0;
  engine::Ref<engine::ui::Animator> m_Open;
  engine::Ref<engine::ui::Animator> m_SubOpen;
  engine::Ref<engine::Object> m_PreviouslySelected;

  void OnEnable() override;

  /// Makes `anim` the open main panel (on top of its siblings) and closes the one before.
  /// Nothing when it is empty, already the open main panel, or the scene has no EventSystem.
  void OpenPanel(engine::ui::Animator* anim);
  /// Closes the open main panel with its animation; focus goes back.
  void CloseCurrent();
  /// Deactivates the open main panel at once: no animation, no focus change.
  void CloseCurrentImmediate();
  /// Shows `anim` over the main panel and closes the previous sub-panel. Nothing when it is
  /// empty, already the open sub-panel, or its object is already active.
  void OpenSubPanel(engine::ui::Animator* anim);
  /// Closes that sub-panel with its animation; the sub-panel slot is cleared whichever panel
  /// it held. Nothing when `anim` is empty or inactive.
  void CloseSubPanel(engine::ui::Animator* anim);
  void CloseCurrentSubPanel();
  /// The button sound, for buttons to call.
  void ButtonClick();

  /// The first control under `go` (inactive branches searched too) that is active, enabled
  /// and interactable; nullptr when there is none.
  static engine::Object* FindFirstEnabledSelectable(engine::Object* go);
  /// Gives `go` focus; under any input module but the standalone one, clears it again.
  static void SetSelected(engine::Object* go);

  engine::ui::Animator* OpenPanelNow() const { return m_Open.Get(); }
  engine::ui::Animator* OpenSubPanelNow() const { return m_SubOpen.Get(); }

 private:
  engine::Routine DisablePanelDeleyed(engine::Ref<engine::ui::Animator> anim);
};

}  // namespace game
