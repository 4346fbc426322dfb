#include "game/economy/reward_core.h"

#include "game/bridge/game_sdk_manager.h"
#include "game/common/settings_keys.h"
#include "game/common/settings_text.h"
#include "game/common/wall_clock.h"
#include "game/economy/packs.h"

namespace game {

bool RewardCore::DailyVideoReset() {
  const SettingsText::TimePoint now = WallClock::Now();
  const SettingsText::TimePoint today = SettingsText::LocalMidnight(now);
  const SettingsText::TimePoint tomorrow = SettingsText::AddLocalDays(today, 1);
  const std::optional<SettingsText::TimePoint> stored = SettingsText::ParseTime(keys::VideoTomorrow.GetString());
  const SettingsText::TimePoint next = stored.value_or(today);
  if (today < next && next <= tomorrow) return false;
  keys::CoinVideoTimes.SetInt(0);
  keys::CashVideoTimes.SetInt(0);
  keys::VideoTomorrow.SetString(SettingsText::FormatTime(tomorrow));
  return true;
}

void RewardCore::Awake() {
  const RewardTable& table = RewardTable::Get();
  coinVideoMaxTimes = table.coinVideoMaxTimes;
  cashVideoMaxTimes = table.cashVideoMaxTimes;
  DailyVideoReset();
  _coinVideoTimes = keys::CoinVideoTimes.GetInt();
  _cashVideoTimes = keys::CashVideoTimes.GetInt();
}

void RewardCore::Start() {
  if (GameSDKManager::share) GameSDKManager::share->CheckHasVideo();
}

void RewardCore::Update() {
  engine::Object* entry = rewardEntry.Get();
  if (!entry) return;
  const bool show = GameSDKManager::share && GameSDKManager::share->HasVideo() && !isGetAllTodayReward();
  if (entry->ActiveSelf() != show) entry->SetActive(show);
}

void RewardCore::SetCoinVideoTimes(int value) {
  _coinVideoTimes = value;
  keys::CoinVideoTimes.SetInt(value);
}

void RewardCore::SetCashVideoTimes(int value) {
  _cashVideoTimes = value;
  keys::CashVideoTimes.SetInt(value);
}

}  // namespace game
