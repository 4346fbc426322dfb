#include "game/shot/human_hand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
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

// Each stated player draws errors of its own sizes, and the median player is the default hand.
TEST(HumanHandTest, StatedPlayersDrawTheirOwnErrors) {
  struct Case {
    game::HandSkill skill;
    double lengthSigma, sideSigma, grossShare;
  };
  const Case cases[] = {{game::HandSkill::Novice, 0.20, 0.04, 1.0 / 6.0},
                        {game::HandSkill::Median, 0.12, 0.025, 0.10},
                        {game::HandSkill::Expert, 0.07, 0.015, 1.0 / 25.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(game::HumanHand::Name(c.skill)));
    engine::Random::Seed(5);
    const game::HumanHand hand = game::HumanHand::Of(c.skill);
    constexpr int kDraws = 20000;
    double logSquares = 0, sideSquares = 0;
    int gross = 0, careful = 0;
    for (int i = 0; i < kDraws; ++i) {
      const game::HumanHand::Error e = hand.Draw([] { return engine::Random::Value(); });
      sideSquares += static_cast<double>(e.sideShare) * e.sideShare;
      if (e.gross) {
        ++gross;
        continue;
      }
      ++careful;
      logSquares += std::log(e.lengthFactor) * std::log(e.lengthFactor);
    }
    EXPECT_NEAR(std::sqrt(logSquares / careful), c.lengthSigma, c.lengthSigma * 0.05);
    EXPECT_NEAR(std::sqrt(sideSquares / kDraws), c.sideSigma, c.sideSigma * 0.05);
    EXPECT_NEAR(static_cast<double>(gross) / kDraws, c.grossShare, 0.01);
  }
  const game::HumanHand median = game::HumanHand::Of(game::HandSkill::Median), plain;
  EXPECT_EQ(median.lengthSigma, plain.lengthSigma);
  EXPECT_EQ(median.sidewaysSigma, plain.sidewaysSigma);
  EXPECT_EQ(median.grossShare, plain.grossShare);
}
