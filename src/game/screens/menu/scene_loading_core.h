#pragma once
// SceneLoadingCore: switches a scene's heavy parts on one after another when the scene starts
// (the objects of `Objects`, in order), then waits a frame and is done.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class Object;
}

namespace game {

class SceneLoadingCore : public engine::Component {
 public:
  /// Scene data: the objects to switch on.
  std::vector<engine::Ref<engine::Object>> Objects;
  /// How many of them have been switched on.
  int load_index = 0;

  void Start() override;

 private:
  engine::Routine SwitchOn();
};

}  // namespace game
