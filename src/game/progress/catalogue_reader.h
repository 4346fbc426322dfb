#pragma once
// What the mission and level catalogues share when they read their entries through DataTable:
// the mode, target and reward fields' own rules (known names, a count of 0 only where it means
// something). A broken rule refuses the entry with one log line.
#include "game/common/play_types.h"
#include "game/common/tables/data_table.h"
#include "game/progress/progress_types.h"

namespace game {

struct CatalogueReader {
  /// `minMode` is the lowest mode allowed.
  static void Mode(const DataNode& e, int minMode, SingleType& out);
  static void Target(const DataNode& e, TaskTargetType& type, int& count);
  static void Bonus(const DataNode& e, TaskBonusType& type, int& count);
};

}  // namespace game
