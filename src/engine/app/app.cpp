#include "engine/app/app.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <iostream>
#include <locale>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "engine/app/dev_overlay.h"
#include "engine/app/frame_stats.h"
#include "engine/app/replay.h"
#include "engine/app/script.h"
#include "engine/app/script_runner.h"
#include "engine/app/start_times.h"
#include "engine/app/tour.h"
#include "engine/app/ui_dump.h"
#include "engine/core/app_identity.h"
#include "engine/core/app_lifecycle.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/input/sdl_input.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/store/settings_store.h"

namespace engine {
namespace {
AppOptions g_options;
// Function-local so that the game's static registration can set them before main().
std::string& FirstScene() {
  static std::string name;
  return name;
}
std::function<void()>& StartupHook() {
  static std::function<void()> hook;
  return hook;
}
std::vector<std::function<void()>>& StartupHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}
std::vector<std::function<std::unique_ptr<ScriptDriver>()>>& Drivers() {
  static std::vector<std::function<std::unique_ptr<ScriptDriver>()>> drivers;
  return drivers;
}

struct AddedArgument {
  std::string name;  // "--name"
  std::string help;
  bool flag = false;
  std::string defaultValue;
  std::vector<std::string> choices;
  std::function<std::string(const std::string&)> check;
};
std::vector<AddedArgument>& Added() {
  static std::vector<AddedArgument> added;
  return added;
}
std::vector<std::function<std::string(const AppOptions&)>>& LineChecks() {
  static std::vector<std::function<std::string(const AppOptions&)>> checks;
  return checks;
}
const AddedArgument* FindAdded(std::string_view name) {
  for (const AddedArgument& a : Added())
    if (a.name == name) return &a;
  return nullptr;
}

// "<program>: " before every message the app prints.
std::string Prefix() { return AppIdentity::Get().program + ": "; }

// Plain decimal digits only: no sign, no spaces, no "0x", nothing after the number.
template <class T>
bool ParseDecimal(std::string_view text, T lo, T hi, T& out) {
  if (text.empty() || text.size() > 20) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  unsigned long long v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (v < static_cast<unsigned long long>(lo) || v > static_cast<unsigned long long>(hi)) return false;
  out = static_cast<T>(v);
  return true;
}

bool ParseSize(const std::string& text, int& w, int& h) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  int a = 0, b = 0;
  if (!ParseDecimal<int>(std::string_view(text).substr(0, x), 64, 8192, a) ||
      !ParseDecimal<int>(std::string_view(text).substr(x + 1), 64, 8192, b))
    return false;
  w = a;
  h = b;
  return true;
}

// Seconds as digits with an optional fraction ("2", "0.5"): no sign, exponent, nan or inf.
bool ParseSeconds(const std::string& text, double hi, double& out) {
  const std::size_t dot = text.find('.');
  const std::string_view whole = std::string_view(text).substr(0, dot);
  const std::string_view frac = dot == std::string::npos ? std::string_view() : std::string_view(text).substr(dot + 1);
  auto digits = [](std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if ((whole.empty() && frac.empty()) || !digits(whole) || !digits(frac)) return false;
  // A stream in the classic locale, not from_chars: the browser build's C++ library reads no
  // floating point with from_chars. The text is already plain digits and one dot.
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  double v = 0;
  in >> v;
  if (in.fail() || !std::isfinite(v) || v < 0 || v > hi) return false;
  out = v;
  return true;
}

// A folder of saves that lives as long as the run (replays and tours never touch a player's own).
struct ScratchSaves {
  std::filesystem::path dir;
  bool Make(std::string& error) {
    std::string pattern = (std::filesystem::temp_directory_path() / (AppIdentity::Get().program + "-saves-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
      error = "cannot make a scratch folder for the saves";
      return false;
    }
    dir = pattern;
    return true;
  }
  ~ScratchSaves() {
    if (dir.empty()) return;
    SettingsStore::CloseDefault();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

struct Runner {
  const AppOptions& o;
  Engine engine;
  std::unique_ptr<render::Renderer> renderer;
  SdlInput sdlInput;
  ScriptInput scriptInput;
  std::unique_ptr<ReplayRecorder> recorder;
  std::unique_ptr<ReplayPlayer> player;
  std::optional<Script> script;
  bool windowed = false;

  explicit Runner(const AppOptions& opts) : o(opts) {}

  bool WantsPictures() const {
    return !o.screenshot.empty() || !o.tour.empty() || (script && script->NeedsPictures());
  }

  bool OpenRenderer() {
    const bool wantPicture = WantsPictures();
    if (o.headless && !wantPicture) {
      renderer = render::Renderer::CreateNull(o.width, o.height);
      return true;
    }
    render::WindowOptions w;
    w.width = o.width;
    w.height = o.height;
    w.fullscreen = o.fullscreen;
    w.visible = !o.headless;
    w.pictures = wantPicture;
    w.title = AppIdentity::Get().title;
    if (o.headless && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    renderer = render::Renderer::CreateGL(w, &error);
    if (renderer) {
      windowed = !o.headless;
      return true;
    }
    if (wantPicture) {
      std::cerr << Prefix() << "cannot render a picture: " << error << "\n";
      return false;
    }
    Log::Line(Str("no window (", error, "); running headless"));
    renderer = render::Renderer::CreateNull(o.width, o.height);
    return true;
  }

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
  int Begin() {
    if (!OpenRenderer()) return 1;
    engine.onRender = [this] {
      if (!runner || runner->Drawing()) renderer->RenderFrame(engine.Scenes());
    };
    if (windowed) {
      sdlInput.onResize = [this](int w, int h) { renderer->Resize(w, h); };
      sdlInput.onToggleFullscreen = [this] { renderer->ToggleFullscreen(); };
      sdlInput.onPause = [](bool paused) { AppLifecycle::EventPause.Raise(paused); };
      sdlInput.filter = [](const SDL_Event& e) { return DevOverlay::HandleEvent(e); };
    }
    // What the game sees: the window's input with a script's on top, written down while
    // recording; or, in a replay, the recorded input alone.
    scriptInput.base = windowed ? &sdlInput : nullptr;
    InputBackend* top = &scriptInput;
    if (recorder) {
      recorder->inner = top;
      top = recorder.get();
    }
    if (player) {
      player->window = scriptInput.base;
      top = player.get();
    }
    Input::SetBackend(top);

    dt = player ? player->Start().frameTime : App::kFixedFrame;
    runner = std::make_unique<ScriptRunner>(scriptInput.script, dt);
    if (script) runner->Load(*script, o.script);
    if (!o.tour.empty()) runner->SetDriver(std::make_unique<ScreenTour>(o.tour));
    if (!renderer->IsNull())
      runner->screenshot = [this](const std::string& file, std::string& error) {
        return renderer->SaveScreenshot(file, &error);
      };

    if (StartupHook()) StartupHook()();
    for (const auto& hook : StartupHooks()) hook();
    if (!player)
      for (const auto& factory : Drivers())
        if (std::unique_ptr<ScriptDriver> driver = factory()) {
          if (runner->Active()) {
            std::cerr << Prefix() << "the program's driver (a bot) cannot drive a run beside --script or --tour\n";
            return 2;
          }
          runner->SetDriver(std::move(driver));
          break;
        }

    const std::string first = o.scene.empty() ? FirstScene() : o.scene;
    if (first.empty()) {
      std::cerr << Prefix() << "no first scene: pass --scene NAME. Scenes:";
      for (const auto& n : SceneManager::RegisteredNames()) std::cerr << " " << n;
      std::cerr << "\n";
      return 2;
    }
    if (!engine.Scenes().LoadSceneNow(first)) {
      std::cerr << Prefix() << "no scene named '" << first << "'. Scenes:";
      for (const auto& n : SceneManager::RegisteredNames()) std::cerr << " " << n;
      std::cerr << "\n";
      return 2;
    }
    picture = !o.screenshot.empty();
    fixed = !windowed || picture || runner->Active() || recorder || player;
    pictureFrame = std::llround(o.at / dt);
    frames = player ? player->Frames() : o.frames;
    last = std::chrono::steady_clock::now();
    frame = 0;
    return -1;
  }

  // One frame of the run. False when the run is over, with its exit status in `code`; the start
  // times are printed then, however the run ended.
  bool Tick(int& code) {
    if (Step(code)) return true;
    times.Print(engine.Scenes());
    // The frames of the first second are the start's; the benchmark's late maximum leaves them out.
    if (timeFrames && frameStats.Count()) Log::Line(frameStats.Summary(static_cast<std::size_t>(std::lround(1.0 / dt))));
    return false;
  }

  bool Step(int& code) {
    if (frames >= 0 && frame >= frames) return End(code);
    // Scenes switch at a frame's very end, so the scene a frame starts with is the one it draws.
    if (times.On()) times.BeginFrame(engine.Scenes().ActiveScene() ? engine.Scenes().ActiveScene()->Name() : "");
    if (runner->Active()) {
      runner->BeforeFrame();
      if (runner->Finished()) return End(code);
    }
    double step = dt;
    if (!fixed) {
      const auto now = std::chrono::steady_clock::now();
      step = std::chrono::duration<double>(now - last).count();
      last = now;
    }
    if (player) player->BeginFrame(frame);
    if (recorder) recorder->BeginFrame(frame);
    const auto frameStart = std::chrono::steady_clock::now();
    engine.Frame(step);
    if (recorder) recorder->EndFrame();
    if (picture && frame >= pictureFrame) {
      std::string error;
      if (!renderer->SaveScreenshot(o.screenshot, &error)) {
        std::cerr << Prefix() << "screenshot failed: " << error << "\n";
        code = 1;
        return false;
      }
      Log::Line(Str("screenshot written to ", o.screenshot));
      code = 0;
      return false;
    }
    if (windowed) {
      if (DevOverlay::Available()) {
        const PhysicsWorld* world = Physics::ActiveWorld();
        const auto now = std::chrono::steady_clock::now();
        DevOverlay::RecordFrame(std::chrono::duration<double>(now - lastShown).count(),
                                world ? world->LastStepSeconds() : 0.0);
        lastShown = now;
        DevOverlay::Draw();
      }
      const auto presentStart = std::chrono::steady_clock::now();
      renderer->Present();
      presentTime = std::chrono::steady_clock::now() - presentStart;
    }
    // A scene a background load made and holds is readied while the loading frames still show.
    if (engine.Scenes().HeldCount() != prewarmed) {
      prewarmed = engine.Scenes().HeldCount();
      if (const Scene* held = engine.Scenes().HeldScene()) renderer->Prewarm(*held);
    }
    if (times.On()) times.EndFrame();
    if (timeFrames) NoteFrameTime(std::chrono::steady_clock::now() - frameStart);
    ++frame;
    if (engine.QuitRequested() || Input::QuitRequested()) {
      runner->Left(engine.QuitRequested() ? "the program quit by itself" : "the window was closed (or the run interrupted)");
      return End(code);
    }
    return true;
  }

  // <PROGRAM>_FRAME_TIMES=1: one log line every 300 frames with the mean time of a frame's work
  // (the engine's frame and the present, not the wait for the display), to compare builds.
  const bool timeFrames = [] {
    const char* v = AppIdentity::Env("FRAME_TIMES");
    return v && *v == '1';
  }();
  std::chrono::steady_clock::duration frameTimes{};
  int timedFrames = 0;
  // The frame's present, within its time: the wait for the driver to finish drawing it.
  std::chrono::steady_clock::duration presentTime{};
  FrameStats frameStats;
  void NoteFrameTime(std::chrono::steady_clock::duration d) {
    frameStats.Add(std::chrono::duration<double>(d).count(), std::chrono::duration<double>(presentTime).count());
    presentTime = {};
    frameTimes += d;
    if (++timedFrames < 300) return;
    const double ms = std::chrono::duration<double, std::milli>(frameTimes).count() / timedFrames;
    Log::Line(Str("frame time: ", ms, " ms a frame (mean of ", timedFrames, ", scene ",
                  SceneManager::Get().ActiveScene() ? SceneManager::Get().ActiveScene()->Name() : std::string("none"), ")"));
    frameTimes = {};
    timedFrames = 0;
  }

  bool End(int& code) {
    if (picture) {
      std::cerr << Prefix() << "the run ended before --at " << o.at << " s; no screenshot\n";
      code = 1;
      return false;
    }
    if (o.dumpUi) std::cout << UiDump::Text() << std::flush;
    code = Finish(*runner, frame);
    return false;
  }

  int Run() {
    if (const int early = Begin(); early >= 0) return early;
    int code = 0;
    while (Tick(code)) {
    }
    return code;
  }

  // The end of a run: the recording's last line, the replay's verdict, the script's status.
  int Finish(ScriptRunner& runner, long long frames) {
    int code = 0;
    if (recorder || player) {
      // What a script did after the last frame (a host answer as its last line) counts too.
      if (player && frames >= player->Frames()) player->BeginFrame(frames);
      const std::string hash = StateHash::Compute();
      Log::Line(Str("state hash ", hash));
      if (recorder) {
        std::string error;
        if (!recorder->Close(frames, hash, error)) {
          std::cerr << Prefix() << o.record << ": " << error << "\n";
          code = 1;
        } else {
          Log::Line(Str("recorded ", frames, " frames to ", o.record, " (", recorder->Bytes(), " bytes)"));
        }
      }
      if (player) {
        if (frames < player->Frames()) {
          Log::Line(Str("the replay was stopped at frame ", frames, " of ", player->Frames()));
        } else if (hash == player->RecordedHash()) {
          Log::Line(Str("the replay ends on the state of its recording (", frames, " frames)"));
        } else {
          std::cerr << Prefix() << "the replay ends on state " << hash << ", its recording on " << player->RecordedHash()
                    << ": the run went another way\n";
          code = 4;
        }
      }
    }
    if (runner.Finished() && runner.Status() != ScriptStatus::Ok) {
      std::cerr << Prefix() << runner.Message() << "\n";
      return static_cast<int>(runner.Status());
    }
    if (script && !runner.Finished()) {
      std::cerr << Prefix() << o.script << ": the run stopped at frame " << frames
                << " (--frames) before the script was done\n";
      return static_cast<int>(ScriptStatus::StepFailed);
    }
    return code;
  }

  ~Runner() {
    // ImGui goes before the window it draws in.
    DevOverlay::Shutdown();
    Input::SetBackend(nullptr);
  }
};
}  // namespace

namespace {
constexpr double kMaxAt = static_cast<double>(INT_MAX / 60);  // the picture's frame fits an int

void CheckValues(const CLI::App& cli, const std::string& size, const std::string& frames,
                 const std::string& seed, const std::string& at, AppOptions& out) {
  auto given = [&cli](const char* name) { return cli.count(name) > 0; };
  if (given("--size") && !ParseSize(size, out.width, out.height))
    throw CLI::ValidationError("--size", "expected WxH, each a whole number from 64 to 8192 (e.g. 540x960)");
  if (given("--frames") && !ParseDecimal<int>(frames, 1, INT_MAX, out.frames))
    throw CLI::ValidationError("--frames", Str("expected a whole number of frames from 1 to ", INT_MAX));
  if (given("--seed") && !ParseDecimal<std::uint32_t>(seed, 0, UINT32_MAX, out.seed))
    throw CLI::ValidationError("--seed", Str("expected a whole number from 0 to ", UINT32_MAX));
  if (given("--at") && !ParseSeconds(at, kMaxAt, out.at))
    throw CLI::ValidationError("--at", Str("expected game seconds from 0 to ", static_cast<long long>(kMaxAt), " (e.g. 1.5)"));
  // An empty path would mean the working folder, or for --data-dir the player's own saves.
  for (const auto& [name, value] : {std::pair<const char*, const std::string*>{"--data-dir", &out.dataDir},
                                    {"--screenshot", &out.screenshot}, {"--script", &out.script},
                                    {"--record", &out.record}, {"--replay", &out.replay}, {"--tour", &out.tour}})
    if (given(name) && value->empty()) throw CLI::ValidationError(name, "expected a path, not an empty text");
  if (given("--screenshot")) {
    std::string ext = std::filesystem::path(out.screenshot).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext != ".png") throw CLI::ValidationError("--screenshot", "pictures are written as PNG: give a file name ending in .png");
  }
  if (given("--data-dir")) {
    std::error_code ec;
    const std::filesystem::path db = std::filesystem::absolute(out.dataDir, ec) / "settings.db";
    const std::size_t most = SettingsStore::MaxPathLength();
    if (db.string().size() > most)
      throw CLI::ValidationError("--data-dir", Str("the saves' path would be ", db.string().size(),
                                                   " characters long; the store takes at most ", most));
  }
}
}  // namespace

bool AppOptions::Flag(std::string_view name) const {
  const auto it = added.find(name);
  return it != added.end() && it->second == "true";
}

std::string AppOptions::Value(std::string_view name) const {
  if (const auto it = added.find(name); it != added.end()) return it->second;
  const AddedArgument* a = FindAdded(name);
  return a && !a->flag ? a->defaultValue : std::string();
}

const AppOptions& App::Options() { return g_options; }
void App::SetFirstScene(std::string name) { FirstScene() = std::move(name); }
void App::SetStartupHook(std::function<void()> hook) { StartupHook() = std::move(hook); }
void App::AddStartupHook(std::function<void()> hook) { StartupHooks().push_back(std::move(hook)); }
void App::AddDriver(std::function<std::unique_ptr<ScriptDriver>()> factory) { Drivers().push_back(std::move(factory)); }

void App::AddCommandLineCheck(std::function<std::string(const AppOptions&)> check) {
  LineChecks().push_back(std::move(check));
}

void App::AddFlag(std::string name, std::string help) {
  Added().push_back({std::move(name), std::move(help), true, {}, {}, {}});
}

void App::AddOption(std::string name, std::string help, std::string defaultValue, std::vector<std::string> choices) {
  Added().push_back({std::move(name), std::move(help), false, std::move(defaultValue), std::move(choices), {}});
}

void App::AddOption(std::string name, std::string help, std::string defaultValue,
                    std::function<std::string(const std::string&)> check) {
  Added().push_back({std::move(name), std::move(help), false, std::move(defaultValue), {}, std::move(check)});
}

int App::Parse(int argc, char** argv, AppOptions& out) {
  const AppIdentity& id = AppIdentity::Get();
  CLI::App cli{id.summary, id.program};
  // Numbers are read as text and checked here: CLI11 takes "0x10" as 16, accepts " 960" and
  // prints a double's whole range as the bound.
  std::string size, frames, seed, at;
  // The program's own values land here first (stable addresses for CLI11), then in out.added.
  std::deque<bool> flags;
  std::deque<std::string> values;
  try {
    cli.add_flag("--headless", out.headless, "Run without a window (fixed 1/60 s frames)");
    cli.add_option("--frames", frames, "Stop after N frames");
    cli.add_option("--seed", seed, "Seed of the random generator (0 to 4294967295)");
    cli.add_option("--data-dir", out.dataDir, "Folder of the saves (default $XDG_DATA_HOME/" + id.program + ")");
    cli.add_option("--scene", out.scene, "Start at this scene (development)");
    cli.add_option("--size", size, "Window size WxH (default 540x960)");
    cli.add_flag("--fullscreen", out.fullscreen, "Start full screen (F11 toggles)");
    cli.add_option("--screenshot", out.screenshot, "Render offscreen and write a PNG (FILE.png), then exit");
    cli.add_option("--at", at, "Game seconds before the screenshot (default 1)");
    cli.add_option("--script", out.script, "Run an input script (taps, swipes, waits, checks)");
    CLI::Option* record = cli.add_option("--record", out.record, "Record the run into a replay file");
    CLI::Option* replay = cli.add_option("--replay", out.replay, "Play a recorded run back and compare its end state");
    record->excludes(replay);
    replay->excludes("--script");
    // A replay starts the way its recording did.
    for (const char* taken : {"--frames", "--seed", "--scene", "--size"}) replay->excludes(taken);
    cli.add_flag("--dump-ui", out.dumpUi, "Print the shown widgets with their paths at the end");
    cli.add_option("--tour", out.tour, "Visit every screen and write one PNG each plus index.html into DIR")
        ->excludes("--script")
        ->excludes(replay);
    for (const AddedArgument& a : Added()) {
      if (a.flag) {
        cli.add_flag(a.name, flags.emplace_back(false), a.help);
      } else {
        CLI::Option* option = cli.add_option(a.name, values.emplace_back(a.defaultValue), a.help);
        if (!a.choices.empty()) option->check(CLI::IsMember(a.choices));
        if (a.check) option->check(CLI::Validator([check = a.check](std::string& v) { return check(v); }, ""));
      }
    }
    cli.set_version_flag("--version", id.program + " " + id.version);
  } catch (const CLI::ConstructionError& e) {
    // A flag the program added clashes with another one: a programming error, not the user's.
    std::cerr << Prefix() << "cannot build the command line: " << e.what() << "\n";
    return 1;
  }
  try {
    cli.parse(argc, argv);
    CheckValues(cli, size, frames, seed, at, out);
    std::size_t flag = 0, value = 0;
    for (const AddedArgument& a : Added()) {
      if (a.flag) {
        if (flags[flag++]) out.added[a.name] = "true";
      } else {
        out.added[a.name] = values[value++];
      }
    }
    for (const auto& check : LineChecks())
      if (std::string why = check(out); !why.empty()) throw CLI::ValidationError(why);
  } catch (const CLI::CallForHelp& e) {
    std::cout << cli.help();
    return 0;
  } catch (const CLI::CallForVersion& e) {
    std::cout << e.what() << "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << Prefix() << e.what() << "\n\n" << cli.help();
    return 2;
  }
  return -1;
}

#ifdef __EMSCRIPTEN__
namespace {
// In the browser the page's animation frame drives the loop: main returns to the browser, and
// the run's state lives on until the last frame (its objects are never destroyed: the tab goes).
struct BrowserRun {
  std::unique_ptr<AppOptions> options;
  std::unique_ptr<ScratchSaves> scratch;
  std::unique_ptr<Runner> runner;
};
BrowserRun* g_browserRun = nullptr;

void BrowserFrame(void*) {
  int code = 0;
  bool more = false;
  try {
    more = g_browserRun->runner->Tick(code);
  } catch (const std::exception& e) {
    std::cerr << Prefix() << e.what() << "\n";
    code = 1;
  }
  if (more) return;
  emscripten_cancel_main_loop();
  Log::Line(Str("the run ended with status ", code));
}
}  // namespace
#endif

int App::Main(int argc, char** argv) {
  // On the heap, so the browser's loop can keep them after main has returned.
  auto optionsSlot = std::make_unique<AppOptions>();
  AppOptions& options = *optionsSlot;
  const int parsed = Parse(argc, argv, options);
  if (parsed >= 0) return parsed;
  try {
    // The scratch saves outlive the run, so the store is closed before their folder goes.
    auto scratchSlot = std::make_unique<ScratchSaves>();
    ScratchSaves& scratch = *scratchSlot;
    auto runnerSlot = std::make_unique<Runner>(options);
    Runner& runner = *runnerSlot;
    // Everything that can be wrong with the files is said before anything runs.
    if (!options.script.empty()) {
      std::vector<ScriptError> errors;
      runner.script = Script::Load(options.script, errors);
      if (!runner.script) {
        for (const ScriptError& e : errors)
          std::cerr << Prefix() << options.script << (e.line > 0 ? Str(":", e.line) : std::string()) << ": " << e.message << "\n";
        return 2;
      }
    }
    if (!options.replay.empty()) {
      std::string error;
      runner.player = ReplayPlayer::Load(options.replay, error);
      if (!runner.player) {
        std::cerr << Prefix() << error << "\n";
        return 2;
      }
      const ReplayStart& start = runner.player->Start();
      options.seed = start.seed;
      options.width = start.width;
      options.height = start.height;
      options.scene = start.scene;
      options.added.clear();
      for (const auto& [name, value] : start.options) options.added[name] = value;
    }
    g_options = options;
    if (options.dataDir.empty() && (runner.player || !options.tour.empty())) {
      std::string error;
      if (!scratch.Make(error)) {
        std::cerr << Prefix() << error << "\n";
        return 1;
      }
      Paths::SetDataDir(scratch.dir.string());
      // Thrown away after the run: nothing to sync.
      SettingsStore::OpenDefault(scratch.dir / "settings.db", SettingsStore::Durability::Scratch);
    } else if (!options.dataDir.empty()) {
      if (runner.player && std::filesystem::exists(std::filesystem::path(options.dataDir) / "settings.db")) {
        std::cerr << Prefix() << "a replay starts from the saves it recorded, and " << options.dataDir
                  << " already holds saves (settings.db): give an empty folder, or no --data-dir\n";
        return 2;
      }
      Paths::SetDataDir(options.dataDir);
    }
    if (const std::string db = (Paths::DataDir() / "settings.db").string(); db.size() > SettingsStore::MaxPathLength())
      std::cerr << Prefix() << "the saves' path " << db << " is " << db.size() << " characters long; the store takes at most "
                << SettingsStore::MaxPathLength() << ", so nothing of this run will be saved\n";
    if (runner.player) runner.player->RestoreStore(SettingsStore::Default());
    if (!options.record.empty()) {
      ReplayStart start;
      start.program = AppIdentity::Get().program;
      start.version = AppIdentity::Get().version;
      start.seed = options.seed;
      start.frameTime = kFixedFrame;
      start.width = options.width;
      start.height = options.height;
      start.scene = options.scene;
      for (const auto& [name, value] : options.added) start.options.emplace_back(name, value);
      start.clockStart = static_cast<std::int64_t>(std::time(nullptr));
      for (const SettingsStore::Entry& e : SettingsStore::Default().Entries())
        start.store.push_back({e.key, e.isInt, e.intValue, e.text});
      runner.recorder = std::make_unique<ReplayRecorder>();
      std::string error;
      if (!runner.recorder->Open(options.record, start, error)) {
        std::cerr << Prefix() << error << "\n";
        return 1;
      }
    }
    Random::Seed(options.seed);
#ifdef __EMSCRIPTEN__
    if (const int early = runner.Begin(); early >= 0) return early;
    g_browserRun = new BrowserRun{std::move(optionsSlot), std::move(scratchSlot), std::move(runnerSlot)};
    emscripten_set_main_loop_arg(BrowserFrame, nullptr, 0, 1);  // from the animation frame; never returns
    return 0;
#else
    return runner.Run();
#endif
  } catch (const std::exception& e) {
    std::cerr << Prefix() << e.what() << "\n";
    return 1;
  }
}

}  // namespace engine
