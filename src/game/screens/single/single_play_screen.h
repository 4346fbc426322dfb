#pragma once
// SinglePlayScreen: the plain in-game screen of the single-player modes, enough to play: the
// clock, the balls left, the score with the fire meter, the countdown, the challenge target and
// the three-point racks; and, on the game's panel stack, the relive offer, the pause panel, the
// result and the challenge screen (ChallengeUIManger). Every button calls the running controller
// (GameController::share); what happens is the controller's.
//
// Build makes it under the scene's canvas; Wire gives a controller its widgets and panels.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/hud/shown_number.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Animator;
class Text;
}  // namespace engine::ui

namespace game {

class ChallengeUIManger;
class EnergyBar;
class PanelManager;
class PlusScoreText;
class SingleModelController;

class SinglePlayScreen : public engine::Component {
 public:
  engine::Ref<PanelManager> _menuManager;
  engine::Ref<engine::ui::Animator> _mainMenu, _extraMenu, _gameOverMenu, _pauseMenu, _challengeMenu;
  engine::Ref<engine::ui::Text> _timeText, _ballText, _scoreText, _countDownText, _targetText, _threeBallText;
  /// The score box: the running game's ledger, read every frame.
  ShownNumber _score;
  engine::Ref<engine::Object> _timePanel, _ballPanel, _targetPanel, _threeBallPanel;
  engine::Ref<EnergyBar> _energyBar;
  engine::Ref<PlusScoreText> _plusScoreText;
  engine::Ref<ChallengeUIManger> _challengeScreen;

  /// The screen "SinglePlay" under `canvas`.
  static SinglePlayScreen* Build(engine::Object* canvas);
  /// Gives `controller` the widgets and panels of this screen.
  void Wire(SingleModelController& controller) const;

  void LateUpdate() override;

  // ---- buttons: all go to the running controller ----
  void PauseBtnCallback();
  void ResumeBtnCallback();
  void HomeBtnCallback();
  void VideoBtnCallback();
  void CashBtnCallback();
  void NoThanksBtnCallback();
  void ReplayBtnCallback();

 private:
  static SingleModelController* Controller();
};

}  // namespace game
