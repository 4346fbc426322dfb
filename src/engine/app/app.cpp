#include "engine/app/app.h"

#include <SDL.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "engine/core/app_identity.h"
#include "engine/core/app_lifecycle.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/input/sdl_input.h"
#include "engine/render/renderer.h"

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

struct AddedArgument {
  std::string name;  // "--name"
  std::string help;
  bool flag = false;
  std::string defaultValue;
  std::vector<std::string> choices;
};
std::vector<AddedArgument>& Added() {
  static std::vector<AddedArgument> added;
  return added;
}
const AddedArgument* FindAdded(std::string_view name) {
  for (const AddedArgument& a : Added())
    if (a.name == name) return &a;
  return nullptr;
}

// "<program>: " before every message the app prints.
std::string Prefix() { return AppIdentity::Get().program + ": "; }

bool ParseSize(const std::string& text, int& w, int& h) {
  int a = 0, b = 0;
  char x = 0, extra = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &a, &x, &b, &extra) != 3) return false;
  if ((x != 'x' && x != 'X') || a < 64 || b < 64 || a > 8192 || b > 8192) return false;
  w = a;
  h = b;
  return true;
}

struct Runner {
  const AppOptions& o;
  Engine engine;
  std::unique_ptr<render::Renderer> renderer;
  SdlInput sdlInput;
  bool windowed = false;

  explicit Runner(const AppOptions& opts) : o(opts) {}

  bool OpenRenderer() {
    const bool wantPicture = !o.screenshot.empty();
    if (o.headless && !wantPicture) {
      renderer = render::Renderer::CreateNull(o.width, o.height);
      return true;
    }
    render::WindowOptions w;
    w.width = o.width;
    w.height = o.height;
    w.fullscreen = o.fullscreen;
    w.visible = !o.headless;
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

  int Run() {
    if (!OpenRenderer()) return 1;
    engine.onRender = [this] { renderer->RenderFrame(engine.Scenes()); };
    if (windowed) {
      sdlInput.onResize = [this](int w, int h) { renderer->Resize(w, h); };
      sdlInput.onToggleFullscreen = [this] { renderer->ToggleFullscreen(); };
      sdlInput.onPause = [](bool paused) { AppLifecycle::EventPause.Raise(paused); };
      Input::SetBackend(&sdlInput);
    }
    if (StartupHook()) StartupHook()();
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
    const bool picture = !o.screenshot.empty();
    const bool fixed = !windowed || picture;
    const int pictureFrame = static_cast<int>(o.at / App::kFixedFrame + 0.5);
    auto last = std::chrono::steady_clock::now();
    for (int frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
      double dt = App::kFixedFrame;
      if (!fixed) {
        const auto now = std::chrono::steady_clock::now();
        dt = std::chrono::duration<double>(now - last).count();
        last = now;
      }
      engine.Frame(dt);
      if (picture && frame >= pictureFrame) {
        std::string error;
        if (!renderer->SaveScreenshot(o.screenshot, &error)) {
          std::cerr << Prefix() << "screenshot failed: " << error << "\n";
          return 1;
        }
        Log::Line(Str("screenshot written to ", o.screenshot));
        return 0;
      }
      if (windowed) renderer->Present();
      if (engine.QuitRequested() || Input::QuitRequested()) break;
    }
    if (picture) {
      std::cerr << Prefix() << "the run ended before --at " << o.at << " s; no screenshot\n";
      return 1;
    }
    return 0;
  }

  ~Runner() { Input::SetBackend(nullptr); }
};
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

void App::AddFlag(std::string name, std::string help) {
  Added().push_back({std::move(name), std::move(help), true, {}, {}});
}

void App::AddOption(std::string name, std::string help, std::string defaultValue, std::vector<std::string> choices) {
  Added().push_back({std::move(name), std::move(help), false, std::move(defaultValue), std::move(choices)});
}

int App::Parse(int argc, char** argv, AppOptions& out) {
  const AppIdentity& id = AppIdentity::Get();
  CLI::App cli{id.summary, id.program};
  std::string size;
  // The program's own values land here first (stable addresses for CLI11), then in out.added.
  std::deque<bool> flags;
  std::deque<std::string> values;
  try {
    cli.add_flag("--headless", out.headless, "Run without a window (fixed 1/60 s frames)");
    cli.add_option("--frames", out.frames, "Stop after N frames")->check(CLI::PositiveNumber);
    cli.add_option("--seed", out.seed, "Seed of the random generator");
    cli.add_option("--data-dir", out.dataDir, "Folder of the saves (default $XDG_DATA_HOME/" + id.program + ")");
    cli.add_option("--scene", out.scene, "Start at this scene (development)");
    cli.add_option("--size", size, "Window size WxH (default 540x960)");
    cli.add_flag("--fullscreen", out.fullscreen, "Start full screen (F11 toggles)");
    cli.add_option("--screenshot", out.screenshot, "Render offscreen and write a PNG, then exit");
    cli.add_option("--at", out.at, "Game seconds before the screenshot (default 1)")->check(CLI::NonNegativeNumber);
    for (const AddedArgument& a : Added()) {
      if (a.flag) {
        cli.add_flag(a.name, flags.emplace_back(false), a.help);
      } else {
        CLI::Option* option = cli.add_option(a.name, values.emplace_back(a.defaultValue), a.help);
        if (!a.choices.empty()) option->check(CLI::IsMember(a.choices));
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
    if (!size.empty() && !ParseSize(size, out.width, out.height))
      throw CLI::ValidationError("--size", "expected WxH, each from 64 to 8192 (e.g. 540x960)");
    std::size_t flag = 0, value = 0;
    for (const AddedArgument& a : Added()) {
      if (a.flag) {
        if (flags[flag++]) out.added[a.name] = "true";
      } else {
        out.added[a.name] = values[value++];
      }
    }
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

int App::Main(int argc, char** argv) {
  AppOptions options;
  const int parsed = Parse(argc, argv, options);
  if (parsed >= 0) return parsed;
  g_options = options;
  try {
    if (!options.dataDir.empty()) Paths::SetDataDir(options.dataDir);
    Random::Seed(options.seed);
    Runner runner(options);
    return runner.Run();
  } catch (const std::exception& e) {
    std::cerr << Prefix() << e.what() << "\n";
    return 1;
  }
}

}  // namespace engine
