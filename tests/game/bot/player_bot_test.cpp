// The player bot's hand: its shot errors have the spread of a person's, and its choices come
// from its own generator, so the game's random sequence is the one a person's session sees.
#include "game/bot/player_bot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/random.h"

namespace {

TEST(PlayerBot, ShotErrorsSpreadLikeAHumanHand) {
  // The fixed seed gives the same draws on each run, so the narrow tolerances below cannot fail by
  // chance.
  game::PlayerBot bot(7);
  constexpr int kShots = 20000;
  std::vector<float> logLengths, sides;
  int gross = 0;
  for (int i = 0; i < kShots; ++i) {
    const game::PlayerBot::ShotError e = bot.DrawShotError();
    sides.push_back(e.sideShare);
    // Gross misses are kept out of the length statistics, because their wide range from 0.6 to 1.6
    // would distort the spread of ordinary shots. Side errors are collected from both kinds.
    if (e.gross) {
      ++gross;
      EXPECT_GE(e.lengthFactor, 0.6f);
      EXPECT_LE(e.lengthFactor, 1.6f);
    } else {
      // In logarithms a shot twice as long and one half as long lie equally far from zero, at
      // +0.69 and -0.69.
      logLengths.push_back(std::log(e.lengthFactor));
    }
  }
  const auto sd = [](const std::vector<float>& v) {
    double mean = 0, sq = 0;
    for (float x : v) mean += x;
    mean /= static_cast<double>(v.size());
    for (float x : v) sq += (x - mean) * (x - mean);
    return std::make_pair(mean, std::sqrt(sq / static_cast<double>(v.size())));
  };
  const auto [logMean, logSd] = sd(logLengths);
  EXPECT_NEAR(logMean, 0, 0.005) << "an unbiased hand: the median length is the planned one";
  // A deviation of 0.12 in the logarithm is a factor of about 1.13 long or 0.89 short.
  EXPECT_NEAR(logSd, 0.12, 0.005);
  const auto [sideMean, sideSd] = sd(sides);
  EXPECT_NEAR(sideMean, 0, 0.001);
  EXPECT_NEAR(sideSd, 0.025, 0.001);
  EXPECT_NEAR(gross / static_cast<double>(kShots), 0.1, 0.01);
}

TEST(PlayerBot, ItsChoicesLeaveTheGamesRandomSequenceAlone) {
  engine::Random::Seed(3);
  const std::uint32_t first = engine::Random::Next();
  // Seeding again rewinds the sequence, so the next value is first unless one of the bot's 100
  // draws consumed it.
  engine::Random::Seed(3);
  game::PlayerBot bot(3);
  for (int i = 0; i < 100; ++i) bot.DrawShotError();
  EXPECT_EQ(engine::Random::Next(), first);
  game::PlayerBot a(3), b(3), next(4);
  std::vector<float> fromA, fromNext;
  for (int i = 0; i < 8; ++i) {
    fromA.push_back(a.Uniform(0, 1));
    EXPECT_EQ(fromA.back(), b.Uniform(0, 1)) << "one seed, one sequence";
    fromNext.push_back(next.Uniform(0, 1));
  }
  // Any position is searched, not just the same one, because a sequence merely shifted by a few
  // draws would also share values.
  for (float x : fromNext)
    EXPECT_EQ(std::find(fromA.begin(), fromA.end(), x), fromA.end()) << "nearby seeds share no stretch of sequence";
}

}  // namespace
