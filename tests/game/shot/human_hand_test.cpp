#include "game/shot/human_hand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/random.h"

// The hand's errors have the sizes the model states, measured over many seeded swipes.
TEST(HumanHandTest, ErrorsHaveTheStatedSizes) {
  engine::Random::Seed(11);
  const game::HumanHand hand;
  const engine::Vector2 from(270, 100);
  const engine::Vector2 intended(270, 300);  // straight up, 200 px
  constexpr int kSwipes = 20000;
  std::vector<float> factors;
  double sideSquares = 0;
  int far = 0;
  for (int i = 0; i < kSwipes; ++i) {
    engine::Vector2 to = intended;
    hand.Swipe(from, to, 540);
    const float factor = (to.y - from.y) / 200.0f;
    factors.push_back(factor);
    sideSquares += static_cast<double>(to.x - from.x) * (to.x - from.x);
    if (factor < 0.75f || factor > 4.0f / 3.0f) ++far;
  }
  std::sort(factors.begin(), factors.end());
  EXPECT_NEAR(factors[kSwipes / 2], 1.0f, 0.02f);
  // The middle 68 % of careful swipes spans about one sigma either side.
  EXPECT_NEAR(std::log(factors[kSwipes * 84 / 100]), 0.12f, 0.03f);
  EXPECT_NEAR(std::sqrt(sideSquares / kSwipes), 0.025 * 540, 1.0);
  // Beyond x0.75 and x1.33: 42 % of the gross errors plus the careful swipes past 2.4 sigma.
  EXPECT_NEAR(static_cast<double>(far) / kSwipes, 0.1 * 0.42 + 0.9 * 0.0165, 0.01);
  EXPECT_GE(factors.front(), 0.59f);
}
