#include "game/match/game_manager.h"

#include "game/common/settings_keys.h"
#include "game/common/settings_text.h"
#include "game/common/wall_clock.h"

namespace game {

void GameManager::ResetVideoTimes() {
  const WallClock::TimePoint today = WallClock::Today();
  const auto tomorrow = SettingsText::ParseTime(keys::VideoTomorrow.GetString());
  if (tomorrow && today < *tomorrow) return;
  keys::CoinVideoTimes.SetInt(0);
  keys::CashVideoTimes.SetInt(0);
  keys::VideoTomorrow.SetString(SettingsText::FormatTime(SettingsText::AddLocalDays(today, 1)));
}

void GameManager::ChoosePlainGame(SingleType type, int venue) {
  playMode = ControllerMode::Single;
  singleModeType = type;
  sceneID = venue;
  currentTask = nullptr;
  currentLevel = nullptr;
}

}  // namespace game
