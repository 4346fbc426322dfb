/*
 * Checks the rotation helpers, which take degrees, by where they send the forward and up vectors,
 * and the colour parser by the channels it fills in. Float results are compared with a small
 * tolerance, since the trigonometry behind them is not exact.
 */
#include <gtest/gtest.h>

#include "engine/math/color.h"
#include "engine/math/math.h"

using namespace engine;

TEST(MathTest, EulerFollowsTheLeftHandedConventions) {
  const Vector3 f = math::Euler(0, 90, 0) * math::kForward;  // a positive yaw turns +Z to +X
  EXPECT_NEAR(f.x, 1, 1e-5);
  EXPECT_NEAR(f.z, 0, 1e-5);
  const Vector3 down = math::Euler(90, 0, 0) * math::kForward;  // a positive pitch looks down
  EXPECT_NEAR(down.y, -1, 1e-5);
  // Z, then X, then Y: the roll must not disturb where +Z points.
  const Vector3 rolled = math::Euler(30, 40, 77) * math::kForward;
  const Vector3 unrolled = math::Euler(30, 40, 0) * math::kForward;
  EXPECT_NEAR(glm::length(rolled - unrolled), 0, 1e-5);
}

TEST(MathTest, EulerAnglesRoundTrip) {
  const Vector3 table[] = {{10, 20, 30}, {0, 270, 0}, {350, 5, 180}, {45, 0, 0}, {0, 0, 90}};
  for (const Vector3& e : table) {
    const Quaternion q = math::Euler(e);
    // Compares rotations rather than the three numbers, because several Euler triples describe one
    // rotation: a yaw of 270 may come back as -90 and still pass.
    const Quaternion back = math::Euler(math::EulerAngles(q));
    EXPECT_LT(math::Angle(q, back), 0.01f) << e.x << " " << e.y << " " << e.z;
  }
}

TEST(MathTest, LookRotationAndRotateTowards) {
  const Quaternion q = math::LookRotation({1, 0, 1});
  const Vector3 f = q * math::kForward;
  EXPECT_NEAR(f.x, std::sqrt(0.5f), 1e-5);
  EXPECT_NEAR((q * math::kUp).y, 1, 1e-5);
  // The two rotations are 90 degrees apart, so a limit of 30 stops a third of the way.
  const Quaternion step = math::RotateTowards(math::Identity(), math::Euler(0, 90, 0), 30);
  EXPECT_NEAR(math::Angle(math::Identity(), step), 30, 0.01);
  EXPECT_NEAR(math::WrapAngle(270), -90, 1e-5);
  // The factor is clamped to 1: unclamped, 2 would give 20.
  EXPECT_NEAR(math::Lerp(0, 10, 2), 10, 1e-6);
}

TEST(MathTest, ColorParsing) {
  Color c;
  EXPECT_TRUE(Color::Parse("#fadd07", c));
  EXPECT_NEAR(c.r, 250 / 255.0f, 1e-6);
  EXPECT_TRUE(Color::Parse("ff000080", c));
  EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6);
  EXPECT_FALSE(Color::Parse("#fadd0", c));
  EXPECT_FALSE(Color::Parse("#zzzzzz", c));
}
