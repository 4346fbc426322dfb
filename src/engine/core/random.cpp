/*
 * Draws every value from one shared, fixed-seed generator, so each draw shifts the results of
 * later calls.
 */
#include "engine/core/random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& Generator() {
  static std::mt19937 gen(12345u);
  return gen;
}
}  // namespace

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }
std::uint32_t Random::Next() { return static_cast<std::uint32_t>(Generator()()); }

int Random::Range(int min, int maxExclusive) {
  // Returns without drawing, so the sequence does not advance.
  if (maxExclusive <= min) return min;
  // Widened first, as the difference can overflow int. For Range(0, 10), a raw 2^31 gives (2^31 *
  // 10) >> 32 = 5.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Multiply-shift keeps the bias below 2^-32 per value without a rejection loop.
  const std::uint64_t pick = (static_cast<std::uint64_t>(Next()) * span) >> 32;
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(pick));
}

float Random::Value() { return static_cast<float>(static_cast<double>(Next()) / 4294967295.0); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace engine
