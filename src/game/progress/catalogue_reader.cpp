/*
 * Turns the mode, target and reward fields of a catalogue entry into enumeration values and
 * counts. Each method writes to the caller's variables and reports a broken rule by refusing the
 * entry, so the caller has to test Refused before keeping the result.
 */
#include "game/progress/catalogue_reader.h"

#include "engine/core/log.h"
#include "game/progress/task.h"

namespace game {

void CatalogueReader::Mode(const DataNode& e, int minMode, SingleType& out) {
  const std::optional<std::string> name = e.Text("mode");
  if (!name) return;
  // Starting at minMode is what shuts out lower modes: a name below it is never compared and ends
  // in the refusal.
  for (int i = minMode; i <= static_cast<int>(SingleType::THREE_POINT); ++i)
    if (*name == SingleTypeName(static_cast<SingleType>(i))) {
      out = static_cast<SingleType>(i);
      return;
    }
  e.Refuse(engine::Str("mode '", *name, "' makes no playable scene"));
}

void CatalogueReader::Target(const DataNode& e, TaskTargetType& type, int& count) {
  const std::optional<std::string> name = e.Text("target");
  if (!name) return;
  type = TargetTypeNamed(*name);
  if (type == TaskTargetType::None) {
    e.Refuse(engine::Str("unknown target type '", *name, "'"));
    return;
  }
  // A missing count becomes 0, which the check below refuses for all targets but FailedShots.
  count = e.Int("count").value_or(0);
  // Only a FailedShots target may be 0 (no miss at all); any other would be met before a shot.
  if (!e.Refused() && count == 0 && type != TaskTargetType::FailedShots) e.Refuse("\"count\" must be at least 1");
}

void CatalogueReader::Bonus(const DataNode& e, TaskBonusType& type, int& count) {
  const std::optional<std::string> name = e.Text("bonus");
  if (!name) return;
  if (*name == "Coin") type = TaskBonusType::Coin;
  else if (*name == "Cash") type = TaskBonusType::Cash;
  else if (*name == "Xp") type = TaskBonusType::Xp;
  else {
    e.Refuse("\"bonus\" must be Coin, Cash or Xp");
    return;
  }
  count = e.Int("bonusCount").value_or(0);
}

}  // namespace game
