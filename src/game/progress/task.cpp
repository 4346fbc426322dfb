/*
 * Loads the missions, puts their targets into words and settles their rewards. The table fills on
 * the first call to All, unless Load or Set came before. Settling has two ways, Collect for a
 * finished mission and Skip for a paid one; both turn back a mission already settled and set the
 * same reward flag inside a transaction. The mode phrases and target units are also used for the
 * journey levels.
 */
#include "game/progress/task.h"

#include "engine/core/messages.h"

#include <algorithm>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/scene_manager.h"
#include "game/common/saves/settings_keys.h"
#include "game/common/saves/settings_text.h"
#include "game/common/tables/data_table.h"
#include "game/common/tables/table_schemas.h"
#include "game/player/wallet.h"
#include "game/progress/catalogue_reader.h"

namespace game {
namespace {

struct Phrase {
  const char* name;
  const char* phrase;
  const char* unit;
};

// Indexed by the numeric target type, so the rows must keep the order of TaskTargetType. The first
// column is the spelling expected in the catalogue's "target" field, and the last is the ending of
// a "task.unit." text key; changing either breaks the lookup.
constexpr Phrase kTaskPhrases[kLastTargetType + 1] = {
    {"None", "", ""},
    {"ScoreAtLeast", "task.score_at_least", "points"},
    {"ScoreExactly", "task.exactly_score", "points"},
    {"GoalsAtLeast", "task.goals_at_least", "times"},
    {"ClearGoalsAtLeast", "task.clear_goals_at_least", "times"},
    {"HoopGoals", "task.hit_hoop_goals", "times"},
    {"MaxCombos", "task.goals_more_than", "combos"},
    {"ClearCombos", "task.clear_goals_more_than", "combos"},
    {"Bonus", "task.get_any_bonus", "times"},
    {"Bonus_2P", "task.collect_2p_bonus", "times"},
    {"Bonus_4P", "task.collect_4p_bonus", "times"},
    {"Bonus_6P", "task.collect_6p_bonus", "times"},
    {"Bonus_Ball", "task.collect_ball_bonus", "times"},
    {"Bonus_Time", "task.collect_time_bonus", "times"},
    {"FailedShots", "task.failed_shoot_not_more_than", "times"},
};

// Guards each index into the phrase table; None counts as unknown although it has a row.
bool Known(TaskTargetType type) {
  const int i = static_cast<int>(type);
  return i >= 1 && i <= kLastTargetType;
}

}  // namespace

// Returns an empty string for NONE, so a description simply ends after its target.
std::string ModePhrase(SingleType type) {
  switch (type) {
    case SingleType::CHALLENGE: return engine::Tr("task.in_challenge_mode");
    case SingleType::ARCADE: return engine::Tr("task.in_arcade_mode");
    case SingleType::TIME_ATTACK: return engine::Tr("task.in_time_attack_mode");
    case SingleType::NOT_MISS: return engine::Tr("task.in_not_miss_mode");
    case SingleType::FREE_THROW: return engine::Tr("task.in_free_throw_mode");
    case SingleType::THREE_POINT: return engine::Tr("task.in_3_point_mode");
    case SingleType::NONE: break;
  }
  return {};
}

std::string TargetUnit(TaskTargetType type) { return Known(type) ? kTaskPhrases[static_cast<int>(type)].unit : ""; }

// The search skips row 0, so the word "None" gives the same result as an unknown name, and the
// catalogue reader refuses both.
TaskTargetType TargetTypeNamed(const std::string& name) {
  for (int i = 1; i <= kLastTargetType; ++i)
    if (name == kTaskPhrases[i].name) return static_cast<TaskTargetType>(i);
  return TaskTargetType::None;
}

const char* TargetTypeName(TaskTargetType type) { return Known(type) ? kTaskPhrases[static_cast<int>(type)].name : "None"; }

// Raises a mode valued 0, which Load accepts, to 1, so such a mission plays in the scene of mode
// 1. Level scenes are not adjusted this way.
std::string SceneOfMode(SingleType type) { return VenueScene(std::clamp(static_cast<int>(type), 1, 5)); }

// ---- TaskProfile ----

bool TaskProfile::Finished() const { return SettingsText::ReadFlag(keys::Mission.Of(id)); }
void TaskProfile::SetFinished(bool v) const { SettingsText::WriteFlag(keys::Mission.Of(id), v); }
bool TaskProfile::GetBonus() const { return SettingsText::ReadPaidFlag(keys::MissionGetBonus.Of(id)); }
void TaskProfile::SetGetBonus(bool v) const { SettingsText::WriteFlag(keys::MissionGetBonus.Of(id), v); }

// ---- settling ----

MoneyType TaskManager::RewardType(const TaskProfile& task) {
  // Xp falls to the default along with None: neither is money, so Reward gives 0 and Collect
  // leaves the Wallet alone.
  switch (task.bonusType) {
    case TaskBonusType::Coin: return MoneyType::Coin;
    case TaskBonusType::Cash: return MoneyType::Cash;
    default: return MoneyType::None;
  }
}

int TaskManager::Reward(const TaskProfile& task) {
  // A negative count becomes 0, an amount Wallet::Earn accepts.
  return RewardType(task) == MoneyType::None ? 0 : std::max(0, task.bonusCount);
}

// A negative cost becomes 0; passed on as it is, the Wallet would refuse it and the mission could
// not be skipped.
int TaskManager::SkipCost(const TaskProfile& task) { return std::max(0, task.skipCost); }

bool TaskManager::Collect(const TaskProfile& task) {
  // The second test is what keeps a reward from being paid twice.
  if (!task.Finished() || task.Settled()) return false;
  SavesTransaction tx;
  // Set for every reward type, so a mission that pays no money is closed as well. The flag and the
  // coins share the transaction.
  task.SetGetBonus(true);
  if (RewardType(task) != MoneyType::None)
    Wallet::Earn(RewardType(task), Reward(task), engine::Str("mission ", task.id, "'s reward"));
  return true;
}

bool TaskManager::Skip(const TaskProfile& task) {
  if (task.Settled()) return false;
  SavesTransaction tx;
  // The charge comes first: when the coins are short, the method leaves before the flag is
  // written. A cost of 0 goes through and only sets the flag.
  if (!Wallet::Spend(MoneyType::Coin, SkipCost(task), engine::Str("skipping mission ", task.id))) return false;
  // Closes the mission without marking it finished, and no reward is paid.
  task.SetGetBonus(true);
  return true;
}

std::string TaskProfile::Describe() const {
  std::string text;
  // For a ScoreAtLeast target of 30 this gives the phrase, the coloured 30, the unit text
  // "task.unit.points" and then the mode.
  if (Known(targetType))
    text = engine::Str(engine::Tr(kTaskPhrases[static_cast<int>(targetType)].phrase), " <color=#c3ff55>", target, "</color> ",
                       engine::Tr("task.unit." + TargetUnit(targetType)));
  return text + ModePhrase(singleType);
}

// ---- the catalogue ----

std::map<int, TaskProfile>& Task::Table() {
  static std::map<int, TaskProfile> table;
  return table;
}

// Kept apart from the table, because an empty table may also mean a file that gave no missions.
bool& Task::Loaded() {
  static bool loaded = false;
  return loaded;
}

const std::map<int, TaskProfile>& Task::All() {
  if (!Loaded()) Load();
  return Table();
}

// The pointer leads into the shared table, so a later Load or Set makes it invalid.
const TaskProfile* Task::Find(int id) {
  const auto& all = All();
  const auto it = all.find(id);
  return it == all.end() ? nullptr : &it->second;
}

void Task::Set(std::map<int, TaskProfile> missions) {
  Table() = std::move(missions);
  Loaded() = true;
}

void Task::Load(const std::filesystem::path& file) {
  // Set first, so a failed read counts as loaded and is not repeated on each call to All.
  Loaded() = true;
  Table().clear();
  const std::optional<DataTable> table = DataTable::Read(tables::kMissions, file, "no missions");
  if (!table) return;
  for (const DataNode& e : (*table)["missions"].Items()) {
    TaskProfile t;
    t.id = e.Int("id").value_or(0);  // its own: a refused entry renumbers none after it
    // A minimum of 0 lets missions use the challenge mode, which journey levels exclude.
    CatalogueReader::Mode(e, 0, t.singleType);
    CatalogueReader::Target(e, t.targetType, t.target);
    CatalogueReader::Bonus(e, t.bonusType, t.bonusCount);
    t.skipCost = e.Int("skipCost").value_or(0);
    if (!e.Refused() && !engine::SceneManager::IsRegistered(SceneOfMode(t.singleType)))
      e.Refuse("its mode makes no playable scene");
    // Tested once after all fields are read; a refused entry is left out and the loop goes on to
    // the next.
    if (e.Refused()) continue;
    // When two entries share an id, the first one stays.
    Table().emplace(t.id, t);
  }
}

}  // namespace game
