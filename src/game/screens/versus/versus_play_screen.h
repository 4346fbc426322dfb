#pragma once
// VersusPlayScreen: the in-match screen of a versus match: the player's score card on the
// right, the computer's on the left (each with its fire meter), the clock with its fill, the
// countdown, the pause button, the floating points of each side; on the match's panel stack the
// waiting panel (balls still in flight at the buzzer), the versus pause (the match goes on
// under it), the score panel and the classic result.
//
// Build makes it under the scene's canvas; Wire gives a controller its widgets and panels.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/animator.h"
#include "game/hud/shown_number.h"

namespace engine {
class Object;
}

namespace game {

class MultiModelController;
class PanelManager;

class VersusPlayScreen : public engine::Component {
 public:
  engine::Ref<PanelManager> _menuManager;
  engine::Ref<engine::ui::Animator> _mainMenu, _waitingPanel, _pauseMenu, _scorePanel, _overPanel;

  static VersusPlayScreen* Build(engine::Object* canvas);
  void Wire(MultiModelController& controller);

  /// The two score boxes read the match's ledgers.
  void LateUpdate() override;

  void PauseBtnCallback();
  void ResumeBtnCallback();
  void HomeBtnCallback();

 private:
  static MultiModelController* Controller();
  engine::Ref<engine::Object> _root;
  ShownNumber _playerScore, _competitorScore;
};

}  // namespace game
