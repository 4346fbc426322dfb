#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "engine/core/random.h"

using engine::Random;

TEST(RandomTest, WholeNumbersAreHalfOpenAndFloatsClosed) {
  Random::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(3, 5);
    ASSERT_TRUE(v == 3 || v == 4) << v;
    seen.insert(v);
    const float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(Random::Range(5, 5), 5);  // an empty range gives its lower bound
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
  std::set<int> flips;
  for (int i = 0; i < 100; ++i) flips.insert(Random::Range(1, 3));
  EXPECT_EQ(flips, (std::set<int>{1, 2}));
  // The ends of an int: the upper bound is never drawn, every value below it is, and the whole
  // range is reached rather than a part of it.
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  std::set<int> top, bottom;
  int lowest = 0, highest = 0;
  for (int i = 0; i < 2000; ++i) {
    top.insert(Random::Range(kMax - 3, kMax));
    bottom.insert(Random::Range(kMin, kMin + 2));
    const int v = Random::Range(kMin, kMax);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_EQ(top, (std::set<int>{kMax - 3, kMax - 2, kMax - 1}));
  EXPECT_EQ(bottom, (std::set<int>{kMin, kMin + 1}));
  EXPECT_LT(lowest, kMin / 2);  // each misses once in 2^2000
  EXPECT_GT(highest, kMax / 2);
}

TEST(RandomTest, ASeedGivesTheSameSequence) {
  Random::Seed(42);
  const int a = Random::Range(0, 1000000);
  const float b = Random::Value();
  Random::Seed(42);
  EXPECT_EQ(Random::Range(0, 1000000), a);
  EXPECT_EQ(Random::Value(), b);
}
