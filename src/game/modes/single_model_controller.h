#pragma once
// SingleModelController: a game of one player. It runs the countdown, the clock (TIME modes) or
// the ball count (COUNT modes), credits every goal and miss, drains the fire meter, shows the
// hoop bonus 4 to 7 s of live play after the last one went, and leads a game that ran out
// through the time-out (waiting for a ball still in flight) to the mode's relive offer or its
// end, the coin reward and the mode's record. Each mode is a subclass filling the hooks below.
//
// A game's life:
//   briefing     a level game only, before each of its games (not after a relive): paused under
//                the level's briefing until its PLAY (BriefingDone)
//   countdown    _isTimeOut true, shooting off: 3, 2, 1 (one second each, the countdown sound)
//   playing      _isTimeOut false: the clock ticks (alert at 5..1, the end sound at 0), the
//                fire meter drains every 0.1 s, the bonus timer runs
//   ball flying  the clock reached 0 with a ball in the air: it is judged, then TimeOut()
//   timed out    1 s later the mode's TimeOutDoSomething: a relive offer or the game's end
//   over         GameOver: the record, the coins (once a game), the result panel
// Pausing sets the time scale to 0, which freezes the countdown, the clock, the decay and the
// bonus timer together.
//
// The numbers (balls, seconds, relives, the reward rule) come from ModeTables at start unless
// scene data set them; a journey level's limits replace them while that level is played.
//
// A game with a target (a mission or a journey level, chosen in GameManager) tests it after
// every judged shot, once the mode's own hook has run, and ends as soon as it is met or lost:
// the clock stops, shooting stops, and the success or failure panel opens (a level's 0.5 s
// later). A game that runs out with the target open ends the same way (at once). A level's
// first pass pays its bonusCount in coins, moves "Journey_level" on and gives the energy unit
// back; a replay pays a tenth; a loss pays nothing. The target code is single_model_targets.cpp.
#include <functional>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "game/common/money_type.h"
#include "game/common/shot_types.h"
#include "game/match/game_controller.h"
#include "game/modes/mode_tables.h"
#include "game/progress/level.h"
#include "game/progress/target_check.h"
#include "game/progress/task.h"
#include "game/scoring/game_player.h"
#include "game/shot/shoot_base.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Animator;
class Text;
}  // namespace engine::ui

namespace game {

class PanelManager;
class PlusScoreText;
class ShootBase;

/// What a game's coins are counted from: points, clean goals and board goals since the last
/// ResetCond.
struct RewardCond {
  int score = 0;
  int clearGoals = 0;
  int hoopGoals = 0;
  RewardRule rule;

  void ResetCond() { score = clearGoals = hoopGoals = 0; }
  /// clearGoals x rule.clearGoalCoins + score / rule.scoreDivisor + hoopGoals x rule.hoopGoalCoins
  /// (truncating division).
  int GetReward() const;
};

class SingleModelController : public GameController {
 public:
  /// The match's controller when it is a single-player one; null in a versus match or a menu.
  static SingleModelController* Current() { return dynamic_cast<SingleModelController*>(GameController::share); }
  /// A level game started (the in-game target panel shows it) and its progress after each check.
  static inline engine::Event<const LevelProfile&> EventLevelStart;
  static inline engine::Event<int> EventLevelProgress;
  /// Raised once per finished game with the mode, the score, the coins paid and the record (a
  /// journey level: when it is passed or failed, with its pass coins and its score).
  static inline engine::Event<SingleType, int, int, int> EventGameFinished;

  // ---- scene data ----
  SingleType _singleType = SingleType::NONE;
  GamePlayer _player;
  engine::Ref<engine::ui::Text> _countDownText;
  engine::Ref<PlusScoreText> _plusScoreText;
  engine::Ref<PanelManager> _menuManager;
  engine::Ref<engine::ui::Animator> _mainMenu;
  engine::Ref<engine::ui::Animator> _extraMenu;
  engine::Ref<engine::ui::Animator> _gameOverMenu;
  engine::Ref<engine::ui::Animator> _pauseMenu;
  engine::Ref<engine::ui::Text> _timeText;
  /// Seconds per game in TIME modes (0: the table's).
  int _gameTime = 0;
  engine::Ref<engine::ui::Text> _ballText;
  /// Balls per game in COUNT modes (0: the table's).
  int _ballCount = 0;
  int _energyIncreaseAmp = 40;
  int _energyDecreaseAmp = 10;
  /// Balls or seconds of a relive, and its cash price (0: the table's).
  int _reliveExtra = 0;
  int _reliveCost = 0;

  // ---- state ----
  int _leftTime = 0;
  int _leftBall = 0;
  float _energyUpdateTime = 0;
  bool _bonusWillShow = false;
  float _bonusUpdateTime = 0;
  /// The ledger's counts when the reward's count last started (a game, a challenge stage),
  /// with the rule: the reward is counted from what the ledger credited since.
  RewardCond _rewardFrom;
  engine::Ref<engine::Object> _canvas;
  /// Shows the level start panel under `canvas` for `level`, with what its close button does:
  /// the screen's, wired by the scene builder (a level replayed shows it; empty: the game starts
  /// again at once).
  std::function<void(engine::Object* canvas, const LevelProfile& level, std::function<void()> onClose)> _levelStartPanel;
  const LevelProfile* _currentLevel = nullptr;
  bool _isLevelMode = false;
  bool _isLevelFinished = false;
  /// Coins paid for the level just finished (the success panel shows them).
  int levelBonus = 0;
  const TaskProfile* _currentTask = nullptr;
  bool _isTaskMode = false;
  bool _isTaskFinished = false;
  engine::Ref<engine::ui::Animator> _missionSucceed;
  engine::Ref<engine::ui::Animator> _missionFailed;
  /// The briefing of a journey level, opened over the in-game panel before each of its games.
  engine::Ref<engine::ui::Animator> _missionDisplay;
  /// The coins of this game were paid (a game pays once, whatever calls GameOver again).
  bool _rewardPaid = false;
  /// The coins the last finished game paid.
  int _lastReward = 0;
  /// The mode's record as it stood when this game started (GameOver may raise the stored one).
  int _recordAtStart = 0;

  // ---- properties ----
  int LeftTime() const { return _leftTime; }
  void SetLeftTime(int v);
  int LeftBall() const { return _leftBall; }
  void SetLeftBall(int v);
  /// The clock's fill, 0 to 1: LeftTime over the game's time (0 for a game time of 0).
  float TimeFill() const;

  int GetScore() const { return _player.Score(); }
  /// This game beat the record it started against (strictly; a score of 0 never does).
  bool IsNewRecord() const { return GetScore() > _recordAtStart && GetScore() != 0; }
  const LevelProfile* GetCurrentLevel() const { return _currentLevel; }
  const TaskProfile* GetCurrentTask() const { return _currentTask; }
  /// The target was met or lost in this game (its panel is open).
  bool TargetEnded() const { return _targetEnded; }
  /// What the ledger counted in this game, as the targets read it.
  TargetProgress Progress() const;
  GamePlayer& Player() { return _player; }
  ShootBase* Shooter() const { return _player.shootor.Get(); }
  /// In the countdown: 3, 2 or 1; 0 outside it.
  int CountDown() const { return _countDown; }
  /// The balls or seconds a relive gives, and its cash price.
  int ReliveExtra() const;
  int ReliveCost() const;
  /// The offer is open (the mode's TimeOutDoSomething opened it, nothing answered yet).
  bool ReliveOffered() const { return _reliveOffered; }
  /// The game ended (GameOver ran) and waits for a replay.
  bool IsOver() const { return _isOver; }
  /// A panel waits for the player's answer (the relive offer, the result, a target's result; the
  /// challenge's panel).
  virtual bool WaitsForPlayer() const { return _reliveOffered || _isOver || _targetEnded || _briefingOpen; }

  // ---- operations ----
  /// Closes the sub-panel, then PlayImmediate; a level game that has just started opens its
  /// briefing instead, whose play button (BriefingDone) starts the countdown.
  void Play();
  /// The briefing is up, the game paused under it.
  bool BriefingOpen() const { return _briefingOpen; }
  /// The briefing's play: closes it, resumes and starts the countdown.
  void BriefingDone();
  /// Opens the in-game panel and starts the countdown.
  void PlayImmediate();
  void StartGame() override;
  void GameOver() override;
  void Relive(int extra, bool isVideo) override;
  void ResetHoopBonusCondition() override;
  void HoopHide() override;
  virtual void TimeOut();
  virtual int GetReward() { return Earned().GetReward(); }
  /// What the ledger credited since ResetReward, under the mode table's rule.
  RewardCond Earned() const;
  /// Starts the reward's count from the ledger as it stands.
  void ResetReward();

  // ---- what the in-game panels call ----
  /// The relive offer accepted with a watched video (what the host's answer calls).
  void ReliveByVideo();
  /// The relive offer accepted with cash: spends the price and relives; too little cash changes
  /// nothing but asks for the shop's cash page (returns false).
  bool ReliveByCash();
  /// Takes `cost` cash (0 or more) for a relive or a challenge retry through the Wallet, the
  /// screen's price when it sets one; false, with nothing taken, when the cash is short.
  static bool PayReliveCash(int cost);
  /// A game's end in the saves, one transaction: `score` as the record of `mode` when it is
  /// higher, and `reward` coins through the Wallet.
  static void SaveResult(SingleType mode, int score, int reward);
  /// The relive offer declined.
  void DeclineRelive();
  void PauseBtnCallback();
  void ResumeBtnCallback();
  void ReplayBtnCallback();
  void HomeBtnCallback();

  // ---- missions and journey levels ----
  /// Shows the target panel and gives the hoop the level's bonus mix (level mode, in StartGame).
  void InitLevelData();
  void LevelChecking();
  void TaskChecking();
  void LevelFinished(bool fastShow);
  void LevelFailed(bool fastShow);
  void TaskFinished();
  void TaskFailed();
  /// The replay of the pause panel (1) or the level-failed panel (2): the level start panel
  /// again, whose close returns to the pause panel (1) or the main menu (2). A game without a
  /// level has no start panel to show: it restarts at once.
  void Retry(int i);
  /// The game ran out: a level or a mission ends on its end verdict (its panel at once). True
  /// when the game had a target, so the mode pays no plain reward and opens no plain result.
  bool EndTargetGame();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

 protected:
  // ---- mode hooks ----
  /// Credits the goal (every mode calls it first).
  virtual void OnGoal(GoalType type);
  virtual void OnFail() {}
  virtual void TimeOutDoSomething() {}
  virtual void BallShoot() {}

  /// The mode's start: the start-up, then its model, bonus mix and StartGame.
  void StartMode(GameModel model, int scorePercent, int ballPercent, int timePercent);
  /// The seconds and balls of this game: the scene's or table's, or the level's limits.
  int GameTime() const;
  int BallCount() const;
  /// Opens the relive offer as a sub-panel.
  void OfferRelive();
  /// Pays this game's coins once and opens the result panel.
  void PayAndShowResult();
  /// The next ball at the shooter's own spot.
  void NextBall();

  const ModeProfile& Profile() const { return ModeTables::Current().Of(_singleType); }

 private:
  /// The verdicts of the controller's own shooter, heard from it alone.
  void ListenToShooter();
  void BallOnGoal(GoalType type, ShootBase* shootor);
  void BallOnFail(ShootBase* shootor);
  void OnShoot(ShootBase* shootor);
  void HoopBonusShow(bool isShow);
  void GameStarted();
  void OpenPanel(engine::ui::Animator* panel);
  void OpenSubPanel(engine::ui::Animator* panel);
  void CloseSubPanel();
  engine::Routine CountDownRoutine();
  engine::Routine ClockRoutine();
  engine::Routine TimeOutRoutine();
  engine::Routine WaitForDialog(engine::Ref<engine::ui::Animator> panel);
  /// Stops the clock and shooting at a target's end.
  void StopForTarget();

  EnergyDecay _decay;
  int _countDown = 0;
  bool _reliveOffered = false;
  bool _started = false;
  bool _targetEnded = false;
  /// A level game has started and its briefing is still to show.
  bool _briefingDue = false;
  bool _briefingOpen = false;

 protected:
  bool _isOver = false;
};

}  // namespace game
