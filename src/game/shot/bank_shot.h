#pragma once
// The bank shot: a release aimed at the board's square rather than at the ring. From the side a
// ball aimed at the ring that goes long meets the board beside the square and bounces away; a
// player who wants the board aims at the square's near upright, as on a real backboard. Such a
// release is sent at the point of the board that rebounds it down through the ring.
//
// Which releases bank (AimedAtBoard): where the finger lifts, on screen, lies over the board
// near the square's near upright (the mark: within 15 cm of it along the board) and clear of the
// rim's outline on the shooter's side, from a spot at least 15 degrees to the side (straight on,
// a ball off the board comes back at the shooter). A finger anywhere else over the board is a
// shot at the ring that missed it, however it then meets the board: a careless flick that ends
// beside the rim is not turned into a bank.
//
// Where the ball goes (FindPlan): a flight to a point behind the board (the ring mirrored in the
// board, at the ring's height) which the board turns back into the ring, meeting the board high
// in the square (lower or higher when no point there rebounds it in). The point is found
// with the real physics: the ball's own look-ahead (PhysicsWorld::SimulateAhead) against the
// court, with the surfaces of data/feel.json and the shot's spin, searched over finer and finer
// grids until the rebound comes down through the ring's height within 4 cm of its centre, and
// through the net's low trigger near it too (a rebound fast across the court slips out under
// the far side of the rim). The shot itself then flies in the real world like any other: the
// look-ahead only chose the aim, and the real flight follows it step for step.
//
// A plan holds for the point it was made from: the target lies behind the board, so a flight to
// it from a few centimetres higher meets the board elsewhere and at another angle, and its
// rebound misses. A launch from near that point (the drag lifts the ball) is sent to meet the
// board where the plan does at the same moment, which changes its speed there by the lift over
// the flight's time to the board: a few centimetres a second.
//
// The search costs a hundred or more look-aheads, too many for one frame: Search runs it a few
// look-aheads at a time, so the shooter spreads it over the frames of the ball's rise and of the
// drag (shot/player_shooter.h).
//
// The swipe's pace still counts: a release faster or slower than planned scales the plan's
// speed over the court by the same share, as it does a ring shot's forward speed.
#include "engine/math/math.h"

namespace engine {
class PhysicsWorld;
class Rigidbody;
namespace render {
class Camera;
}
}  // namespace engine

namespace game::bank_shot {

/// Whether a finger at screen x `fingerX` (pixels) aims at the board beside the ring for a
/// ball at `from` (world) as `camera` sees it: over the board within 15 cm of the square's near
/// upright, past the outline of the rim centred at `rim` (world) on the side the ball stands,
/// from a spot at least 15 degrees to the side. The court stands as CourtLayout has it.
bool AimedAtBoard(float fingerX, const engine::render::Camera& camera, const engine::Vector3& from,
                  const engine::Vector3& rim);

/// The flight of a bank shot from one spot: reach `target` (behind the board) after `flyTime`
/// seconds as if the board were not there. It meets the board in the square's upper half.
struct Plan {
  bool valid = false;
  engine::Vector3 target{0};  ///< world
  float flyTime = 0;          ///< seconds
  engine::Vector3 from{0};    ///< where the ball was when it was planned (world)
  float aboveRim = 0;         ///< how high over the rim the ball's centre meets the board (metres)
  float meetTime = 0;         ///< seconds from the launch to the board
};

/// Whether a ball at `from` (world) stands far enough to the side of the rim centred at `rim`
/// for a bank shot (15 degrees or more off straight on).
bool CanBank(const engine::Vector3& from, const engine::Vector3& rim);

/// FindPlan's search, resumable: each Step runs a few more look-aheads, so the search can be
/// spread over frames. The same answer as FindPlan however it is cut up.
class Search {
 public:
  /// No search: Step does nothing and Result is invalid.
  Search() = default;
  /// A search for a ball leaving `from` (FindPlan's arguments).
  Search(const engine::Vector3& from, const engine::Vector3& rim, float spinRate, float ballRadius,
         const Plan* near = nullptr);
  /// Runs at most `lookAheads` more look-aheads of `ball` in `world`; true once the answer is
  /// known (and for no search).
  bool Step(engine::PhysicsWorld& world, const engine::Rigidbody& ball, int lookAheads);
  bool Started() const { return started_; }
  bool Done() const { return done_; }
  /// The answer, once Done.
  const Plan& Result() const { return result_; }
  const engine::Vector3& From() const { return from_; }
  /// Look-aheads run so far.
  int LookAheads() const { return lookAheadsRun_; }

 private:
  void BeginHeight(int index);
  void Begin(float aboveRim, const engine::Vector3& centre, int firstRound);
  void EndGrid(const Plan& plan, float miss);

  engine::Vector3 from_{0}, rim_{0};
  float spinRate_ = 0, ballRadius_ = 0;
  bool started_ = false, done_ = false, refining_ = false;
  int height_ = 0, round_ = 0, cell_ = 0, lookAheadsRun_ = 0;
  float aboveRim_ = 0, halfX_ = 0, halfZ_ = 0;
  engine::Vector3 centre_{0};
  Plan grid_;
  float gridMiss_ = 1e9f;
  Plan result_;
  float bestMiss_ = 1e9f;
};

/// The plan for `ball` (a body of `world`) leaving `from` towards the rim centred at `rim`
/// (world), spinning `spinRate` rad/s about its right axis (negative: backspin); the ball is
/// `ballRadius` metres. Invalid when no point behind the board rebounds the ball through the
/// ring (say from straight on). `near`, an earlier plan from close by (a few centimetres), is
/// searched around instead of the whole board: cheaper, and the same answer.
Plan FindPlan(engine::PhysicsWorld& world, const engine::Rigidbody& ball, const engine::Vector3& from,
              const engine::Vector3& rim, float spinRate, float ballRadius, const Plan* near = nullptr);

/// The launch velocity (world) of `plan` under `gravity` (reaching `plan.target` from
/// `plan.from` in `plan.flyTime`), from `from` the one that meets the board at the same point at
/// the same moment; its part over the court scaled by `pace` (1: as planned).
engine::Vector3 Velocity(const Plan& plan, const engine::Vector3& from, const engine::Vector3& gravity, float pace = 1);

/// The spin (world, rad/s) of a ball launched at `velocity`: `spinRate` about the right of its
/// heading, as every shot spins about the ball's right.
engine::Vector3 Spin(const engine::Vector3& velocity, float spinRate);

}  // namespace game::bank_shot
