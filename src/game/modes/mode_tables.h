#pragma once
// ModeTables: the authored numbers of the single-player modes, read from data/modes.json and
// data/challenge.json with the checks every authored table gets (common/tables/data_table.h): a bad
// entry is skipped with one log line and that mode keeps its built-in values; a missing or
// malformed file gives the built-in tables.
//
// What a table may not hold, because a game built on it could not end or would read past a list:
// a ball count or game time below 1, a relive of less than 1 ball or second, fewer or more than
// five three-point spots, an empty or non-rising challenge ladder, a reward that pays nothing.
//
//   modes.json      { "modes": [ { "mode": "ARCADE", "ballCount": 10, "gameTime": 60,
//                                  "reliveExtra": 3, "reliveCost": 2 }, ... ],
//                     "freeThrow": { "angle": 0, "z": 4.2 },
//                     "threePoint": [ { "angle": -60, "z": 6.2 }, ... five ],
//                     "reward": { "clearGoalCoins": 3, "scoreDivisor": 1, "hoopGoalCoins": 6 } }
//   challenge.json  { "stages": [ 9, 18, ... ] }   target totals of stages 1 to n
//
// The shipped numbers are tuned by bench_modes --table: a median player clears about the first
// third of the ladder on a first try, and two to three games pay the first venue's fee.
#include <array>
#include <filesystem>
#include <vector>

#include "game/common/play_types.h"
#include "game/common/shot_types.h"

namespace game {

/// One mode's numbers.
struct ModeProfile {
  int ballCount = 10;    ///< balls of a COUNT game
  int gameTime = 60;     ///< seconds of a TIME game (of one stage in the challenge)
  int reliveExtra = 10;  ///< balls or seconds a relive gives back
  int reliveCost = 2;    ///< cash of a relive (of a challenge retry)
};

/// How a game's coins are counted from what it credited (RewardCond); the defaults are the
/// classic rule (2 a clean goal, half the points, 5 a board goal), the tables tune it.
struct RewardRule {
  int clearGoalCoins = 2;  ///< coins per clean goal
  int scoreDivisor = 2;    ///< coins = points / this (truncated)
  int hoopGoalCoins = 5;   ///< coins per board goal
};

struct ModeTables {
  static constexpr int kModes = 6;  ///< CHALLENGE..THREE_POINT
  static constexpr int kRacks = 5;

  std::array<ModeProfile, kModes> modes{};
  ShootPoint freeThrowSpot{0, 4.2f};
  std::array<ShootPoint, kRacks> threePointSpots{};
  RewardRule reward;
  std::vector<int> challengeTargets;

  const ModeProfile& Of(SingleType type) const;

  static ModeTables BuiltIn();
  /// Reads both files (empty: the content folder's modes.json and challenge.json).
  static ModeTables Load(const std::filesystem::path& modesFile = {},
                         const std::filesystem::path& challengeFile = {});
  /// The tables of the running game, read once (tests may replace them with Set).
  static const ModeTables& Current();
  static void Set(ModeTables tables);
  static void Forget();
};

}  // namespace game
