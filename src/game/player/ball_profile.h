#pragma once
// BallProfile: one ball of the catalogue: its product id, display name, ratings, price and look.
// Ownership is kept in the settings store under "Ball_" + name (flag text), so two balls with the
// same name share one ownership.
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "game/common/money_type.h"
#include "game/common/settings_keys.h"

namespace game {

/// The surface pattern the renderer paints on a ball (and on its store picture).
enum class BallPattern {
  Classic,  ///< the usual eight-panel seams
  Stripes,  ///< broad bands around the equator, in the accent colour
  Panels,   ///< alternate panels in the accent colour
  Dots,     ///< scattered spots in the accent colour
  Swirl,    ///< a spiral band in the accent colour
  Stars,    ///< five-pointed stars in the accent colour
};

/// "classic", "stripes", "panels", "dots", "swirl", "stars"; false for any other text.
bool ParseBallPattern(std::string_view text, BallPattern& out);
const char* BallPatternName(BallPattern pattern);

/// What the renderer needs to make the ball's material in play and its picture in the store.
struct BallLook {
  engine::Color baseColor = engine::Color::Hex(0xe8742a);
  engine::Color seamColor = engine::Color::Hex(0x1a1a1a);
  engine::Color accentColor = engine::Color::Hex(0xffffff);
  BallPattern pattern = BallPattern::Classic;
};

struct BallProfile {
  int id = 0;            ///< assigned at registration: sibling position + 1
  std::string ballID;    ///< product id, sent with the purchase analytics event
  std::string name;      ///< display name; also the ownership key "Ball_" + name
  BallLook look;         ///< stands for the store sprite and the material in play
  float speed = 50;      ///< rating 0 to 100; also changes the shot force
  float grip = 50;       ///< rating 0 to 100
  MoneyType costType = MoneyType::Coin;
  int price = 0;         ///< in costType; 0 means owned from the start

  /// The ownership flag under "Ball_" + name in the default settings store (false when absent).
  bool IsBuy() const;
  void SetIsBuy(bool value) const;
  /// "Ball_" + name.
  std::string OwnershipKey() const { return keys::Ball.Of(name); }
};

}  // namespace game
