/*
 * Turns the menus' choice in GameManager into a running controller in two steps. ControllerCreator
 * instantiates the template for the play mode, and ModelSelectController then switches on the
 * child for the single-player mode. Both read GameManager::share, so the choice must be stored
 * before the scene starts.
 */
#include "game/modes/controller_creator.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/match/game_manager.h"

namespace game {

void ControllerCreator::Start() {
  const GameManager* manager = engine::Share<GameManager>::Need();
  if (!manager) return;
  // Points at the member template, so the switch copies nothing. It stays null for a value outside
  // the enum, which the check below catches.
  const engine::Resources::Factory* factory = nullptr;
  switch (manager->playMode) {
    case ControllerMode::NewGuide: factory = &_newGuideController; break;
    case ControllerMode::Classic: factory = &_classicController; break;
    case ControllerMode::Tourament: factory = &_touramentController; break;
    case ControllerMode::Single: factory = &_singleController; break;
    case ControllerMode::None: return;
  }
  if (!factory || !*factory || !GetScene()) return;
  engine::Object* made = engine::Resources::Instantiate(*factory, *GetScene());
  if (!made) return;
  made->SetPosition({0, 0, 0});
  _created = made;
}

engine::Object* ModelSelectController::ChildFor(SingleType type) const {
  switch (type) {
    case SingleType::CHALLENGE: return _challengeController.Get();
    case SingleType::ARCADE: return _arcadeController.Get();
    case SingleType::TIME_ATTACK: return _timeattackController.Get();
    case SingleType::NOT_MISS: return _notmissController.Get();
    case SingleType::FREE_THROW: return _freethrowController.Get();
    case SingleType::THREE_POINT: return _3PointController.Get();
    case SingleType::NONE: break;
  }
  return nullptr;
}

void ModelSelectController::OnEnable() {
  const GameManager* manager = engine::Share<GameManager>::Need();
  if (!manager) return;
  // Nothing here switches the other children off, so they must be inactive beforehand. Activation
  // also lets the chosen child take GameController::share.
  if (engine::Object* child = ChildFor(manager->singleModeType)) child->SetActive(true);
}

}  // namespace game
