#pragma once
// RewardCore: the daily counters of rewarded videos and their allowances, and the menu's entry
// to the reward center, shown while a video is available and not every offer is used up.
//
// The counters go back to 0 once a day: when the core wakes (once per launch, on the persistent
// object) it runs DailyVideoReset before loading them. "Video_Tomorrow" holds the midnight of the
// day of the next reset; a stored reset more than a day ahead cannot come from a reset (the
// device clock was ahead when it was written, or the value was edited) and counts as due.
//
// Lives on the persistent object; reached through `share`.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/subscriptions.h"
#include "game/common/money_type.h"
#include "game/economy/cd_manager.h"

namespace game {

class RewardCore : public engine::Component {
 public:
  static inline RewardCore* share = nullptr;
  engine::Share<RewardCore> _shareSlot{this};

  // ---- scene data ----
  engine::Ref<CDManager> coinCD;
  engine::Ref<CDManager> cashCD;
  /// The menu's reward-center entry (set by the menu that has one; may be empty).
  engine::Ref<engine::Object> rewardEntry;
  int coinVideoMaxTimes = 5;  ///< free-coin videos a day
  int cashVideoMaxTimes = 3;  ///< cash videos a day
  int timeReward = 100;       ///< coins per free-coin video
  int videoReward = 5;        ///< cash per cash video

  void Awake() override;
  void Start() override;
  void Update() override;

  int CoinVideoTimes() const { return _coinVideoTimes; }
  void SetCoinVideoTimes(int value);
  int CashVideoTimes() const { return _cashVideoTimes; }
  void SetCashVideoTimes(int value);
  bool CoinVideosLeft() const { return _coinVideoTimes < coinVideoMaxTimes; }
  bool CashVideosLeft() const { return _cashVideoTimes < cashVideoMaxTimes; }
  /// What a watched video of that money pays (0 for MoneyType::None): the amount the reward
  /// center shows and asks the host for, and the amount PayVideo pays.
  int VideoReward(MoneyType type) const;
  /// Pays a watched video in one transaction: its money through the Wallet, its daily counter
  /// and its cooldown's start. Returns what it paid (0 for MoneyType::None).
  int PayVideo(MoneyType type);

  /// Both counters have reached their allowance.
  bool isGetAllTodayReward() const { return !CoinVideosLeft() && !CashVideosLeft(); }

  /// Zeroes both counters and sets the next reset to tomorrow's midnight when today is on or
  /// after the stored one (or it is absent, or more than a day ahead). Returns whether it did.
  static bool DailyVideoReset();

 private:
  int _coinVideoTimes = 0;
  int _cashVideoTimes = 0;
};

}  // namespace game
