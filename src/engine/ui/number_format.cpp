#include "engine/ui/number_format.h"

#include <cmath>
#include <limits>

#include "engine/core/messages.h"

namespace engine::ui {

std::string FormatN0(long long value) { return GroupDigits(value, Messages::GroupSeparator()); }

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
