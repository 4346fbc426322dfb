/*
 * Runs one cooldown on two clocks. StartCD notes the scaled game time for the running countdown
 * and writes the wall-clock time to the store; InitCD turns that text back into a game-clock start
 * after a restart. GetLeftTime only computes, so an expired timer stays flagged until CheckCD is
 * called.
 */
#include "game/economy/cd_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/time.h"
#include "game/common/clock/wall_clock.h"
#include "game/common/saves/settings_text.h"

namespace game {

void CDManager::StartCD() {
  _isInCD = true;
  _startCD = static_cast<float>(engine::Time::GameTime());
  if (_name) _name->SetString(SettingsText::FormatTime(WallClock::Now()));
}

float CDManager::GetLeftTime() const {
  if (!_isInCD) return 0;
  return _CD - (static_cast<float>(engine::Time::GameTime()) - _startCD);
}

bool CDManager::CheckCD() {
  if (!_isInCD) return false;
  if (GetLeftTime() <= 0) {
    _isInCD = false;
    return false;
  }
  return true;
}

void CDManager::InitCD() {
  _isInCD = false;
  const std::optional<SettingsText::TimePoint> start = _name ? SettingsText::ParseStoredTime(_name->GetString()) : std::nullopt;
  if (!start) return;
  const float elapsed = std::max(0.0f, static_cast<float>((WallClock::Now() - *start).count()));
  if (elapsed < _CD) {
    _isInCD = true;
    // Back-dating the start lets GetLeftTime carry on: with _CD 60, 20 seconds elapsed and game
    // time 5, the start is -15 and 40 seconds are left.
    _startCD = static_cast<float>(engine::Time::GameTime()) - elapsed;
  }
}

std::string CDManager::TransToDataTime(float lastTime) {
  const int minutes = static_cast<int>(std::trunc(lastTime / 60));
  const int seconds = static_cast<int>(std::trunc(std::fmod(lastTime, 60.0f)));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
  return buf;
}

}  // namespace game
