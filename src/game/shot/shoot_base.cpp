/*
 * Plans a shot from the spot, launches the current ball and turns its contacts into one verdict.
 * ResetPos sets the flight time, forward speed and resting point; LaunchBall asks PlanLaunch for
 * the velocity and spin and gives them to the rigid body; the contact reports then lead to OnGoal
 * or OnFail, which take the next ball from the pool. _currentBall and _currentBody describe the
 * same ball and change together. ShootReset has to run before each launch, since the judging
 * relies on the flags it clears.
 */
#include "game/shot/shoot_base.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "game/audio/game_sound_controller.h"
#include "game/court/hoop_core.h"
#include "game/court/hoop_trigger.h"
#include "game/court/net_core.h"
#include "game/match/game_controller.h"
#include "game/shot/ball_core.h"
#include "game/shot/launch_rule.h"

namespace game {

using engine::Vector3;

void ShootBase::SetBallFire(bool on) {
  _ballFire = on;
  if (BallCore* ball = _currentBall.Get()) ball->BallFire(on);
}

void ShootBase::SetController(GameController* controller) { _controller = controller; }

void ShootBase::OnDestroy() {
  // Balls live under this node and go with it; nothing else to release.
}

// ---- planning ----

float ShootBase::FlyTimeFor(float z) const {
  const float span = _distanceMaxZ - _distanceMinZ;
  // Equal distances would divide by zero below. With the default values, a spot at 4.085 m is
  // halfway along the line and gets 1.3 s.
  if (std::fabs(span) < 1e-6f) return _flyTimeMin;
  return _flyTimeMin + (_flyTimeMax - _flyTimeMin) * (z - _distanceMinZ) / span;
}

float ShootBase::SideOffsetDegrees(float z) const {
  if (z <= 0) return 0;
  // The law of cosines for a triangle with two sides z and a base of one ball diameter. A radius
  // of 0.13 at 4 m gives about 3.7 degrees. The clamp keeps acos defined when z is smaller than
  // the radius.
  const float c = engine::math::Clamp(1.0f - 2.0f * _ballRadius * _ballRadius / (z * z), -1.0f, 1.0f);
  return std::acos(c) * engine::math::kRad2Deg;
}

Vector3 ShootBase::LaunchVelocityLocal(float yawDeg, float rise) const {
  // Uses the speed and flight time of the last placement, so ResetPos has to run first for the
  // result to fit the spot.
  return launch_rule::Velocity(_zVelocity, std::tan(yawDeg * engine::math::kDeg2Rad),
                              launch_rule::RiseSpeed(rise, _flyTime, engine::Physics::Gravity().y));
}

void ShootBase::ResetPos(ShootPoint pos, PositionDirection dir) {
  _flyTime = FlyTimeFor(pos.z);
  // The speed depends on the flight time just set, so the order of these two lines matters.
  _zVelocity = launch_rule::PlannedSpeed(pos.z, launch_rule::AimDepth(_aimDepth, _aimDepthSide, pos.angle), _flyTime);
  // Keeps the planned figure even if _zVelocity is changed before the launch.
  _plannedZVelocity = _zVelocity;
  float angle = pos.angle;
  const float delta = SideOffsetDegrees(pos.z);
  // Moves the spot sideways by one ball diameter: at 4 m an angle of 30 becomes about 33.7 for
  // LEFT and 26.3 for RIGHT. Any other direction keeps the angle as given.
  if (dir == PositionDirection::LEFT) angle += delta;
  if (dir == PositionDirection::RIGHT) angle -= delta;
  engine::Object* self = GetObject();
  self->SetLocalEulerAngles({0, angle, 0});
  // Taken after the turn, because the point lies on the shooter's own backward axis and has to
  // turn with it.
  _shootPoint = self->TransformPoint({0, 0, -pos.z});
}

// ---- the pool ----

void ShootBase::PoolBall() {
  for (const auto& ref : _balls) {
    engine::Object* ball = ref.Get();
    // An active ball is still in use, perhaps bouncing after its verdict. The ball chosen here
    // stays inactive until a caller places and activates it.
    if (!ball || ball->ActiveSelf()) continue;
    auto* core = ball->GetComponent<BallCore>();
    if (!core) continue;
    _currentBall = core;
    core->BallFire(_ballFire);
    _currentBody = ball->GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* rb = _currentBody.Get()) rb->SetIsKinematic(true);
    return;
  }
  const std::size_t before = _balls.size();
  addBall();
  // The second pass finds the ball just added. The size check stops the recursion when addBall
  // could make none, for instance without a template or a scene; the current ball is then left as
  // it was.
  if (_balls.size() > before) PoolBall();
}

void ShootBase::addBall() {
  if (!_ballPrefab || !GetScene()) return;
  engine::Object* ball = engine::Resources::Instantiate(_ballPrefab, *GetScene(), GetObject());
  if (!ball) return;
  // Inactive marks the ball as free for PoolBall.
  ball->SetActive(false);
  // The ball reports its contacts to its owner, which is how they reach the judging below.
  if (auto* core = ball->GetComponent<BallCore>()) core->owner = this;
  _balls.emplace_back(ball);
  if (_ballMat)
    if (auto* renderer = ball->GetComponentInChildren<engine::render::MeshRenderer>(true))
      renderer->SetMaterial(_ballMat);
  if (NetCore::share)
    NetCore::share->addBallCollider2Net(ball->GetComponent<engine::SphereCollider>());
}

void ShootBase::ClearBalls() {
  for (const auto& ref : _balls)
    if (engine::Object* ball = ref.Get()) ball->Destroy();
  _balls.clear();
  // After this there is no current ball until PoolBall runs again, and parking or launching does
  // nothing.
  _currentBall.Reset();
  _currentBody.Reset();
}

void ShootBase::OnGoal(GoalType) { PoolBall(); }
void ShootBase::OnFail() { PoolBall(); }

// ---- the shot ----

void ShootBase::ShootReset() {
  _passed1 = false;
  _onGoal = false;
  // Contacts only move the kind away from CLEAR, so a HOOP left from the last shot would spoil the
  // verdict of a clean one.
  _goalType = GoalType::CLEAR;
  _isShooting = true;
}

engine::Rigidbody* ShootBase::CurrentBody() const { return _currentBody.Get(); }

engine::Object* ShootBase::ParkCurrentBall() {
  BallCore* core = _currentBall.Get();
  if (!core) return nullptr;
  engine::Object* ball = core->GetObject();
  // A tween left running would pull the ball away from wherever the caller puts it next.
  engine::Tweens::Kill(ball);
  if (engine::Rigidbody* rb = _currentBody.Get()) {
    rb->SetIsKinematic(true);
    rb->SetVelocity(Vector3(0));
    rb->SetAngularVelocity(Vector3(0));
  }
  ball->SetLocalRotation(engine::math::Identity());
  return ball;
}

ShootBase::Launch ShootBase::PlanLaunch(float forward) {
  BallCore* core = _currentBall.Get();
  if (!core) return {};
  engine::Object* ball = core->GetObject();
  const float yaw = engine::math::WrapAngle(ball->LocalEulerAngles().y);
  const float ringHeight = _ringTrans ? _ringTrans->LocalPosition().y : 0.0f;
  // Both heights are local ones, so the ring's parent and this node must share a level for the
  // difference to be the true rise. Without a ring the height counts as 0.
  const float rise = ringHeight - ball->LocalPosition().y;
  const Vector3 local = launch_rule::Velocity(forward, std::tan(yaw * engine::math::kDeg2Rad),
                                              launch_rule::RiseSpeed(rise, _flyTime, engine::Physics::Gravity().y));
  // The velocity is planned in the shooter's frame and turned to world by the shooter's node,
  // while the spin axis comes from the ball, which also holds the aim yaw.
  return {GetObject()->TransformDirection(local), ball->Right() * _yVelocity};
}

void ShootBase::LaunchBall() {
  BallCore* core = _currentBall.Get();
  engine::Rigidbody* rb = _currentBody.Get();
  if (!core || !rb) return;
  // A return or rise still under way must not steer a ball in flight.
  engine::Tweens::Kill(core->GetObject());
  const Launch launch = PlanLaunch(_zVelocity);
  rb->SetIsKinematic(false);
  rb->SetVelocity(launch.velocity);
  rb->SetAngularVelocity(launch.spin);
}

// ---- judging ----

namespace {
GameSoundController* Sounds() { return GameSoundController::share; }
}  // namespace

void ShootBase::OnBallCollisionEnter(BallCore* ball, const engine::Collision& collision) {
  if (ball != _currentBall.Get() || !collision.other) return;
  // Judging may already take the next ball, so listeners of the event below should use the ball
  // passed to them and not CurrentBall().
  JudgeCollision(ball, *collision.other);
  EventBallCollision.Raise(ball, collision);
}

void ShootBase::JudgeCollision(BallCore* ball, const engine::Object& other) {
  if (other.CompareTag("Floor")) {
    if (Sounds()) ball->PlayRandomClip(Sounds()->ballImpactFloor, 1.0f);
    if (_isShooting) {
      // Cleared before OnFail so that further bounces cannot give a second miss.
      _isShooting = false;
      if (!_onGoal) OnFail();
    }
  } else if (other.CompareTag("Board")) {
    _goalType = GoalType::HOOP;
    if (Sounds()) ball->PlayRandomClip(Sounds()->ballImpactHoop, 1.0f);
    if (HoopCore::share) HoopCore::share->PlayHitEffect();
  } else if (other.CompareTag("ring")) {
    // Only CLEAR is changed, so board then ring stays HOOP, and ring then board ends as HOOP too.
    if (_goalType == GoalType::CLEAR) _goalType = GoalType::NORMAL;
    if (Sounds()) ball->PlayRandomClip(Sounds()->ballImpactRing, 0.2f);
  }
}

void ShootBase::OnBallTriggerEnter(BallCore* ball, const engine::Collision& collision) {
  if (ball != _currentBall.Get() || !collision.other) return;
  JudgeTrigger(ball, HoopTrigger::KindOf(collision.other));
  EventBallTrigger.Raise(ball, collision);
}

void ShootBase::JudgeTrigger(BallCore* ball, TriggerKind kind) {
  if (kind == TriggerKind::Ring) {
    _passed1 = true;
  } else if (kind == TriggerKind::Net) {
    // The ball is slowed on any entry, goal or not: 6 m/s becomes 2 m/s.
    if (engine::Rigidbody* rb = ball->GetObject()->GetComponent<engine::Rigidbody>())
      rb->SetVelocity(rb->Velocity() / 3.0f);
    // A ball that reaches the net without having passed the ring, such as one coming from below,
    // does not score.
    if (_passed1) {
      _onGoal = true;
      _isShooting = false;
      // Nothing but net swishes; a ball that touched the ring or the board drops in with the
      // net's rattle.
      if (Sounds())
        ball->PlayRandomClip(_goalType == GoalType::CLEAR ? Sounds()->ballSwish : Sounds()->ballImpactNet, 1.0f);
      // Comes last because it takes the next ball; the flags and the sound above still belong to
      // the one that scored.
      OnGoal(_goalType);
    }
  }
}

void ShootBase::OnBallCollisionStay(BallCore* ball, const engine::Collision& collision) {
  if (ball != _currentBall.Get() || !collision.other) return;
  if (collision.other->Name() != "PlayZone") return;
  engine::Rigidbody* rb = ball->GetObject()->GetComponent<engine::Rigidbody>();
  // The contact is reported while it lasts, so a ball that is still rolling is looked at again on
  // a later report.
  if (!rb || engine::math::Magnitude(rb->Velocity()) >= kRestSpeed) return;
  _isShooting = false;
  ball->SetDropDown();
  OnFail();
}

}  // namespace game
