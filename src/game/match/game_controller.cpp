/*
 * Pausing sets the engine's time scale to 0, and resuming puts back the scale recorded in Start,
 * not the one in force at the pause.
 */
#include "game/match/game_controller.h"

#include "engine/core/random.h"
#include "engine/core/time.h"

namespace game {

void GameController::Start() { _timeScale = engine::Time::TimeScale(); }

void GameController::ResetHoopBonusCondition() { _hoopBonusCond = engine::Random::Range(3, 6); }

void GameController::Pause() {
  _isPause = true;
  engine::Time::SetTimeScale(0);
}

void GameController::Resume() {
  _isPause = false;
  engine::Time::SetTimeScale(_timeScale);
}

}  // namespace game
