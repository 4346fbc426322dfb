#pragma once
// SwipeReach: how the player's swipe length grows with the distance and how much forward speed a
// share of it buys; part of the shot's feel (ShotFeel), used by the launch rule
// (shot/launch_rule.h, SwipeSpeed and TaughtSwipe).

namespace game {

/// How the swipe's length grows with the distance and what share of speed it buys.
struct SwipeReach {
  /// Share of the planned forward speed per share of the taught length the swipe is off by, at
  /// `distance` metres; times (z / distance)^gainGrowth at z (0: the plain rule, `force` m/s per
  /// screen height beyond 0.2).
  float gain = 0;
  float gainGrowth = 0;
  /// The taught length, screen heights, at `distance` metres; times (z / distance)^growth at z.
  float length = 0.2f;
  float distance = 4.2f;
  float growth = 0;
  bool operator==(const SwipeReach&) const = default;
};

}  // namespace game
