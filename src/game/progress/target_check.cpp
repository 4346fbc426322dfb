/*
 * Turns one target and the ledger's counts into a progress number and a verdict, keeping no state
 * of its own. CheckTarget judges while the game runs; CheckTargetAtEnd settles a target that is
 * still open when it is over.
 */
#include "game/progress/target_check.h"

namespace game {

TargetResult CheckTarget(TargetOwner owner, TaskTargetType type, int target, const TargetProgress& p) {
  const auto atLeast = [target](int v) {
    return TargetResult{v, v >= target ? TargetVerdict::Finished : TargetVerdict::Open};
  };
  switch (type) {
    case TaskTargetType::ScoreAtLeast: return atLeast(p.score);
    case TaskTargetType::ScoreExactly:
      // With a target of 20, a score of 19 stays Open, 20 is Finished and 21 is Failed.
      return {p.score, p.score == target  ? TargetVerdict::Finished
                       : p.score > target ? TargetVerdict::Failed
                                          : TargetVerdict::Open};
    case TaskTargetType::GoalsAtLeast: return atLeast(p.goals);
    case TaskTargetType::ClearGoalsAtLeast: return atLeast(p.clearGoals);
    case TaskTargetType::HoopGoals: return atLeast(p.hoopGoals);
    case TaskTargetType::MaxCombos: return atLeast(owner == TargetOwner::Level ? p.combs : p.maxCombs);
    case TaskTargetType::ClearCombos: return atLeast(p.clearCombs);
    case TaskTargetType::Bonus: return atLeast(p.BonusCount());
    case TaskTargetType::Bonus_2P:
    case TaskTargetType::Bonus_4P:
    case TaskTargetType::Bonus_6P:
    case TaskTargetType::Bonus_Ball:
    case TaskTargetType::Bonus_Time:
      // Bonus_2P is 9 and Bonus_Time 13, giving indices 0 to 4; these five enumerators must stay
      // consecutive and in hoopBonus order.
      return atLeast(p.hoopBonus[static_cast<int>(type) - static_cast<int>(TaskTargetType::Bonus_2P)]);
    case TaskTargetType::FailedShots:
      // Never Finished here, because later misses could still break the limit.
      return {p.misses, p.misses > target ? TargetVerdict::Failed : TargetVerdict::Open};
    case TaskTargetType::None: break;
  }
  return {};
}

TargetVerdict CheckTargetAtEnd(TaskTargetType type, int target, const TargetProgress& p) {
  if (type == TaskTargetType::FailedShots && p.misses <= target) return TargetVerdict::Finished;
  return TargetVerdict::Failed;
}

}  // namespace game
