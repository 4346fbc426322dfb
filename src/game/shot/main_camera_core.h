#pragma once
// MainCameraCore: drives the main camera around the player's shooter.
//
//   resting    behind the ball's spot looking at the hoop; while the player aims, it turns a
//              little with the finger (up to 12 degrees up, 6 down, 45 per screen width
//              sideways) and drifts back to the hoop after a release or a drag off the screen
//   following  after a launch: travels a shaped path from its resting place to a point 0.8 m
//              above the ring and 2.5 m in front of it on the shot's side, turning to look at the ring as far as
//              the ball in flight lets it: it tilts up with the rising ball, so the ball and the
//              ring both stay inside the picture's safe area (kSafeMargin of each edge), and
//              settles on the ring as the ball drops
//   reset      at each placement it jumps to the new resting place and raises its ready event
//   shake      a clean goal bobs it down and back (0.3 s)
//
// The ready flag, raised and cleared through EventCameraReady, gates the player's swipe.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/math/animation_curve.h"
#include "engine/math/math.h"

namespace engine {
class Object;
}

namespace game {

class MainCameraCore : public engine::Component {
 public:
  static inline MainCameraCore* share = nullptr;
  engine::Share<MainCameraCore> _shareSlot{this};
  /// true: settled at a resting place; false: started following a shot.
  static inline engine::Event<bool> EventCameraReady;

  /// The end of the shot path, relative to the ring, in the frame of the ring's parent.
  static constexpr float kEndAboveRing = 0.8f;
  static constexpr float kEndInFront = 2.5f;
  /// The picture's safe area: this share of each edge left clear of the ball and the ring.
  static constexpr float kSafeMargin = 0.05f;
  /// The framing aims inside a narrower area, so the turn's smoothing never lets them out.
  static constexpr float kFrameMargin = 0.12f;
  /// Shares of the way back to the resting place per second, going back and coming on again.
  static constexpr float kRetreatRate = 4;
  static constexpr float kReturnRate = 1;
  /// Turning rate, per second, once the ball or the ring reaches the safe area's edge: between
  /// the framing area and there the turn speeds up from _moveSpeed, so a ball climbing or
  /// dropping fast is caught before it leaves the picture.
  static constexpr float kCatchUpSpeed = 30;
  /// Seconds ahead the ball's flight is foreseen when deciding how far back to stand.
  static constexpr float kLookAhead = 0.3f;

  // ---- targets ----
  engine::Ref<engine::Object> _ball;          ///< the ball to follow
  engine::Ref<engine::Object> _lookAtTarget;  ///< what the resting camera looks at
  engine::Ref<engine::Object> _ringTrans;

  // ---- tuning (scene data) ----
  float _horizantalDeg = 45;  ///< yaw for a drag across the whole screen width
  float _verticalDeg = 30;    ///< pitch per screen height of vertical drag
  float damping = 6;          ///< turning rate, per second
  /// Progress of the shot path (0 to 1) over the seconds since launch.
  engine::AnimationCurve _curve;
  /// Height share of the path as a function of the progress.
  engine::AnimationCurve _movePath;
  /// Turning rate while following a shot, per second.
  float _moveSpeed = 3;
  /// Offset for the camera's own placement (used only when _reset is set).
  engine::Vector3 _deltaPos{0};
  bool _reset = false;

  // ---- state ----
  engine::Vector3 _touchBeginPos{0};
  engine::Vector3 _touchCurPos{0};
  bool _isLookAtHoop = true;
  bool _isLookAtBall = false;
  engine::Vector3 _startPos{0};
  engine::Quaternion _startRotation{1, 0, 0, 0};
  bool _cameraIsReady = false;
  bool _ballIsReady = false;
  engine::Vector3 _cameraEndPos{0};
  float _dt = 0;  ///< seconds since the launch
  float _retreat = 0;  ///< share of the way from the path back to the resting place

  void SetLookBall(engine::Object* ball) { _ball = ball; }
  void SetLookDefault(engine::Object* target) { _lookAtTarget = target; }
  /// Also puts the path's end 0.8 above the ring and 2.5 in front of it.
  void SetRing(engine::Object* ring);

  /// Reads the pointer; called once per frame by the player's shooter.
  void UpdateCamera();
  /// Starts following a shot: not ready until the next reset.
  void LookAtBall();
  /// Jumps to the resting place, looking at the target, and raises the ready event.
  void reset();
  /// The clean-goal bob.
  void Shake();
  bool IsReady() const { return _cameraIsReady; }

  // ---- steps ----
  void LookAtHoop();
  void SmoothMove();
  void SmoothLookAtHoop();
  void SmoothLookAtBall();
  /// The camera's own placement from the ball and _deltaPos (when the scene data sets _reset).
  void ResetPos();
  void mouseBegin(const engine::Vector3& p);
  void mouseMove(const engine::Vector3& p);
  void mouseEnd(const engine::Vector3& p);
  void OnCameraPosChange(engine::Vector3 position);
  void OnBallIsReady(bool ready) { _ballIsReady = ready; }

  /// The world point the path ends at: 0.8 above the ring and 2.5 in front of it, on the side the
  /// camera started from (straight on, _cameraEndPos in the ring's parent's frame); the start
  /// position when no ring is set.
  engine::Vector3 PathEnd() const;
  /// The rotation that, from where the camera stands, looks as near the ring as it can with
  /// the ball in flight (when it is in play) inside the framing area.
  engine::Quaternion FramingRotation() const;
  /// How far outside the framing area the ball and the ring fall for a camera at `at` looking
  /// at the point a share `w` of the way from the ring to the ball (0 or less: both inside).
  float FrameExcess(const engine::Vector3& at, float w) const;
  /// The same with the ball at `ballAt` (or, not `inPlay`, the ring alone).
  float FrameExcess(const engine::Vector3& at, float w, const engine::Vector3& ballAt, bool inPlay) const;
  /// How far past the framing area the ball (in play) and the ring fall in the camera's
  /// present picture, in shares of the half picture (0 or less: both inside).
  float PictureExcess() const;
  /// Where `world` falls in the picture of a camera at `position` turned by `rotation`: x and y
  /// from -1 to 1 across the picture (edge to edge), z its depth in front (negative: behind).
  engine::Vector3 InView(const engine::Vector3& position, const engine::Quaternion& rotation,
                         const engine::Vector3& world) const;

  void OnEnable() override;
  void FixedUpdate() override;

 private:
  engine::Quaternion LookingAt(const engine::Vector3& target) const;
};

}  // namespace game
