#pragma once
// Placeholder until the tween library lands: the frame loop's hooks only.
namespace engine {
class Tweens {
 public:
  static void Update(float dt, float unscaledDt);
  static void Clear();
};
}  // namespace engine
