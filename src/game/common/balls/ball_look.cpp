/*
 * Translates between ball patterns and their catalogue names, scanning kBallPatterns in both
 * directions, so one new row there serves both functions.
 */
#include "game/common/balls/ball_look.h"

namespace game {

bool ParseBallPattern(std::string_view text, BallPattern& out) {
  for (const auto& p : kBallPatterns)
    if (text == p.name) {
      out = p.pattern;
      return true;
    }
  return false;
}

const char* BallPatternName(BallPattern pattern) {
  for (const auto& p : kBallPatterns)
    if (p.pattern == pattern) return p.name;
  return "classic";
}

}  // namespace game
