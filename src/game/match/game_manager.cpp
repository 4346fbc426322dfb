#include "game/match/game_manager.h"

#include "game/common/clock/wall_clock.h"
#include "game/common/saves/settings_keys.h"
#include "game/common/saves/settings_text.h"

namespace game {

bool GameManager::ResetVideoTimes() {
  const WallClock::TimePoint today = WallClock::Today();
  const WallClock::TimePoint tomorrow = SettingsText::AddLocalDays(today, 1);
  const auto stored = SettingsText::ParseStoredTime(keys::VideoTomorrow.GetString());
  // Not due while the stored reset is still ahead, up to one day: one stored further ahead (the
  // device's clock was once set forward, or the value edited) would block the reset until then.
  if (stored && today < *stored && *stored <= tomorrow) return false;
  keys::CoinVideoTimes.SetInt(0);
  keys::CashVideoTimes.SetInt(0);
  keys::VideoTomorrow.SetString(SettingsText::FormatTime(tomorrow));
  return true;
}

void GameManager::ChoosePlainGame(SingleType type, int venue) {
  playMode = ControllerMode::Single;
  singleModeType = type;
  sceneID = venue;
  currentTask = nullptr;
  currentLevel = nullptr;
  levelEnergySpent = false;
}

}  // namespace game
