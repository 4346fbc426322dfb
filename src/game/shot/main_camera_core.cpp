/*
 * Moves and turns the camera through resting, aiming and following a shot, with flags choosing the
 * work. The shooter pumps the pointer through UpdateCamera once per frame, while FixedUpdate runs
 * the steps whose flags are set. A placement must store its spot through OnCameraPosChange before
 * reset jumps there; LookAtBall then starts the follow, which blends between a path and that same
 * spot. InView supplies the picture coordinates from which the framing helpers judge where to look
 * and how far to back away.
 */
#include "game/shot/main_camera_core.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/pointer_dispatch.h"
#include "engine/input/screen.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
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
  // Only the height depends on the ring: at local height 3 the end is (0, 3.8, -2.5). A null ring
  // leaves the old end stored, and PathEnd then answers with the start position.
  if (ring) _cameraEndPos = Vector3(0, ring->LocalPosition().y + kEndAboveRing, -kEndInFront);
}

engine::Quaternion MainCameraCore::LookingAt(const Vector3& target) const {
  const Vector3 forward = target - GetObject()->Position();
  // A target on top of the camera gives no direction, so the present rotation is kept.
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
  // Dropping the finished drag's offset here leaves the drift back to the hoop to the physics
  // steps.
  _touchBeginPos = _touchCurPos;
}

void MainCameraCore::mouseMove(const Vector3& p) {
  // While this flag is set, SmoothLookAtHoop would pull against the finger.
  _isLookAtHoop = false;
  _touchCurPos = p;
  if (!OnScreen(p)) {
    _isLookAtHoop = true;
    // The start moves along with the finger, so coming back on screen begins a fresh drag instead
    // of jumping to the old offset.
    _touchBeginPos = _touchCurPos;
    return;
  }
  const Vector3 d = _touchCurPos - _touchBeginPos;
  const float width = static_cast<float>(std::max(engine::Screen::Width(), 1));
  const float height = static_cast<float>(std::max(engine::Screen::Height(), 1));
  // Built on _startRotation, not the present rotation, so a finger held still gives a fixed goal.
  // With the default tuning on a 1000 by 2000 screen, a drag of 200 right and 1000 up gives a yaw
  // of 9 degrees (0.2 * 45) and a pitch of -12, as 0.5 is clamped to 0.4 before the 30 is applied.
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
  // Last, so a placement overrides what the steps above did in the same tick.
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
  // In front of the ring on the side the shot comes from: straight on, _cameraEndPos itself; from
  // a side spot turned with it, so the ball and the ring stay ahead of the camera.
  Vector3 end = _cameraEndPos;
  // The bearing is taken in the frame _cameraEndPos is stored in. With the ring at local x and z
  // of 0 and the start at x 3, z -4, length is 5 and the end lands at x 1.5, z -2: 2.5 from the
  // ring on the same bearing.
  const Vector3 start = frame ? frame->InverseTransformPoint(_startPos) : _startPos;
  const Vector3 ringLocal = ring->LocalPosition();
  const float dx = start.x - ringLocal.x, dz = start.z - ringLocal.z;
  const float length = std::hypot(dx, dz);
  // A start straight above or below the ring has no bearing, so the straight-on end stays.
  if (length > 1e-4f) {
    const float inFront = std::hypot(_cameraEndPos.x, _cameraEndPos.z);
    end.x = ringLocal.x + dx / length * inFront;
    end.z = ringLocal.z + dz / length * inFront;
  }
  return frame ? frame->TransformPoint(end) : end;
}

Vector3 MainCameraCore::InView(const Vector3& position, const engine::Quaternion& rotation, const Vector3& world) const {
  const Vector3 local = math::Rotate(glm::inverse(rotation), world - position);
  const auto* camera = GetObject()->GetComponent<engine::render::Camera>();
  const float fov = camera ? camera->FieldOfView() : 60.0f;
  const float aspect = camera ? camera->Aspect() : 1.0f;
  const float tanHalf = std::tan(0.5f * fov * math::kDeg2Rad);
  // Tested before the divisions below. x and y mean nothing for a point behind, so callers must
  // check z first.
  if (local.z <= 1e-4f) return Vector3(0, 0, local.z);
  // With a 60 degree field tanHalf is about 0.577, so a point 2 ahead and 1.155 up gets y = 1, the
  // top edge.
  return Vector3(local.x / (local.z * tanHalf * aspect), local.y / (local.z * tanHalf), local.z);
}

float MainCameraCore::FrameExcess(const Vector3& at, float w) const {
  const engine::Object* ball = _ball.Get();
  return FrameExcess(at, w, ball && ball->ActiveInHierarchy() ? ball->Position() : Vector3(0), ball && ball->ActiveInHierarchy());
}

float MainCameraCore::FrameExcess(const Vector3& at, float w, const Vector3& ballAt, bool inPlay) const {
  const engine::Object* ring = _ringTrans.Get();
  if (!ring) return 0;
  const Vector3 ringPos = ring->Position();
  const Vector3 ballPos = inPlay ? ballAt : ringPos;
  const Vector3 forward = ringPos + (ballPos - ringPos) * w - at;
  if (math::SqrMagnitude(forward) < 1e-10f) return 0;
  const engine::Quaternion r = math::LookRotation(forward);
  // The limit is 0.76: a point at x = 0.9 scores 0.14, a centred one -0.76. The worse point on the
  // worse axis decides.
  const float inside = 1.0f - 2.0f * kFrameMargin;
  float worst = -1;
  for (const Vector3& p : {ringPos, ballPos}) {
    const Vector3 v = InView(at, r, p);
    if (v.z <= 0) return 1e3f;
    worst = std::max({worst, std::fabs(v.x) - inside, std::fabs(v.y) - inside});
  }
  return worst;
}

// FrameExcess tries out a rotation; this measures the one the camera really has, which lags behind
// the goal because of the smoothing.
float MainCameraCore::PictureExcess() const {
  const engine::Object* ring = _ringTrans.Get();
  if (!ring) return 0;
  const engine::Object* self = GetObject();
  const engine::Object* ball = _ball.Get();
  const bool inPlay = ball && ball->ActiveInHierarchy();
  const float inside = 1.0f - 2.0f * kFrameMargin;
  float worst = -1;
  for (const Vector3& p : {ring->Position(), inPlay ? ball->Position() : ring->Position()}) {
    const Vector3 v = InView(self->Position(), self->Rotation(), p);
    if (v.z <= 0) return 1e3f;
    worst = std::max({worst, std::fabs(v.x) - inside, std::fabs(v.y) - inside});
  }
  return worst;
}

engine::Quaternion MainCameraCore::FramingRotation() const {
  engine::Object* ring = _ringTrans.Get();
  const engine::Object* self = GetObject();
  if (!ring) return self->Rotation();
  const Vector3 at = self->Position();
  const Vector3 ringPos = ring->Position();
  const engine::Object* ball = _ball.Get();
  if (!ball || !ball->ActiveInHierarchy()) return LookingAt(ringPos);
  const Vector3 ballPos = ball->Position();
  // As near the ring as keeps both inside: the least share of the way to the ball that does,
  // found by halving; halfway when they are too far apart for any.
  if (FrameExcess(at, 0) <= 0) return LookingAt(ringPos);
  // hi holds a share that fits and lo one that does not, so hi is the answer; ten halvings bring
  // them within about 0.0005.
  float lo = 0, hi = 0.5f;
  if (FrameExcess(at, hi) <= 0) {
    for (int i = 0; i < 10; ++i) {
      const float mid = 0.5f * (lo + hi);
      (FrameExcess(at, mid) > 0 ? lo : hi) = mid;
    }
  }
  return LookingAt(ringPos + (ballPos - ringPos) * hi);
}

void MainCameraCore::SmoothLookAtBall() {
  if (!_ball) return;
  const float dt = engine::Time::FixedDeltaTime();
  // The clock advances only in this step, so a shake, which switches the step off, also pauses the
  // path.
  _dt += dt;
  engine::Object* self = GetObject();
  const Vector3 d = PathEnd() - _startPos;
  const float s = math::Clamp01(_curve.Evaluate(_dt));
  const float h = math::Clamp01(_movePath.Evaluate(s));
  // Height has its own share: at s = 0.5 and h = 0.8 the camera is halfway across but four fifths
  // of the way up.
  const Vector3 onPath = _startPos + Vector3(d.x * s, d.y * h, d.z * s);
  // Eased back towards the resting place while the ball and the ring are too far apart to frame
  // from the path (a ball high over the camera, or down on the floor under it), now or where
  // the ball will be a moment from now, so the camera is back before the ball gets there.
  const engine::Object* ball = _ball.Get();
  const bool inPlay = ball && ball->ActiveInHierarchy();
  Vector3 soon = inPlay ? ball->Position() : Vector3(0);
  if (inPlay)
    if (const auto* rb = ball->GetComponent<engine::Rigidbody>(); rb && !rb->IsKinematic()) {
      const Vector3 g = engine::Physics::Gravity();
      // Free flight over 0.3 s: velocity times 0.3 plus gravity times 0.045, held at height 0 or
      // above. A kinematic body is not in free flight, so its present position serves.
      soon += rb->Velocity() * kLookAhead + g * (0.5f * kLookAhead * kLookAhead);
      soon.y = std::max(soon.y, 0.0f);
    }
  auto excess = [&](const Vector3& at) {
    return std::max(FrameExcess(at, 0.5f), FrameExcess(at, 0.5f, soon, inPlay));
  };
  float need = 0;
  if (excess(onPath) > 0) {
    // Finds the smallest share that frames both, to within 1/256. If even the resting place fails,
    // hi stays 1 and the camera goes all the way back.
    float lo = 0, hi = 1;
    for (int i = 0; i < 8; ++i) {
      const float mid = 0.5f * (lo + hi);
      (excess(math::Lerp(onPath, _startPos, mid)) > 0 ? lo : hi) = mid;
    }
    need = hi;
  }
  // A full retreat takes at least 0.25 s and a full return 1 s; min and max stop at need, so the
  // share cannot overshoot it.
  _retreat = need > _retreat ? std::min(need, _retreat + dt * kRetreatRate) : std::max(need, _retreat - dt * kReturnRate);
  self->SetPosition(math::Lerp(onPath, _startPos, _retreat));
  if (_ringTrans) {
    // Turns at its own pace while both sit inside the framing area, faster as either nears the
    // safe area's edge.
    const float nearEdge = math::Clamp01(PictureExcess() / (2.0f * (kFrameMargin - kSafeMargin)));
    const float speed = _moveSpeed + (kCatchUpSpeed - _moveSpeed) * nearEdge;
    self->SetRotation(math::Slerp(self->Rotation(), FramingRotation(), math::Clamp01(dt * speed)));
  }
}

// ---- shots and placements ----

void MainCameraCore::LookAtBall() {
  _dt = 0;
  _retreat = 0;
  _cameraIsReady = false;
  _isLookAtHoop = false;
  _isLookAtBall = true;
  EventCameraReady.Raise(false);
}

// Only records the spot and the base rotation for drags; the camera itself moves at the next
// reset.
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
  // Position first, because LookAtHoop takes its direction from where the camera stands.
  SmoothMove();
  LookAtHoop();
  _isLookAtHoop = false;
  _isLookAtBall = false;
}

void MainCameraCore::Shake() {
  // The follow writes the position on each physics step and would overwrite the bob, so it stays
  // off until the tween completes.
  _isLookAtBall = false;
  engine::Tweens::Kill(GetObject());
  engine::Tweens::LocalMove(GetObject(), Vector3(0, -0.15f, 0), 0.15f)
      .SetRelative()
      .SetLoops(2, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([this] { _isLookAtBall = true; });
}

void MainCameraCore::ResetPos() {
  // Cleared before the ball is checked, so the request is used up even when there is no ball.
  _reset = false;
  engine::Object* ball = _ball.Get();
  if (!ball) return;
  // Only the ball's depth counts; its sideways and vertical offsets are left out.
  const Vector3 local = Vector3(0, 0, ball->LocalPosition().z) + _deltaPos;
  engine::Object* frame = ball->Parent();
  OnCameraPosChange(frame ? frame->TransformPoint(local) : local);
  reset();
}

}  // namespace game
