#pragma once
// The two currencies.

namespace game {

enum class MoneyType { None = -1, Coin = 0, Cash = 1 };

}  // namespace game
