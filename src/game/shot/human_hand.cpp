/*
 * Bends an intended swipe into the one a hand makes. Swipe takes one set of errors from Draw,
 * which shapes uniform draws through Normal, and moves the end point in place. Of picks the sigmas
 * and gross share that Draw reads; nothing is kept between calls.
 */
#include "game/shot/human_hand.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

namespace game {

HumanHand HumanHand::Of(HandSkill skill) {
  HumanHand h;
  switch (skill) {
    case HandSkill::Novice:
      h.lengthSigma = 0.20f;
      h.sidewaysSigma = 0.04f;
      h.grossShare = 1.0f / 6.0f;
      break;
    // The field defaults already describe this player.
    case HandSkill::Median: break;
    case HandSkill::Expert:
      h.lengthSigma = 0.07f;
      h.sidewaysSigma = 0.015f;
      h.grossShare = 1.0f / 25.0f;
      break;
  }
  return h;
}

std::string_view HumanHand::Name(HandSkill skill) {
  switch (skill) {
    case HandSkill::Novice: return "novice";
    case HandSkill::Median: return "median";
    case HandSkill::Expert: return "expert";
  }
  return "median";
}

float HumanHand::Normal(const std::function<float()>& uniform01) {
  // Box-Muller on two draws; the first kept away from 0 so the logarithm stays finite.
  const float u1 = std::max(uniform01(), 1e-7f);
  const float u2 = uniform01();
  return std::sqrt(-2.0f * std::log(u1)) * std::cos(2.0f * engine::math::kPi * u2);
}

HumanHand::Error HumanHand::Draw(const std::function<float()>& uniform01) const {
  Error e;
  // A gross swipe uses four uniform draws in all, an ordinary one five, so reordering these lines
  // changes what a seeded sequence yields.
  e.gross = uniform01() < grossShare;
  // With sigma 0.12, a normal draw of 1 gives exp(0.12), about 1.13 times the length; the
  // exponential keeps the factor positive.
  e.lengthFactor = e.gross ? grossMin + (grossMax - grossMin) * uniform01() : std::exp(lengthSigma * Normal(uniform01));
  e.sideShare = sidewaysSigma * Normal(uniform01);
  return e;
}

void HumanHand::Swipe(const engine::Vector2& from, engine::Vector2& to, float screenWidth) const {
  const Error e = Draw([] { return engine::Random::Value(); });
  const float sideways = e.sideShare * screenWidth;
  const engine::Vector2 along = to - from;
  const float length = std::sqrt(along.x * along.x + along.y * along.y);
  to = from + along * e.lengthFactor;
  if (length > 1e-6f) {
    // The direction turned a quarter clockwise: a swipe straight up, (0, 1), gives (1, 0), to the
    // right.
    const engine::Vector2 side(along.y / length, -along.x / length);
    to += side * sideways;
  } else {
    // A swipe without length has no direction, so the error goes along screen x.
    to.x += sideways;
  }
}

}  // namespace game
