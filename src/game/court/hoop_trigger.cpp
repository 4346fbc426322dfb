/*
 * Finds an object's trigger kind through its HoopTrigger component, answering None where the
 * lookup has nothing to read.
 */
#include "game/court/hoop_trigger.h"

#include "engine/core/object.h"

namespace game {

TriggerKind HoopTrigger::KindOf(const engine::Object* object) {
  if (!object) return TriggerKind::None;
  const HoopTrigger* trigger = object->GetComponent<HoopTrigger>();
  return trigger ? trigger->kind : TriggerKind::None;
}

}  // namespace game
