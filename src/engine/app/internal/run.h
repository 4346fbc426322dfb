#pragma once
// The pieces the app's files share, private to engine/app: the prefix of every message the app
// prints, the run (Runner: the renderer, the input, the script, the replay and the tour, one frame
// at a time; app/runner.cpp) with its scratch saves, and the browser's loop (app/browser_loop.cpp).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/app/app.h"
#include "engine/app/replay.h"
#include "engine/app/script.h"
#include "engine/app/frame_stats.h"
#include "engine/app/script_runner.h"
#include "engine/app/start_times.h"
#include "engine/core/engine.h"
#include "engine/input/sdl_input.h"
#include "engine/render/renderer.h"

namespace engine::app_detail {

/// "<program>: ", before every message the app prints.
std::string Prefix();
/// Whether `name` was added with App::AddRunFlag (a recording leaves it out, a replay keeps it).
bool IsRunFlag(std::string_view name);

// A folder of saves that lives as long as the run (replays and tours never touch a player's own).
struct ScratchSaves {
  std::filesystem::path dir;
  bool Make(std::string& error);
  ~ScratchSaves();
};

// One run of the program: opened (Begin), stepped a frame at a time (Tick) and ended with its
// exit status (Finish), in a window, headless, or from the browser's animation frame.
struct Runner {
  static bool FrameTimesAsked();

  const AppOptions& o;
  Engine engine;
  std::unique_ptr<render::Renderer> renderer;
  SdlInput sdlInput;
  ScriptInput scriptInput;
  std::unique_ptr<ReplayRecorder> recorder;
  // How a recording starts, opened by Begin once the renderer gives the size the game plays at;
  // kept in memory rather than written to --record's file when recordInMemory.
  ReplayStart recordStart;
  bool recordInMemory = false;
  std::unique_ptr<ReplayPlayer> player;
  std::optional<Script> script;
  bool windowed = false;

  explicit Runner(const AppOptions& opts);

  bool WantsPictures() const;
  bool OpenRenderer();

  // The loop's state, kept between frames (the browser calls Tick from its animation frame).
  std::unique_ptr<ScriptRunner> runner;
  double dt = App::kFixedFrame;
  bool picture = false, fixed = false;
  long long pictureFrame = 0;
  long long frames = -1, frame = 0;
  std::chrono::steady_clock::time_point last;
  std::chrono::steady_clock::time_point lastShown = std::chrono::steady_clock::now();
  StartTimes times;
  std::uint64_t prewarmed = 0;

  // Everything before the first frame: -1 to go on, else the exit status.
  int Begin();

  // One frame of the run. False when the run is over, with its exit status in `code`; the start
  // times are printed then, however the run ended.
  bool Tick(int& code);
  bool Step(int& code);

  // <PROGRAM>_FRAME_TIMES=1: one log line every 300 frames with the mean time of a frame's work
  // (the engine's frame and the present, not the wait for the display), to compare builds.
  const bool timeFrames = FrameTimesAsked();
  std::chrono::steady_clock::duration frameTimes{};
  int timedFrames = 0;
  // The frame's present, within its time: the wait for the driver to finish drawing it.
  std::chrono::steady_clock::duration presentTime{};
  // The seconds inside the GL driver at the frame's start and those within its present.
  double driverAtStart = 0, driverInPresent = 0;
  FrameStats frameStats;
  void NoteFrameTime(std::chrono::steady_clock::duration d);

  bool End(int& code);
  int Run();

  // The end of a run: the recording's last line, the replay's verdict, the script's status.
  int Finish(ScriptRunner& runner, long long frames);

  ~Runner();
};

#ifdef __EMSCRIPTEN__
/// Hands a begun run to the page's animation frame, which drives it from then on; never returns.
void RunInBrowser(std::unique_ptr<AppOptions> options, std::unique_ptr<ScratchSaves> scratch,
                  std::unique_ptr<Runner> runner);
#endif

}  // namespace engine::app_detail
