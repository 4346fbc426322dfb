#pragma once
// ControllerCreator: in every match scene, makes the match controller for the play mode the
// menus chose (GameManager::playMode) when the scene starts. Without a GameManager, or with the
// play mode None, the scene stays idle. Each template is scene data; a kind whose template is
// not set makes nothing.
//
// ModelSelectController: on the single-player controller's object, activates the one child
// controller of the chosen single-player mode each time it is enabled (none for another value).
#include <array>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "game/common/play_types.h"

namespace engine {
class Object;
}

namespace game {

class ControllerCreator : public engine::Component {
 public:
  engine::Resources::Factory _classicController;
  engine::Resources::Factory _touramentController;
  engine::Resources::Factory _singleController;
  engine::Resources::Factory _newGuideController;

  /// The controller object made at start, if any.
  engine::Object* Created() const { return _created.Get(); }

  void Start() override;

 private:
  engine::Ref<engine::Object> _created;
};

class ModelSelectController : public engine::Component {
 public:
  engine::Ref<engine::Object> _challengeController;
  engine::Ref<engine::Object> _arcadeController;
  engine::Ref<engine::Object> _timeattackController;
  engine::Ref<engine::Object> _notmissController;
  engine::Ref<engine::Object> _freethrowController;
  engine::Ref<engine::Object> _3PointController;

  /// The child of a mode (nullptr for NONE or an unknown value).
  engine::Object* ChildFor(SingleType type) const;

  void OnEnable() override;
};

}  // namespace game
