#pragma once
// The one seeded random generator of the game. The mapping from raw numbers to ranges is our
// own (not the standard library's distributions), so a seed gives the same sequence everywhere.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(std::uint32_t seed);
  /// A whole number from min up to one less than maxExclusive; min when the range is empty.
  static int Range(int min, int maxExclusive);
  /// A float from the closed range [min, max].
  static float Range(float min, float max);
  /// A float from [0, 1].
  static float Value();
  /// The next raw 32-bit number.
  static std::uint32_t Next();
};

}  // namespace engine
