#pragma once
// HoopTrigger: what one of the hoop's trigger volumes stands for. The court builder gives each
// trigger its kind when it makes it, so a shooter judges a shot by the kind of the volume its
// ball entered, never by the volume's object name.
#include "engine/core/component.h"

namespace engine {
class Object;
}

namespace game {

enum class TriggerKind {
  None,  ///< not one of the hoop's triggers
  Ring,  ///< just under the rim's plane: the ball passed the ring
  Net,   ///< in the lower net: after Ring, a goal
};

class HoopTrigger : public engine::Component {
 public:
  explicit HoopTrigger(TriggerKind k = TriggerKind::None) : kind(k) {}

  TriggerKind kind;

  /// The kind of `object`'s trigger, or None for an object without one (or none at all).
  static TriggerKind KindOf(const engine::Object* object);
};

}  // namespace game
