#include "game/shot/human_hand.h"

#include <cmath>

#include "engine/core/random.h"

namespace game {

float HumanHand::Normal() {
  // Box-Muller on two draws; the first kept away from 0 so the logarithm stays finite.
  const float u1 = std::max(engine::Random::Value(), 1e-7f);
  const float u2 = engine::Random::Value();
  return std::sqrt(-2.0f * std::log(u1)) * std::cos(2.0f * engine::math::kPi * u2);
}

void HumanHand::Swipe(const engine::Vector2& from, engine::Vector2& to, float screenWidth) const {
  const bool gross = engine::Random::Value() < grossShare;
  const float factor = gross ? engine::Random::Range(grossMin, grossMax) : std::exp(lengthSigma * Normal());
  const float sideways = sidewaysSigma * screenWidth * Normal();
  const engine::Vector2 along = to - from;
  const float length = std::sqrt(along.x * along.x + along.y * along.y);
  to = from + along * factor;
  if (length > 1e-6f) {
    const engine::Vector2 side(along.y / length, -along.x / length);
    to += side * sideways;
  } else {
    to.x += sideways;
  }
}

}  // namespace game
