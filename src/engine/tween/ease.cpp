/*
 * Clamps the progress to 0..1, then applies one polynomial per curve.
 */
#include "engine/tween/ease.h"

namespace engine {
namespace {
// The usual overshoot of the back eases: a 10 % swing past the end.
constexpr float kBack = 1.70158f;
}  // namespace

float EaseValue(Ease ease, float t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::Default:
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      // Both halves give 0.5 at t = 0.5; t = 0.75 gives 1 - 2 * 0.0625 = 0.875.
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      const float u = 1 - t;
      return 1 - 4 * u * u * u;
    }
    case Ease::InBack:
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      const float u = t - 1;
      // u runs from -1 to 0; t = 0.6 gives 0.16 * 0.621 + 1, about 1.099.
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
  }
  // Reached only by a value outside the enum.
  return t;
}

}  // namespace engine
