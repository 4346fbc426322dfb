#pragma once
// LevelScene: the journey's side of the menu scene. When the scene was entered as the journey
// map plainly (from the success panel's MENU: no level passed on the way, none to move to), a
// rewarded video is there and today's videos are not all used, it opens the reward center
// over the map, as the main menu's button does (a dialog over every panel, so no panel stack is
// needed for it). Entered any other way it does nothing.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Object;
}

namespace game {

class LevelScene : public engine::Component {
 public:
  // ---- scene data ----
  engine::Ref<engine::Object> rewardCenter;

  /// Reads how the scene was entered before the menu scene's core takes the journey request.
  void Awake() override;
  void Start() override;
  /// The scene was entered as the journey map, from nowhere in particular.
  bool EnteredPlainly() const { return _plainJourney; }

 private:
  bool _plainJourney = false;
};

}  // namespace game
