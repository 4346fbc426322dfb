#pragma once
// VersusTables: the authored numbers of the versus match scenes, per venue, read from
// data/versus.json with the checks every authored table gets (common/data_table.h): a bad venue
// entry keeps its built-in values with one log line, a missing or malformed file gives the
// built-in tables.
//
//   versus.json  { "venues": [ { "number": 1,
//                                "spots": [ { "angle": 0, "z": 3.0 }, ... 1 to 12 ],
//                                "bonus": [ 60, 20, 20 ],          score, ball, time weights
//                                "opponentAccuracy": 58,           percent, measured
//                                "opponentFrom": 3.0 }, ... ] }   metres, the spot it was measured at
//
// The computer's only difficulty is where both sides shoot from: the same spots for both, so the
// computer gets no hidden help. The accuracy shown on a venue page is the computer's measured
// share of goals from those spots (bench_versus), kept here beside them.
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

  /// "Opponent: 58 % from 3 m".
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
