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
  /// The authored content folder: $<PROGRAM>_DATA, else the first of FindContent's folders for
  /// this executable and the source tree's data/. When there is none, one log line says where it
  /// looked and the source tree's path stands (each reader then falls back on its own).
  static std::filesystem::path ContentDir();
  /// Where an executable finds its content, first match wins: a data/ holding the content marker
  /// beside it or up to three folders above it (a build tree), then an installed copy under its
  /// prefix, <exe>/../share/games/<program> or <exe>/../share/<program> (holding the marker),
  /// then `sourceData` (holding the marker). Empty when none is there.
  static std::filesystem::path FindContent(const std::filesystem::path& executable,
                                           const std::filesystem::path& sourceData);
  static void SetContentDir(const std::filesystem::path& dir);
  /// A file the build makes (not authored, so not in data/): `relative` beside the running
  /// executable or up to four folders above it (a build tree), else under ContentDir() (an
  /// installed copy, the browser's bundle). Empty when neither has it.
  static std::filesystem::path FindBuilt(const std::filesystem::path& relative);
  /// A file that tells the program's data/ folder from any other folder of that name (set once,
  /// before main, by the program; without one, any data/ folder will do).
  static void SetContentMarker(std::string fileName);
};

}  // namespace engine
