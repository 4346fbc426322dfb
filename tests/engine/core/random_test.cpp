#include <gtest/gtest.h>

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
  EXPECT_EQ(Random::Range(-2147483647 - 1, 2147483647) <= 2147483646, true);
}

TEST(RandomTest, ASeedGivesTheSameSequence) {
  Random::Seed(42);
  const int a = Random::Range(0, 1000000);
  const float b = Random::Value();
  Random::Seed(42);
  EXPECT_EQ(Random::Range(0, 1000000), a);
  EXPECT_EQ(Random::Value(), b);
}
