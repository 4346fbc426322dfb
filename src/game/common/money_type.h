#pragma once
// The two currencies, and how amounts derived from table values are kept within an int.
#include <algorithm>
#include <climits>

namespace game {

enum class MoneyType { None = -1, Coin = 0, Cash = 1 };

/// "Coin", "Cash" or "None".
constexpr const char* MoneyTypeName(MoneyType type) {
  return type == MoneyType::Coin ? "Coin" : type == MoneyType::Cash ? "Cash" : "None";
}

/// An amount counted in 64 bits (a fee times a factor, a sum of fees) brought back to an int:
/// past either end it stops at that end, so a huge venue fee never reads as a negative prize.
constexpr int SaturatedAmount(long long amount) {
  return static_cast<int>(std::clamp<long long>(amount, INT_MIN, INT_MAX));
}

}  // namespace game
