#pragma once
// BallProfile: one ball of the catalogue: its product id, display name, ratings, price and look.
// Ownership is kept in the settings store under "Ball_" + name (flag text), so two balls with the
// same name share one ownership.
#include <string>

#include "engine/math/color.h"
#include "game/common/balls/ball_look.h"
#include "game/common/money_type.h"
#include "game/common/saves/settings_keys.h"

namespace game {

struct BallProfile {
  int id = 0;            ///< assigned at registration: sibling position + 1
  std::string ballID;    ///< product id, sent with the purchase analytics event
  std::string name;      ///< display name; also the ownership key "Ball_" + name
  BallLook look;         ///< stands for the store sprite and the material in play
  float speed = 50;      ///< rating 0 to 100; also changes the shot force
  float grip = 50;       ///< rating 0 to 100
  MoneyType costType = MoneyType::Coin;
  int price = 0;         ///< in costType; 0 means owned from the start

  /// The ownership flag under "Ball_" + name in the default settings store (false when absent).
  bool IsBuy() const;
  void SetIsBuy(bool value) const;
  /// "Ball_" + name.
  std::string OwnershipKey() const { return keys::Ball.Of(name); }
  /// The money it is paid in: coins for a coin ball, cash for any other.
  MoneyType PriceType() const { return costType == MoneyType::Coin ? MoneyType::Coin : MoneyType::Cash; }
  /// Buys the ball: its price through the Wallet and its ownership flag, in one transaction.
  /// False, with nothing taken, when it is already owned or the money is short.
  bool Buy() const;
};

}  // namespace game
