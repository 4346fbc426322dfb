/*
 * Turns the camera a little with the finger while it rests and carries it along a path after a
 * shot. A placement comes in two steps: OnCameraPosChange only stores the resting position and
 * rotation, then reset moves the camera there and raises the ready event, so the two must run in
 * that order. LookAtBall lowers the ready flag and starts the follow, which FixedUpdate advances
 * until reset ends it or Shake pauses it.
 */
#include "game/shot/main_camera_core.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/pointer_dispatch.h"
#include "engine/input/screen.h"
#include "engine/tween/tween.h"
#include "game/shot/player_shooter.h"

namespace game {

using engine::Vector3;
namespace math = engine::math;

namespace {
bool OnScreen(const Vector3& p) {
  return p.x >= 0 && p.x <= static_cast<float>(engine::Screen::Width()) && p.y >= 0 &&
         p.y <= static_cast<float>(engine::Screen::Height());
}
}  // namespace

void MainCameraCore::OnEnable() {
  Listen(ShootTest::EventCameraPosChange, &MainCameraCore::OnCameraPosChange);
  Listen(ShootTest::EventBallIsReady, &MainCameraCore::OnBallIsReady);
}

void MainCameraCore::SetRing(engine::Object* ring) {
  _ringTrans = ring;
  // Only the ring's local height is read; x and z count from the parent's origin, so the ring is
  // taken to hang at local x and z of 0.
  if (ring) _cameraEndPos = Vector3(0, ring->LocalPosition().y + kEndAboveRing, -kEndInFront);
}

engine::Quaternion MainCameraCore::LookingAt(const Vector3& target) const {
  const Vector3 forward = target - GetObject()->Position();
  // A target at the camera's own position gives no direction to look along, so the rotation stays.
  if (math::SqrMagnitude(forward) < 1e-10f) return GetObject()->Rotation();
  return math::LookRotation(forward);
}

// ---- the pointer ----

void MainCameraCore::UpdateCamera() {
  engine::DispatchPointer(
      _cameraIsReady && _ballIsReady, [this](const Vector3& p) { mouseBegin(p); },
      [this](const Vector3& p) { mouseMove(p); }, [this](const Vector3& p) { mouseEnd(p); },
      [this](const Vector3& p) { _touchBeginPos = _touchCurPos = p; });
}

void MainCameraCore::mouseBegin(const Vector3& p) { _touchBeginPos = _touchCurPos = p; }

void MainCameraCore::mouseEnd(const Vector3&) {
  _isLookAtHoop = true;
  _touchBeginPos = _touchCurPos;
}

void MainCameraCore::mouseMove(const Vector3& p) {
  _isLookAtHoop = false;
  _touchCurPos = p;
  if (!OnScreen(p)) {
    _isLookAtHoop = true;
    // The start follows the finger while it is off the screen, so a drag that comes back counts
    // from there and does not jump.
    _touchBeginPos = _touchCurPos;
    return;
  }
  const Vector3 d = _touchCurPos - _touchBeginPos;
  const float width = static_cast<float>(std::max(engine::Screen::Width(), 1));
  const float height = static_cast<float>(std::max(engine::Screen::Height(), 1));
  // Turned from the stored resting rotation, not the current one, so the angle depends on the
  // whole drag and does not build up frame by frame: half the width gives 22.5 degrees of yaw at
  // the default 45.
  const Vector3 euler = math::EulerAngles(_startRotation) +
                        Vector3(-math::Clamp(d.y / height, -0.2f, 0.4f) * _verticalDeg,
                                d.x / width * _horizantalDeg, 0);
  engine::Object* self = GetObject();
  self->SetRotation(math::Slerp(self->Rotation(), math::Euler(euler),
                                math::Clamp01(damping * engine::Time::DeltaTime())));
}

// ---- physics steps ----

void MainCameraCore::FixedUpdate() {
  if (_isLookAtHoop) SmoothLookAtHoop();
  if (_isLookAtBall) SmoothLookAtBall();
  if (_reset) ResetPos();
}

void MainCameraCore::SmoothLookAtHoop() {
  engine::Object* target = _lookAtTarget.Get();
  if (!target) return;
  engine::Object* self = GetObject();
  self->SetRotation(math::Slerp(self->Rotation(), LookingAt(target->Position()),
                                math::Clamp01(engine::Time::FixedDeltaTime() * damping)));
}

Vector3 MainCameraCore::PathEnd() const {
  engine::Object* ring = _ringTrans.Get();
  if (!ring) return _startPos;
  engine::Object* frame = ring->Parent();
  return frame ? frame->TransformPoint(_cameraEndPos) : _cameraEndPos;
}

void MainCameraCore::SmoothLookAtBall() {
  if (!_ball) return;
  _dt += engine::Time::FixedDeltaTime();
  engine::Object* self = GetObject();
  if (engine::Object* ring = _ringTrans.Get())
    self->SetRotation(math::Slerp(self->Rotation(), LookingAt(ring->Position()),
                                  math::Clamp01(engine::Time::FixedDeltaTime() * _moveSpeed)));
  const Vector3 d = PathEnd() - _startPos;
  // Sideways and forward travel follow s, height follows h: with s at 0.5 and h at 0.8 the camera
  // is halfway along but has made 80 percent of its climb.
  const float s = math::Clamp01(_curve.Evaluate(_dt));
  const float h = math::Clamp01(_movePath.Evaluate(s));
  self->SetPosition(_startPos + Vector3(d.x * s, d.y * h, d.z * s));
}

// ---- shots and placements ----

void MainCameraCore::LookAtBall() {
  _dt = 0;
  _cameraIsReady = false;
  _isLookAtHoop = false;
  _isLookAtBall = true;
  EventCameraReady.Raise(false);
}

void MainCameraCore::OnCameraPosChange(Vector3 position) {
  _startPos = position;
  if (engine::Object* target = _lookAtTarget.Get()) {
    const Vector3 forward = target->Position() - position;
    if (math::SqrMagnitude(forward) > 1e-10f) _startRotation = math::LookRotation(forward);
  }
}

void MainCameraCore::SmoothMove() {
  _cameraIsReady = true;
  EventCameraReady.Raise(true);
  GetObject()->SetPosition(_startPos);
}

void MainCameraCore::LookAtHoop() {
  if (engine::Object* target = _lookAtTarget.Get()) GetObject()->SetRotation(LookingAt(target->Position()));
}

void MainCameraCore::reset() {
  // A shake still bobbing must not start the follow again once the camera rests.
  engine::Tweens::Kill(GetObject());
  SmoothMove();
  // Comes after the move because the look direction is taken from the camera's own position.
  LookAtHoop();
  _isLookAtHoop = false;
  _isLookAtBall = false;
}

void MainCameraCore::Shake() {
  // The follow sets the position outright at each physics step and would wipe out the bob, so it
  // pauses; _dt stands still too, and the path resumes where it stopped.
  _isLookAtBall = false;
  engine::Tweens::Kill(GetObject());
  engine::Tweens::LocalMove(GetObject(), Vector3(0, -0.15f, 0), 0.15f)
      .SetRelative()
      .SetLoops(2, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([this] { _isLookAtBall = true; });
}

void MainCameraCore::ResetPos() {
  // Cleared before the ball is checked, so a request made without a ball is dropped.
  _reset = false;
  engine::Object* ball = _ball.Get();
  if (!ball) return;
  const Vector3 local = Vector3(0, 0, ball->LocalPosition().z) + _deltaPos;
  engine::Object* frame = ball->Parent();
  OnCameraPosChange(frame ? frame->TransformPoint(local) : local);
  reset();
}

}  // namespace game
