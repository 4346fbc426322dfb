#pragma once
// HumanHand: the stated model of a person's swipe, which every bot and every measured table of
// the game uses (never a perfect shooter). Given the swipe a player means to make, it returns
// the one their hand makes:
//   - the length is off by a factor drawn from a log-normal with sigma 12 %;
//   - the end point is off sideways by a normal with sigma 2.5 % of the screen width;
//   - one swipe in ten is a gross error instead: the length times a factor uniform in 0.6 to 1.6
//     (the sideways error still applies).
// Draws come from engine::Random, so a seeded run makes the same hand every time.
//
// Those are the median player's numbers, the hand's defaults. The progression benchmark plays a
// population of three stated players (`HumanHand::Of`):
//   skill    length sigma   sideways sigma   gross errors
//   novice   20 %           4 % of the width 1 in 6
//   median   12 %           2.5 %            1 in 10
//   expert    7 %           1.5 %            1 in 25
#include <functional>
#include <string_view>

#include "engine/math/math.h"

namespace game {

/// The three stated players of the human hand.
enum class HandSkill { Novice, Median, Expert };

struct HumanHand {
  float lengthSigma = 0.12f;      ///< log-normal sigma of the length factor
  float sidewaysSigma = 0.025f;   ///< normal sigma of the end point, in screen widths
  float grossShare = 0.1f;        ///< share of swipes that are gross errors
  float grossMin = 0.6f, grossMax = 1.6f;  ///< the gross error's length factor range

  /// One swipe's errors.
  struct Error {
    float lengthFactor = 1;  ///< times the intended length
    float sideShare = 0;     ///< sideways, in screen widths (+ to the right of the swipe)
    bool gross = false;
  };
  /// Draws one swipe's errors from `uniform01` (floats in [0, 1]): a bot with a generator of its
  /// own passes it, so its hand never shifts the game's seeded draws.
  Error Draw(const std::function<float()>& uniform01) const;

  /// The swipe the hand makes for the intended one from `from` to `to` (screen pixels, origin
  /// bottom-left) on a screen `screenWidth` pixels wide: the end point moves along the swipe
  /// (length) and sideways (aim), the start stays under the finger.
  void Swipe(const engine::Vector2& from, engine::Vector2& to, float screenWidth) const;

  /// The hand of a stated player (Median is the default hand).
  static HumanHand Of(HandSkill skill);
  /// "novice", "median", "expert".
  static std::string_view Name(HandSkill skill);

  /// One draw of a standard normal (mean 0, sigma 1) from `uniform01`.
  static float Normal(const std::function<float()>& uniform01);
};

}  // namespace game
