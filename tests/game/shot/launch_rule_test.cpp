// The swipe's reach: the length a spot is taught and the speed a swipe of any length buys.
#include "game/shot/launch_rule.h"

#include <gtest/gtest.h>

namespace {

using game::SwipeReach;
namespace rule = game::launch_rule;

TEST(LaunchRule, TheTaughtSwipeLaunchesAtThePlannedSpeedAndEachShareOffItCostsTheGainsShareOfSpeed) {
  const SwipeReach reach{.gain = 0.1f, .gainGrowth = -0.5f, .length = 0.2f, .distance = 4, .growth = 0.5f};
  struct Case {
    float z, f, share, speed;  // metres, screen heights, the ball's share of the force, m/s (planned 3)
  };
  const Case cases[] = {
      {4, 0.2f, 1, 3},               // the reference spot, its taught length
      {9, 0.3f, 1, 3},               // farther: longer (0.2 x 1.5), still the planned speed
      {1, 0.1f, 1, 3},               // nearer: shorter
      {4, 0.3f, 1, 3 * 1.05f},       // half as long again: 5 % faster at gain 0.1
      {4, 0.1f, 1, 3 * 0.95f},       // half as short
      {4, 0.3f, 2, 3 * 1.10f},       // a ball twice the force: twice the share
      {9, 0.45f, 1, 3 * (1 + 0.5f * 0.1f / 1.5f)},  // at 9 m the gain is 0.1 / 1.5
  };
  for (const Case& c : cases)
    EXPECT_NEAR(rule::SwipeSpeed(reach, 3, c.z, c.f, 99, c.share), c.speed, 1e-4f) << "z " << c.z << " f " << c.f;
  EXPECT_NEAR(rule::TaughtSwipe(reach, 9), 0.3f, 1e-5f);
}

TEST(LaunchRule, WithoutAReachEverySpotIsTaughtAFifthAndEachScreenHeightAddsTheForce) {
  const SwipeReach plain;
  for (float z : {2.0f, 6.5f}) {
    EXPECT_FLOAT_EQ(rule::TaughtSwipe(plain, z), 0.2f);
    EXPECT_NEAR(rule::SwipeSpeed(plain, 3, z, 0.35f, 1.5f, 1), 3 + 0.15f * 1.5f, 1e-5f);
    EXPECT_NEAR(rule::SwipeSpeed(plain, 3, z, 0.11f, 1.5f, 1), 3 - 0.09f * 1.5f, 1e-5f);
  }
}

}  // namespace
