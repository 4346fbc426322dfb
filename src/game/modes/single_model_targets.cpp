// The side of SingleModelController that plays a mission or a journey level: the level's start,
// the target tested after every judged shot and at the end of the game, the bonus, the journey's
// advance and the replay through the level start panel.
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/animator.h"
#include "game/audio/game_sound_controller.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/court/hoop_core.h"
#include "game/economy/energy_assistant.h"
#include "game/flow/game_scene_manager.h"
#include "game/match/game_manager.h"
#include "game/modes/single_model_controller.h"
#include "game/panels/panel_manager.h"
#include "game/player/global_data.h"

namespace game {
namespace {
// Ends a mission or level once and shows its outcome. LevelChecking and TaskChecking compare the
// running totals with the target during play, and EndTargetGame settles whatever is still open
// when the game runs out. All three lead to the finished and failed methods, which call
// StopForTarget first; it sets _targetEnded, and that flag turns later checks away. A won level is
// paid through PayPass before its panel opens. The id given to the start, finish and fail reports
// is built here, "stage_7" for level 7.
std::string Stage(const LevelProfile& level) { return engine::Str("stage_", level.id); }
}  // namespace

TargetProgress SingleModelController::Progress() const {
  TargetProgress p;
  p.score = _player.Score();
  p.goals = _player.Goals();
  p.clearGoals = _player.ClearGoals();
  p.hoopGoals = _player.HoopGoals();
  p.combs = _player.Combs();
  p.maxCombs = _player.MaxCombs();
  p.clearCombs = _player.ClearCombs();
  for (int i = 0; i < 5; ++i) p.hoopBonus[i] = _player.hoopBonus[i];
  // Misses are derived: 10 shots with 7 goals give 3. The floor keeps the value at 0 should goals
  // ever outnumber shots.
  p.misses = std::max(0, _player.Shots() - _player.Goals());
  return p;
}

void SingleModelController::InitLevelData() {
  if (!_currentLevel) return;
  EventLevelStart.Raise(*_currentLevel);
  // The level's own bonus odds go to the hoop here; without a level the method has already
  // returned and the hoop keeps the odds it had.
  if (HoopCore::share)
    HoopCore::share->SetPercent(std::vector<int>(_currentLevel->bonusProb.begin(), _currentLevel->bonusProb.end()));
  if (GameSDKManager::share) GameSDKManager::share->UmengStartLv(Stage(*_currentLevel));
}

void SingleModelController::LevelChecking() {
  // Without the _targetEnded test, a shot judged after the end could pay the level a second time.
  if (!_currentLevel || _targetEnded) return;
  const TargetResult r = CheckTarget(TargetOwner::Level, _currentLevel->targetType, _currentLevel->target, Progress());
  // Raised before the verdict is acted on, so listeners get the deciding shot's progress before
  // the level stops.
  EventLevelProgress.Raise(r.progress);
  if (r.verdict == TargetVerdict::Finished) LevelFinished(false);
  else if (r.verdict == TargetVerdict::Failed) LevelFailed(false);
}

void SingleModelController::TaskChecking() {
  if (!_currentTask || _targetEnded) return;
  // Unlike a level, a mission raises no progress event; only the verdict matters.
  const TargetResult r = CheckTarget(TargetOwner::Task, _currentTask->targetType, _currentTask->target, Progress());
  if (r.verdict == TargetVerdict::Finished) TaskFinished();
  else if (r.verdict == TargetVerdict::Failed) TaskFailed();
}

// Returns true for a level or mission game, which tells the caller to skip the ordinary payment
// and result screen.
bool SingleModelController::EndTargetGame() {
  if (!_isLevelMode && !_isTaskMode) return false;
  _isTimeOut = true;
  _reliveOffered = false;
  // The target was already decided during play. The answer is still true, so the caller shows no
  // second result, and nothing is paid again.
  if (_targetEnded) return true;
  if (_currentLevel) {
    const TargetProgress p = Progress();
    EventLevelProgress.Raise(CheckTarget(TargetOwner::Level, _currentLevel->targetType, _currentLevel->target, p).progress);
    // No shot is left to change the outcome, so a verdict other than Finished counts as a failure.
    if (CheckTargetAtEnd(_currentLevel->targetType, _currentLevel->target, p) == TargetVerdict::Finished)
      LevelFinished(true);
    else LevelFailed(true);
  } else if (_currentTask) {
    if (CheckTargetAtEnd(_currentTask->targetType, _currentTask->target, Progress()) == TargetVerdict::Finished)
      TaskFinished();
    else TaskFailed();
  }
  return true;
}

void SingleModelController::StopForTarget() {
  // Set before the event and the panel calls below, so a check they might trigger returns at once.
  _targetEnded = true;
  _isTimeOut = true;
  _reliveOffered = false;
  // This has to run before the caller starts WaitForDialog, or the outcome panel's own delay would
  // be stopped too.
  StopAllRoutines();
  EventGameStart.Raise(false);
  if (GameSDKManager::share) GameSDKManager::share->WithdrawReliveOffer();
  // Callers open the outcome panel only after this, otherwise the close would hit the new panel.
  CloseSubPanel();
}

void SingleModelController::TaskFinished() {
  StopForTarget();
  _isTaskFinished = true;
  if (_currentTask) _currentTask->SetFinished(true);
  engine::Log::Line(engine::Str("mission ", _currentTask ? _currentTask->id : 0, " completed, score ", GetScore()));
  OpenSubPanel(_missionSucceed.Get());
}

void SingleModelController::TaskFailed() {
  StopForTarget();
  _isTaskFinished = false;
  engine::Log::Line(engine::Str("mission ", _currentTask ? _currentTask->id : 0, " failed, score ", GetScore()));
  OpenSubPanel(_missionFailed.Get());
}

void SingleModelController::LevelFinished(bool fastShow) {
  if (!_currentLevel) return;
  const LevelProfile& level = *_currentLevel;
  if (GameSDKManager::share) GameSDKManager::share->UmengFinishLv(Stage(level));
  StopForTarget();
  _isLevelFinished = true;
  // The unit back only when one was spent on this game.
  bool energyBack = false;
  if (GameManager* m = engine::Share<GameManager>::Need(); m && m->levelEnergySpent) {
    energyBack = true;
    // Cleared as soon as it is read, so one spent unit is given back at most once.
    m->levelEnergySpent = false;
  }
  const LevelProfile::Pass pass = level.PayPass(energyBack);
  levelBonus = pass.coins;
  // A pass that did not advance the journey uploads nothing.
  if (pass.advanced && GameSDKManager::share) GameSDKManager::share->googleUploadLB(level.id, 0);
  engine::Log::Line(engine::Str("level ", level.id, " passed, score ", GetScore(), " coins +", pass.coins));
  // A level ends here, not at a game over: it is a finished game all the same (its board).
  EventGameFinished.Raise(_singleType, GetScore(), pass.coins, GetScore());
  // EndTargetGame passes true and the panel opens at once; LevelChecking passes false and the
  // panel comes half a second after the deciding shot.
  if (fastShow) OpenSubPanel(_missionSucceed.Get());
  else StartRoutine(WaitForDialog(_missionSucceed));
}

void SingleModelController::LevelFailed(bool fastShow) {
  if (!_currentLevel) return;
  if (GameSDKManager::share) GameSDKManager::share->UmengFailLv(Stage(*_currentLevel), "");
  StopForTarget();
  engine::Log::Line(engine::Str("level ", _currentLevel->id, " failed, score ", GetScore()));
  // A failed level still counts as a finished game, with 0 coins.
  EventGameFinished.Raise(_singleType, GetScore(), 0, GetScore());
  if (fastShow) OpenSubPanel(_missionFailed.Get());
  else StartRoutine(WaitForDialog(_missionFailed));
  _isLevelFinished = false;
}

// The panel handle is taken by value because the routine outlives the call that started it, and it
// is resolved only after the wait.
engine::Routine SingleModelController::WaitForDialog(engine::Ref<engine::ui::Animator> panel) {
  co_await engine::WaitForSeconds(0.5f);
  OpenSubPanel(panel.Get());
}

void SingleModelController::Retry(int i) {
  if (GameSoundController::share) GameSoundController::share->PlayJump(0);
  if (!_currentLevel || !_levelStartPanel || !_canvas.Get()) {
    // A plain game or a mission has no level to show: the same game again.
    CloseSubPanel();
    StartGame();
    return;
  }
  // The callback runs long after this method has returned, so it holds a handle and tests it
  // instead of capturing a bare this.
  engine::Ref<SingleModelController> self(this);
  std::function<void()> onClose;
  // Closing the level panel leads back to the pause menu when i is 1, and to the main menu for
  // other values.
  if (i == 1) {
    onClose = [self] {
      if (SingleModelController* c = self.Get()) c->OpenSubPanel(c->_pauseMenu.Get());
    };
  } else {
    onClose = [] {
      if (GameSceneManager* scenes = engine::Share<GameSceneManager>::Need()) scenes->GotoMainMenuScene(MenuType::Main);
    };
  }
  CloseSubPanel();
  _levelStartPanel(_canvas.Get(), *_currentLevel, std::move(onClose));
}

}  // namespace game
