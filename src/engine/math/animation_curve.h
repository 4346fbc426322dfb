#pragma once
// AnimationCurve: a value that changes over time, drawn through keyframes. Each key has a time,
// a value and the slopes (value per second) with which the curve arrives at it and leaves it;
// between two keys the curve is the cubic Hermite spline those four numbers define. Before the
// first key and after the last the curve holds the end keys' values.
//
//   AnimationCurve speed = AnimationCurve::EaseInOut(0, 0, 1, 1);
//   float s = speed.Evaluate(0.25f);
//
// A tangent of +/- infinity makes its segment a step: the curve holds the earlier key's value
// until the later key's time. Scene data fills curves (a camera path, a coin speed profile).
#include <cstddef>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;        // seconds (or whatever unit the curve's user reads it in)
  float value = 0;
  float inTangent = 0;   // slope arriving from the left, value per unit of time
  float outTangent = 0;  // slope leaving to the right
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  /// A straight line from (t0, v0) to (t1, v1); held flat outside.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// From (t0, v0) to (t1, v1) with flat tangents: starts and ends slowly.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  /// The value v from t0 to t1 (and everywhere else).
  static AnimationCurve Constant(float t0, float t1, float v);

  /// The curve's value at `time`. An empty curve is 0 everywhere; one key is its value.
  float Evaluate(float time) const;
  float operator()(float time) const { return Evaluate(time); }

  /// Inserts a key in time order and returns its index, or -1 when a key already sits at
  /// that time (the curve is left as it was).
  int AddKey(const Keyframe& key);
  /// A key with flat tangents.
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
  void RemoveKey(int index);

  /// The number of keys.
  int Length() const { return static_cast<int>(keys_.size()); }
  const std::vector<Keyframe>& Keys() const { return keys_; }
  const Keyframe& operator[](int index) const { return keys_[static_cast<std::size_t>(index)]; }

 private:
  std::vector<Keyframe> keys_;  // sorted by time, no two at the same time
};

}  // namespace engine
