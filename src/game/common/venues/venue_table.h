#pragma once
// VenueTable: the one record of each of the five venues, read from data/venues.json with the
// checks every authored table gets (common/tables/data_table.h). Everything the game knows of a
// venue beyond its court's look is here: the name on its cards, the classic match's fee and
// length, the tournament's fee and set length, the spots both sides of a versus match shoot
// from, the hoop bonus weights, and the computer's measured accuracy shown on the venue page.
// The court builder, the versus controller, the venue choosers and the player data's fee and
// length getters all read `Current()`.
//
//   venues.json  { "venues": [ { "number": 1, "name": "School Gym",
//                                "classicEntryFee": 100, "classicGameTime": 45,   coins, seconds
//                                "touramentEntryFee": 200, "touramentGameTime": 30, coins, seconds of a set
//                                "spots": [ { "angle": 0, "z": 2.5 }, ... 1 to 12 ],
//                                "bonus": [ 60, 20, 20 ],          score, ball, time weights
//                                "opponentAimError": 5,            degrees, the computer's aim
//                                "opponentAccuracy": 63,           percent, measured
//                                "opponentFrom": 2.5 }, ... ] }   metres, the nearest spot
//
// Entries are found by their "number", so a refused entry keeps its built-in values (one log
// line) and leaves the others alone; a missing or malformed file gives the built-in table.
//
// The computer's difficulty is where both sides shoot from and how well it aims. The spots are the
// same for both, so the computer gets no hidden help. Its one error is a sideways aim of up to
// `opponentAimError` degrees (5 in the built-in table, for every venue), which misses by more the
// further the spot, while a person's errors (length and sideways share of the swipe) cost about
// the same at every distance and a person also waits longer between shots: so the nearer the spots
// and the smaller the aim error, the stronger the computer. A tournament's entrant scales the
// venue's aim error by its strength (ChampionshipsController::AimErrorFor). The accuracy shown on
// a venue page is the computer's measured share of goals per shot there (bench_versus --table),
// kept beside the spots and the aim it was measured with.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "game/common/shot_types.h"

namespace game {

struct VenueRecord {
  int number;        ///< 1 to 5
  std::string name;  ///< "School Gym"
  int classicEntryFee;    ///< coins
  int classicGameTime;    ///< seconds
  int touramentEntryFee;  ///< coins
  int touramentGameTime;  ///< seconds of one set
  std::vector<ShootPoint> spots;
  std::array<int, 3> bonus;  ///< score, ball, time weights of the hoop bonus
  float opponentAimError;    ///< degrees: the computer's largest sideways aim error
  int opponentAccuracy;      ///< percent
  float opponentFrom;        ///< metres

  /// "Opponent: 63 % from 2.5 m".
  std::string OpponentText() const;
};

struct VenueTable {
  static constexpr int kVenues = 5;
  static constexpr int kMaxSpots = 12;

  std::array<VenueRecord, kVenues> venues;

  /// Venue 1 to 5; any other number reads venue 1 (callers refuse such venues first).
  const VenueRecord& Of(int number) const;
  /// The venue at `index` (number - 1), or nullptr outside the table.
  const VenueRecord* AtIndex(int index) const;

  static VenueTable BuiltIn();
  static VenueTable Load(const std::filesystem::path& file = {});
  /// The table in use: loaded from the content folder at first use, or the one `Set`.
  static const VenueTable& Current();
  static void Set(VenueTable table);
  static void Forget();
};

}  // namespace game
