#include "engine/ui/number_format.h"

#include <cmath>
#include <limits>

namespace engine::ui {

std::string FormatN0(long long value) {
  // Through the unsigned magnitude so the most negative value has one too.
  const bool negative = value < 0;
  unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value)
                                          : static_cast<unsigned long long>(value);
  std::string digits;
  int count = 0;
  do {
    if (count > 0 && count % 3 == 0) digits.push_back(',');
    digits.push_back(static_cast<char>('0' + magnitude % 10));
    magnitude /= 10;
    ++count;
  } while (magnitude > 0);
  if (negative) digits.push_back('-');
  return {digits.rbegin(), digits.rend()};
}

std::string FormatN0(double value) {
  if (std::isnan(value)) return "NaN";
  const double rounded = std::round(value);  // half away from zero
  if (rounded >= static_cast<double>(std::numeric_limits<long long>::max())) return FormatN0(std::numeric_limits<long long>::max());
  if (rounded <= static_cast<double>(std::numeric_limits<long long>::min())) return FormatN0(std::numeric_limits<long long>::min());
  const auto whole = static_cast<long long>(rounded);
  // -0.4 rounds to a negative zero, which "N0" shows as plain 0.
  return FormatN0(whole);
}

}  // namespace engine::ui
