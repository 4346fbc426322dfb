#pragma once
// Number formats shown to the player.
#include <concepts>
#include <string>

namespace engine::ui {

/// "N0" in an English culture: group separators every three digits, no decimals, a leading
/// hyphen-minus for negatives: 1234 -> "1,234", -20 -> "-20", 0 -> "0".
std::string FormatN0(long long value);
/// The same for a fractional value, rounded half away from zero first (2.5 -> "3").
std::string FormatN0(double value);
template <std::integral T>
std::string FormatN0(T value) {
  return FormatN0(static_cast<long long>(value));
}

}  // namespace engine::ui
