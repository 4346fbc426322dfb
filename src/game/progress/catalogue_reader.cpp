/*
 * Checks the fields that mission and level entries have in common. List fetches the array, then
 * the caller runs the field checks on each entry; each check returns a reason, or an empty text
 * when the field is good. The caller stops at the first reason, passes it to Skip for the log and
 * drops the entry itself. Outputs count only when the returned text is empty, since some are
 * written before a check fails.
 */
#include "game/progress/catalogue_reader.h"

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "game/common/data_table.h"
#include "game/progress/task.h"

namespace game {

CatalogueReader::CatalogueReader(std::string tag, std::string name, std::filesystem::path file)
    : _tag(std::move(tag)), _name(std::move(name)), _file(std::move(file)) {}

std::optional<nlohmann::json> CatalogueReader::List(const char* listKey, const char* fallback) const {
  return DataTable::ReadList(_tag, _name, listKey, _file, fallback);
}

std::string CatalogueReader::Mode(const nlohmann::json& e, int minMode, SingleType& out) const {
  if (!e.contains("mode") || !e["mode"].is_string()) return "\"mode\" must name a mode";
  const std::string name = e["mode"].get<std::string>();
  // Searches upward by enum value, so THREE_POINT must stay the last mode: one added after it
  // would never be found. Modes numbered below minMode are refused even when their name is right.
  for (int i = minMode; i <= static_cast<int>(SingleType::THREE_POINT); ++i)
    if (name == SingleTypeName(static_cast<SingleType>(i))) {
      out = static_cast<SingleType>(i);
      return {};
    }
  return engine::Str("mode '", name, "' makes no playable scene");
}

std::string CatalogueReader::Target(const nlohmann::json& e, TaskTargetType& type, int& count) const {
  if (!e.contains("target") || !e["target"].is_string()) return "\"target\" must name a target type";
  type = TargetTypeNamed(e["target"].get<std::string>());
  // None doubles as the "no such name" answer of TargetTypeNamed, so it can never be a target in a
  // file.
  if (type == TaskTargetType::None) return engine::Str("unknown target type '", e["target"].get<std::string>(), "'");
  if (!e.contains("count") || !e["count"].is_number_integer() || e["count"].get<long long>() < 0 ||
      e["count"].get<long long>() > 100000)
    return "\"count\" must be a whole number from 0 to 100000";
  count = e["count"].get<int>();
  // Only a FailedShots target may be 0 (no miss at all); any other would be met before a shot.
  if (count == 0 && type != TaskTargetType::FailedShots) return "\"count\" must be at least 1";
  return {};
}

std::string CatalogueReader::Bonus(const nlohmann::json& e, TaskBonusType& type, int& count) const {
  if (!e.contains("bonus") || !e["bonus"].is_string()) return "\"bonus\" must be Coin, Cash or Xp";
  const std::string name = e["bonus"].get<std::string>();
  if (name == "Coin") type = TaskBonusType::Coin;
  else if (name == "Cash") type = TaskBonusType::Cash;
  else if (name == "Xp") type = TaskBonusType::Xp;
  else return "\"bonus\" must be Coin, Cash or Xp";
  // The bonus type is required but its count is not: without "bonusCount" the entry passes with a
  // reward of 0.
  return Amount(e, "bonusCount", count);
}

std::string CatalogueReader::Amount(const nlohmann::json& e, const char* key, int& out) const {
  // Set first, so an absent key overwrites whatever the caller's variable held.
  out = 0;
  if (!e.contains(key)) return {};
  const nlohmann::json& v = e[key];
  // Compared as long long, so an oversized number is refused rather than narrowed into range.
  if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1000000)
    return engine::Str("\"", key, "\" must be a whole number from 0 to 1000000");
  out = v.get<int>();
  return {};
}

void CatalogueReader::Skip(int entry, const std::string& why) const {
  const std::filesystem::path path = _file.empty() ? engine::Paths::ContentDir() / _name : _file;
  engine::Log::Line(engine::Str(_tag, ": ", path.string(), ": entry ", entry, " skipped: ", why));
}

}  // namespace game
