#pragma once
// ShootTest: the human player's shooter. A finger swipe launches its ball:
//
//   - while the finger is down the waiting ball follows it a little up and down and turns to
//     aim at the point of the court under the finger;
//   - on release after an upward swipe of more than a tenth of the screen height, the swipe's
//     length adjusts the forward speed (a swipe of the spot's taught length shoots at the
//     planned speed: launch_rule::SwipeSpeed) and the ball flies; the yaw it holds is the aim;
//   - a release with the finger over the board beside the ring (the square's near upright is
//     the mark) is a bank shot (shot/bank_shot.h): it flies at the point of the board that
//     rebounds it into the ring, the swipe's length scaling its pace the same way. The point is
//     searched while the finger drags, from the first frame it is over the board, a few
//     look-aheads a frame, so the release itself costs an ordinary frame;
//   - a shorter swipe, a swipe off the screen, or a release while shooting is not allowed
//     (before the match starts, on time-out, during a pause) sends the ball back.
//
// Swipes are read only while the ball has risen into place (_ballIsReady) and the camera rests
// (_cameraIsReady); before that the swipe's origin follows the finger, so a swipe begun early is
// measured from where the finger is when the ball becomes ready.
//
// Per shot: placing (the camera jumps; waits until it rests and no ball is in flight) ->
// rising (0.5 s; after a goal it starts 0.5 s later) -> ready -> in flight -> scored or missed.
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/math/math.h"
#include "engine/physics/physics_world.h"
#include "game/common/feel/swipe_reach.h"
#include "game/shot/bank_shot.h"
#include "game/shot/shoot_base.h"

namespace engine {
class Object;
}

namespace game {

class ShootTest : public ShootBase {
 public:
  /// The camera's new resting position (world), published at each placement.
  static inline engine::Event<engine::Vector3> EventCameraPosChange;
  /// true: the ball has risen into place; false: it has left it.
  static inline engine::Event<bool> EventBallIsReady;

  /// Seconds of the rise into place, and how far below the spot it starts (metres).
  static constexpr float kRiseSeconds = 0.5f;
  static constexpr float kRiseDepth = 0.5f;
  /// Game seconds a placement waits after a goal, so the ball can drop through the net.
  static constexpr float kAfterGoalWait = 0.5f;

  // ---- gesture state ----
  bool _ballIsReady = false;
  bool _cameraIsReady = false;
  engine::Vector3 _beginPos{0};  ///< pixels, where the swipe is measured from
  engine::Vector3 _curPos{0};    ///< pixels, latest pointer position
  engine::RaycastHit _hit;       ///< last hit of the aiming ray
  float _verticalMoveConstant = 0.5f;  ///< metres per unit of clamped swipe fraction
  float _rotateVerticalDeg = 30;       ///< degrees of tilt per screen height (looks only)
  float _forceFactor = 1;              ///< multiplier of the swipe's effect on the speed
  /// How the taught length grows with the distance (gain 0: the plain rule, 0.2 everywhere).
  SwipeReach _swipeReach;

  // ---- player shooter ----
  int comb = 0;  ///< goals in a row
  /// Scene data: what the resting camera looks at (the hoop).
  engine::Ref<engine::Object> _cameraDefaultLook;
  /// Scene data: the camera's resting position relative to the ball's spot, shooter's frame.
  engine::Vector3 _cameraDeltaPos{0, 0.6f, -2.0f};

  using ShootBase::ResetPos;
  /// Controller, ball profile and look, the first ball, and the camera's targets.
  void Init() override;
  /// Stops the crowd's bed with the match.
  void OnDestroy() override;
  /// The venue of this court's scene ("S1" is 1), 0 off the courts.
  int CourtVenue() const;
  /// A random spot: angle a whole number from -70 to 69, distance in [min, max] clamped to
  /// [2, 6.8].
  void ResetPos() override;
  void ResetPos(ShootPoint pos) override;
  /// The placement sequence (see the header's note).
  void ResetPos(ShootPoint pos, PositionDirection dir) override;
  void ClearBalls() override;
  void OnGoal(GoalType type) override;
  void OnFail() override;

  void OnEnable() override;
  void Update() override;

  // ---- the gesture (called from Update) ----
  void mouseBegin(const engine::Vector3& p);
  void mouseMove(const engine::Vector3& p);
  void mouseEnd(const engine::Vector3& p);
  /// The ball tweens back to its place and unturns.
  void BallMoveBack();
  /// The launch.
  void Shoot();

  /// The force the swipe's length is multiplied by: _forceFactor while the tutorial is
  /// pending, else adjusted by the ball's speed rating.
  float ShotForce() const;
  /// Metres from the spot to the hoop.
  float SpotDistance() const;
  /// The swipe (screen heights) that launches at the planned speed from this spot: what the
  /// tutorial's finger and the bots are taught.
  float TaughtSwipe() const;
  /// The forward speed (m/s) a release after a swipe of `f` screen heights launches at.
  float ReleaseSpeed(float f) const;
  /// The ring shot of the base, or the bank shot when the finger is over the board beside the
  /// ring and the bank's search has its answer (a release before that finishes the search).
  Launch PlanLaunch(float forward) override;
  /// Whether the swipe so far, carried on along its heading to the planned length, ends over
  /// the board beside the ring.
  bool HeadingForBoard() const;
  /// Whether a release now would bank and its plan is still being searched for.
  bool BankPending() const;
  /// Look-aheads the bank's search runs a frame while the finger drags (about 2 ms).
  static constexpr int kBankLookAheadsPerFrame = 16;
  /// Screen heights of upward swipe after which its heading says where it will end.
  static constexpr float kHeadingAfter = 0.03f;
  /// How far above its spot the bank is planned from (metres): about where a swipe of the
  /// planned length has lifted the ball when the finger leaves.
  static constexpr float kBankPlanLift = 0.055f;
  /// Whether the finger, where it is now, aims at the board beside the ring: a release now
  /// banks.
  bool AimedAtBoard() const;
  bool BallIsReady() const { return _ballIsReady; }
  bool CameraIsReady() const { return _cameraIsReady; }

 private:
  void ResetCamera(ShootPoint pos, PositionDirection dir);
  void ResetBall();
  engine::Routine PlaceRoutine(ShootPoint pos, PositionDirection dir);
  void OnCameraReady(bool ready) { _cameraIsReady = ready; }
  void OnGameStart(bool start) { _gameStart = start; }
  bool ShotAllowed() const;
  static bool OnScreen(const engine::Vector3& p);

  /// Begins the bank's search for this placement, once.
  void StartBankSearch();
  /// One frame's share of the bank's search.
  void StepBankSearch();

  engine::RoutineId _placing = 0;
  bool _releasing = false;  ///< inside Shoot: the launch asked for is the real one
  bank_shot::Search _bankSearch;
};

}  // namespace game
