#pragma once
// RewardCenter: two rewarded-video offers, free coins and free cash, each a few times a day
// (RewardCore's counters and allowances) and only while the host says a video can be shown. An
// offer that is open shows its bright face and its highlight; a closed one stays pressable and
// does nothing. A video the host reports while the panel shows is paid with the panel's own
// amount: the coins or cash, the cooldown, the shower, the counter; the last video of the day of
// a kind is reported as "Catch_All_Video". An answer that arrives after the panel closed pays
// nothing.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/subscriptions.h"
#include "engine/math/color.h"
#include "game/common/money_type.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class RewardCenter : public engine::Component {
 public:
  static inline RewardCenter* share = nullptr;
  engine::Share<RewardCenter> _shareSlot{this};

  // ---- scene data ----
  engine::Ref<engine::ui::Text> _timeRewardText;
  engine::Ref<engine::ui::Button> _timeRewardButton;
  engine::Ref<engine::ui::Text> _videoRewardText;
  engine::Ref<engine::ui::Button> _videoButton;
  engine::Color _hasVideoColor[2];  ///< the open faces: [0] coins, [1] cash
  engine::Color _noVideoColor;      ///< the closed face
  engine::Ref<engine::Object> _masks[2];
  std::string _coinPrefab = "coin", _cashPrefab = "cash";
  /// Where the won coins fly to (the money bar's coin counter); may be empty.
  engine::Ref<engine::Object> _coinTarget, _cashTarget;

  /// The panel "RewardCenter" under `canvas` (hidden).
  static RewardCenter* Build(engine::Object* canvas);

  void OnEnable() override;
  void Update() override;

  /// Coins per free-coin video and cash per cash video, as RewardCore pays them.
  int TimeReward() const;
  int VideoReward() const;

  void TimeRewardButtonCallback();
  void VideoRewardButtonCallback();
  /// A rewarded video paid (type 0 coins, anything else cash): RewardCore pays, the panel shows.
  void VideoCallback(int type);
  void CloseDialog();
  void RechargeEvent(MoneyType type);

  bool CoinOfferOpen() const;
  bool CashOfferOpen() const;
};

}  // namespace game
