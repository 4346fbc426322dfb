#pragma once
// MainCameraCore: drives the main camera around the player's shooter.
//
//   resting    behind the ball's spot looking at the hoop; while the player aims, it turns a
//              little with the finger (up to 12 degrees up, 6 down, 45 per screen width
//              sideways) and drifts back to the hoop after a release or a drag off the screen
//   following  after a launch: travels a shaped path from its resting place to a point 0.8 m
//              above the ring and 2.5 m in front of it, turning to look at the ring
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

  /// The world point the path ends at (the start position when no ring is set).
  engine::Vector3 PathEnd() const;

  void OnEnable() override;
  void FixedUpdate() override;

 private:
  engine::Quaternion LookingAt(const engine::Vector3& target) const;
};

}  // namespace game
