#pragma once
// CanvasGroup: alpha, interactivity and raycast blocking for a whole subtree (a panel fading in
// and out, a disabled page). Nested groups multiply their alphas; any group that is not
// interactable makes every Selectable under it non-interactable.
#include "engine/core/component.h"
#include "engine/ui/kinds.h"

namespace engine::ui {

class CanvasGroup final : public Component {
 public:
  CanvasGroup() { AddKindBits(kGroupKind); }
  /// 0 (invisible) to 1.
  float Alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  /// false: the subtree lets pointers through (its graphics are not raycast targets).
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }

  /// The product of the alphas of the enabled groups on o and its ancestors.
  static float GroupAlpha(const Object* o);
  /// false when an enabled group on o or an ancestor is not interactable.
  static bool GroupInteractable(const Object* o);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace engine::ui
