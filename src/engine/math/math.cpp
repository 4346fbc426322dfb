/*
 * Implements the engine's rotation, angle, stepping and wrapping helpers on top of glm. Public
 * angles are in degrees and are converted to radians only around the trigonometry. Much of the
 * code guards degenerate input, such as zero vectors, parallel directions and rounding past the
 * domain of acos, so that those cases give a defined result instead of NaN.
 */
#include "engine/math/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::math {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees * kDeg2Rad, Normalized(axis));
}

Quaternion Euler(float x, float y, float z) {
  // Products apply from right to left, so z turns first. EulerAngles reads its matrix entries for
  // this same order, and the two must change together.
  return AngleAxis(y, kUp) * AngleAxis(x, kRight) * AngleAxis(z, kForward);
}

namespace {
float Deg360(float radians) {
  float d = radians * kRad2Deg;
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  // Keeps a tiny negative angle from reading as 359.9999 instead of 0.
  if (d >= 360.0f - 1e-4f) d = 0;
  return d;
}
}  // namespace

Vector3 EulerAngles(const Quaternion& qIn) {
  const Quaternion q = glm::normalize(qIn);
  // Rows of the rotation matrix for R = Ry * Rx * Rz.
  const glm::mat3 m = glm::mat3_cast(q);
  // m[col][row] in glm.
  const float sinX = -m[2][1];
  float x, y, z;
  // Near a pitch of 90 degrees up or down, the entries used for y and z both approach zero, so yaw
  // and roll can no longer be told apart.
  if (std::fabs(sinX) < 0.99999f) {
    x = std::asin(Clamp(sinX, -1.0f, 1.0f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: all the turn goes to y.
    x = sinX > 0 ? kPi / 2 : -kPi / 2;
    // With z taken as 0, the first matrix column is (cos y, 0, -sin y), which still yields the
    // yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Deg360(x), Deg360(y), Deg360(z)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = Normalized(forward);
  if (SqrMagnitude(f) < 1e-12f) return Identity();
  Vector3 r = glm::cross(up, f);
  // When up is parallel to forward their cross product vanishes. World up replaces it, or world
  // forward when looking almost straight up or down.
  if (SqrMagnitude(r) < 1e-12f) r = glm::cross(std::fabs(f.y) < 0.99f ? kUp : kForward, f);
  r = glm::normalize(r);
  const Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::slerp(a, b, Clamp01(t));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation; the absolute value picks the shorter way between them.
  const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return 2.0f * std::acos(Clamp(d, 0.0f, 1.0f)) * kRad2Deg;
}

float Angle(const Vector3& a, const Vector3& b) {
  const float denom = std::sqrt(SqrMagnitude(a) * SqrMagnitude(b));
  if (denom < 1e-15f) return 0;
  return std::acos(Clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle < 1e-4f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3; the min stops it from passing the target.
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float InverseLerp(float a, float b, float v) {
  if (a == b) return 0;
  return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  const Vector3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDelta || len < 1e-9f) return target;
  return current + d / len * maxDelta;
}

float WrapAngle(float degrees) {
  // fmod leaves a value between -360 and 360, so one correction is enough: 270 becomes -90, and
  // -190 becomes 170.
  float d = std::fmod(degrees, 360.0f);
  if (d <= -180.0f) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return d;
}

// floor rounds down, so negative input wraps upwards: Repeat(-1, 3) = -1 + 3 = 2. The clamp
// absorbs rounding at the ends.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // Folds the second half of the doubled period back: PingPong(4, 3) = 3 - |4 - 3| = 2.
  return length - std::fabs(t - length);
}

bool Approximately(float a, float b) {
  // The tolerance is 1e-6 for magnitudes up to 1 and grows with them beyond that, to about 0.001
  // at 1000.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

Vector3 Normalized(const Vector3& v) {
  const float len = glm::length(v);
  return len > 1e-9f ? v / len : Vector3(0);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
  const float n2 = SqrMagnitude(normal);
  if (n2 < 1e-15f) return v;
  // Dividing by the squared length lets the normal have any nonzero length.
  return v - normal * (glm::dot(v, normal) / n2);
}

Matrix4 Trs(const Vector3& t, const Quaternion& r, const Vector3& s) {
  Matrix4 m = glm::mat4_cast(r);
  // Scaling the rotation's columns equals multiplying by a scale matrix on the right, so scale
  // applies before rotation.
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = Vector4(t, 1.0f);
  return m;
}

}  // namespace engine::math
