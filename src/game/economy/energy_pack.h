#pragma once
// Energy: one energy pack, bought with coins or cash at once (its record EnergyProfile beside
// it); registered as a currency pack is.
#include <map>

#include "engine/core/component.h"
#include "game/common/money_type.h"

namespace game {

/// One energy pack, bought with coins or cash.
struct EnergyProfile {
  int id = 0;
  MoneyType costType = MoneyType::Cash;
  float price = 0;   ///< shown, and charged rounded up to a whole unit of money
  int oldCount = 0;  ///< the crossed-out count
  int nowCount = 0;  ///< the units granted
};

class Energy : public engine::Component {
 public:
  EnergyProfile profile;
  static inline std::map<int, EnergyProfile> all;
  static int Count() { return static_cast<int>(all.size()); }
  void Awake() override;

  /// The whole money a pack costs: its price rounded up, so a pack priced 0.5 costs 1.
  static int Charge(const EnergyProfile& p);
  /// Buys `p`: when the player has its charge in its money, pays it (Wallet::Spend) and adds its
  /// units in one transaction, and reports it; returns MoneyType::None. Otherwise charges nothing and returns the
  /// money that is short, for the caller to open that page of the shop.
  static MoneyType Buy(const EnergyProfile& p);
};

}  // namespace game
