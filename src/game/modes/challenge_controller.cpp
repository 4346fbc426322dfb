/*
 * Runs the challenge ladder as a loop between a panel and timed stages. Start loads and corrects
 * the saved checkpoint, then StartGame puts the player on the stage after it and opens the panel.
 * An answer there leads to StartLevel, and when time is up TimeOutDoSomething compares the total
 * with the target, records a pass or a miss in _state and opens the panel again. _progress holds
 * the last checkpoint while _currentLevel runs ahead of it, so every StartGame falls back to
 * _progress.
 */
#include "game/modes/challenge_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/common/saves/settings_keys.h"
#include "game/court/hoop_core.h"
#include "game/match/game_manager.h"
#include "game/panels/panel_manager.h"
#include "game/player/wallet.h"

namespace game {

void ChallengeController::SetTargetScore(int v) {
  _targetScore = v;
  if (engine::ui::Text* t = _targetText.Get()) t->SetText(std::to_string(v));
}

// Stages count from 1, the list from 0. Past the list the target grows by a fixed step: with 15
// listed stages ending at 237, stage 17 needs 237 + 250 * 2 = 737. The upper clamp is kMaxStage +
// 1 because that stage follows the highest checkpoint. An empty list gives 0.
int ChallengeController::GetTarget(int level) const {
  const std::vector<int>& scores = _challengeLevelScores;
  const int n = static_cast<int>(scores.size());
  if (n == 0) return 0;
  level = std::clamp(level, 1, kMaxStage + 1);
  if (level <= n) return scores[level - 1];
  return scores[n - 1] + kStepAfterTable * (level - n);
}

// Integer division drops to the checkpoint at or below: 7 gives 8 / 5 * 5 - 1 = 4, while 3 gives
// -1, which max turns into 0, meaning no checkpoint. The level has to be settled first, since a
// level of 0 also discards the score.
ChallengeProgress ChallengeController::Clamp(ChallengeProgress p) {
  // Checkpoints are 4, 9, 14 ...: anything else was not written by the game.
  p.level = std::max(0, (std::clamp(p.level, 0, kMaxStage) + 1) / 5 * 5 - 1);
  p.score = p.level == 0 ? 0 : std::clamp(p.score, 0, kMaxCarriedScore);
  return p;
}

void ChallengeController::Start() {
  SingleModelController::Start();
  _gameModel = GameModel::TIME;
  // Targets set in the scene win. The built-in ladder is the last resort, because the current
  // tables can themselves hold an empty one.
  if (_challengeLevelScores.empty()) _challengeLevelScores = ModeTables::Current().challengeTargets;
  if (_challengeLevelScores.empty()) _challengeLevelScores = ModeTables::BuiltIn().challengeTargets;
  if (GlobalData* data = GlobalData::share) {
    const ChallengeProgress stored = data->GetChallengeProgress();
    _progress = Clamp(stored);
    if (_progress.level != stored.level)
      engine::Log::Line(engine::Str("challenge: the stored checkpoint stage ", stored.level,
                                    " is not one the game writes; starting from stage ", _progress.level + 1));
    if (_progress.score != stored.score)
      engine::Log::Line(engine::Str("challenge: the stored checkpoint score ", stored.score, " taken as ", _progress.score));
    // Writing the corrected checkpoint back keeps the next visit from finding and logging the same
    // mismatch.
    if (_progress.level != stored.level || _progress.score != stored.score) data->SaveChallengeProgress(_progress);
  }
  if (HoopCore* hoop = HoopCore::share) hoop->SetPercent(75, 0, 25);
  StartGame();
}

void ChallengeController::StartGame() {
  SingleModelController::StartGame();
  if (PanelManager* manager = _menuManager.Get()) {
    // Back to the checkpoint from the challenge screen itself: it opens again at once, so it
    // closes at once too and wakes afresh for the new visit.
    if (manager->OpenPanelNow() && manager->OpenPanelNow() == _challengeMenu.Get()) manager->CloseCurrentImmediate();
    else manager->CloseCurrent();
  }
  // The checkpoint names the last passed stage, so play resumes one above it: a checkpoint of 4
  // starts stage 5. A player who missed stage 7 also lands there, with the score saved at 4.
  _state = _progress.level != 0 ? ChallengeState::CONTINUE : ChallengeState::NEW;
  _currentLevel = _progress.level + 1;
  _player.SetScore(_progress.score);
  SetTargetScore(GetTarget(_currentLevel));
  SetLeftTime(GameTime());
  _runCoins = 0;
  _onPanel = true;
  if (PanelManager* manager = _menuManager.Get(); manager && _challengeMenu.Get())
    manager->OpenPanel(_challengeMenu.Get());
  ResetReward();
}

void ChallengeController::Init() {
  SetLeftTime(GameTime());
  _player.ClearBalls();
  NextBall();
}

// Starts _currentLevel with a full clock and fresh balls. It sets no score, which is how the total
// carries over into the next stage or a retry. Clearing the reward here limits the next payout to
// this one stage.
void ChallengeController::StartLevel() {
  ResetReward();
  _isOver = false;
  _onPanel = false;
  Init();
  Play();
  // The challenge screen after this stage offers the retry by video only when the host has one.
  if (GameSDKManager* sdk = GameSDKManager::share) {
    sdk->CheckHasVideo();
    sdk->UmengStartLv("challenge_" + std::to_string(_currentLevel));
  }
}

void ChallengeController::NextLevel() {
  // Capped one above the highest checkpoint, so passing the top stage repeats it.
  _currentLevel = std::min(_currentLevel + 1, kMaxStage + 1);
  SetTargetScore(GetTarget(_currentLevel));
  StartLevel();
}

void ChallengeController::ResetProgress() {
  _progress = {};
  if (GlobalData::share) GlobalData::share->SaveChallengeProgress(_progress);
}

void ChallengeController::ResetLevel() {
  ResetProgress();
  StartGame();
}

// The base handles the goal before the time-out check, so a ball that drops after the clock ran
// out is dealt with first. Only then is the time-out processed or the next ball served.
void ChallengeController::OnGoal(GoalType type) {
  SingleModelController::OnGoal(type);
  if (_isTimeOut) TimeOut();
  else NextBall();
}

void ChallengeController::OnFail() {
  if (_isTimeOut) TimeOut();
  else NextBall();
}

// Judges the finished stage. Reaching the target exactly is a pass, and only a miss marks the game
// as over.
void ChallengeController::TimeOutDoSomething() {
  const std::string stage = "challenge_" + std::to_string(_currentLevel);
  if (GetScore() < _targetScore) {
    if (GameSDKManager::share) {
      GameSDKManager::share->UmengFailLv(stage, "");
      GameSDKManager::share->UmengOnEventValue("score", "Challege", std::to_string(GetScore()), 1);
    }
    _state = ChallengeState::FAILED;
    _isOver = true;
    engine::Log::Line(engine::Str("game over CHALLENGE score ", GetScore(), " coins +", _runCoins, " record ",
                                  GlobalData::share ? GlobalData::share->GetSingleRecord(SingleType::CHALLENGE) : 0,
                                  " stage ", _currentLevel));
    EventGameFinished.Raise(SingleType::CHALLENGE, GetScore(), _runCoins,
                            GlobalData::share ? GlobalData::share->GetSingleRecord(SingleType::CHALLENGE) : 0);
    // When this returns true the game ends here: the panel stays closed and no stop event is
    // raised from this method.
    if (EndTargetGame()) return;
  } else {
    if (GameSDKManager::share) GameSDKManager::share->UmengFinishLv(stage);
    _state = ChallengeState::SUCCESS;
    // True for stages 4, 9, 14 and so on, the same series that Clamp accepts. On other stages
    // _progress stays untouched, so a later miss returns to the older checkpoint.
    const bool checkpoint = (_currentLevel + 1) % 5 == 0;
    if (checkpoint) {
      _progress.level = _currentLevel;
      _progress.score = GetScore();
    }
    _lastReward = GetReward();
    _runCoins += _lastReward;
    SavePass(GetScore(), checkpoint ? &_progress : nullptr, _lastReward);
    engine::Log::Line(engine::Str("stage ", _currentLevel, " passed score ", GetScore(), " coins +", _lastReward));
  }
  _onPanel = true;
  if (PanelManager* manager = _menuManager.Get(); manager && _challengeMenu.Get())
    manager->OpenPanel(_challengeMenu.Get());
  EventGameStart.Raise(false);
}

void ChallengeController::SavePass(int score, const ChallengeProgress* checkpoint, int reward) {
  if (!GlobalData::share) return;
  // Must be declared before the writes and live to the end of the function, so that checkpoint,
  // record and coins are saved together.
  SavesTransaction tx;
  if (checkpoint) GlobalData::share->SaveChallengeProgress(*checkpoint);
  SaveResult(SingleType::CHALLENGE, score, reward);
}

// Neither argument matters: any relive replays the whole stage with the full clock instead of
// adding seconds.
void ChallengeController::Relive(int extra, bool isVideo) {
  (void)extra;
  (void)isVideo;
  if (GameSDKManager::share)
    GameSDKManager::share->UmengOnEventValue("video", "Relive", "Challenge_" + std::to_string(_currentLevel), 1);
  StartLevel();
}

bool ChallengeController::RetryByCash() {
  // Checked before paying, so no cash is taken unless the last judged stage was a miss.
  if (_state != ChallengeState::FAILED) return false;
  if (!PayReliveCash(ReliveCost())) {
    engine::Log::Line(engine::Str("challenge: ", ReliveCost(), " cash needed for a retry; the shop's cash page would open"));
    return false;
  }
  if (GameSDKManager::share)
    GameSDKManager::share->UmengOnEventValue("cashrevive", "CHALLENGE", std::to_string(ReliveCost()), 1);
  StartLevel();
  return true;
}

}  // namespace game
