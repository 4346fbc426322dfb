#include "game/court/crowd_bob.h"

#include <cmath>

#include "engine/core/time.h"

namespace game {

void CrowdBob::Update() {
  const float t = static_cast<float>(engine::Time::GameTime());
  const float n = static_cast<float>(bands.size());
  for (std::size_t i = 0; i < bands.size(); ++i) {
    if (!bands[i].material) continue;
    // Neighbouring bands a fraction of a cycle apart, with a slower second swell on top, so the
    // movement never reads as one sheet sliding.
    const float phase = static_cast<float>(i) / std::max(n, 1.0f) * 2.6f;
    const float w = 2 * engine::math::kPi * cyclesPerSecond;
    const float bob = std::sin(w * t + phase) * 0.7f + std::sin(w * 0.37f * t + phase * 1.9f) * 0.3f;
    bands[i].material->uvOffset.y = bands[i].restV + amplitude * bob;
  }
}

}  // namespace game
