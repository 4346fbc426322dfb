#pragma once
// Where the program keeps saves and where it finds its authored data (data/*.json).
#include <filesystem>
#include <string>

namespace engine {

class Paths {
 public:
  /// The save folder: --data-dir, else $XDG_DATA_HOME/<program>, else ~/.local/share/<program>
  /// (the program's name from AppIdentity). Created on first use.
  static std::filesystem::path DataDir();
  static void SetDataDir(const std::filesystem::path& dir);
  /// The authored content folder: $<PROGRAM>_DATA, else a data/ holding the content marker
  /// beside the executable or up to three folders above it, else the source tree's data/.
  static std::filesystem::path ContentDir();
  static void SetContentDir(const std::filesystem::path& dir);
  /// A file that tells the program's data/ folder from any other folder of that name (set once,
  /// before main, by the program; without one, any data/ folder will do).
  static void SetContentMarker(std::string fileName);
};

}  // namespace engine
