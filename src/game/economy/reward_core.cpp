/*
 * Keeps the day's counts of paid videos in memory and in the saved settings, and pays the reward
 * for each. Awake copies the amounts and allowances from RewardTable, then loads the counts.
 * PayVideo raises a count through its setter, which writes both copies, and Update reads the
 * copies in memory to show or hide the menu entry.
 */
#include "game/economy/reward_core.h"

#include "game/bridge/game_sdk_manager.h"
#include "game/common/clock/wall_clock.h"
#include "game/common/saves/settings_keys.h"
#include "game/common/saves/settings_text.h"
#include "game/economy/reward_table.h"
#include "game/match/game_manager.h"
#include "game/player/wallet.h"

namespace game {

bool RewardCore::DailyVideoReset() { return GameManager::ResetVideoTimes(); }

void RewardCore::Awake() {
  const RewardTable& table = RewardTable::Get();
  coinVideoMaxTimes = table.coinVideoMaxTimes;
  cashVideoMaxTimes = table.cashVideoMaxTimes;
  timeReward = table.timeReward;
  videoReward = table.videoReward;
  // Runs before the two loads: the other order would leave yesterday's counts in the members, and
  // the next PayVideo would save them again plus one.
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
  // Touches the object only when its state has to change, not every frame.
  if (entry->ActiveSelf() != show) entry->SetActive(show);
}

int RewardCore::VideoReward(MoneyType type) const {
  return type == MoneyType::Coin ? timeReward : type == MoneyType::Cash ? videoReward : 0;
}

int RewardCore::PayVideo(MoneyType type) {
  const int amount = VideoReward(type);
  if (type == MoneyType::None) return 0;
  // Lives until the function returns, so the money, the cooldown and the count all fall inside it.
  SavesTransaction tx;
  Wallet::Earn(type, amount, type == MoneyType::Coin ? "a free-coin video" : "a cash video");
  if (type == MoneyType::Coin) {
    if (CDManager* cd = coinCD.Get()) cd->StartCD();
    SetCoinVideoTimes(_coinVideoTimes + 1);
  } else {
    if (CDManager* cd = cashCD.Get()) cd->StartCD();
    SetCashVideoTimes(_cashVideoTimes + 1);
  }
  return amount;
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
