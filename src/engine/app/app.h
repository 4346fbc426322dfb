#pragma once
// The application: the command line, the main loop with an SDL window, and the headless runner.
//
//   <program> [--headless] [--frames N] [--seed N] [--data-dir DIR] [--scene NAME]
//             [--size WxH] [--fullscreen] [--screenshot FILE [--at SECONDS]]
//             [--script FILE] [--record FILE | --replay FILE] [--dump-ui] [--tour DIR]
//             [the program's own flags and options]
//
// The program (the game) says, from namespace-scope statics before main, what the engine cannot
// know: its names (AppIdentity), its own flags and options (AddFlag, AddOption: listed by
// --help after the engine's, read back through Options()), its first scene and its start-up.
//
// Headless runs advance a fixed 1/60 s per frame, so the same seed and the same scripted input
// give the same run. A picture (--screenshot), a script, a tour, a recording and a replay also
// use the fixed frame time, windowed or not.
//
// Scripts (--script, see script.h), tours (--tour, tour.h) and a program's drivers (AddDriver:
// a bot) act between frames through one ScriptRunner; --record and --replay (replay.h) write and
// play back a run. A replay and a tour run on a scratch folder of saves unless --data-dir names
// one, so they never change a player's own; a replay refuses a folder that already has saves.
//
// Exit statuses: 0 done, 1 a runtime failure (reported), 2 a bad command line, script or replay
// file (usage or the lines at fault printed), 3 a script's step could not be done, 4 a script's
// check failed or a replay ended on another state than its recording.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ScriptDriver;

/// How a replay ended, for the program's end hooks: only a replay played to its last frame.
struct ReplayEnd {
  std::string version;       ///< the version its header names
  long long frames = 0;      ///< frames run
  std::string hash;          ///< the state hash this run ended on
  std::string recordedHash;  ///< the hash its end line holds
  bool Matches() const { return hash == recordedHash; }
};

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
  std::string script;  ///< --script FILE
  std::string record;  ///< --record FILE
  std::string replay;  ///< --replay FILE
  std::string tour;    ///< --tour DIR
  bool dumpUi = false;
  /// The values of the program's own flags and options, by name as added ("--name"): "true"
  /// for a flag given, the value (or the default) for an option.
  std::map<std::string, std::string, std::less<>> added;

  /// Whether the program's flag `name` ("--name") was given.
  bool Flag(std::string_view name) const;
  /// The value of the program's option `name`, its default when not given ("" for a name
  /// never added).
  std::string Value(std::string_view name) const;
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
  /// The scene started when --scene is not given (without one, --scene is required).
  static void SetFirstScene(std::string name);
  /// Adds a flag of the program's own ("--name", no value) to the command line.
  static void AddFlag(std::string name, std::string help);
  /// Adds a flag of how this run reports, not of what it plays: a recording leaves it out of
  /// its header and a replay keeps it from its own command line.
  static void AddRunFlag(std::string name, std::string help);
  /// Adds an option of the program's own ("--name VALUE"). With `choices`, any other value is
  /// a bad command line (exit 2 with the usage).
  static void AddOption(std::string name, std::string help, std::string defaultValue,
                        std::vector<std::string> choices = {});
  /// The same with a check of the value: it returns why a value is bad (empty: good), and a bad
  /// value is a bad command line (exit 2 with that reason).
  static void AddOption(std::string name, std::string help, std::string defaultValue,
                        std::function<std::string(const std::string&)> check);
  /// A check of the whole command line once it has parsed (options that only make sense
  /// together, values the program must look up): it returns why the line is bad (empty: good),
  /// and a bad line exits 2 with that reason and the usage. Checks run in the order added.
  static void AddCommandLineCheck(std::function<std::string(const AppOptions&)> check);
  /// Called once after the engine exists and before the first scene loads (the game opens its
  /// services here: audio, the settings store).
  static void SetStartupHook(std::function<void()> hook);
  /// Another start-up step, run after the one set above, in the order added.
  static void AddStartupHook(std::function<void()> hook);
  /// A program's driver of the run (a bot): after start-up, each factory is asked in the order
  /// added; the first that returns one drives the run through the app's ScriptRunner. Not
  /// asked during a replay (the recorded input drives it). A driver beside --script or --tour
  /// is a bad command line.
  static void AddDriver(std::function<std::unique_ptr<ScriptDriver>()> factory);
  /// Called when a replay has played all its frames, after the state hash is computed and
  /// before the run's exit status is chosen (the program prints what it read off the run).
  static void AddReplayEndHook(std::function<void(const ReplayEnd&)> hook);
  /// The game's fixed frame time for headless runs and pictures.
  static constexpr double kFixedFrame = 1.0 / 60.0;
};

}  // namespace engine
