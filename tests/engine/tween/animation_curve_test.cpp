/*
 * Checks curve evaluation and the editing of keys. Times inside a segment are blended from the two
 * neighbouring keys and their tangents, and times outside the keys hold the nearest end value.
 * Keys stay sorted by time, whatever order they are added in.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/animation_curve.h"

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurveTest, HelpersAtKeysBetweenKeysAndOutside) {
  struct Case {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
  };
  // In the scaled case time 2.5 lies a quarter of the way from 2 to 4. Smoothstep gives 0.15625
  // there, so the value is 10 + 10 * 0.15625 = 11.5625.
  const Case cases[] = {
      {"linear at first key", AnimationCurve::Linear(1, 2, 3, 6), 1, 2},
      {"linear at last key", AnimationCurve::Linear(1, 2, 3, 6), 3, 6},
      {"linear between", AnimationCurve::Linear(1, 2, 3, 6), 1.5f, 3},
      {"linear before the first key holds", AnimationCurve::Linear(1, 2, 3, 6), -5, 2},
      {"linear after the last key holds", AnimationCurve::Linear(1, 2, 3, 6), 10, 6},
      // Flat tangents: the smoothstep 3s^2 - 2s^3.
      {"ease in-out midpoint", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
      {"ease in-out quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
      {"ease in-out scaled", AnimationCurve::EaseInOut(2, 10, 4, 20), 2.5f, 11.5625f},
      {"constant", AnimationCurve::Constant(0, 1, 7), 0.3f, 7},
      {"empty curve", AnimationCurve(), 0.3f, 0},
      {"one key", AnimationCurve({Keyframe{2, 5, 1, 1}}), -1, 5},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

TEST(AnimationCurveTest, HermiteSegmentsUseEachKeysOwnTangents) {
  // Leaves 0 with slope 2, arrives at 1 with slope 0, then a straight line to (3, 0).
  AnimationCurve c({Keyframe{0, 0, 0, 2}, Keyframe{1, 1, 0, -0.5f}, Keyframe{3, 0, -0.5f, 0}});
  // s = 0.5 on [0,1]: h00 0.5, h10 0.125, h01 0.5, h11 -0.125 -> 0.125*2 + 0.5*1 = 0.75.
  EXPECT_NEAR(c.Evaluate(0.5f), 0.75f, 1e-6f);
  EXPECT_NEAR(c.Evaluate(1), 1, 1e-6f);
  // Both tangents of this segment are -0.5 and cancel out at its middle, which leaves the mean of
  // 1 and 0.
  EXPECT_NEAR(c.Evaluate(2), 0.5f, 1e-6f);
  EXPECT_EQ(c.Length(), 3);
}

TEST(AnimationCurveTest, InfiniteTangentMakesAStep) {
  // An infinite slope cannot be blended, so the left value holds right up to the next key and then
  // jumps.
  const float inf = std::numeric_limits<float>::infinity();
  AnimationCurve c({Keyframe{0, 1, 0, inf}, Keyframe{1, 3, 0, 0}});
  EXPECT_EQ(c.Evaluate(0.99f), 1);
  EXPECT_EQ(c.Evaluate(1), 3);
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndRefusesADuplicateTime) {
  AnimationCurve c;
  // The result is the position at the moment of adding: time 0 goes in front of 2 and gets 0, then
  // time 1 goes between them and gets 1.
  EXPECT_EQ(c.AddKey(2, 20), 0);
  EXPECT_EQ(c.AddKey(0, 0), 0);
  EXPECT_EQ(c.AddKey(1, 10), 1);
  // A second key at time 1 is refused with -1, and the value 10 already there stays.
  EXPECT_EQ(c.AddKey(1, 99), -1);
  ASSERT_EQ(c.Length(), 3);
  EXPECT_EQ(c[0].time, 0);
  EXPECT_EQ(c[1].value, 10);
  EXPECT_EQ(c[2].time, 2);
  EXPECT_EQ(c.Evaluate(1), 10);
  c.RemoveKey(1);
  EXPECT_EQ(c.Length(), 2);
  c.RemoveKey(7);  // out of range: nothing
  EXPECT_EQ(c.Length(), 2);
}
