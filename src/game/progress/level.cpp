/*
 * Loads the journey's levels into one shared table, describes them and pays their passes. The
 * table fills on the first call to All, which Find, NextAfter and Current go through, unless Load
 * or Set came earlier. PayPass joins the parts: it reads the pass flag for the amount, pays
 * through the Wallet and moves the stored journey level to the next id in the table.
 */
#include "game/progress/level.h"

#include "engine/core/messages.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "game/common/saves/settings_keys.h"
#include "game/common/saves/settings_text.h"
#include "game/common/tables/table_schemas.h"
#include "game/economy/energy_assistant.h"
#include "game/player/global_data.h"
#include "game/player/wallet.h"
#include "game/progress/catalogue_reader.h"
#include "game/progress/task.h"

namespace game {
namespace {

struct LevelPhrase {
  const char* phrase;
  const char* shortPhrase;
};

// Indexed by the numeric target type, so the rows must keep the order of TaskTargetType. A row
// left out would shift the later texts and leave null pointers at the end.
constexpr LevelPhrase kLevelPhrases[kLastTargetType + 1] = {
    {"", ""},
    {"level.reach_score_above", "level.score_at_least"},
    {"level.reach_exact_score_of", "level.exactly_score"},
    {"level.score_goals_at_least", "level.score_goals_at_least"},
    {"level.perfect_shot_at_least", "level.perfect_shot_at_least"},
    {"level.hit_backboard_goals", "level.hit_backboard_goals"},
    {"level.score_goals", "level.score_goals_combos"},
    {"level.perfect_shot", "level.perfect_shot_combos"},
    {"level.score_with_any_bonus_effects", "level.collect_any_bonus"},
    {"level.score_a_goal_with_2", "level.collect_2p_bonus"},
    {"level.score_a_goal_with_4", "level.collect_4p_bonus"},
    {"level.score_a_goal_with_6", "level.collect_6p_bonus"},
    {"level.score_a_goal_with_extra", "level.collect_ball_bonus"},
    {"level.score_a_goal_with_extra_2", "level.collect_time_bonus"},
    {"level.failed_shoot_not_more_than", ""},
};

// Reads the five bonus weights into out. An entry without the list keeps the equal default of 20
// each. The weights need only a positive sum, not a sum of 100.
void BonusMix(const DataNode& e, std::array<int, 5>& out) {
  const DataNode list = e["bonusProb"];
  if (!list.Present()) return;
  // Filled apart from out, so a refused list leaves the caller's weights as they were.
  std::array<int, 5> mix{};
  int sum = 0;
  std::size_t i = 0;
  for (const DataNode& w : list.Items()) {
    mix[i] = w.Int().value_or(0);
    sum += mix[i++];
  }
  if (e.Refused()) return;
  if (sum <= 0) {
    e.Refuse("\"bonusProb\" must have a positive sum");
    return;
  }
  out = mix;
}

}  // namespace

bool LevelProfile::Finished() const { return SettingsText::ReadPaidFlag(keys::Level.Of(id)); }
void LevelProfile::SetFinished(bool v) const { SettingsText::WriteFlag(keys::Level.Of(id), v); }

LevelProfile::Pass LevelProfile::PayPass(bool energyBack) const {
  SavesTransaction tx;
  Pass pass;
  // Must come before SetFinished, since BonusNow drops to a tenth once the flag is set: a bonus of
  // 20 pays 20 on the first pass and 2 on later ones. The division is whole, so a bonus below 10
  // pays 0 on a repeat.
  pass.coins = BonusNow();
  if (!Finished()) SetFinished(true);
  Wallet::Earn(MoneyType::Coin, pass.coins, engine::Str("passing level ", id));
  // Replaying an earlier level still pays coins but does not move the journey or return energy.
  if (GlobalData* data = GlobalData::share; data && Level::Current() == id) {
    data->SetCurrentJourneyLevel(Level::NextAfter(id));
    pass.advanced = true;
    if (energyBack && EnergyAssistant::share) EnergyAssistant::share->AddEnergy(1);
  }
  return pass;
}

std::string LevelProfile::Describe() const {
  std::string text;
  const int t = static_cast<int>(targetType);
  // A target type outside the table leaves the text empty, so only the mode phrase is returned.
  if (t >= 1 && t <= kLastTargetType)
    text = engine::Str(engine::Tr(kLevelPhrases[t].phrase), " <color=#c3ff55>", target, "</color> ", engine::Tr("task.unit." + TargetUnit(targetType)));
  return text + ModePhrase(singleType);
}

std::string LevelProfile::Desc() const {
  const int t = static_cast<int>(targetType);
  return t >= 1 && t <= kLastTargetType ? engine::Tr(kLevelPhrases[t].shortPhrase) : "";
}

std::string LevelProfile::Scene() const { return VenueScene(static_cast<int>(singleType)); }

// The table lives inside the function, so it is built on first use, whatever the order in which
// other static objects start.
std::map<int, LevelProfile>& Level::Table() {
  static std::map<int, LevelProfile> table;
  return table;
}

bool& Level::Loaded() {
  static bool loaded = false;
  return loaded;
}

const std::map<int, LevelProfile>& Level::All() {
  if (!Loaded()) Load();
  return Table();
}

const LevelProfile* Level::Find(int id) {
  const auto& all = All();
  const auto it = all.find(id);
  return it == all.end() ? nullptr : &it->second;
}

// Marks the table as loaded so that All does not replace the given levels with those of the file.
void Level::Set(std::map<int, LevelProfile> levels) {
  Table() = std::move(levels);
  Loaded() = true;
}

// With ids 1, 2 and 4, the level after 2 is 4, and the level after 4 is 5, an id that is not in
// the table.
int Level::NextAfter(int id) {
  const auto& all = All();
  const auto it = all.upper_bound(id);
  return it == all.end() ? id + 1 : it->first;
}

int Level::Current() {
  const int stored = GlobalData::share ? GlobalData::share->GetCurrentJourneyLevel() : 1;
  // Searching from stored - 1 finds the first id at or above the stored one: with 3 missing from
  // 1, 2, 4, a stored 3 gives 4. Past the end it gives the stored number back.
  return Find(stored) ? stored : NextAfter(stored - 1);
}

LevelStatus Level::StatusOf(int level, int current) {
  return level < current ? LevelStatus::PASSED : level == current ? LevelStatus::UNLOCK : LevelStatus::LOCK;
}

void Level::Load(const std::filesystem::path& file) {
  // Set before reading, so a file that cannot be read leaves an empty table and All does not try
  // it again on every call.
  Loaded() = true;
  Table().clear();
  const std::optional<DataTable> table = DataTable::Read(tables::kLevels, file, "no journey levels");
  if (!table) return;
  for (const DataNode& e : (*table)["levels"].Items()) {
    LevelProfile l;
    l.id = e.Int("id").value_or(0);  // its own: a refused entry renumbers none after it
    CatalogueReader::Mode(e, static_cast<int>(SingleType::ARCADE), l.singleType);
    l.limitTime = e.Int("limitTime").value_or(0);
    l.limitBall = e.Int("limitBall").value_or(0);
    BonusMix(e, l.bonusProb);
    CatalogueReader::Target(e, l.targetType, l.target);
    CatalogueReader::Bonus(e, l.bonusType, l.bonusCount);
    // Looked up only while the entry still stands, so a bad mode is not refused a second time for
    // its scene.
    if (!e.Refused() && !engine::SceneManager::IsRegistered(l.Scene())) e.Refuse("its mode makes no playable scene");
    if (e.Refused()) continue;
    // A repeated id keeps the first entry, as emplace does not overwrite.
    Table().emplace(l.id, l);
  }
}

}  // namespace game
