#pragma once
// A ball's look: its colours and the pattern on it. The catalogue reads looks from
// data/balls.json by the pattern names below; the ball's texture in play and its store picture
// (court/ball_pictures.h) paint the same look, so a ball looks in play as it does in the store.
#include <array>
#include <string_view>

#include "engine/math/color.h"

namespace game {

/// The pattern painted over a ball's base colour, in its accent colour.
enum class BallPattern {
  Classic,  ///< the usual eight-panel seams, no accent
  Stripes,  ///< bands round the ball
  Panels,   ///< alternate panels
  Dots,     ///< scattered round spots
  Swirl,    ///< a two-armed spiral band
  Stars,    ///< five-pointed stars
};

struct BallPatternName {
  BallPattern pattern;
  const char* name;  ///< as data/balls.json spells it
};

/// Every pattern, in declaration order, with the name the catalogue knows it by.
inline constexpr std::array<BallPatternName, 6> kBallPatterns{{
    {BallPattern::Classic, "classic"},
    {BallPattern::Stripes, "stripes"},
    {BallPattern::Panels, "panels"},
    {BallPattern::Dots, "dots"},
    {BallPattern::Swirl, "swirl"},
    {BallPattern::Stars, "stars"},
}};

/// The pattern of "classic", "stripes", "panels", "dots", "swirl" or "stars"; false (and `out`
/// untouched) for any other text.
bool ParseBallPattern(std::string_view text, BallPattern& out);
/// The catalogue's name of a pattern ("classic" for a value outside the list).
const char* BallPatternName(BallPattern pattern);

/// What the painters need to make a ball's texture in play and its picture in the store. The
/// defaults are the catalogue's "Classic".
struct BallLook {
  engine::Color baseColor = engine::Color::Hex(0xe8742a);
  engine::Color seamColor = engine::Color::Hex(0x1a1a1a);
  engine::Color accentColor = engine::Color::Hex(0xffffff);
  BallPattern pattern = BallPattern::Classic;
};

}  // namespace game
