#include "game/shot/bank_shot.h"

#include <cmath>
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

std::optional<Bounce> Rebound(engine::PhysicsWorld& world, const engine::Rigidbody& ball, const Vector3& velocity,
                              const Vector3& spin, float seconds, float rimY) {
  const engine::AheadPath path = world.SimulateAhead(ball, velocity, spin, seconds, engine::Time::FixedDeltaTime());
  std::size_t board = path.points.size();
  for (const auto& t : path.touched) {
    if (!t.object) continue;
    // Down on the floor first: it never reached the board.
    if (t.object->CompareTag("Floor") && static_cast<std::size_t>(t.step) < board) return std::nullopt;
    if (t.object->CompareTag("Board")) board = std::min(board, static_cast<std::size_t>(t.step));
  }
  if (board >= path.points.size()) return std::nullopt;
  const auto down = DownThrough(path.points, board, rimY);
  if (!down) return std::nullopt;
  const auto low = DownThrough(path.points, board, rimY - (L::kRingHeight - L::kTrigger2Height));
  // Never that low while the look-ahead ran: far from the net by then.
  return Bounce{path.points[board], *down, low.value_or(engine::Vector2(1e3f))};
}

}  // namespace

bool AimedAtBoard(float fingerX, const engine::render::Camera& camera, const Vector3& from, const Vector3& rim) {
  const float px = from.x - rim.x, pz = from.z - rim.z;
  if (pz >= 0 || std::fabs(px) < -pz * std::tan(kMinSideDegrees * engine::math::kDeg2Rad)) return false;
  const float side = px < 0 ? -1.0f : 1.0f;
  // The rim's outline across the screen, and the board's edge on the ball's side, where a bank
  // meets it.
  float rimLo = 1e9f, rimHi = -1e9f;
  for (int i = 0; i < 16; ++i) {
    const float a = static_cast<float>(i) * engine::math::kPi / 8.0f;
    const float x = camera.WorldToScreenPoint(rim + Vector3(std::cos(a), 0, std::sin(a)) * L::kRingRadius).x;
    rimLo = std::min(rimLo, x);
    rimHi = std::max(rimHi, x);
  }
  const Vector3 edge(rim.x + side * L::kBoardWidth * 0.5f, rim.y + kContactAboveRim, rim.z + L::kBoardFront);
  const float edgeX = camera.WorldToScreenPoint(edge).x;
  const float centreX = camera.WorldToScreenPoint(rim).x;
  return edgeX < centreX ? fingerX >= edgeX && fingerX < rimLo : fingerX <= edgeX && fingerX > rimHi;
}

Vector3 Velocity(const Plan& plan, const Vector3& from, const Vector3& gravity, float pace) {
  const float t = std::max(plan.flyTime, 1e-3f);
  Vector3 v = (plan.target - from) / t - gravity * (0.5f * t);
  v.x *= pace;
  v.z *= pace;
  return v;
}

Vector3 Spin(const Vector3& velocity, float spinRate) {
  const float len = std::hypot(velocity.x, velocity.z);
  if (len < 1e-6f) return Vector3(0);
  return Vector3(velocity.z / len, 0, -velocity.x / len) * spinRate;
}

Plan FindPlan(engine::PhysicsWorld& world, const engine::Rigidbody& ball, const Vector3& from, const Vector3& rim,
              float spinRate, float ballRadius, const Plan* near) {
  const Vector3 g = world.Gravity();
  const float fall = std::max(-g.y, 1.0f);
  // The plane the ball's centre meets the board in.
  const float contact = rim.z + L::kBoardFront - ballRadius;
  // The best plan meeting the board `aboveRim` over the rim, searched from grid `firstRound` on
  // around `centre`, and how far its rebound misses.
  auto search = [&](float aboveRim, Vector3 centre, int firstRound, float& bestMiss) {
    const float wantY = rim.y + aboveRim;
    // For a target behind the board, the flight that meets the contact plane at that height.
    auto flyTimeFor = [&](const Vector3& target) {
      const float share = (contact - from.z) / std::max(target.z - from.z, 1e-3f);
      const float lift = wantY - from.y - share * (target.y - from.y);
      if (share <= 0 || share >= 1 || lift <= 0) return 0.0f;
      return std::sqrt(2 * lift / (fall * share * (1 - share)));
    };
    // How far from the ring's centre the rebound comes down (a large miss when it never does).
    auto missFor = [&](const Vector3& target, float& flyTime) {
      flyTime = flyTimeFor(target);
      if (flyTime <= 0) return 1e9f;
      const Plan p{true, target, flyTime};
      const Vector3 v = Velocity(p, from, g);
      const auto b = Rebound(world, ball, v, Spin(v, spinRate), flyTime + kAfter, rim.y);
      if (!b) return 1e9f;
      return std::max(std::hypot(b->down.x - rim.x, b->down.y - rim.z),
                      kLowWeight * std::hypot(b->low.x - rim.x, b->low.y - rim.z));
    };
    // A grid of targets behind the board, each finer one around the best of the last: the
    // rebound is too uneven (rim, bracket, spin) for steps along a slope.
    Plan best;
    bestMiss = 1e9f;
    float halfX = kGridWidth * 0.5f, halfZ = kGridDepth * 0.5f;
    for (int round = 0; round < firstRound; ++round) {
      halfX *= 2.0f / (kGridCells - 1);
      halfZ *= 2.0f / (kGridCells - 1);
    }
    for (int round = firstRound; round < kRounds; ++round) {
      for (int i = 0; i < kGridCells; ++i) {
        for (int j = 0; j < kGridCells; ++j) {
          const float u = -1.0f + 2.0f * static_cast<float>(i) / (kGridCells - 1);
          const float w = -1.0f + 2.0f * static_cast<float>(j) / (kGridCells - 1);
          const Vector3 target(centre.x + u * halfX, rim.y, std::max(centre.z + w * halfZ, contact + 0.05f));
          float flyTime = 0;
          const float miss = missFor(target, flyTime);
          if (miss < bestMiss) {
            bestMiss = miss;
            best = Plan{false, target, flyTime, from, aboveRim};
          }
        }
      }
      if (bestMiss >= 1e8f) return Plan{};
      centre = best.target;
      halfX *= 2.0f / (kGridCells - 1);
      halfZ *= 2.0f / (kGridCells - 1);
    }
    best.valid = bestMiss < kGoodEnough;
    return best;
  };
  float miss = 1e9f;
  if (near && near->flyTime > 0) {
    // The ball moved a little since the earlier plan (the drag lifts it): its answer is close,
    // so only the finer grids are searched again, around it, meeting the board as high.
    const Plan refined = search(near->aboveRim, near->target, kRounds - kRefineRounds, miss);
    if (refined.valid) return refined;
  }
  // Where on the square the ball should meet the board depends on the spot; the upper half is
  // tried first, as it drops the rebound back most gently.
  Plan best;
  float bestMiss = 1e9f;
  for (float aboveRim : kContactHeights) {
    const Plan p = search(aboveRim, Vector3(rim.x, rim.y, contact + kGridDepth * 0.5f + kGridNear), 0, miss);
    if (p.flyTime > 0 && miss < bestMiss) {
      bestMiss = miss;
      best = p;
    }
    if (best.valid) break;
  }
  return best;
}

}  // namespace game::bank_shot
