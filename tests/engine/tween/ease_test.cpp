/*
 * Compares easing functions with values worked out by hand, then checks that the listed eases
 * start at 0, end at 1 and treat times outside that range as the nearest end.
 */
#include <gtest/gtest.h>

#include "engine/tween/ease.h"

using engine::Ease;
using engine::EaseValue;

TEST(EaseTest, SamplePoints) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // OutQuad at 0.25 is 1 - 0.75^2 = 0.4375, and InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625. InBack
  // mirrors OutBack, so at the middle it gives 1 - 1.0876975 = -0.0876975.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},     {Ease::Linear, 0.75f, 0.75f},
      {Ease::InQuad, 0.5f, 0.25f},      {Ease::InQuad, 0.25f, 0.0625f},
      {Ease::OutQuad, 0.5f, 0.75f},     {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::InCubic, 0.5f, 0.125f},    {Ease::InCubic, 0.25f, 0.015625f},
      {Ease::OutCubic, 0.5f, 0.875f},   {Ease::OutCubic, 0.25f, 0.578125f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      // OutBack swings past the end before settling: c = 1.70158, 1 + (c+1)u^3 + c u^2, u = t-1.
      {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::OutBack, 0.25f, 0.8174032f},
      {Ease::InBack, 0.5f, -0.0876975f},
      // The default is OutQuad.
      {Ease::Default, 0.5f, 0.75f},     {Ease::Default, 0.25f, 0.4375f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f)
        << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(EaseTest, EveryEaseRunsFromZeroToOneAndClampsItsInput) {
  // The list is written out by hand, so a new ease is covered only once it is added here.
  for (Ease e : {Ease::Default, Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad,
                 Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InBack, Ease::OutBack}) {
    EXPECT_NEAR(EaseValue(e, 0), 0, 1e-6f) << static_cast<int>(e);
    EXPECT_NEAR(EaseValue(e, 1), 1, 1e-6f) << static_cast<int>(e);
    // Only the input is clamped: the Back eases may still leave the range from 0 to 1 on the way.
    EXPECT_NEAR(EaseValue(e, -0.5f), 0, 1e-6f) << static_cast<int>(e);
    EXPECT_NEAR(EaseValue(e, 1.5f), 1, 1e-6f) << static_cast<int>(e);
  }
}
