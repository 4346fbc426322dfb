// The run: from the first scene to the exit status, one frame at a time, with the program's
// registrations it starts with (the first scene, the start-up hooks, the drivers).
#include <SDL.h>

#include <cstdlib>
#include <iostream>

#include "engine/app/dev_overlay.h"
#include "engine/app/internal/run.h"
#include "engine/app/tour.h"
#include "engine/app/ui_dump.h"
#include "engine/core/app_identity.h"
#include "engine/core/app_lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/store/settings_store.h"

namespace engine {
namespace {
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
std::vector<std::function<void(const ReplayEnd&)>>& ReplayEndHooks() {
  static std::vector<std::function<void(const ReplayEnd&)>> hooks;
  return hooks;
}
// Holds factories, not drivers, so that a driver is made only when Begin asks for one. A factory
// may return null to leave the run to the next.
std::vector<std::function<std::unique_ptr<ScriptDriver>()>>& Drivers() {
  static std::vector<std::function<std::unique_ptr<ScriptDriver>()>> drivers;
  return drivers;
}
}  // namespace

void App::SetFirstScene(std::string name) { FirstScene() = std::move(name); }
// There is one such hook, and a second call replaces it; AddStartupHook's hooks pile up and run
// after it.
void App::SetStartupHook(std::function<void()> hook) { StartupHook() = std::move(hook); }
void App::AddStartupHook(std::function<void()> hook) { StartupHooks().push_back(std::move(hook)); }
void App::AddReplayEndHook(std::function<void(const ReplayEnd&)> hook) { ReplayEndHooks().push_back(std::move(hook)); }
void App::AddDriver(std::function<std::unique_ptr<ScriptDriver>()> factory) { Drivers().push_back(std::move(factory)); }

namespace app_detail {

std::string Prefix() { return AppIdentity::Get().program + ": "; }

bool ScratchSaves::Make(std::string& error) {
  std::string pattern = (std::filesystem::temp_directory_path() / (AppIdentity::Get().program + "-saves-XXXXXX")).string();
  // mkdtemp writes the folder's real name over the X's in place, so pattern must be a writable
  // string. dir is set only on success, which tells the destructor whether there is a folder to
  // remove.
  if (!mkdtemp(pattern.data())) {
    error = "cannot make a scratch folder for the saves";
    return false;
  }
  dir = pattern;
  return true;
}

ScratchSaves::~ScratchSaves() {
  if (dir.empty()) return;
  // The store is closed before the folder is deleted, so that it is not left open on files that
  // are gone. The error_code form of remove_all reports a failed delete there instead of throwing
  // from a destructor.
  SettingsStore::CloseDefault();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

bool Runner::FrameTimesAsked() {
  const char* v = AppIdentity::Env("FRAME_TIMES");
  return v && *v == '1';
}

Runner::Runner(const AppOptions& opts) : o(opts) {}

// Decides whether a headless run still needs a GL renderer, and whether a failure to make one ends
// the run.
bool Runner::WantsPictures() const {
  return !o.screenshot.empty() || !o.tour.empty() || (script && script->NeedsPictures());
}

bool Runner::OpenRenderer() {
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
  // Set before the renderer is made, because SDL picks its video driver when video starts. A
  // driver already named in the environment is kept.
  if (o.headless && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  renderer = render::Renderer::CreateGL(w, &error);
  if (renderer) {
    // A headless run that makes pictures has a GL renderer but is not windowed, so it skips window
    // input, the overlay and Present.
    windowed = !o.headless;
    return true;
  }
  // Without GL a picture is impossible, so the run fails; a run that asked for none plays on with
  // the null renderer and counts as not windowed.
  if (wantPicture) {
    std::cerr << Prefix() << "cannot render a picture: " << error << "\n";
    return false;
  }
  Log::Line(Str("no window (", error, "); running headless"));
  renderer = render::Renderer::CreateNull(o.width, o.height);
  return true;
}

// Returns -1 when the run is ready for its first Tick, otherwise an exit status: 1 when the
// renderer or the recording cannot be opened, 2 when the scene or the driver does not fit. The
// recording opens before the hooks and the first scene run, so nothing they do comes ahead of its
// header.
int Runner::Begin() {
  if (!OpenRenderer()) return 1;
  if (recorder) {
    // The size the game plays at is the renderer's (a window's drawable, the page's canvas),
    // which need not be the one asked for: the pointer's pixels are of that size.
    recordStart.width = Screen::Width();
    recordStart.height = Screen::Height();
    std::string error;
    if (recordInMemory) {
      recorder->OpenInMemory(recordStart);
    } else if (!recorder->Open(o.record, recordStart, error)) {
      std::cerr << Prefix() << error << "\n";
      return 1;
    }
  }
  engine.onRender = [this] {
    // The callback is set before runner is made further down, hence the null test.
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
    // The player gets the window's backend directly, past the script's layer, so a script's input
    // does not reach the game in a replay.
    player->window = scriptInput.base;
    top = player.get();
  }
  Input::SetBackend(top);

  // A replay steps by its recording's frame time, since another step would take the game to
  // another state.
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
  // Drivers are not asked in a replay, where the recorded input alone plays. Otherwise the first
  // factory that returns a driver wins, unless a script or a tour already drives the run.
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
  // A fixed run advances by dt each frame whatever the clock says, so its frames can be repeated.
  // Only a plain windowed run, with no picture, script, recording or replay, follows real time.
  fixed = !windowed || picture || runner->Active() || recorder || player;
  // With a dt of 1/60, --at 2 gives frame 120. Frames count from 0, so the picture is taken after
  // the 121st has run.
  pictureFrame = std::llround(o.at / dt);
  frames = player ? player->Frames() : o.frames;
  // Read after the scene has loaded, so the first real-time step does not include the loading.
  last = std::chrono::steady_clock::now();
  frame = 0;
  return -1;
}

// Runs one frame and returns true while the run goes on. On false, code holds the exit status and
// the timing summaries have been printed.
bool Runner::Tick(int& code) {
  if (Step(code)) return true;
  times.Print(engine.Scenes());
  // The frames of the first second are the start's; the benchmark's late maximum leaves them out.
  if (timeFrames && frameStats.Count()) Log::Line(frameStats.Summary(static_cast<std::size_t>(std::lround(1.0 / dt))));
  return false;
}

bool Runner::Step(int& code) {
  // Tested before the frame runs, so a limit of 3 runs frames 0, 1 and 2 and ends with frame at 3.
  // A negative limit means none.
  if (frames >= 0 && frame >= frames) return End(code);
  // Scenes switch at a frame's very end, so the scene a frame starts with is the one it draws.
  if (times.On()) times.BeginFrame(engine.Scenes().ActiveScene() ? engine.Scenes().ActiveScene()->Name() : "");
  if (runner->Active()) {
    runner->BeforeFrame();
    // The script may finish in BeforeFrame; the run then ends without another frame, and frame
    // still counts just those that ran.
    if (runner->Finished()) return End(code);
  }
  double step = dt;
  if (!fixed) {
    const auto now = std::chrono::steady_clock::now();
    step = std::chrono::duration<double>(now - last).count();
    last = now;
  }
  // Events noted for this frame are delivered, and the recorder learns the frame's number, before
  // engine.Frame lets the game run.
  if (player) player->BeginFrame(frame);
  if (recorder) recorder->BeginFrame(frame);
  const auto frameStart = std::chrono::steady_clock::now();
  if (timeFrames) driverAtStart = renderer->DriverSeconds();
  engine.Frame(step);
  if (recorder) recorder->EndFrame();
  // Saved before Present, because the content of a GL back buffer is undefined after a swap, and
  // before the overlay draws over the frame.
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
    const double driverBefore = timeFrames ? renderer->DriverSeconds() : 0;
    renderer->Present();
    presentTime = std::chrono::steady_clock::now() - presentStart;
    if (timeFrames) driverInPresent = renderer->DriverSeconds() - driverBefore;
  }
  // A scene a background load made and holds is readied while the loading frames still show.
  if (engine.Scenes().HeldCount() != prewarmed) {
    // Comparing counts readies a scene once per change and not on every frame. A drop from 1 to 0
    // is stored too, so the next held scene is noticed again.
    prewarmed = engine.Scenes().HeldCount();
    if (const Scene* held = engine.Scenes().HeldScene()) renderer->Prewarm(*held);
  }
  if (times.On()) times.EndFrame();
  if (timeFrames) NoteFrameTime(std::chrono::steady_clock::now() - frameStart);
  // Counted before the quit test, so a quit during frame 9 ends the run with 10 frames.
  ++frame;
  if (engine.QuitRequested() || Input::QuitRequested()) {
    runner->Left(engine.QuitRequested() ? "the program quit by itself" : "the window was closed (or the run interrupted)");
    return End(code);
  }
  return true;
}

// Splits a frame's driver time: if the driver's total grew by 10 ms and 4 ms of that fell inside
// Present, 6 ms are put down to drawing. Every 300 frames the mean is logged and the sums start
// again, so 4.8 s in total reads as 16 ms a frame.
void Runner::NoteFrameTime(std::chrono::steady_clock::duration d) {
  // The driver's time outside the present: the drawing a software rasteriser does inside the
  // frame's GL calls.
  const double driver = std::max(0.0, renderer->DriverSeconds() - driverAtStart - driverInPresent);
  frameStats.Add(std::chrono::duration<double>(d).count(), std::chrono::duration<double>(presentTime).count(), driver);
  presentTime = {};
  driverInPresent = 0;
  frameTimes += d;
  if (++timedFrames < 300) return;
  const double ms = std::chrono::duration<double, std::milli>(frameTimes).count() / timedFrames;
  Log::Line(Str("frame time: ", ms, " ms a frame (mean of ", timedFrames, ", scene ",
                SceneManager::Get().ActiveScene() ? SceneManager::Get().ActiveScene()->Name() : std::string("none"), ")"));
  frameTimes = {};
  timedFrames = 0;
}

bool Runner::End(int& code) {
  // A run that saves its picture returns from Step directly, so getting here with one still wanted
  // means that its moment never came.
  if (picture) {
    std::cerr << Prefix() << "the run ended before --at " << o.at << " s; no screenshot\n";
    code = 1;
    return false;
  }
  // Written before Finish, which may still deliver a replay's last events and change what is on
  // screen.
  if (o.dumpUi) std::cout << UiDump::Text() << std::flush;
  code = Finish(*runner, frame);
  return false;
}

int Runner::Run() {
  if (const int early = Begin(); early >= 0) return early;
  int code = 0;
  while (Tick(code)) {
  }
  return code;
}

// Settles the exit status: 1 when the recording could not be written, 4 when a replay ends on
// another state, and a failed or unfinished script's status in place of either.
int Runner::Finish(ScriptRunner& runner, long long frames) {
  int code = 0;
  if (recorder || player) {
    // What a script did after the last frame (a host answer as its last line) counts too.
    if (player && frames >= player->Frames()) player->BeginFrame(frames);
    // Computed once, after the trailing events, so the hash written, compared and given to the
    // hooks is the same.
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
    // The hooks run whenever the replay reached its end, also when the hashes differ; they get
    // both and can compare them.
    if (player && frames >= player->Frames()) {
      const ReplayEnd end{player->Start().version, frames, hash, player->RecordedHash()};
      for (const auto& hook : ReplayEndHooks()) hook(end);
    }
    if (player) {
      // A replay stopped early is not compared, since the recorded hash describes the last frame's
      // state only. The status stays as it was.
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
  // A script cut off by the frame limit counts as failed even if its steps so far went well. A
  // tour or driver without a script may run out of frames freely.
  if (script && !runner.Finished()) {
    std::cerr << Prefix() << o.script << ": the run stopped at frame " << frames
              << " (--frames) before the script was done\n";
    return static_cast<int>(ScriptStatus::StepFailed);
  }
  return code;
}

Runner::~Runner() {
  // ImGui goes before the window it draws in.
  DevOverlay::Shutdown();
  // Input still points at a backend that is a member of this object or owned by it, so the pointer
  // is cleared before the members are destroyed.
  Input::SetBackend(nullptr);
}

}  // namespace app_detail
}  // namespace engine
