#pragma once
// The launch rule, the one formula every shooter sends a ball by: the flight is planned to take
// `flyTime` seconds, so the ball must climb `rise` metres in that time under gravity and cover
// the distance to the hoop at a constant forward speed; aiming off straight ahead adds a
// sideways speed in proportion to the forward one. The player's and the computer's shooters
// (ShootBase) and the self-contained swipe shooter (ShootCore) all launch through it.
#include "engine/math/math.h"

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

}  // namespace game::launch_rule
