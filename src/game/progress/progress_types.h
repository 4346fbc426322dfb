#pragma once
// The enumerations of missions and journey levels: what a target counts, what a reward is paid
// in, and where a level stands on the map. The two target enumerations share their members and
// values, so one check serves both (target_check.h).
namespace game {

enum class TaskTargetType {
  None = 0,
  ScoreAtLeast = 1,
  ScoreExactly = 2,
  GoalsAtLeast = 3,
  ClearGoalsAtLeast = 4,
  HoopGoals = 5,
  MaxCombos = 6,
  ClearCombos = 7,
  Bonus = 8,
  Bonus_2P = 9,
  Bonus_4P = 10,
  Bonus_6P = 11,
  Bonus_Ball = 12,
  Bonus_Time = 13,
  FailedShots = 14,
};

enum class TaskBonusType { None = -1, Coin = 0, Cash = 1, Xp = 2 };

using LevelTargetType = TaskTargetType;
using LevelBonusType = TaskBonusType;

enum class LevelStatus { LOCK = 0, UNLOCK = 1, PASSED = 2 };

/// The highest target type a description or a check knows.
inline constexpr int kLastTargetType = static_cast<int>(TaskTargetType::FailedShots);

}  // namespace game
