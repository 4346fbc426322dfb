#pragma once
// AppIdentity: the names the running program goes by. The game sets them once, before main,
// from a namespace-scope static; the engine reads them for its usage text and messages (the
// app), the save folder (Paths), the window title (the renderer), the download user agent (net)
// and the environment settings its modules honour (<PROGRAM>_AUDIO, <PROGRAM>_GLES, ...).
#include <string>
#include <string_view>

namespace engine {

struct AppIdentity {
  /// The command's name, lower case: "usage: <program>", "<program>: error", the save folder
  /// $XDG_DATA_HOME/<program>, and, upper-cased, the prefix of the environment settings.
  std::string program = "app";
  /// The name shown to people: the window's title; without its spaces, the user agent's name.
  std::string title = "App";
  /// The line --help opens with.
  std::string summary;
  std::string version = "0";

  static const AppIdentity& Get();
  /// Meant for a namespace-scope static before main (not thread-safe).
  static void Set(AppIdentity identity);
  /// The environment setting <PROGRAM>_<key> (with program "sample" and key "AUDIO":
  /// SAMPLE_AUDIO), or nullptr when it is not set.
  static const char* Env(std::string_view key);
};

}  // namespace engine
