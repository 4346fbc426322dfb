#pragma once
// Vectors, quaternions and helpers on top of glm, under the engine's conventions:
// Y up, +Z forward, +X right, left-handed (a positive yaw turns +Z towards +X).
// Euler angles are in degrees and apply Z, then X, then Y: R = Ry * Rx * Rz.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline const Vector3 kForward{0, 0, 1};
inline const Vector3 kBack{0, 0, -1};
inline const Vector3 kUp{0, 1, 0};
inline const Vector3 kDown{0, -1, 0};
inline const Vector3 kRight{1, 0, 0};
inline const Vector3 kLeft{-1, 0, 0};

inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }

/// Rotation of `degrees` about `axis` (normalised here).
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Euler angles in degrees, applied Z, then X, then Y.
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
/// The Euler angles (degrees, each in [0, 360)) that Euler() turns back into q.
Vector3 EulerAngles(const Quaternion& q);
/// The rotation whose +Z looks along forward with +Y as close to up as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
/// Turns from towards to by at most maxDegrees.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
/// The angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
/// The angle in degrees between two directions, 0 to 180.
float Angle(const Vector3& a, const Vector3& b);
inline Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
/// Interpolates with t clamped to [0, 1].
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
/// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
/// Wraps degrees into (-180, 180].
float WrapAngle(float degrees);
float Repeat(float t, float length);
float PingPong(float t, float length);
inline float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
bool Approximately(float a, float b);
inline float Magnitude(const Vector3& v) { return glm::length(v); }
inline float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
inline float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
/// The unit vector along v, or zero for a (near) zero vector.
Vector3 Normalized(const Vector3& v);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);

/// Translation * rotation * scale.
Matrix4 Trs(const Vector3& t, const Quaternion& r, const Vector3& s);

}  // namespace math
}  // namespace engine
