#pragma once
// The target of a mission or a journey level, tested against the game's ledger after every
// judged shot and once more when the game ends. Both kinds share the rules but one: a level's
// combos count the current streak (a miss starts it over), a mission's the best streak of the
// game; the two finish on the same shot.
//
// "Failed shoot not more than T times" means what it says for both kinds: the game fails at
// miss T + 1, and a game that ends with at most T misses meets the target.
#include <array>

#include "game/progress/progress_types.h"

namespace game {

/// What the ledger counted so far in this game.
struct TargetProgress {
  int score = 0;
  int goals = 0;
  int clearGoals = 0;
  int hoopGoals = 0;
  int combs = 0;      ///< the current goal streak
  int maxCombs = 0;   ///< the best goal streak of the game
  int clearCombs = 0; ///< the current clean-goal streak
  std::array<int, 5> hoopBonus{};  ///< +2P, +4P, +6P, ball, time
  int misses = 0;

  int BonusCount() const { return hoopBonus[0] + hoopBonus[1] + hoopBonus[2] + hoopBonus[3] + hoopBonus[4]; }
};

enum class TargetVerdict { Open, Finished, Failed };

enum class TargetOwner { Level, Task };

struct TargetResult {
  int progress = 0;  ///< the number the target panel shows
  TargetVerdict verdict = TargetVerdict::Open;
};

/// After a judged shot. A type outside 1..14 is never met (progress 0).
TargetResult CheckTarget(TargetOwner owner, TaskTargetType type, int target, const TargetProgress& p);
/// When the game ran out with the target still open: Finished only for a FailedShots target
/// whose misses stayed within it; Failed otherwise.
TargetVerdict CheckTargetAtEnd(TaskTargetType type, int target, const TargetProgress& p);

}  // namespace game
