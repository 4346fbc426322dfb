#pragma once
// Wallet: the one door money goes in and out by. Every payment in the game is an Earn, every
// charge a Spend; nothing else writes "Coin_Count" or "Cash_Count".
//
// - Spend takes an amount only when the balance holds it (a balance never goes below 0 through
//   it); Earn adds, stopping at the end of an int with a log line. Both refuse a negative amount
//   and MoneyType::None (nothing moves, one log line) and write one line with the reason for
//   every move, so a player's money can be followed in the log.
// - Each move is one write of the saves; a caller that changes other keys with the money holds
//   a SavesTransaction around both, so the whole action is saved or none of it.
//
// Stateless: reads and writes the settings store each time, as the rest of the player data.
#include <string_view>

#include "game/common/money_type.h"

namespace game {

class Wallet {
 public:
  /// Coins or cash owned; 0 for MoneyType::None.
  static int Balance(MoneyType type);
  /// Takes `amount` (0 or more) when the balance holds it. False, and nothing taken, for a short
  /// balance, a negative amount or MoneyType::None.
  static bool Spend(MoneyType type, int amount, std::string_view reason);
  /// Adds `amount` (0 or more), the balance stopping at the end of an int. False, and nothing
  /// added, for a negative amount or MoneyType::None.
  static bool Earn(MoneyType type, int amount, std::string_view reason);

 private:
  /// Adds val to the stored amount, stopping at the ends of an int with a log line.
  static void AddUserMoney(MoneyType type, int val);
};

}  // namespace game
