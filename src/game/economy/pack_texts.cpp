#include "game/economy/pack_texts.h"

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"

namespace game {

std::string PackGainText(int oldCount, int nowCount) {
  // Without an old amount there is nothing to compare with: the row shows the amount alone.
  if (oldCount <= 0) return {};
  const double gain = std::trunc((static_cast<double>(nowCount) - oldCount) * 100.0 / oldCount);
  return engine::Str("+", static_cast<long long>(gain), "%");
}

std::string Thousands(long long n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

std::string PriceText(float price) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(price));
  return buf;
}

}  // namespace game
