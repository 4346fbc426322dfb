#pragma once
// Where the game keeps saves and where it finds its authored data (data/*.json).
#include <filesystem>

namespace engine {

class Paths {
 public:
  /// The save folder: --data-dir, else $XDG_DATA_HOME/hoopflick, else ~/.local/share/hoopflick.
  /// Created on first use.
  static std::filesystem::path DataDir();
  static void SetDataDir(const std::filesystem::path& dir);
  /// The authored content folder: $HOOPFLICK_DATA, else a data/ holding balls.json beside the
  /// executable or up to three folders above it, else the source tree's data/.
  static std::filesystem::path ContentDir();
  static void SetContentDir(const std::filesystem::path& dir);
};

}  // namespace engine
