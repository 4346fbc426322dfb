#include "game/shot/bank_shot.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/court/court_builder.h"

namespace game::bank_shot {

using engine::Vector3;
using L = CourtLayout;

namespace {

/// A spot closer to straight on than this (degrees off the board's normal) never banks.
constexpr float kMinSideDegrees = 15;
/// The plan is good when the rebound comes down through the ring's height this close to the
/// centre (metres).
constexpr float kGoodEnough = 0.04f;
/// The targets tried: a grid this wide (x) and deep (z) beginning this far behind the contact
/// plane, then finer grids around the best (metres).
constexpr float kGridWidth = 1.6f;
constexpr float kGridDepth = 1.6f;
constexpr float kGridNear = 0.1f;
constexpr int kGridCells = 7;
constexpr int kRounds = 3;
/// The rounds searched again when the ball has moved since an earlier plan.
constexpr int kRefineRounds = 2;
/// The ball's centre meets the board this high above the rim (metres): the upper half of the
/// square, where it drops back into the ring before it reaches the front of the rim.
constexpr float kContactAboveRim = 0.4f;
/// How far along the board either side of the square's near upright (metres) a finger still aims
/// at it: a player who banks aims there, a careless flick ends anywhere across the board.
constexpr float kUprightReach = 0.15f;
/// The heights above the rim tried in turn until one has a plan (metres).
constexpr float kContactHeights[] = {kContactAboveRim, 0.3f, 0.5f, 0.2f};

/// A rebound coming down through the ring's centre with much speed across the court leaves
/// under the far side of the rim before it reaches the net's low trigger, and is no goal. So
/// where it passes that trigger's height counts too, at this share (the trigger and the net are
/// wider there than the ring's clear middle).
constexpr float kLowWeight = 0.4f;

/// Seconds the look-ahead runs past the planned flight: the rebound comes down later than the
/// ball would have reached the target.
constexpr float kAfter = 0.8f;

/// What the look-ahead of one launch says: where the ball's centre met the board, and where it
/// came down through the rim's height after that (world).
struct Bounce {
  Vector3 contact{0};
  engine::Vector2 down{0};  ///< x and z
  engine::Vector2 low{0};   ///< x and z where it came down through the net's low trigger
};

/// Where the ball's centre came down through height `y` between points[from] and the end.
std::optional<engine::Vector2> DownThrough(const std::vector<Vector3>& points, std::size_t from, float y) {
  for (std::size_t i = from; i + 1 < points.size(); ++i) {
    const Vector3& a = points[i];
    const Vector3& b = points[i + 1];
    if (a.y >= y && b.y < y) {
      const float t = (a.y - y) / std::max(a.y - b.y, 1e-6f);
      return engine::Vector2(a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t);
    }
  }
  return std::nullopt;
}

std::optional<Bounce> Rebound(engine::PhysicsWorld& world, const engine::Rigidbody& ball, const Vector3& from,
                              const Vector3& velocity, const Vector3& spin, float seconds, float rimY) {
  const float lowY = rimY - (L::kRingHeight - L::kTrigger2Height);
  // The answer is known once the ball is down on the floor before the board, or down through
  // the net's low trigger after it.
  bool board = false;
  const auto done = [&](const engine::AheadPath& p) {
    if (!board)
      for (const auto& t : p.touched)
        if (t.object && t.object->CompareTag("Board")) board = true;
    if (!board) {
      for (const auto& t : p.touched)
        if (t.object && t.object->CompareTag("Floor")) return true;
      return false;
    }
    const std::size_t n = p.points.size();
    return n >= 2 && p.points[n - 2].y >= lowY && p.points[n - 1].y < lowY;
  };
  const engine::AheadPath path =
      world.SimulateAhead(ball, from, velocity, spin, seconds, engine::Time::FixedDeltaTime(), done);
  std::size_t boardStep = path.points.size();
  for (const auto& t : path.touched) {
    if (!t.object) continue;
    // Down on the floor first: it never reached the board.
    if (t.object->CompareTag("Floor") && static_cast<std::size_t>(t.step) < boardStep) return std::nullopt;
    if (t.object->CompareTag("Board")) boardStep = std::min(boardStep, static_cast<std::size_t>(t.step));
  }
  if (boardStep >= path.points.size()) return std::nullopt;
  const auto down = DownThrough(path.points, boardStep, rimY);
  if (!down) return std::nullopt;
  const auto low = DownThrough(path.points, boardStep, lowY);
  // Never that low while the look-ahead ran: far from the net by then.
  return Bounce{path.points[boardStep], *down, low.value_or(engine::Vector2(1e3f))};
}

}  // namespace

bool AimedAtBoard(float fingerX, const engine::render::Camera& camera, const Vector3& from, const Vector3& rim) {
  if (!CanBank(from, rim)) return false;
  const float side = from.x - rim.x < 0 ? -1.0f : 1.0f;
  // The rim's outline across the screen: a finger over it aims at the ring.
  float rimLo = 1e9f, rimHi = -1e9f;
  for (int i = 0; i < 16; ++i) {
    const float a = static_cast<float>(i) * engine::math::kPi / 8.0f;
    const float x = camera.WorldToScreenPoint(rim + Vector3(std::cos(a), 0, std::sin(a)) * L::kRingRadius).x;
    rimLo = std::min(rimLo, x);
    rimHi = std::max(rimHi, x);
  }
  // The stretch of the board about the square's near upright, at the height a bank meets it.
  auto onBoard = [&](float x) {
    return camera.WorldToScreenPoint(Vector3(rim.x + side * x, rim.y + kContactAboveRim, rim.z + L::kBoardFront)).x;
  };
  const float upright = L::kSquareWidth * 0.5f;
  const float a = onBoard(upright - kUprightReach), b = onBoard(upright + kUprightReach);
  const float lo = std::min(a, b), hi = std::max(a, b);
  if (fingerX < lo || fingerX > hi) return false;
  // Clear of the rim's outline on the ball's side.
  const float centreX = camera.WorldToScreenPoint(rim).x;
  return b < centreX ? fingerX < rimLo : fingerX > rimHi;
}

Vector3 Velocity(const Plan& plan, const Vector3& from, const Vector3& gravity, float pace) {
  const float t = std::max(plan.flyTime, 1e-3f);
  Vector3 v = (plan.target - plan.from) / t - gravity * (0.5f * t);
  // From elsewhere: the flight that meets the board at the same point at the same moment.
  if (plan.meetTime > 1e-3f) v -= (from - plan.from) / plan.meetTime;
  else v -= (from - plan.from) / t;
  v.x *= pace;
  v.z *= pace;
  return v;
}

Vector3 Spin(const Vector3& velocity, float spinRate) {
  const float len = std::hypot(velocity.x, velocity.z);
  if (len < 1e-6f) return Vector3(0);
  return Vector3(velocity.z / len, 0, -velocity.x / len) * spinRate;
}

bool CanBank(const Vector3& from, const Vector3& rim) {
  const float px = from.x - rim.x, pz = from.z - rim.z;
  return pz < 0 && std::fabs(px) >= -pz * std::tan(kMinSideDegrees * engine::math::kDeg2Rad);
}

Search::Search(const Vector3& from, const Vector3& rim, float spinRate, float ballRadius, const Plan* near)
    : from_(from), rim_(rim), spinRate_(spinRate), ballRadius_(ballRadius), started_(true) {
  if (near && near->flyTime > 0) {
    // The ball moved a little since the earlier plan: its answer is close, so only the finer
    // grids are searched again, around it, meeting the board as high.
    refining_ = true;
    Begin(near->aboveRim, near->target, kRounds - kRefineRounds);
  } else {
    BeginHeight(0);
  }
}

void Search::BeginHeight(int index) {
  height_ = index;
  // Where on the square the ball should meet the board depends on the spot; the upper half is
  // tried first, as it drops the rebound back most gently.
  const float contact = rim_.z + L::kBoardFront - ballRadius_;
  Begin(kContactHeights[index], Vector3(rim_.x, rim_.y, contact + kGridDepth * 0.5f + kGridNear), 0);
}

void Search::Begin(float aboveRim, const Vector3& centre, int firstRound) {
  aboveRim_ = aboveRim;
  centre_ = centre;
  round_ = firstRound;
  cell_ = 0;
  halfX_ = kGridWidth * 0.5f;
  halfZ_ = kGridDepth * 0.5f;
  for (int r = 0; r < firstRound; ++r) {
    halfX_ *= 2.0f / (kGridCells - 1);
    halfZ_ *= 2.0f / (kGridCells - 1);
  }
  grid_ = Plan{};
  gridMiss_ = 1e9f;
}

void Search::EndGrid(const Plan& plan, float miss) {
  if (refining_) {
    refining_ = false;
    if (plan.valid) {
      result_ = plan;
      done_ = true;
      return;
    }
    BeginHeight(0);
    return;
  }
  if (plan.flyTime > 0 && miss < bestMiss_) {
    bestMiss_ = miss;
    result_ = plan;
  }
  if (result_.valid || height_ + 1 >= static_cast<int>(std::size(kContactHeights))) {
    done_ = true;
    return;
  }
  BeginHeight(height_ + 1);
}

bool Search::Step(engine::PhysicsWorld& world, const engine::Rigidbody& ball, int lookAheads) {
  if (!started_) return true;
  const Vector3 g = world.Gravity();
  const float fall = std::max(-g.y, 1.0f);
  // The plane the ball's centre meets the board in.
  const float contact = rim_.z + L::kBoardFront - ballRadius_;
  while (!done_ && lookAheads > 0) {
    // A grid of targets behind the board, each finer one around the best of the last: the
    // rebound is too uneven (rim, bracket, spin) for steps along a slope.
    const int i = cell_ / kGridCells, j = cell_ % kGridCells;
    const float u = -1.0f + 2.0f * static_cast<float>(i) / (kGridCells - 1);
    const float w = -1.0f + 2.0f * static_cast<float>(j) / (kGridCells - 1);
    const Vector3 target(centre_.x + u * halfX_, rim_.y, std::max(centre_.z + w * halfZ_, contact + 0.05f));
    // For a target behind the board, the flight that meets the contact plane at that height.
    const float wantY = rim_.y + aboveRim_;
    const float share = (contact - from_.z) / std::max(target.z - from_.z, 1e-3f);
    const float lift = wantY - from_.y - share * (target.y - from_.y);
    if (share > 0 && share < 1 && lift > 0) {
      const float flyTime = std::sqrt(2 * lift / (fall * share * (1 - share)));
      const Plan p{true, target, flyTime, from_, aboveRim_, share * flyTime};
      const Vector3 v = Velocity(p, from_, g);
      --lookAheads;
      ++lookAheadsRun_;
      // How far from the ring's centre the rebound comes down (a large miss when it never does).
      if (const auto b = Rebound(world, ball, from_, v, Spin(v, spinRate_), flyTime + kAfter, rim_.y)) {
        const float miss = std::max(std::hypot(b->down.x - rim_.x, b->down.y - rim_.z),
                                    kLowWeight * std::hypot(b->low.x - rim_.x, b->low.y - rim_.z));
        if (miss < gridMiss_) {
          gridMiss_ = miss;
          grid_ = Plan{false, target, flyTime, from_, aboveRim_, share * flyTime};
        }
      }
    }
    if (++cell_ < kGridCells * kGridCells) continue;
    // The round is over.
    if (gridMiss_ >= 1e8f) {
      EndGrid(Plan{}, gridMiss_);
      continue;
    }
    cell_ = 0;
    centre_ = grid_.target;
    halfX_ *= 2.0f / (kGridCells - 1);
    halfZ_ *= 2.0f / (kGridCells - 1);
    if (++round_ < kRounds) continue;
    grid_.valid = gridMiss_ < kGoodEnough;
    EndGrid(grid_, gridMiss_);
  }
  return done_;
}

Plan FindPlan(engine::PhysicsWorld& world, const engine::Rigidbody& ball, const Vector3& from, const Vector3& rim,
              float spinRate, float ballRadius, const Plan* near) {
  Search search(from, rim, spinRate, ballRadius, near);
  search.Step(world, ball, std::numeric_limits<int>::max());
  return search.Result();
}

}  // namespace game::bank_shot
