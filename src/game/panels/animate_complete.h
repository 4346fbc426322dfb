#pragma once
// AnimateComplete: lets an animation hide its own object when it ends (the animation calls
// Hide at the end of its clip).
#include "engine/core/component.h"

namespace game {

class AnimateComplete : public engine::Component {
 public:
  /// Deactivates this component's object.
  void Hide();
};

}  // namespace game
