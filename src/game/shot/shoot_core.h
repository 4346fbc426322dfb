#pragma once
// ShootCore: a self-contained swipe shooter that drives one ball of its own, independently of
// the match shooters, controllers and camera. It places the ball at a random spot, launches it
// as soon as an upward swipe of a minimum length leaves the ball, holds its forward speed
// through the flight and places it anew when it lands on the floor.
//
//   placed (kinematic, waiting) -> in flight (_isShoot; forward speed held) -> "Floor" -> placed
//
// The ball hangs from a pivot (its parent node) that stands under the ring at ball height: the
// pivot's local frame is the shot frame, the ball rests at (0, 0, z) in it and the pivot turns
// towards the spot. The launch aims the ball's horizontal path through the point under the
// finger; the ray under the finger must hit something other than the ball ("BasketBall"), so
// while the finger is still on the ball nothing happens.
//
// Starting sets two global settings: a maximum frame step of 0.2 s and a physics step of
// 0.008 s. The minimum swipe is 100 pixels on a 960-pixel-high screen, scaled by the height.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/input/screen.h"
#include "engine/math/math.h"
#include "engine/physics/physics_world.h"

namespace engine {
class Object;
class Rigidbody;
}  // namespace engine

namespace game {

class ShootCore : public engine::Component {
 public:
  /// The most recently created instance.
  static inline ShootCore* share = nullptr;
  engine::Share<ShootCore> _shareSlot{this};

  /// The sideways aim is capped at this many degrees either side of straight ahead: a hit point
  /// level with the ball would otherwise ask for an infinite sideways speed.
  static constexpr float kMaxAimDegrees = 80;

  // ---- scene data ----
  /// The one ball this component drives.
  engine::Ref<engine::Rigidbody> _ball;
  /// The ring; its local height is the target height.
  engine::Ref<engine::Object> _ringTrans;
  /// The pivot the ball hangs from (the ball's parent, taken when created).
  engine::Ref<engine::Object> _ballParent;
  float minDistance = 100;  ///< pixels; recomputed from the screen height
  float _zVelocity = 10;    ///< forward speed of the shot, m/s
  float _yVelocity = 10;    ///< upward launch speed (m/s), also the spin rate (rad/s)
  float _flyTime = 2;       ///< seconds to the ring's height
  float _distanceMinX = -6, _distanceMaxX = 6;
  float _distanceMinZ = 1, _distanceMaxZ = 6;
  float factorUpConstant = 16.320002f;
  float factorLeftRightConstant = 15.039999f;
  float factorUp = 0.012f, factorDown = 0.003f, factorLeftRight = 0.025f;
  bool _enableTouch = true;
  bool _isInTutorial = false;

  // ---- state ----
  bool _isShooting = false;  ///< reads swipes and holds the flight speed; true once created
  bool _isShoot = false;     ///< the ball is in flight
  engine::Vector3 beginPos{0};
  engine::Vector3 _curPos{0};
  float screenWidth = 0, screenHeight = 0;
  engine::ScreenOrientation orientation = engine::ScreenOrientation::Portrait;
  engine::RaycastHit _hit;

  float BallPositionZ() const { return _ballPostitionZ; }
  void SetBallPositionZ(float z) { _ballPostitionZ = z; }
  float BallPositionX() const { return _ballPostitionX; }
  void SetBallPositionX(float x) { _ballPostitionX = x; }

  // ---- operations ----
  void enableTouch() { _enableTouch = true; }
  /// Clears _enableTouch at the end of the current frame.
  void disableTouch();
  /// A random spot: x in [_distanceMinX, _distanceMaxX], z in [_distanceMinZ, _distanceMaxZ],
  /// placed at (-x, -z).
  void reset();
  /// Places the ball at the spot (x, z): the pivot turns to it and the speeds are planned.
  void reset(float x, float z);
  void mouseBegin(const engine::Vector3& p);
  void mouseMove(const engine::Vector3& p);
  /// A release does nothing.
  void mouseEnd() {}
  /// Recomputes the reported screen factors and the minimum swipe, and logs them.
  void calculateFactors();

  /// The ball touched something: "Floor" ends the shot and places the ball anew. Called by the
  /// ball's own callbacks (this component on the ball, or the probe it puts there).
  void OnBallCollision(const engine::Collision& collision);

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Launch(const engine::Vector3& hitPoint);
  engine::Object* BallObject() const;

  float _ballPostitionZ = -22;
  float _ballPostitionX = 0;
};

/// Put on ShootCore's ball when the component sits elsewhere: hands the ball's collisions on.
class ShootCoreBallProbe : public engine::Component {
 public:
  engine::Ref<ShootCore> core;
  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
