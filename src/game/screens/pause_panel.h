#pragma once
// PausePanel (versus): the pause over a running match, which goes on under it: RESUME goes back
// to shooting, HOME leaves the match (the fee stays spent).
#include <functional>

#include "engine/core/component.h"

namespace engine {
class Object;
}

namespace game {

class PausePanel : public engine::Component {
 public:
  std::function<void()> onResume, onHome;
  /// A sub-panel "Pause" under `parent` (inactive).
  static PausePanel* Build(engine::Object* parent);
};

}  // namespace game
