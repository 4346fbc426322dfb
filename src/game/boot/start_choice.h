#pragma once
// The game a development start picks at a venue: `--mode M`, `--mission N` or `--level N` with
// `--scene S1`..`S5`. The command line is checked against the catalogues before anything runs
// (a number no mission or level has, one whose entry the catalogue refused, a scene the choice
// does not play in, two choices at once: the reason and exit status 2); the first load of the
// venue then writes the choice into GameManager as the menus would. A level started this way
// spends no energy: the flag is the developer's short-cut past the start panel.
#include <string>

namespace engine {
struct AppOptions;
}

namespace game {

class StartChoice {
 public:
  /// Why these options do not make a start (empty: they do, or they choose nothing).
  static std::string Problem(const engine::AppOptions& options);
  /// The venue `venue` is being built: the first time, write the chosen game into GameManager.
  static void Apply(int venue);
};

}  // namespace game
