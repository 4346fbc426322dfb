#pragma once
// ShootBase: what every shooter shares. A shooter stands at a spot in front of the hoop with one
// ball at a time: it keeps a pool of balls, places itself at the spot a match controller gives
// it, launches the ball on a path that reaches the ring's height after a planned flight time,
// and judges from the ball's contacts whether the shot went in and how.
//
// Calling order expected of a match controller: create (the "Prefabs/Player" or
// "Prefabs/Competitor" resource), listen to the new shooter's own EventOnGoal and EventOnFail,
// move it to HoopCore::PlayerPosition(), Init(); then for every shot ResetPos(spot) and wait
// for one of the two; ClearBalls() at a restart. The verdict events belong to the shooter, not
// to the class: only who made or watches this shooter hears them.
//
// The shooter's node stands under the hoop at ball height and turns about its own origin by the
// spot's angle; the ball rests at (0, 0, -z) in that frame, and is a child of that node.
//
// Judging (the shooter's balls report their contacts to it; only the current ball's count):
//   "Board" (tag)        the verdict becomes HOOP whatever it was
//   "ring" (tag)         CLEAR becomes NORMAL
//   trigger kind Ring    the ball passed the ring (court/hoop_trigger.h)
//   trigger kind Net     the ball is slowed to a third; after Ring it is a goal
//   "Floor" (tag)        a shot in flight that has not scored is a miss
//   "PlayZone" (name)    resting against it (slower than 0.05 m/s) is a miss
#include <vector>

#include "engine/core/collision.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/math/math.h"
#include "engine/render/material.h"
#include "game/common/shot_types.h"
#include "game/court/hoop_trigger.h"
#include "game/match/game_controller.h"
#include "game/shot/ball_core.h"

namespace engine {
class Object;
class Rigidbody;
}  // namespace engine

namespace game {

struct BallProfile;

class ShootBase : public engine::Component {
 public:
  /// A shot was launched.
  static inline engine::Event<ShootBase*> EventShoot;
  /// This shooter's shot scored, with its kind. Raised after the shooter took its next ball.
  engine::Event<GoalType, ShootBase*> EventOnGoal;
  /// This shooter's shot missed.
  engine::Event<ShootBase*> EventOnFail;
  /// The current ball touched a collider or entered a trigger, heard after the shooter judged
  /// it (a verdict it settles is raised first): for a watcher such as the practice coach.
  engine::Event<BallCore*, const engine::Collision&> EventBallCollision;
  engine::Event<BallCore*, const engine::Collision&> EventBallTrigger;

  /// Below this speed (m/s) a ball touching "PlayZone" counts as at rest.
  static constexpr float kRestSpeed = 0.05f;

  // ---- properties ----
  ShootorType SType() const { return _shootorType; }
  bool BallIsShooting() const { return _isShooting; }
  bool BallFire() const { return _ballFire; }
  /// Switches the fire effect of the current ball at once and of every ball taken later.
  void SetBallFire(bool on);
  void SetController(GameController* controller);

  // ---- operations (virtual, in this order) ----
  /// Prepares the shooter; the base does nothing.
  virtual void Init() {}
  /// A random spot; the base does nothing.
  virtual void ResetPos() {}
  /// The spot, centred; the base does nothing.
  virtual void ResetPos(ShootPoint pos) { (void)pos; }
  /// Turns the shooter to the spot and plans the shot: flight time, forward speed and the
  /// resting point. The base does not move the ball.
  virtual void ResetPos(ShootPoint pos, PositionDirection dir);
  /// Destroys every ball of the pool and empties it.
  virtual void ClearBalls();
  /// The shot scored: the base takes the next ball.
  virtual void OnGoal(GoalType type);
  /// The shot missed: the base takes the next ball.
  virtual void OnFail();

  void OnDestroy() override;

  // ---- the planning rules, exposed for tests and tools ----
  /// Seconds of flight planned for a spot `z` metres from the hoop (a straight line through
  /// (_distanceMinZ, _flyTimeMin) and (_distanceMaxZ, _flyTimeMax), extrapolated outside).
  float FlyTimeFor(float z) const;
  /// Degrees at the hoop between two points `z` from it one ball diameter apart.
  float SideOffsetDegrees(float z) const;
  /// The launch velocity in the shooter's frame for a ball yawed `yawDeg` from the shooter's
  /// forward axis and `rise` metres below the ring (ring height minus ball height).
  engine::Vector3 LaunchVelocityLocal(float yawDeg, float rise) const;

  /// How a release sends the current ball: velocity and spin, both world.
  struct Launch {
    engine::Vector3 velocity{0};
    engine::Vector3 spin{0};
  };
  /// The launch of the current ball at forward speed `forward` (m/s): the launch rule with the
  /// yaw the ball holds, spinning about its own right axis. Shooters that aim otherwise say so.
  virtual Launch PlanLaunch(float forward);

  BallCore* CurrentBall() const { return _currentBall.Get(); }
  const std::vector<engine::Ref<engine::Object>>& Balls() const { return _balls; }
  const engine::Vector3& ShootPointWorld() const { return _shootPoint; }
  float ZVelocity() const { return _zVelocity; }
  /// The forward speed the placement planned (what a swipe of the taught length launches at).
  float PlannedZVelocity() const { return _plannedZVelocity; }
  float FlyTime() const { return _flyTime; }
  GoalType CurrentGoalType() const { return _goalType; }
  bool Passed1() const { return _passed1; }
  bool OnGoalFlag() const { return _onGoal; }

  // ---- state and scene data (names as the game documents them) ----
  ShootorType _shootorType = ShootorType::PLAYER;
  bool _gameStart = false;
  GoalType _goalType = GoalType::CLEAR;
  bool _passed1 = false;
  bool _onGoal = false;
  bool _isShooting = false;
  bool _ballFire = false;
  engine::Vector3 _shootPoint{0};
  std::vector<engine::Ref<engine::Object>> _balls;
  engine::Ref<BallCore> _currentBall;
  /// The player's chosen ball (owned by the catalogue), or nullptr.
  const BallProfile* _ballProfile = nullptr;
  /// The look given to each new ball when set.
  engine::render::MaterialPtr _ballMat;
  /// Scene data: the template of one ball (sphere collider, rigid body, audio source, BallCore
  /// with its fire child).
  engine::Resources::Factory _ballPrefab;
  engine::Ref<GameController> _controller;
  /// Scene data: the ring; its local height is the aim height.
  engine::Ref<engine::Object> _ringTrans;
  float _zVelocity = 10;       ///< forward launch speed, m/s
  float _plannedZVelocity = 10;  ///< the placement's planned forward speed, m/s
  float _yVelocity = 10;       ///< spin at launch, rad/s
  float _distanceMinZ = 1;     ///< metres
  float _distanceMaxZ = 7.17f; ///< metres
  float _ballRadius = 0.13f;   ///< metres
  float _flyTime = 2;          ///< seconds
  float _flyTimeMin = 1.1f;    ///< seconds at _distanceMinZ
  float _flyTimeMax = 1.5f;    ///< seconds at _distanceMaxZ
  /// Metres past the ring's centre the planned flight aims, straight on and more from the side
  /// (launch_rule::AimDepth).
  float _aimDepth = 0;
  float _aimDepthSide = 0;
  float damping = 8;           ///< smoothing rate of the gesture, per second

 protected:
  /// Takes the first inactive ball of the pool (making one when all are in use) as the current
  /// ball: fire effect from _ballFire, rigid body kinematic.
  void PoolBall();
  /// Makes a ball from the template, inactive, under this node; gives it _ballMat and lets the
  /// net feel it.
  void addBall();
  /// Clears the verdict for a new shot and marks it in flight.
  void ShootReset();
  /// Makes the current ball dynamic and sends it as PlanLaunch(_zVelocity) says.
  void LaunchBall();
  engine::Rigidbody* CurrentBody() const;
  /// Stops the current ball where it is: tweens killed, kinematic, no velocity or spin, upright.
  /// Returns its object (nullptr with no current ball) for the caller to place.
  engine::Object* ParkCurrentBall();

  engine::Ref<engine::Rigidbody> _currentBody;

 private:
  friend class BallCore;
  // The reports of this shooter's balls (BallCore calls them).
  void OnBallCollisionEnter(BallCore* ball, const engine::Collision& collision);
  void OnBallTriggerEnter(BallCore* ball, const engine::Collision& collision);
  void OnBallCollisionStay(BallCore* ball, const engine::Collision& collision);
  void JudgeCollision(BallCore* ball, const engine::Object& other);
  void JudgeTrigger(BallCore* ball, TriggerKind kind);
};

}  // namespace game
