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
//   modes.json      { "modes": [ { "mode": "ARCADE", "ballCount": …, "gameTime": …,
//                                  "reliveExtra": …, "reliveCost": … }, ... ],
//                     "freeThrow": { "angle": …, "z": … },
//                     "threePoint": [ { "angle": …, "z": … }, ... five ],
//                     "reward": { "clearGoalCoins": …, "scoreDivisor": …, "hoopGoalCoins": … } }
//   challenge.json  { "stages": [ … ] }   target totals of stages 1 to n
//
// The shipped numbers are tuned by bench_modes --table: a median player clears about the first
// third of the ladder on a first try, and two to three games pay the first venue's fee. Three
// point's clock is its racks' pace: 25 balls at one every 4 s (a ball takes about 2.5 s from the
// release to the next one standing ready, and a player looks 1.3 s before each flick), 100 s; at
// 60 s only 16 of them were ever shot and the game always ended on the clock.
#include <array>
#include <filesystem>
#include <vector>

#include "game/common/play_types.h"
#include "game/common/shot_types.h"

namespace game {

// The numbers themselves are BuiltIn()'s, tuned by the tables; the records hold none of their own.

/// One mode's numbers.
struct ModeProfile {
  int ballCount = 0;    ///< balls of a COUNT game
  int gameTime = 0;     ///< seconds of a TIME game (of one stage in the challenge)
  int reliveExtra = 0;  ///< balls or seconds a relive gives back
  int reliveCost = 0;   ///< cash of a relive (of a challenge retry)
};

/// How a game's coins are counted from what it credited (RewardCond).
struct RewardRule {
  int clearGoalCoins = 0;  ///< coins per clean goal
  int scoreDivisor = 1;    ///< coins = points / this (truncated); never 0
  int hoopGoalCoins = 0;   ///< coins per board goal
};

struct ModeTables {
  static constexpr int kModes = 6;  ///< CHALLENGE..THREE_POINT
  static constexpr int kRacks = 5;

  std::array<ModeProfile, kModes> modes{};
  ShootPoint freeThrowSpot{};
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
