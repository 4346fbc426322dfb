#pragma once
// The texts of a pack row: the gain, thousands, the price.
#include <string>

namespace game {

/// The row texts of a pack: "+20%" for 1000 -> 1200; no percentage without an old count.
std::string PackGainText(int oldCount, int nowCount);
/// "1,200": thousands separators, no decimals.
std::string Thousands(long long n);
/// "0.99", "5", "1.5": the price in its shortest decimal form.
std::string PriceText(float price);

}  // namespace game
