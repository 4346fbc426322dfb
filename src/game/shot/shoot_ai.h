#pragma once
// ShootAI: the computer competitor of the versus matches. It is a shooter like the player's
// (the same pool, placement, launch rule and judging of ShootBase) but shoots by itself: a fixed
// time after each placement, with a random sideways aim error and otherwise perfect strength.
// Whether a shot goes in is left entirely to the physics of that aim error; near shots go in
// more often than far ones. `_shootDelayTime` and `_shootOffset` are its whole difficulty.
//
//   placed (ball at rest, the wait running) -> in flight -> judged -> placed again
//
// The wait (`WaitShoot`) counts game seconds, so a pause holds it, and ends with a shot only if
// the match has started, the controller has not timed out and no shot of this shooter is in
// flight. Hence two waits running at once (one from a placement, one from the game start) give
// one shot, a placement before the start gives none (the start begins a fresh wait), and after
// time-out no new shot is taken while a ball already in flight is still judged.
//
// A ghost (PlayGhost) stands in for its own shots: another player's recorded throws, each thrown
// at the frame after the match start it was thrown in then (60 frames a second of game time),
// its ball carried along the recorded path and judged by the recorded verdict, not by physics;
// the controller credits it by the same rules as any shot. A throw still flying when the next
// is due holds the next back; none is thrown after the time-out.
#include <vector>

#include "engine/core/routine.h"
#include "game/bridge/ghost_opponent.h"
#include "game/shot/shoot_base.h"

namespace game {

class ShootAI : public ShootBase {
 public:
  // ---- scene data (nothing changes them during play) ----
  /// Seconds from a placement (or from the match start) to the shot.
  float _shootDelayTime = 0.8f;
  /// Largest sideways aim error, degrees; the error is drawn uniformly from [-it, +it].
  float _shootOffset = 5;

  using ShootBase::ResetPos;
  /// The controller from GameController::share, the computer's type and the first ball.
  void Init() override;
  /// The base placement, the ball put at the spot at once, then the shot wait.
  void ResetPos(ShootPoint pos, PositionDirection dir) override;
  /// The base clears the pool; a fresh ball is taken at once.
  void ClearBalls() override;
  void OnGoal(GoalType type) override;
  void OnFail() override;

  void OnEnable() override;

  /// The game-start event: a start (after none) begins a shot wait.
  void OnGameStart(bool isStart);
  /// Puts the current ball at rest at the spot, with no rise and no camera work.
  void ResetBall();
  /// Launches at once: the shot state is reset, EventShoot raised, and the ball flies by the
  /// launch rule turned by a random error within _shootOffset.
  void AutoShoot();
  /// The aim error of the last shot, degrees.
  float LastAimError() const { return _lastAimError; }

  /// Plays these throws in place of its own shots, from the next match start on.
  void PlayGhost(std::vector<GhostThrow> throws);
  bool PlaysGhost() const { return !_ghost.empty(); }
  /// Throws of the ghost thrown so far.
  std::size_t GhostThrown() const { return _ghostNext; }
  void Update() override;

 private:
  engine::Routine WaitShoot();
  engine::Routine GhostMatch();
  void ThrowGhost(std::size_t index);
  void LandGhost();
  bool TimedOut() const;

  float _lastAimError = 0;
  std::vector<GhostThrow> _ghost;
  std::size_t _ghostNext = 0;     // the next throw to make
  double _ghostClock = 0;         // game seconds since the match started
  bool _ghostFlying = false;      // a throw's ball is on its path
  double _ghostThrownAt = 0;      // _ghostClock at its release
  bool _ghostVerdict = false;     // the verdict being given is the recorded one
  bool _ghostRunning = false;     // GhostMatch runs
};

}  // namespace game
