#pragma once
// Number formats shown to the player.
#include <concepts>
#include <string>

namespace engine::ui {

/// "N0" in the language in use (engine/core/messages.h): group separators every three digits
/// (English's ",", German's ".", Russian's no-break space...), no decimals, a leading hyphen-minus
/// for negatives: 1234 -> "1,234" in English, -20 -> "-20", 0 -> "0".
std::string FormatN0(long long value);
/// The same for a fractional value, rounded half away from zero first (2.5 -> "3").
std::string FormatN0(double value);
template <std::integral T>
std::string FormatN0(T value) {
  return FormatN0(static_cast<long long>(value));
}

}  // namespace engine::ui
