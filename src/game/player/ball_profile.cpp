#include "game/player/ball_profile.h"

#include "game/common/settings_text.h"

namespace game {
namespace {
constexpr struct {
  BallPattern pattern;
  const char* name;
} kPatterns[] = {
    {BallPattern::Classic, "classic"}, {BallPattern::Stripes, "stripes"},
    {BallPattern::Panels, "panels"},   {BallPattern::Dots, "dots"},
    {BallPattern::Swirl, "swirl"},     {BallPattern::Stars, "stars"},
};
}  // namespace

bool ParseBallPattern(std::string_view text, BallPattern& out) {
  for (const auto& p : kPatterns)
    if (text == p.name) {
      out = p.pattern;
      return true;
    }
  return false;
}

const char* BallPatternName(BallPattern pattern) {
  for (const auto& p : kPatterns)
    if (p.pattern == pattern) return p.name;
  return "classic";
}

bool BallProfile::IsBuy() const { return SettingsText::ReadFlag(OwnershipKey()); }

void BallProfile::SetIsBuy(bool value) const { SettingsText::WriteFlag(OwnershipKey(), value); }

}  // namespace game
