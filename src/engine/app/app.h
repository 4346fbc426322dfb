#pragma once
// The application: the command line, the main loop with an SDL window, and the headless runner.
//
//   hoopflick [--headless] [--frames N] [--seed N] [--data-dir DIR] [--scene NAME]
//             [--size WxH] [--fullscreen] [--screenshot FILE [--at SECONDS]] [--bot]
//             [--host null|dev]
//
// Headless runs advance a fixed 1/60 s per frame, so the same seed and the same scripted input
// give the same run. A picture (--screenshot) also uses the fixed frame time, windowed or not.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct AppOptions {
  bool headless = false;
  int frames = -1;  // -1: until quit
  std::uint32_t seed = 1;
  std::string dataDir;
  std::string scene;  // empty: the first scene
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  std::string screenshot;
  double at = 1.0;
  bool bot = false;
  std::string host = "null";
};

class App {
 public:
  /// Parses the command line and runs the game. Returns the process exit code:
  /// 0 done, 1 a runtime failure (reported), 2 a bad command line (usage printed).
  static int Main(int argc, char** argv);
  /// The options of the running app (defaults before Main).
  static const AppOptions& Options();
  /// Parses without running. Returns -1 to go on, else the exit code (after --help: 0).
  static int Parse(int argc, char** argv, AppOptions& out);
  /// The scene started when --scene is not given.
  static void SetFirstScene(std::string name);
  /// Called once after the engine exists and before the first scene loads (the game opens its
  /// services here: audio, the settings store).
  static void SetStartupHook(std::function<void()> hook);
  /// The game's fixed frame time for headless runs and pictures.
  static constexpr double kFixedFrame = 1.0 / 60.0;
};

}  // namespace engine
