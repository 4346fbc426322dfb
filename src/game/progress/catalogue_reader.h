#pragma once
// What the mission and level catalogues share when they read their files: the list through
// DataTable, the mode, target and reward fields with their bounds, and the one log line per
// skipped entry.
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/common/play_types.h"
#include "game/progress/progress_types.h"

namespace game {

class CatalogueReader {
 public:
  CatalogueReader(std::string tag, std::string name, std::filesystem::path file);

  std::optional<nlohmann::json> List(const char* listKey, const char* fallback) const;
  /// Each returns why the entry is bad, or empty. `minMode` is the lowest mode allowed.
  std::string Mode(const nlohmann::json& e, int minMode, SingleType& out) const;
  std::string Target(const nlohmann::json& e, TaskTargetType& type, int& count) const;
  std::string Bonus(const nlohmann::json& e, TaskBonusType& type, int& count) const;
  /// A whole number from 0 to 1000000 under `key` (absent: 0).
  std::string Amount(const nlohmann::json& e, const char* key, int& out) const;
  void Skip(int entry, const std::string& why) const;

 private:
  std::string _tag, _name;
  std::filesystem::path _file;
};

}  // namespace game
