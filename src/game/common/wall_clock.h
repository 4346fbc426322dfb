#pragma once
// WallClock: the game's wall clock, the one that keeps running while the game is closed (energy
// refill, cooldowns, the daily video reset). It is SettingsText::Now(): the system clock, moved
// by the offset that scripts and tests set here, or pinned while a run is recorded or replayed.
#include <chrono>

#include "game/common/settings_text.h"

namespace game {

struct WallClock {
  static SettingsText::TimePoint Now();
  /// Moves the clock so that Now() reads `t`.
  static void Set(SettingsText::TimePoint t);
  /// Moves the clock by `by` (negative: back).
  static void Advance(std::chrono::seconds by);
  /// Back to the system clock.
  static void Reset();
};

}  // namespace game
