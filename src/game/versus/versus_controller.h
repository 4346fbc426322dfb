#pragma once
// MultiModelController: one timed match of the player against the computer shooter at one hoop,
// side by side from the same spots; more points when the clock runs out wins. The base of the
// versus controllers: the derived class starts it (StartVersus, then InitData and Play) and
// decides and shows the result in OnGameOver.
//
//   Ready (InitData) -> Countdown (Play: 3, 2, 1) -> Running (StartGame: the clock)
//   -> buzzer: a ball in flight waits behind _waitingPanel; tied scores play 10 s of overtime
//      without a countdown, again and again; different scores: 1.5 s later OnGameOver
// Goals are credited by the versus rule of the score ledger (a board goal on a ball or time
// bonus pays nothing); the fire meters of both sides drain every 0.1 s.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "game/common/shot_types.h"
#include "game/match/game_controller.h"
#include "game/scoring/game_player.h"

namespace engine::ui {
class Animator;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class PanelManager;
class PlusScoreText;
class ShootBase;

class MultiModelController : public GameController {
 public:
  // ---- scene data ----
  GamePlayer _player;
  GamePlayer _competitor;
  engine::Ref<engine::ui::Text> _timeText;
  engine::Ref<engine::ui::Image> _timeImage;
  engine::Ref<engine::ui::Text> _countDownText;
  int _gameTime = 45;
  std::vector<ShootPoint> _shootPoints;
  engine::Ref<PanelManager> _menuManager;
  engine::Ref<engine::ui::Animator> _mainMenu;
  engine::Ref<engine::ui::Animator> _waitingPanel;
  engine::Ref<engine::ui::Animator> _scorePanel;
  engine::Ref<PlusScoreText> _playerPlusScore;
  engine::Ref<PlusScoreText> _competitorPlusScore;
  int _energyIncreaseAmp = 40;
  int _energyDecreaseAmp = 10;

  // ---- state ----
  int _playerShoot = 0;
  int _competitorShoot = 0;
  bool _isPlayerWin = false;
  int _leftTime = 0;

  bool IsPlayerWin() const { return _isPlayerWin; }
  int LeftTime() const { return _leftTime; }
  void SetLeftTime(int v);
  /// In the countdown: 3, 2 or 1; 0 outside it.
  int CountDown() const { return _countDown; }
  GamePlayer& Player() { return _player; }
  GamePlayer& Competitor() { return _competitor; }

  void InitData();
  void Play();
  void StartGame() override;
  void HoopHide() override;

  void OnEnable() override;
  void Update() override;

 protected:
  /// The start routine: the time scale, both shooters made, placed and initialised.
  void StartVersus();
  virtual void OnGoal(GoalType type, GamePlayer& player);
  virtual void OnFail(GamePlayer&) {}
  virtual void OnGameOver() {}
  void TimeOut();
  bool IsPlayer(const ShootBase* s) const;

 private:
  void BallOnGoal(GoalType type, ShootBase* shootor);
  void BallOnFail(ShootBase* shootor);
  void BallOnShoot(ShootBase* shootor);
  void HoopBonusShow(bool isShow);
  ShootPoint SpotAt(int index) const;
  engine::Routine CountDownRoutine();
  engine::Routine ClockRoutine();
  engine::Routine DecideRoutine();

  EnergyDecay _playerDecay;
  EnergyDecay _competitorDecay;
  int _countDown = 0;
  bool _waiting = false;
  bool _deciding = false;
};

}  // namespace game
