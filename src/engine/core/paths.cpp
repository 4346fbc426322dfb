/*
 * Settles two folders, one for saves and one for authored data, and remembers both in file-level
 * variables, so a search runs only while its variable is empty. A setter called earlier takes the
 * place of the search. Content folders are checked against the marker file name, so the marker has
 * to be set before the first content lookup: a later change does not move a remembered folder.
 */
#include "engine/core/paths.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/app_identity.h"
#include "engine/core/log.h"

namespace engine {
namespace {
// An empty path means not settled yet, so passing an empty path to a setter makes the next lookup
// search again.
std::filesystem::path g_data, g_content;

// Function-local: the program sets it from a static initialiser.
std::string& ContentMarker() {
  static std::string marker;
  return marker;
}
}  // namespace

std::filesystem::path Paths::DataDir() {
  if (g_data.empty()) {
    const std::string& program = AppIdentity::Get().program;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
      g_data = std::filesystem::path(xdg) / program;
    else if (const char* home = std::getenv("HOME"); home && *home)
      g_data = std::filesystem::path(home) / ".local/share" / program;
    else
      g_data = std::filesystem::current_path() / (program + "-data");
  }
  // Runs on every call, so a folder deleted meanwhile is made again. A failure stays in ec, and
  // the path is returned even if nothing could be created there.
  std::error_code ec;
  std::filesystem::create_directories(g_data, ec);
  return g_data;
}

void Paths::SetDataDir(const std::filesystem::path& dir) { g_data = dir; }

namespace {
// With no marker set, any directory passes. A file system error counts as no content instead of
// throwing.
bool HoldsContent(const std::filesystem::path& dir) {
  std::error_code ec;
  return std::filesystem::is_directory(dir, ec) &&
         (ContentMarker().empty() || std::filesystem::exists(dir / ContentMarker(), ec));
}

std::filesystem::path RunningExecutable() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe;
}
}  // namespace

std::filesystem::path Paths::FindContent(const std::filesystem::path& executable,
                                         const std::filesystem::path& sourceData) {
  const std::filesystem::path bin = executable.parent_path();
  // A build tree (data/ copied beside the program, or the checkout above build/<type>/).
  std::filesystem::path dir = bin;
  // For /src/build/debug/game this tries /src/build/debug/data, /src/build/data, /src/data and
  // /data.
  for (int up = 0; !dir.empty() && up < 4; ++up, dir = dir.parent_path()) {
    if (HoldsContent(dir / "data")) return dir / "data";
    // The root is its own parent, so without this the root would be tried again until the count
    // ran out.
    if (dir == dir.parent_path()) break;
  }
  // An installed copy: <prefix>/games/<program> or <prefix>/bin/<program> beside
  // <prefix>/share/games/<program> or <prefix>/share/<program>.
  if (!bin.empty()) {
    const std::string& program = AppIdentity::Get().program;
    // For /usr/games/foo, bin is /usr/games and share is /usr/share.
    const std::filesystem::path share = bin.parent_path() / "share";
    for (const std::filesystem::path& installed : {share / "games" / program, share / program})
      if (HoldsContent(installed)) return installed;
  }
  if (!sourceData.empty() && HoldsContent(sourceData)) return sourceData;
  return {};
}

std::filesystem::path Paths::FindBuilt(const std::filesystem::path& relative) {
  std::error_code ec;
  std::filesystem::path dir = RunningExecutable().parent_path();
  // If the link could not be read the start folder is empty, the loop is skipped and the content
  // folder decides.
  for (int up = 0; !dir.empty() && up < 5; ++up, dir = dir.parent_path()) {
    if (std::filesystem::is_regular_file(dir / relative, ec)) return dir / relative;
    if (dir == dir.parent_path()) break;
  }
  if (std::filesystem::is_regular_file(ContentDir() / relative, ec)) return ContentDir() / relative;
  return {};
}

std::filesystem::path Paths::ContentDir() {
  if (g_content.empty()) {
    if (const char* env = AppIdentity::Env("DATA"); env && *env) {
      // The environment's folder is kept even when it fails the check; that only adds a log line,
      // and no search follows.
      g_content = env;
      if (!HoldsContent(g_content))
        Log::Line(Str("content: ", g_content.string(), " (from the environment) holds no ",
                      ContentMarker().empty() ? std::string("folder") : ContentMarker(),
                      "; the built-in tables stand in"));
    }
  }
  if (g_content.empty()) {
    const std::filesystem::path exe = RunningExecutable();
    g_content = FindContent(exe, ENGINE_SOURCE_DATA_DIR);
    if (g_content.empty()) {
      const AppIdentity& id = AppIdentity::Get();
      const std::filesystem::path share = exe.parent_path().parent_path() / "share";
      // Storing the fallback also ends the search, so the message below is logged once and not on
      // each call.
      g_content = ENGINE_SOURCE_DATA_DIR;
      std::string variable;
      // toupper needs a value in unsigned char range, hence the inner cast. A program "foo" gives
      // FOO_DATA in the message.
      for (char c : id.program) variable += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      Log::Line(Str("content: no data folder found (looked beside ", exe.string(), ", in ",
                    (share / "games" / id.program).string(), ", ", (share / id.program).string(), " and ",
                    g_content.string(), "); the built-in tables stand in. Reinstall the program, or set ",
                    variable, "_DATA to its data folder"));
    }
  }
  return g_content;
}

void Paths::SetContentDir(const std::filesystem::path& dir) { g_content = dir; }

void Paths::SetContentMarker(std::string fileName) { ContentMarker() = std::move(fileName); }

}  // namespace engine
