/*
 * Shoots without any input: a placement or the match start begins a timed wait, and when it runs
 * out the match state decides whether the ball is launched. The random yaw given to the ball is
 * the whole aiming step, since the inherited launch reads it from there. Results pass through the
 * base first, which takes the next ball, and are then announced.
 */
#include "game/shot/shoot_ai.h"

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "game/match/game_controller.h"
#include "game/shot/ball_core.h"

namespace game {

using engine::Vector3;

void ShootAI::OnEnable() {
  ShootBase::OnEnable();
  Listen(GameController::EventGameStart, &ShootAI::OnGameStart);
}

void ShootAI::Init() {
  ShootBase::Init();
  _controller = GameController::share;
  _shootorType = ShootorType::COMPETITOR;
  PoolBall();
}

void ShootAI::OnGameStart(bool isStart) {
  // Tested before the flag is overwritten, so a repeated start event begins no second wait.
  if (isStart && !_gameStart) StartRoutine(WaitShoot());
  _gameStart = isStart;
}

void ShootAI::ResetPos(ShootPoint pos, PositionDirection dir) {
  ShootBase::ResetPos(pos, dir);
  ResetBall();
  StartRoutine(WaitShoot());
}

void ShootAI::ResetBall() {
  engine::Object* ball = ParkCurrentBall();
  if (!ball) return;
  ball->SetPosition(_shootPoint);
  ball->SetActive(true);
}

bool ShootAI::TimedOut() const {
  const GameController* controller = _controller.Get();
  return controller && controller->IsTimeOut();
}

engine::Routine ShootAI::WaitShoot() {
  co_await engine::WaitForSeconds(_shootDelayTime);
  if (_gameStart && !TimedOut() && !_isShooting) AutoShoot();
}

void ShootAI::AutoShoot() {
  BallCore* core = _currentBall.Get();
  if (!core) return;
  // Marks the shot in flight, so another wait expiring later finds _isShooting set and does
  // nothing.
  ShootReset();
  EventShoot.Raise(this);
  _lastAimError = engine::Random::Range(-_shootOffset, _shootOffset);
  core->GetObject()->SetLocalEulerAngles({0, _lastAimError, 0});
  LaunchBall();
}

void ShootAI::ClearBalls() {
  ShootBase::ClearBalls();
  PoolBall();
}

void ShootAI::OnGoal(GoalType type) {
  ShootBase::OnGoal(type);
  EventOnGoal.Raise(type, this);
}

void ShootAI::OnFail() {
  ShootBase::OnFail();
  EventOnFail.Raise(this);
}

}  // namespace game
