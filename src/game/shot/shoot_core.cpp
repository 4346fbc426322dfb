/*
 * Runs one ball through a repeating cycle of placing, swipe, flight and landing. Placing fixes the
 * forward and upward speeds from the ball's distance and the ring's height, so the swipe only
 * triggers the shot and gives its direction. Update both reads the pointer and, during flight,
 * rewrites the forward speed in the pivot's frame. _isShoot separates waiting from flying, and the
 * floor contact, arriving directly or through the probe, closes the loop.
 */
#include "game/shot/shoot_core.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/shot/launch_rule.h"

namespace game {

using engine::Vector3;
namespace math = engine::math;

namespace {

constexpr float kRayDistance = 100;

const char* OrientationName(engine::ScreenOrientation o) {
  return o == engine::ScreenOrientation::Portrait ? "Portrait" : "Landscape";
}

}  // namespace

void ShootCore::Awake() {
  _isShooting = true;
  engine::Object* ball = BallObject();
  if (!ball) return;
  _ballParent = ball->Parent();
  // Collision callbacks arrive at components on the ball's own object, so a driver sitting
  // elsewhere needs a relay there; an existing probe is not doubled.
  if (ball != GetObject() && !ball->GetComponent<ShootCoreBallProbe>())
    ball->AddComponent<ShootCoreBallProbe>()->core = this;
}

void ShootCore::Start() {
  engine::Time::SetMaximumDeltaTime(0.2f);
  engine::Time::SetFixedDeltaTime(0.008f);
  orientation = engine::Screen::Orientation();
  calculateFactors();
  reset();
}

engine::Object* ShootCore::BallObject() const {
  engine::Rigidbody* rb = _ball.Get();
  return rb ? rb->GetObject() : nullptr;
}

void ShootCore::calculateFactors() {
  screenHeight = static_cast<float>(engine::Screen::Height());
  screenWidth = static_cast<float>(engine::Screen::Width());
  if (screenWidth > 0) factorLeftRight = factorLeftRightConstant / screenWidth;
  if (screenHeight > 0) factorUp = factorUpConstant / screenHeight;
  // Proportional to height: 1920 pixels give 200.
  minDistance = screenHeight * 100 / 960;
  engine::Log::Line(engine::Str("Orientation : ", OrientationName(orientation), "\t Screen height = ", screenHeight,
                                "\t Screen width = ", screenWidth, "\t factorUp = ", factorUp,
                                "\t factorDown = ", factorDown, "\t factorLeftRight = ", factorLeftRight,
                                "\t minDistance = ", minDistance));
}

void ShootCore::LateUpdate() {
  if (static_cast<float>(engine::Screen::Height()) == screenHeight) return;
  orientation = engine::Screen::Orientation();
  calculateFactors();
}

void ShootCore::disableTouch() {
  // self is a parameter, not a capture: a coroutine keeps its parameters in its frame, while the
  // lambda object is gone once this statement ends.
  StartRoutine([](ShootCore* self) -> engine::Routine {
    co_await engine::WaitForEndOfFrame();
    self->_enableTouch = false;
  }(this));
}

// ---- the swipe ----

void ShootCore::Update() {
  if (!_isShooting) return;
  if (_enableTouch && !_isInTutorial) {
    const engine::Vector2 p = engine::Input::PointerPosition();
    if (engine::Input::PointerDown()) mouseBegin(Vector3(p, 0));
    else if (engine::Input::PointerHeld()) mouseMove(Vector3(p, 0));
  }
  if (!_isShoot) return;
  engine::Rigidbody* rb = _ball.Get();
  engine::Object* pivot = _ballParent.Get();
  if (!rb || !pivot || rb->IsKinematic()) return;
  Vector3 local = pivot->InverseTransformDirection(rb->Velocity());
  // Only z is replaced, so gravity and sideways motion stay with the physics.
  local.z = _zVelocity;
  rb->SetVelocity(pivot->TransformDirection(local));
}

void ShootCore::mouseBegin(const Vector3& p) {
  beginPos = p;
  _curPos = p;
}

void ShootCore::mouseMove(const Vector3& p) {
  if (p == _curPos) return;
  _curPos = p;
  const Vector3 d = p - beginPos;
  if (_isShoot || d.y <= 0) return;
  // The whole swipe counts, not just its rise: at a 200 pixel minimum, 180 across and 90 up is
  // about 201 and passes.
  if (math::Magnitude(d) < minDistance) return;
  const engine::render::Camera* camera = engine::render::Camera::Main();
  if (!camera) return;
  const engine::render::Ray ray = camera->ScreenPointToRay(p);
  if (!engine::Physics::Raycast(ray.origin, ray.direction, kRayDistance, engine::kDefaultRaycastLayers, _hit))
    return;
  if (!_hit.object || _hit.object->CompareTag("BasketBall")) return;
  Launch(_hit.point);
}

void ShootCore::Launch(const Vector3& hitPoint) {
  engine::Rigidbody* rb = _ball.Get();
  engine::Object* ball = BallObject();
  engine::Object* pivot = _ballParent.Get();
  if (!rb || !ball || !pivot) return;
  // Stops later moves of the same swipe from launching again until reset clears it.
  _isShoot = true;
  rb->SetIsKinematic(false);
  const Vector3 local = ball->InverseTransformPoint(hitPoint);
  // Finds the slope x / z of the hit point seen from the ball, whose axes match the pivot's
  // because reset cleared its rotation. A point 1 across and 2 ahead has theta = 63.4 degrees, and
  // tan(26.6) = 0.5. The cap is tan(80), about 5.67.
  const float theta = std::atan2(local.z, local.x) * math::kRad2Deg;
  const float maxSideways = std::tan(kMaxAimDegrees * math::kDeg2Rad);
  const float sideways = math::Clamp(std::tan((90.0f - theta) * math::kDeg2Rad), -maxSideways, maxSideways);
  const Vector3 velocity = launch_rule::Velocity(_zVelocity, sideways, _yVelocity);
  rb->SetVelocity(pivot->TransformDirection(velocity));
  rb->SetAngularVelocity(Vector3(_yVelocity, 0, 0));
}

// ---- placing ----

void ShootCore::reset() {
  const float a = engine::Random::Range(_distanceMinX, _distanceMaxX);
  const float b = engine::Random::Range(_distanceMinZ, _distanceMaxZ);
  reset(-a, -b);
}

void ShootCore::reset(float x, float z) {
  engine::Log::Line(engine::Str("<color=#c3ff55>Reset Ball Pos, x = ", x, ", z = ", z, "</color>"));
  SetBallPositionZ(z);
  SetBallPositionX(x);
  _isShoot = false;
  _isShooting = true;
  engine::Rigidbody* rb = _ball.Get();
  engine::Object* ball = BallObject();
  engine::Object* pivot = _ballParent.Get();
  if (!rb || !ball) return;
  rb->SetIsKinematic(true);
  rb->SetVelocity(Vector3(0));
  rb->SetAngularVelocity(Vector3(0));
  ball->SetLocalRotation(math::Identity());
  // For x = -3, z = -4, phi is 53.1 degrees and the yaw 36.9. The ball then sits 4 m from the
  // pivot, since x affects only the turn, and a 2 s flight needs 2 m/s.
  const float phi = std::atan2(-z, -x) * math::kRad2Deg;
  if (pivot) pivot->SetLocalEulerAngles({0, 90.0f - phi, 0});
  ball->SetLocalPosition({0, 0, z});
  const float ringHeight = _ringTrans ? _ringTrans->LocalPosition().y : 0.0f;
  _zVelocity = std::fabs(ball->LocalPosition().z) / launch_rule::SafeFlyTime(_flyTime);
  // The ring's local height serves as the full rise because the ball rests at height 0 of the
  // pivot.
  _yVelocity = launch_rule::RiseSpeed(ringHeight, _flyTime, engine::Physics::Gravity().y);
}

// ---- landing ----

void ShootCore::OnCollisionEnter(const engine::Collision& collision) {
  if (BallObject() == GetObject()) OnBallCollision(collision);
}

void ShootCore::OnBallCollision(const engine::Collision& collision) {
  if (!collision.other || !collision.other->CompareTag("Floor")) return;
  // Off only briefly: reset turns it on again before the next Update, so swipes work at once.
  _isShooting = false;
  reset();
}

void ShootCoreBallProbe::OnCollisionEnter(const engine::Collision& collision) {
  if (ShootCore* c = core.Get()) c->OnBallCollision(collision);
}

}  // namespace game
