/*
 * Keeps no state: each change is a relative move of SettingsText's clock, so Set and Reset first
 * work out the difference.
 */
#include "game/common/wall_clock.h"

namespace game {

SettingsText::TimePoint WallClock::Now() { return SettingsText::Now(); }

void WallClock::Set(SettingsText::TimePoint t) { SettingsText::MoveClock(t - SettingsText::Now()); }

void WallClock::Advance(std::chrono::seconds by) { SettingsText::MoveClock(by); }

void WallClock::Reset() { SettingsText::MoveClock(-SettingsText::ClockOffset()); }

}  // namespace game
