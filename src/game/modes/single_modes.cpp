/*
 * Runs the shot loop shared by the plain modes, plus the two modes that fix where the ball stands.
 * StartGame sets the clock or ball count, places a ball and calls Play; after each shot OnGoal or
 * OnFail either places the next ball through the virtual PlaceBall or calls TimeOut. GameOver lets
 * EndTargetGame settle missions and levels first and pays only what is left. Three point adds a
 * rack index and a ball counter, which BallShoot advances and the placement and end test read.
 */
#include "game/modes/single_modes.h"

#include <algorithm>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/common/saves/settings_keys.h"
#include "game/match/game_manager.h"

namespace game {

// ---- the plain modes ----

void PlainModeController::StartGame() {
  SingleModelController::StartGame();
  if (_gameModel == GameModel::TIME) SetLeftTime(GameTime());
  else SetLeftBall(BallCount());
  ResetReward();
  PlaceBall();
  Play();
}

void PlainModeController::OnGoal(GoalType type) {
  SingleModelController::OnGoal(type);
  // A ball still in the air when the clock runs out is scored by the base call above before the
  // game ends.
  if (_gameModel == GameModel::TIME && _isTimeOut) TimeOut();
  else PlaceBall();
}

void PlainModeController::OnFail() {
  if (_gameModel == GameModel::TIME) {
    if (_isTimeOut) TimeOut();
    else PlaceBall();
    return;
  }
  SetLeftBall(LeftBall() - 1);
  if (LeftBall() <= 0) TimeOut();
  else PlaceBall();
}

void PlainModeController::Relive(int extra, bool isVideo) {
  SingleModelController::Relive(extra, isVideo);
  // Timed out through the new countdown, as at the start of a game: no shot, no decay and no
  // bonus timer until it ends.
  _isTimeOut = true;
  // A relive of nothing would end again at once (balls) or never tick (seconds).
  extra = std::max(1, extra);
  if (_gameModel == GameModel::TIME) SetLeftTime(extra);
  else SetLeftBall(extra);
  _player.ClearBalls();
  PlaceBall();
  Play();
}

void PlainModeController::GameOver() {
  // Lives until the method returns, so it spans the target outcome as well as the ordinary
  // payment.
  SavesTransaction tx;
  SingleModelController::GameOver();
  // Missions and journey levels end on their own screens.
  if (EndTargetGame()) return;
  PayAndShowResult();
}

// ---- free throw ----

void FreeThrowController::Start() {
  if (_fixPoint.z <= 0) _fixPoint = ModeTables::Current().freeThrowSpot;
  StartMode(GameModel::COUNT, 75, 25, 0);
}

void FreeThrowController::PlaceBall() { _player.ResetBallPos(_fixPoint, PositionDirection::CENTER); }

// ---- three point ----

void ThreePointController::Start() {
  // The table is used only if all the spots are unset; a single spot with z above 0 keeps the
  // scene's whole array.
  if (std::all_of(_shootPoints.begin(), _shootPoints.end(), [](const ShootPoint& p) { return p.z <= 0; }))
    _shootPoints = ModeTables::Current().threePointSpots;
  if (engine::Object* panel = ballPanel.Get()) panel->SetActive(true);
  StartMode(GameModel::TIME, 75, 0, 25);
}

void ThreePointController::StartGame() {
  // Reset before the base StartGame, which calls PlaceBall and so already reads _pointIndex.
  _pointIndex = 0;
  _ballShoot = 0;
  _ballClear = false;
  UpdateBallText();
  PlainModeController::StartGame();
}

// With two racks done and three balls shot from the third, 25 - 3 - 10 leaves 12.
int ThreePointController::BallsLeft() const { return std::max(0, kBalls - _ballShoot - kRackBalls * _pointIndex); }

void ThreePointController::UpdateBallText() {
  engine::ui::Text* text = ballText.Get();
  if (!text) return;
  const int left = BallsLeft();
  text->SetText(std::to_string(left) + " / " + std::to_string(kBalls));
  text->SetColor(left <= 5 ? engine::Color(0.9f, 0.15f, 0.15f, 1) : engine::Color::White());
}

void ThreePointController::BallShoot() {
  _ballShoot += 1;
  // The fifth ball wraps the counter to 0 and moves to the next rack. After the fifth rack the
  // index is 5, BallsLeft gives 0 and _ballClear is set.
  if (_ballShoot == kRackBalls) {
    _ballShoot = 0;
    _pointIndex += 1;
    if (_pointIndex >= kRacks) _ballClear = true;
  }
  UpdateBallText();
}

void ThreePointController::PlaceBall() {
  // The index reaches 5 once the racks are shot, so the clamp holds it on the last spot, 4,
  // instead of reading past the array.
  const int rack = std::clamp(_pointIndex, 0, kRacks - 1);
  _player.ResetBallPos(_shootPoints[rack], PositionDirection::CENTER);
}

void ThreePointController::AfterShot() {
  // Goals and misses both come here, and the end waits until the current shot is judged.
  if (_isTimeOut || _ballClear) TimeOut();
  else PlaceBall();
}

void ThreePointController::OnGoal(GoalType type) {
  SingleModelController::OnGoal(type);
  AfterShot();
}

void ThreePointController::OnFail() { AfterShot(); }

void ThreePointController::Relive(int extra, bool isVideo) {
  // The racks already shot stay shot.
  PlainModeController::Relive(extra, isVideo);
}

}  // namespace game
