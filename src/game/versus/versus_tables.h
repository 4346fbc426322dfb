#pragma once
// VersusTables: the authored numbers of the versus match scenes, per venue, read from
// data/versus.json with the checks every authored table gets (common/tables/data_table.h): a bad venue
// entry keeps its built-in values with one log line, a missing or malformed file gives the
// built-in tables.
//
//   versus.json  { "venues": [ { "number": 1,
//                                "spots": [ { "angle": 0, "z": 2.5 }, ... 1 to 12 ],
//                                "bonus": [ 60, 20, 20 ],          score, ball, time weights
//                                "opponentAccuracy": 63,           percent, measured
//                                "opponentFrom": 2.5 }, ... ] }   metres, the nearest spot
//
// The computer's only difficulty is where both sides shoot from: the same spots for both, so the
// computer gets no hidden help. Its one error is a sideways aim of up to 5 degrees, which misses
// by more the further the spot, while a person's errors (length and sideways share of the swipe)
// cost about the same at every distance and a person also waits longer between shots: so the
// nearer the spots, the stronger the computer. The first venue's spots (2.5 m) give a median
// player about half of the matches; the later venues come nearer and last longer, and the player
// wins fewer. The accuracy shown on a venue page is the computer's measured share of goals per
// shot from those spots (bench_versus --table), kept here beside them.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "game/common/shot_types.h"

namespace game {

struct VersusVenue {
  std::vector<ShootPoint> spots;
  std::array<int, 3> bonus{60, 20, 20};
  int opponentAccuracy = 0;  ///< percent
  float opponentFrom = 3;    ///< metres

  /// "Opponent: 63 % from 2.5 m".
  std::string OpponentText() const;
};

struct VersusTables {
  static constexpr int kVenues = 5;
  static constexpr int kMaxSpots = 12;

  std::array<VersusVenue, kVenues> venues{};

  /// Venue 1 to 5; any other number reads venue 1's table (callers refuse such venues first).
  const VersusVenue& Of(int venue) const;

  static VersusTables BuiltIn();
  static VersusTables Load(const std::filesystem::path& file = {});
  static const VersusTables& Current();
  static void Set(VersusTables tables);
  static void Forget();
};

}  // namespace game
