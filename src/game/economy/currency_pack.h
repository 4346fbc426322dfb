#pragma once
// Purchase: one currency pack, bought with real money through the host's billing (its record
// PurchaseProfile beside it). Each pack is authored as a child of the catalogue's container; when
// it wakes it enters the class-wide table `all` under its table's `id` (a second pack with an id
// already listed is skipped at reading) and removes its object.
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/common/money_type.h"

namespace game {

/// One currency pack, bought with real money through the host's billing.
struct PurchaseProfile {
  int id = 0;
  std::string purchaseID;              ///< the product id the host bills and answers with
  MoneyType type = MoneyType::Coin;    ///< what it gives and which list shows it
  float price = 0;                     ///< dollars, as shown
  int oldCount = 0;                    ///< the crossed-out amount
  int nowCount = 0;                    ///< the amount credited
};

class Purchase : public engine::Component {
 public:
  PurchaseProfile profile;
  static inline std::map<int, PurchaseProfile> all;
  static int Count() { return static_cast<int>(all.size()); }
  void Awake() override;

  /// Raised after a bought pack was credited, with the money it gave: the shop's shower.
  static inline engine::Event<MoneyType> EventCredited;
  /// The host's billing answer: credits the first pack (lowest id) whose product id is exactly
  /// `productId`, reports the payment to analytics and raises EventCredited. An unknown id
  /// credits nothing. Returns the pack credited.
  static const PurchaseProfile* CreditBilling(const std::string& productId);
};

}  // namespace game
