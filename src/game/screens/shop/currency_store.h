#pragma once
// CurrencyStore: the coin-pack or cash-pack list (CoinStore, CashStore: the same list bound to its
// money), one PurchaseItem a pack.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/common/money_type.h"

namespace engine {
class Object;
}

namespace game {

/// The coin-pack or cash-pack list: one row per pack of its money, made once when it starts.
class CurrencyStore : public engine::Component {
 public:
  MoneyType _type = MoneyType::Coin;
  engine::Ref<engine::Object> _content;  ///< where the rows go
  void Start() override;
};
class CoinStore : public CurrencyStore {
 public:
  CoinStore() { _type = MoneyType::Coin; }
};
class CashStore : public CurrencyStore {
 public:
  CashStore() { _type = MoneyType::Cash; }
};

}  // namespace game
