// The program's start (App::Main): the command line read, the script and the replay loaded and
// checked before anything runs, the saves chosen, the recording opened, then the run.
#include "engine/app/app.h"

#include <ctime>
#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <iostream>
#include <memory>
#include <vector>

#include "engine/app/internal/run.h"
#include "engine/core/app_identity.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/store/settings_store.h"

namespace engine {
namespace {
std::function<bool(const AppOptions&)>& RecordInMemoryWanted() {
  static std::function<bool(const AppOptions&)> wanted;
  return wanted;
}
}  // namespace

void App::SetRecordInMemory(std::function<bool(const AppOptions&)> wanted) { RecordInMemoryWanted() = std::move(wanted); }

namespace {
using app_detail::IsRunFlag;
using app_detail::Prefix;
using app_detail::Runner;
using app_detail::ScratchSaves;

AppOptions g_options;
}  // namespace

const AppOptions& App::Options() { return g_options; }

int App::Main(int argc, char** argv) {
#if defined(__GLIBC__)
  // The workers that make pictures and sounds at the start each got a heap of their own, which
  // kept what they freed: a start with nothing in the disk cache peaked at 257 MB (540x960 with
  // sound), 209 MB with two heaps, the main thread's and one the workers share.
  mallopt(M_ARENA_MAX, 2);
#endif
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
      std::map<std::string, std::string, std::less<>> kept;
      for (const auto& [name, value] : options.added)
        if (IsRunFlag(name)) kept[name] = value;
      options.added = std::move(kept);
      for (const auto& [name, value] : start.options)
        if (!IsRunFlag(name)) options.added[name] = value;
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
    const bool inMemory = options.record.empty() && !runner.player && RecordInMemoryWanted() && RecordInMemoryWanted()(options);
    if (!options.record.empty() || inMemory) {
      ReplayStart start;
      start.program = AppIdentity::Get().program;
      start.version = AppIdentity::Get().version;
      start.seed = options.seed;
      start.frameTime = kFixedFrame;
      start.width = options.width;
      start.height = options.height;
      start.scene = options.scene;
      for (const auto& [name, value] : options.added)
        if (!IsRunFlag(name)) start.options.emplace_back(name, value);
      start.clockStart = static_cast<std::int64_t>(std::time(nullptr));
      for (const SettingsStore::Entry& e : SettingsStore::Default().Entries())
        start.store.push_back({e.key, e.isInt, e.intValue, e.text});
      runner.recorder = std::make_unique<ReplayRecorder>();
      runner.recordStart = std::move(start);
      runner.recordInMemory = inMemory;
    }
    Random::Seed(options.seed);
#ifdef __EMSCRIPTEN__
    if (const int early = runner.Begin(); early >= 0) return early;
    app_detail::RunInBrowser(std::move(optionsSlot), std::move(scratchSlot), std::move(runnerSlot));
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
