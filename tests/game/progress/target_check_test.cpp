// Every target type for levels and missions: met, not yet, failed, and on which shot.
#include <gtest/gtest.h>

#include "game/progress/target_check.h"

namespace {
using game::CheckTarget;
using game::CheckTargetAtEnd;
using game::TargetOwner;
using game::TargetProgress;
using game::TargetVerdict;
using T = game::TaskTargetType;

// One row of the table. The same target and progress are judged twice, once as a level's target
// and once as a mission's, so `level` and `task` differ where the owner changes the rule. `shown`
// is compared with the level's progress value alone.
struct Case {
  const char* what;
  T type;
  int target;
  TargetProgress p;
  TargetVerdict level, task;
  int shown;
};

// Fills the progress by position, so the order of the arguments matters: With(18, 6, 0, 0, 1, 4,
// 0, 1) is 18 points from 6 goals, a current streak of 1, a best streak of 4 and 1 miss. Leaving
// out `bonus` gives five zeros.
TargetProgress With(int score, int goals, int clear, int hoop, int combs, int maxCombs, int clearCombs, int misses,
                    std::array<int, 5> bonus = {}) {
  TargetProgress p;
  p.score = score, p.goals = goals, p.clearGoals = clear, p.hoopGoals = hoop, p.combs = combs, p.maxCombs = maxCombs;
  p.clearCombs = clearCombs, p.misses = misses, p.hoopBonus = bonus;
  return p;
}

// Short names keep a row on one line. The first verdict in a row is the level's, the second the
// mission's: "O, F" is still open for a level and already finished for a mission.
constexpr auto O = TargetVerdict::Open, F = TargetVerdict::Finished, X = TargetVerdict::Failed;

TEST(TargetCheck, EveryTypeForLevelsAndMissions) {
  // The bonus array is read by slot: +2P, +4P, +6P, ball, time. The +2P row sets every slot but
  // its own and must show 0, which proves that the other four don't leak in.
  const Case cases[] = {
      {"score at least, short", T::ScoreAtLeast, 20, With(18, 6, 0, 0, 1, 3, 0, 2), O, O, 18},
      {"score at least, met", T::ScoreAtLeast, 20, With(21, 7, 0, 0, 1, 3, 0, 2), F, F, 21},
      {"score exactly, on it", T::ScoreExactly, 20, With(20, 7, 0, 0, 1, 3, 0, 2), F, F, 20},
      {"score exactly, 18 to 21 overshoots", T::ScoreExactly, 20, With(21, 7, 0, 0, 1, 3, 0, 2), X, X, 21},
      {"goals", T::GoalsAtLeast, 10, With(30, 10, 0, 0, 0, 4, 0, 3), F, F, 10},
      {"clean goals", T::ClearGoalsAtLeast, 3, With(9, 3, 2, 0, 0, 3, 0, 0), O, O, 2},
      {"board goals", T::HoopGoals, 2, With(9, 3, 0, 2, 0, 3, 0, 0), F, F, 2},
      // Three goals, a miss, three more: the current streak is 3, the best 3.
      {"combos 4 after 3, miss, 3", T::MaxCombos, 4, With(18, 6, 0, 0, 3, 3, 0, 1), O, O, 3},
      {"combos: the best streak counts for a mission only", T::MaxCombos, 4, With(18, 6, 0, 0, 1, 4, 0, 1), O, F, 1},
      {"combos met on the same shot", T::MaxCombos, 4, With(18, 6, 0, 0, 4, 4, 0, 1), F, F, 4},
      {"clean combos", T::ClearCombos, 2, With(6, 2, 2, 0, 2, 2, 2, 0), F, F, 2},
      {"any bonus sums the five", T::Bonus, 3, With(9, 3, 0, 3, 3, 3, 0, 0, {1, 0, 1, 0, 1}), F, F, 3},
      {"+2P", T::Bonus_2P, 1, With(9, 3, 0, 3, 3, 3, 0, 0, {0, 1, 1, 1, 1}), O, O, 0},
      {"+4P", T::Bonus_4P, 1, With(9, 3, 0, 3, 3, 3, 0, 0, {0, 1, 0, 0, 0}), F, F, 1},
      {"+6P", T::Bonus_6P, 2, With(9, 3, 0, 3, 3, 3, 0, 0, {0, 0, 1, 0, 0}), O, O, 1},
      {"ball", T::Bonus_Ball, 1, With(9, 3, 0, 3, 3, 3, 0, 0, {0, 0, 0, 1, 0}), F, F, 1},
      {"time", T::Bonus_Time, 1, With(9, 3, 0, 3, 3, 3, 0, 0, {0, 0, 0, 0, 1}), F, F, 1},
      {"misses at the limit go on", T::FailedShots, 3, With(9, 3, 0, 0, 0, 3, 0, 3), O, O, 3},
      {"one miss past the limit fails", T::FailedShots, 3, With(9, 3, 0, 0, 0, 3, 0, 4), X, X, 4},
      {"no target", T::None, 3, With(99, 30, 9, 9, 9, 9, 9, 9), O, O, 0},
      {"a type out of range", static_cast<T>(15), 1, With(99, 30, 9, 9, 9, 9, 9, 9), O, O, 0},
  };
  for (const Case& c : cases) {
    // Both calls get identical input, so a difference between the verdicts comes from the owner
    // alone.
    const auto level = CheckTarget(TargetOwner::Level, c.type, c.target, c.p);
    const auto task = CheckTarget(TargetOwner::Task, c.type, c.target, c.p);
    EXPECT_EQ(level.verdict, c.level) << c.what;
    EXPECT_EQ(task.verdict, c.task) << c.what;
    EXPECT_EQ(level.progress, c.shown) << c.what;
  }
}

// At the end of a game nothing can be added, so a target still short turns from open to failed. A
// miss limit works the other way round: 3 misses with 3 allowed is open during play and finished
// here.
TEST(TargetCheck, AGameThatRunsOutMeetsOnlyAMissLimitItKept) {
  EXPECT_EQ(CheckTargetAtEnd(T::FailedShots, 3, With(9, 7, 0, 0, 0, 3, 0, 3)), TargetVerdict::Finished);
  // A limit of 0 is a real limit, kept by a game without a miss.
  EXPECT_EQ(CheckTargetAtEnd(T::FailedShots, 0, With(9, 7, 0, 0, 0, 3, 0, 0)), TargetVerdict::Finished);
  EXPECT_EQ(CheckTargetAtEnd(T::ScoreAtLeast, 30, With(29, 9, 0, 0, 0, 3, 0, 3)), TargetVerdict::Failed);
  EXPECT_EQ(CheckTargetAtEnd(T::ScoreExactly, 20, With(19, 9, 0, 0, 0, 3, 0, 3)), TargetVerdict::Failed);
}

}  // namespace
