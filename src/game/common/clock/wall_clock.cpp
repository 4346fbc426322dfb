/*
 * Computes the game's time afresh on each call as a base, either the system clock or a pinned
 * start plus elapsed game seconds, plus one shared offset.
 */
#include "game/common/clock/wall_clock.h"

#include "engine/core/time.h"
#include "game/common/saves/settings_text.h"

namespace game {
namespace {
std::chrono::seconds g_offset{0};
std::optional<WallClock::TimePoint> g_pinned;
}  // namespace

WallClock::TimePoint WallClock::Now() {
  const TimePoint base = g_pinned ? *g_pinned + std::chrono::seconds(static_cast<long long>(engine::Time::RealTime()))
                                  : std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  return base + g_offset;
}

WallClock::TimePoint WallClock::Today() { return SettingsText::LocalMidnight(Now()); }
// Now() already includes the old offset: with base 940 and offset 60, Set(1500) adds 500, and 940
// + 560 reads 1500.
void WallClock::Set(TimePoint t) { g_offset += t - Now(); }
void WallClock::Advance(std::chrono::seconds by) { g_offset += by; }
std::chrono::seconds WallClock::Offset() { return g_offset; }
void WallClock::Pin(std::optional<TimePoint> start) { g_pinned = start; }

void WallClock::Reset() {
  g_offset = std::chrono::seconds{0};
  g_pinned.reset();
}

}  // namespace game
