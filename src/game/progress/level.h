#pragma once
// Journey levels: the catalogue read from data/levels.json, each level's stored pass flag, its
// descriptions, and the level's status on the map against "Journey_level" (the first level not
// yet passed).
//
//   levels.json  { "levels": [ { "id": 1, "mode": "ARCADE", "limitTime": 0, "limitBall": 12,
//                                "bonusProb": [40, 10, 0, 50, 0], "target": "GoalsAtLeast",
//                                "count": 5, "bonus": "Coin", "bonusCount": 20 }, ... ] }
//
// Each level carries its own "id" (the key of its saves, "Level_" + id); a refused entry leaves
// a gap and renumbers none after it, and the journey steps over the gap. An entry is skipped with one log line when its
// mode is not ARCADE..THREE_POINT (a challenge level would ask for the scene "S0") or makes no
// registered scene, its target is unknown, its limits or amounts are negative, or its bonus mix
// is not five weights from 0 to 100 with a positive sum. Such a level is never offered.
#include <array>
#include <filesystem>
#include <map>
#include <string>

#include "game/common/play_types.h"
#include "game/progress/progress_types.h"

namespace game {

class LevelProfile {
 public:
  int id = 0;
  SingleType singleType = SingleType::NONE;
  int limitTime = 0;
  int limitBall = 0;
  std::array<int, 5> bonusProb{20, 20, 20, 20, 20};
  LevelTargetType targetType = LevelTargetType::None;
  int target = 0;
  LevelBonusType bonusType = LevelBonusType::None;
  int bonusCount = 0;

  bool Finished() const;
  void SetFinished(bool v) const;
  /// The coins the first pass pays, as the briefing shows them: bonusCount (the bonus type is
  /// not consulted; a level always pays coins).
  int FirstPassBonus() const { return bonusCount > 0 ? bonusCount : 0; }
  /// The coins a pass pays now: the first-pass bonus the first time, a tenth after.
  int BonusNow() const { return Finished() ? FirstPassBonus() / 10 : FirstPassBonus(); }

  /// What paying a pass did.
  struct Pass {
    int coins = 0;          ///< paid through the Wallet
    bool advanced = false;  ///< it was the journey's current level: the journey moved on
  };
  /// Pays a pass in one transaction: BonusNow() coins; the first time, the level marked passed;
  /// when it is the journey's current level, the journey moved on to the next and, when
  /// `energyBack` (its start took a unit), that unit given back.
  Pass PayPass(bool energyBack) const;

  /// "Reach score above <color=#c3ff55>30</color> points in arcade mode".
  std::string Describe() const;
  /// The short phrase alone ("Score at least"); empty outside 1..13.
  std::string Desc() const;
  /// The match scene of this level.
  std::string Scene() const;
};

class Level {
 public:
  static constexpr int kPerPage = 29;

  static const std::map<int, LevelProfile>& All();
  static int Count() { return static_cast<int>(All().size()); }
  /// The highest id, the journey's end (ids may skip a number where an entry was refused).
  static int Last() { return All().empty() ? 0 : All().rbegin()->first; }
  /// The level after `id` in the journey: the next id there is, or `id` + 1 past the end.
  static int NextAfter(int id);
  /// The level the journey stands at: the stored one, or the next there is when the stored one
  /// is missing from the table (a refused entry), so the journey never stops at a gap.
  static int Current();
  static const LevelProfile* Find(int id);
  static void Load(const std::filesystem::path& file = {});
  static void Set(std::map<int, LevelProfile> levels);
  /// PASSED below the current journey level `current`, UNLOCK at it, LOCK above.
  static LevelStatus StatusOf(int level, int current);
  static int Pages() { return (Last() + kPerPage - 1) / kPerPage; }

 private:
  static std::map<int, LevelProfile>& Table();
  static bool& Loaded();
};

}  // namespace game
