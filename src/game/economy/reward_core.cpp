/*
 * Keeps the day's video counts in members that mirror stored settings: waking loads them, and each
 * setter writes the member and the setting together. Every frame the menu entry is matched to what
 * is left to earn.
 */
#include "game/economy/reward_core.h"

#include "game/bridge/game_sdk_manager.h"
#include "game/common/settings_keys.h"
#include "game/common/settings_text.h"
#include "game/common/wall_clock.h"
#include "game/economy/packs.h"
#include "game/match/game_manager.h"

namespace game {

bool RewardCore::DailyVideoReset() { return GameManager::ResetVideoTimes(); }

void RewardCore::Awake() {
  const RewardTable& table = RewardTable::Get();
  coinVideoMaxTimes = table.coinVideoMaxTimes;
  cashVideoMaxTimes = table.cashVideoMaxTimes;
  // Has to precede the two reads below, or the members would start the day with yesterday's
  // counts.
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
  // With 5 of 5 coin videos and 2 of 3 cash videos used, the entry still shows.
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
