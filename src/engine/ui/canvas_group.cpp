/*
 * Clamps a group's alpha and combines the enabled groups from an object up through its ancestors.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine::ui {

void CanvasGroup::SetAlpha(float a) { alpha_ = math::Clamp01(a); }

float CanvasGroup::GroupAlpha(const Object* o) {
  float alpha = 1;
  // Disabled groups count as absent; two nested groups at 0.5 give 0.25, and no groups give 1.
  for (; o; o = o->Parent())
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
      if (g->Enabled()) alpha *= g->Alpha();
  return alpha;
}

bool CanvasGroup::GroupInteractable(const Object* o) {
  for (; o; o = o->Parent())
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
      if (g->Enabled() && !g->Interactable()) return false;
  return true;
}

}  // namespace engine::ui
