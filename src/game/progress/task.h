#pragma once
// Missions: the catalogue read from data/missions.json, each mission's stored state, its
// description, and TaskManager, which remembers the mission being played.
//
//   missions.json  { "missions": [ { "id": 1, "mode": "TIME_ATTACK", "target": "ScoreExactly", "count": 20,
//                                    "bonus": "Coin", "bonusCount": 60, "skipCost": 120 }, ... ] }
//
// Each mission carries its own "id" (the key of its saves, "Mission_" + id); a refused entry
// leaves a gap and renumbers none after it. An entry is skipped with one log line when its mode or target type is unknown, its count
// is not a whole number from 1 to 100000, its reward is not Coin, Cash or Xp or its amounts are
// negative, or its mode makes no playable scene. A missing or unreadable file gives no missions.
//
// State (settings keys "Mission_<id>" and "Mission_GetBonus_<id>"): open (neither), completed
// (Finished: set in play when the target is met), settled (GetBonus: the reward collected or the
// mission skipped). Nothing resets a mission.
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/subscriptions.h"
#include "game/common/money_type.h"
#include "game/common/play_types.h"
#include "game/progress/progress_types.h"

namespace game {

/// " in arcade mode" and the others; empty for a mode outside 0..5.
std::string ModePhrase(SingleType type);
/// "points", "times" or "combos"; empty for a type outside 1..14.
std::string TargetUnit(TaskTargetType type);
/// A target type by its name ("ScoreExactly"), None when unknown.
TaskTargetType TargetTypeNamed(const std::string& name);
const char* TargetTypeName(TaskTargetType type);
/// The match scene a mode plays in: "S" + the mode clamped to 1..5.
std::string SceneOfMode(SingleType type);

class TaskProfile {
 public:
  int id = 0;
  SingleType singleType = SingleType::NONE;
  TaskTargetType targetType = TaskTargetType::None;
  int target = 0;
  TaskBonusType bonusType = TaskBonusType::None;
  int bonusCount = 0;
  int skipCost = 0;

  bool Finished() const;
  void SetFinished(bool v) const;
  bool GetBonus() const;
  void SetGetBonus(bool v) const;
  /// Settled: the reward collected or the mission skipped.
  bool Settled() const { return GetBonus(); }

  /// "Score at least <color=#c3ff55>100</color> points in arcade mode".
  std::string Describe() const;
};

class Task {
 public:
  /// id to mission, read once from the content folder (tests replace it with Load).
  static const std::map<int, TaskProfile>& All();
  static int Count() { return static_cast<int>(All().size()); }
  /// The highest id (ids may skip a number where an entry was refused); 0 when there are none.
  static int Last() { return All().empty() ? 0 : All().rbegin()->first; }
  /// The mission with that id, or none.
  static const TaskProfile* Find(int id);
  /// Reads `file` (empty: data/missions.json) into the table.
  static void Load(const std::filesystem::path& file = {});
  /// Replaces the table (tests).
  static void Set(std::map<int, TaskProfile> missions);

 private:
  static std::map<int, TaskProfile>& Table();
  static bool& Loaded();
};

/// Keeps the mission being played for the screens that outlive its game, and settles missions:
/// the reward of a collect and the price of a skip are its rules, whichever screen asks.
class TaskManager : public engine::Component {
 public:
  static inline TaskManager* share = nullptr;
  engine::Share<TaskManager> _shareSlot{this};

  const TaskProfile* _currentTask = nullptr;
  void Start() override { _currentTask = nullptr; }

  /// The money a collect pays (MoneyType::None for an Xp reward, which pays nothing) and how much.
  static MoneyType RewardType(const TaskProfile& task);
  static int Reward(const TaskProfile& task);
  /// The coins a skip costs.
  static int SkipCost(const TaskProfile& task);
  /// Collects a completed, unsettled mission: settled and its reward paid through the Wallet, in
  /// one transaction. False (nothing changed) for a mission not completed or already settled.
  static bool Collect(const TaskProfile& task);
  /// Skips an unsettled mission: its price in coins through the Wallet and the mission settled,
  /// without its reward, in one transaction. False (nothing changed) when it is settled already
  /// or the coins are short.
  static bool Skip(const TaskProfile& task);
};

}  // namespace game
