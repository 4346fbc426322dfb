#pragma once
// MultiModelController: one timed match of the player against the computer, both at one hoop,
// side by side (the player RIGHT of the spot, the computer LEFT), from the same list of spots.
// It is the base of the versus modes (the classic match, a tournament set): it makes the two
// shooters, runs the countdown and the clock, credits every goal to its side with the versus
// rule, keeps each side's fire meter, factor and spot apart, shows the hoop bonus after a
// number of shots, and applies the buzzer rule before it hands over to OnGameOver.
//
// What a derived controller does, in this order:
//   Awake        publishes itself as GameController::share (the base's Awake)
//   Start        _gameModel = TIME; StartMulti(); _gameTime = the venue's; InitData(); Play()
//   every set    InitData() again (a tournament), then Play()
//   OnGameOver   decides (sets _isPlayerWin) and shows the result
//
// A set's life:
//   ready        InitData: EventGameStart(false), the clock full, both ledgers cleared
//   countdown    Play: 3, 2, 1, one real second each, _isTimeOut set so nobody shoots
//   running      StartGame: EventGameStart(true), the clock ticks (alert at 5..0)
//   waiting      the clock reached 0 with a ball in flight: the waiting panel shows, and every
//                later goal or miss tries the buzzer again; a ball released before the buzzer
//                that scores after it counts
//   deciding     no ball in flight, scores differ: 1.5 game seconds, then OnGameOver (once)
//   overtime     no ball in flight, scores tied: 10 seconds more at once, no countdown; again
//                for as long as the scores are tied at its end
//   over         OnGameOver ran
// The clock, the decay and the decision wait run on game time; the versus pause only stops the
// player's shot input (OnlinePause), so the match goes on under it.
#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "game/common/shot_types.h"
#include "game/match/game_controller.h"
#include "game/scoring/game_player.h"

namespace engine {
class Object;
}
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
  static constexpr int kOvertimeSeconds = 10;
  static constexpr float kDecisionWait = 1.5f;  ///< game seconds from the last ball to the result

  /// Raised when a set is decided, before OnGameOver: true when the player won.
  static inline engine::Event<bool> EventMatchDecided;

  // ---- scene data ----
  GamePlayer _player;
  GamePlayer _competitor;
  engine::Ref<engine::ui::Text> _timeText;
  /// Its fill shows the share of time left.
  engine::Ref<engine::ui::Image> _timeImage;
  engine::Ref<engine::ui::Text> _countDownText;
  /// Seconds per set; the derived classes set it from the venue's table at start.
  int _gameTime = 45;
  std::vector<ShootPoint> _shootPoints;
  engine::Ref<PanelManager> _menuManager;
  engine::Ref<engine::ui::Animator> _mainMenu;
  engine::Ref<engine::ui::Animator> _waitingPanel;
  engine::Ref<engine::ui::Animator> _scorePanel;
  engine::Ref<engine::ui::Animator> _pauseMenu;
  engine::Ref<PlusScoreText> _playerPlusScore;
  engine::Ref<PlusScoreText> _competitorPlusScore;
  int _energyIncreaseAmp = 40;
  int _energyDecreaseAmp = 10;

  // ---- state ----
  /// Shots of each side since the hoop bonus was last hidden.
  int _playerShoot = 0;
  int _competitorShoot = 0;
  bool _isPlayerWin = false;
  /// Both fire meters' decay clock (scoring/game_player.h): the same rule as a single-player game.
  EnergyDecay _decay;
  int _leftTime = 0;

  // ---- properties ----
  bool IsPlayerWin() const { return _isPlayerWin; }
  int LeftTime() const { return _leftTime; }
  /// Shows the seconds and the clock's fill (LeftTime / _gameTime, 0 to 1; 0 for no game time).
  void SetLeftTime(int v);
  float TimeFill() const;
  GamePlayer& Player() { return _player; }
  GamePlayer& Competitor() { return _competitor; }
  const GamePlayer& Player() const { return _player; }
  const GamePlayer& Competitor() const { return _competitor; }
  ShootBase* PlayerShooter() const;
  ShootBase* CompetitorShooter() const;
  /// In the countdown: 3, 2 or 1; 0 outside it.
  int CountDown() const { return _countDown; }
  /// The venue played (1 to 5): the match manager's choice, venue 1 without one.
  int Venue() const;
  /// Overtimes played in this set.
  int Overtimes() const { return _overtimes; }
  /// The set was decided (OnGameOver ran or is about to).
  bool IsDecided() const { return _decided; }
  /// The waiting panel shows: the clock ran out with a ball in flight.
  bool IsWaitingForBalls() const { return _waiting; }

  // ---- operations ----
  /// Prepares a set: the shooters stop, a full clock, both ledgers cleared, both at spot 0.
  void InitData();
  /// Opens the in-match panel and starts the countdown.
  void Play();
  /// Shooting allowed and the clock running.
  void StartGame() override;
  /// Both shot counters 0 and a new condition (3 to 5 shots).
  void HoopHide() override;

  // ---- the versus pause: the match goes on, only the player's input stops ----
  void PauseBtnCallback();
  void ResumeBtnCallback();
  /// The player leaves the match for the menu (the pause's HOME): the match stops holding the
  /// input; a tie of the tournament ends the tournament too.
  virtual void Leave() { OnlineResume(); }

  void OnEnable() override;
  void Update() override;

 protected:
  /// The start both versus modes share: the time scale, the two shooters at the hoop's player
  /// position, Init on both (player first), the first bonus condition. Once per controller.
  void StartMulti();
  /// The venue's spots (unless scene data set some), its hoop bonus weights and the computer's aim
  /// error, from the versus tables: what a match at venue `number` (1 to 5) is played with,
  /// classic or tournament. The aim reaches the computer's shooter now or, before the shooters
  /// exist, when StartMulti makes them.
  void UseVenue(int number);
  /// The buzzer rule.
  void TimeOut();
  /// The versus goal credit for `player` (a side's ledger); derived classes call it first.
  virtual void OnGoal(GoalType type, GamePlayer& player);
  virtual void OnFail(GamePlayer& player) { (void)player; }
  /// The set is decided: the derived class sets _isPlayerWin and shows the result.
  virtual void OnGameOver() {}

  bool IsPlayerSide(const GamePlayer& player) const { return &player == &_player; }
  void OpenPanel(engine::ui::Animator* panel);

 private:
  GamePlayer& SideOf(ShootBase* shootor);
  ShootPoint SpotAt(int index) const;
  /// The verdicts of the match's two shooters, heard from each of them.
  void ListenToShooters();
  void BallOnGoal(GoalType type, ShootBase* shootor);
  void BallOnFail(ShootBase* shootor);
  void BallOnShoot(ShootBase* shootor);
  void HoopBonusShow(bool isShow);
  engine::Routine CountDownRoutine();
  engine::Routine ClockRoutine();
  engine::Routine DecideRoutine();

  int _countDown = 0;
  int _overtimes = 0;
  bool _decided = false;
  bool _waiting = false;
  bool _started = false;
  /// The venue's aim error for the computer, degrees, once UseVenue has run.
  std::optional<float> _venueAimError;
  void AimCompetitor();
  engine::Ref<engine::Object> _playerObject;
  engine::Ref<engine::Object> _competitorObject;
};

}  // namespace game
