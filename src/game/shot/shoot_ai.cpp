/*
 * Shoots for the computer side in one of two ways, chosen by whether a list of recorded throws is
 * loaded. Without one, a placement or the match start begins a timed wait that ends in AutoShoot,
 * and the base judges the ball's contacts. With one, GhostMatch releases the throws as the clock
 * kept by Update reaches them, Update moves the kinematic ball along its path, and LandGhost hands
 * in the recorded verdict. While a ghost plays, OnGoal and OnFail drop the verdicts that contacts
 * produce, so the current ball is not swapped in mid-path.
 */
#include "game/shot/shoot_ai.h"

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "game/court/court_builder.h"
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
  if (isStart && !_gameStart) {
    if (!PlaysGhost()) StartRoutine(WaitShoot());
    else if (!_ghostRunning) StartRoutine(GhostMatch());
  }
  _gameStart = isStart;
}

void ShootAI::ResetPos(ShootPoint pos, PositionDirection dir) {
  ShootBase::ResetPos(pos, dir);
  // The base placement must come first: it works out _shootPoint, where ResetBall puts the ball.
  ResetBall();
  if (!PlaysGhost()) StartRoutine(WaitShoot());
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
  ShootReset();
  EventShoot.Raise(this);
  _lastAimError = engine::Random::Range(-_shootOffset, _shootOffset);
  // PlanLaunch reads the yaw from the ball itself, so the error must be set before LaunchBall.
  core->GetObject()->SetLocalEulerAngles({0, _lastAimError, 0});
  LaunchBall();
}

void ShootAI::ClearBalls() {
  ShootBase::ClearBalls();
  // The base leaves no current ball, and AutoShoot and ThrowGhost do nothing without one.
  PoolBall();
}

void ShootAI::OnGoal(GoalType type) {
  if (PlaysGhost() && !_ghostVerdict) return;  // a ghost's ball is judged by its recording
  ShootBase::OnGoal(type);
  EventOnGoal.Raise(type, this);
}

void ShootAI::OnFail() {
  if (PlaysGhost() && !_ghostVerdict) return;
  ShootBase::OnFail();
  EventOnFail.Raise(this);
}

// ---- a ghost ----

void ShootAI::PlayGhost(std::vector<GhostThrow> throws) {
  _ghost = std::move(throws);
  _ghostNext = 0;
  _ghostClock = 0;
  _ghostFlying = false;
  _ghostRunning = false;
}

engine::Routine ShootAI::GhostMatch() {
  // Once a match: the clock stands while the match is paused, and the throws wait with it.
  _ghostRunning = true;
  while (_ghostNext < _ghost.size()) {
    const double due = static_cast<double>(_ghost[_ghostNext].frame) / 60.0;
    // A throw of frame 90 is due at 1.5 s. Time-out ends the wait too, so the routine does not
    // linger for a throw that will not be made.
    co_await engine::WaitUntil([this, due] { return (_ghostClock >= due && !_ghostFlying) || TimedOut(); });
    if (TimedOut()) break;
    // The counter moves on before the throw runs, so Update and LandGhost find the flying throw at
    // _ghostNext - 1.
    ThrowGhost(_ghostNext++);
  }
  _ghostRunning = false;
}

void ShootAI::ThrowGhost(std::size_t index) {
  BallCore* core = _currentBall.Get();
  if (!core) return;
  ShootReset();
  EventShoot.Raise(this);
  ParkCurrentBall();  // kinematic: the path moves it
  core->GetObject()->SetLayer(kGhostBallLayer);  // through the player's ball, never into it
  const auto& p = _ghost[index].path.front();
  core->GetObject()->SetPosition({p[0], p[1], p[2]});
  _ghostFlying = true;
  _ghostThrownAt = _ghostClock;
}

void ShootAI::Update() {
  if (!PlaysGhost() || !_gameStart) return;
  _ghostClock += engine::Time::DeltaTime();
  if (!_ghostFlying || _ghostNext == 0) return;
  const GhostThrow& t = _ghost[_ghostNext - 1];
  BallCore* core = _currentBall.Get();
  // The elapsed time as a position along the path's points: 12.25 gives k = 12 and f = 0.25, a
  // quarter of the way from point 12 to point 13.
  const double at = (_ghostClock - _ghostThrownAt) * 60.0 / GhostOpponent::kPathEvery;
  const std::size_t k = static_cast<std::size_t>(at);
  // A path of ten points ends once k reaches 9, as there is no point 10 to move towards.
  if (k + 1 >= t.path.size()) {
    if (core) {
      const auto& e = t.path.back();
      core->GetObject()->SetPosition({e[0], e[1], e[2]});
    }
    LandGhost();
    return;
  }
  const float f = static_cast<float>(at - static_cast<double>(k));
  const auto& a = t.path[k];
  const auto& b = t.path[k + 1];
  if (core)
    core->GetObject()->SetPosition({a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f, a[2] + (b[2] - a[2]) * f});
}

void ShootAI::LandGhost() {
  _ghostFlying = false;
  _isShooting = false;
  const std::string& v = _ghost[_ghostNext - 1].verdict;
  // Lets this one verdict through OnGoal or OnFail; it is cleared again below.
  _ghostVerdict = true;
  if (v == "miss") {
    if (BallCore* core = _currentBall.Get()) core->SetDropDown();
    OnFail();
  } else {
    // Any text other than "miss", "HOOP" and "NORMAL" counts as CLEAR.
    OnGoal(v == "HOOP" ? GoalType::HOOP : v == "NORMAL" ? GoalType::NORMAL : GoalType::CLEAR);
  }
  _ghostVerdict = false;
}

}  // namespace game
