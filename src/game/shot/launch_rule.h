#pragma once
// The launch rule, the one formula every shooter sends a ball by: the flight is planned to take
// `flyTime` seconds, so the ball must climb `rise` metres in that time under gravity and cover
// the distance to the hoop at a constant forward speed; aiming off straight ahead adds a
// sideways speed in proportion to the forward one. The player's and the computer's shooters
// (ShootBase) and the self-contained swipe shooter (ShootCore) all launch through it.
//
// The player's swipe then sets the forward speed (SwipeSpeed): a swipe of the taught length for
// the spot launches at the planned speed. With a reach (gain above 0) the taught length grows
// with the distance and the speed changes by a share of the planned one per share of the taught
// length, so far shots need longer swipes, made as precisely in proportion, for a narrower depth
// of ring: distance is a skill. Without one (gain 0) it is the plain rule, every spot taught 0.2
// screen heights and each screen height beyond it adding `force` m/s.
#include <algorithm>
#include <cmath>

#include "engine/math/math.h"
#include "game/common/feel/swipe_reach.h"

namespace game::launch_rule {

/// The shortest planned flight, seconds: a zero or negative plan would divide by zero.
inline float SafeFlyTime(float flyTime) { return flyTime > 1e-4f ? flyTime : 1e-4f; }

/// Upward speed, m/s, that lifts a ball `rise` metres (ring height minus ball height, typically
/// 1 to 3) in `flyTime` seconds under gravity `g` (m/s², negative, typically -9.81).
inline float RiseSpeed(float rise, float flyTime, float g) {
  const float t = SafeFlyTime(flyTime);
  return (rise - 0.5f * g * t * t) / t;
}

/// The launch velocity in the shooter's frame (+Z towards the hoop): `forward` m/s ahead,
/// `aimTan` (the tangent of the aim's yaw off straight ahead) times that sideways, `up` m/s up.
inline engine::Vector3 Velocity(float forward, float aimTan, float up) { return {forward * aimTan, up, forward}; }

/// Metres past the ring's centre, along the shot, that the planned flight aims at from a spot
/// `angleDeg` off straight on: `straight` there, growing by `side` towards a spot beside the hoop.
inline float AimDepth(float straight, float side, float angleDeg) {
  return straight + side * std::fabs(std::sin(angleDeg * engine::math::kDeg2Rad));
}

/// The planned forward speed, m/s, that carries a ball `z` metres to the hoop and `depth` past
/// its centre in `flyTime` seconds (0 for no flight time).
inline float PlannedSpeed(float z, float depth, float flyTime) { return flyTime > 1e-4f ? (z + depth) / flyTime : 0.0f; }

/// The length of swipe (screen heights) that launches at the planned speed from `z` metres.
inline float TaughtSwipe(const game::SwipeReach& reach, float z) {
  if (reach.gain <= 0) return 0.2f;
  const float ratio = std::max(z, 0.1f) / std::max(reach.distance, 0.1f);
  return std::max(reach.length, 0.01f) * std::pow(ratio, reach.growth);
}

/// The forward speed (m/s) a swipe of `f` screen heights gives from `z` metres, where the
/// planned speed is `planned`: `force` is the swipe's force for the plain rule, and its share
/// `forceShare` of the table's (the ball's speed rating) scales the reach's gain.
inline float SwipeSpeed(const game::SwipeReach& reach, float planned, float z, float f, float force, float forceShare) {
  if (reach.gain <= 0) return planned + (f - 0.2f) * force;
  const float taught = TaughtSwipe(reach, z);
  const float gain = reach.gain * std::pow(std::max(z, 0.1f) / std::max(reach.distance, 0.1f), reach.gainGrowth);
  return planned * (1 + gain * forceShare * (f - taught) / taught);
}

}  // namespace game::launch_rule
