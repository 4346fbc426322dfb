/*
 * Builds keyframe curves and samples them. The constructor and the factories put their keys in
 * through AddKey, which keeps keys_ sorted with distinct times; the binary search in Evaluate and
 * its division by the key spacing both depend on that.
 */
#include "engine/math/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  // The input may be in any order; of two keys with the same time, the earlier one in the list
  // wins.
  for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would make the slope divide by zero, so the curve collapses to one key holding the
  // end value.
  if (t0 == t1) return AnimationCurve({Keyframe{t0, v1, 0, 0}});
  const float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({Keyframe{t0, v0, 0, slope}, Keyframe{t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe{t0, v1, 0, 0}});
  return AnimationCurve({Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
  if (t0 == t1) return AnimationCurve({Keyframe{t0, v, 0, 0}});
  return AnimationCurve({Keyframe{t0, v, 0, 0}, Keyframe{t1, v, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key later than `time`; the clamps above keep it strictly inside the key range.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  // Tested before the blend, where an infinite tangent would turn the result into infinity or NaN.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  const float dt = b.time - a.time;
  const float s = (time - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  // Hermite weights over s from 0 to 1. For EaseInOut(0, 0, 1, 1) at 0.25, h01 = -0.03125 + 0.1875
  // = 0.15625, and that is the result because the other terms are zero.
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time but s spans the segment, so dt rescales them.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                   [](const Keyframe& k, float t) { return k.time < t; });
  if (at != keys_.end() && at->time == key.time) return -1;
  // Taken before the insert, which can invalidate the iterator.
  const auto index = at - keys_.begin();
  keys_.insert(at, key);
  return static_cast<int>(index);
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= Length()) return;
  keys_.erase(keys_.begin() + index);
}

}  // namespace engine
