#include "engine/core/paths.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/app_identity.h"

namespace engine {
namespace {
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
  std::error_code ec;
  std::filesystem::create_directories(g_data, ec);
  return g_data;
}

void Paths::SetDataDir(const std::filesystem::path& dir) { g_data = dir; }

namespace {
// data/ beside the executable or in one of its parent folders (an installed copy, or the build
// tree inside the project), so a moved build still finds its tables.
std::filesystem::path ContentNearExecutable() {
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  for (int up = 0; !ec && !dir.empty() && up < 4; ++up, dir = dir.parent_path()) {
    const std::filesystem::path data = dir / "data";
    if (std::filesystem::is_directory(data, ec) &&
        (ContentMarker().empty() || std::filesystem::exists(data / ContentMarker(), ec)))
      return data;
    if (dir == dir.parent_path()) break;
  }
  return {};
}
}  // namespace

std::filesystem::path Paths::ContentDir() {
  if (g_content.empty()) {
    if (const char* env = AppIdentity::Env("DATA"); env && *env) g_content = env;
    if (g_content.empty()) g_content = ContentNearExecutable();
    if (g_content.empty()) g_content = std::filesystem::path(ENGINE_SOURCE_DATA_DIR);
  }
  return g_content;
}

void Paths::SetContentDir(const std::filesystem::path& dir) { g_content = dir; }

void Paths::SetContentMarker(std::string fileName) { ContentMarker() = std::move(fileName); }

}  // namespace engine
