#pragma once
// Amounts the game derives from its tables and saves (a score times the fire factor, a reward
// rule's coins, a stored count plus a pack) are worked out in 64 bits and kept at the ends of an
// int instead of wrapping: a hand-edited save or table must not turn a prize negative.
#include <climits>

namespace game {

constexpr int SaturateToInt(long long v) {
  return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}
constexpr int SaturatingAdd(int a, int b) { return SaturateToInt(static_cast<long long>(a) + b); }
constexpr int SaturatingMul(int a, int b) { return SaturateToInt(static_cast<long long>(a) * b); }

}  // namespace game
