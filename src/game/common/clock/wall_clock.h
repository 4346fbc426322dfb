#pragma once
// WallClock: the game's one source of local date and time, for everything that runs while the
// app is closed (the daily video reset, energy refill, cooldowns). It is the system clock moved
// by an offset, so tests and scripts jump it forward or back instead of sleeping; `--now` and
// the `clock` script command move it the same way. While a run is recorded or replayed it is
// pinned instead: it counts from the recording's start by the game's unscaled seconds, so both
// see one time.
#include <chrono>
#include <optional>

namespace game {

class WallClock {
 public:
  /// Wall-clock instants, whole seconds.
  using TimePoint = std::chrono::sys_seconds;

  /// Now: the system clock (or the pinned start plus the game's unscaled seconds) plus the offset.
  static TimePoint Now();
  /// Local midnight at the start of today.
  static TimePoint Today();
  /// Moves the clock so that Now() reads `t` (the offset absorbs the difference).
  static void Set(TimePoint t);
  /// Moves the clock by `by` (negative: back).
  static void Advance(std::chrono::seconds by);
  static std::chrono::seconds Offset();
  /// Pins the clock to `start` plus the game's unscaled seconds (nullopt: the system clock).
  static void Pin(std::optional<TimePoint> start);
  /// Back to the system clock with no offset (tests).
  static void Reset();
};

}  // namespace game
