/*
 * Keeps the registered scene builders and moves the program from one active scene to the next,
 * beside a persistent scene that outlives the changes. Plain and background requests are only
 * queued; ProcessLoads carries them out. A plain load destroys the old scene and then builds the
 * new one, while a background load builds first and swaps later, so a failing builder leaves the
 * old scene in place. In both, components made by a builder sleep until the build has ended.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <stdexcept>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {
// A function-local static exists from its first use, so static initialisers in other source files
// can register scenes whatever order they run in.
std::map<std::string, SceneManager::Builder>& Registry() {
  static std::map<std::string, SceneManager::Builder> r;
  return r;
}
// Background loads advance this much per frame: a few frames to reach 0.9.
constexpr float kAsyncStep = 0.3f;
using Clock = std::chrono::steady_clock;
double MsBetween(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) {
  // Registering a name again replaces its builder.
  Registry()[name] = std::move(builder);
}
bool SceneManager::IsRegistered(const std::string& name) { return Registry().count(name) > 0; }
std::vector<std::string> SceneManager::RegisteredNames() {
  std::vector<std::string> names;
  for (const auto& [name, builder] : Registry()) names.push_back(name);
  return names;
}

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}
SceneManager::~SceneManager() { Clear(); }

// The active scene is destroyed while the persistent one still exists. A fresh persistent scene is
// made at the end, so the manager can be used again; the recorded build times stay.
void SceneManager::Clear() {
  held_ = {};
  async_.clear();
  pending_.clear();
  active_.reset();
  persistent_.reset();
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
}

SceneManager& SceneManager::Get() {
  Engine* e = Engine::Current();
  if (!e) throw std::logic_error("SceneManager::Get needs a running engine: construct engine::Engine first");
  return e->Scenes();
}

bool SceneManager::LoadScene(const std::string& name) {
  if (!IsRegistered(name)) {
    Log::Line(Str("Scene '", name, "' couldn't be loaded because it has not been registered"));
    return false;
  }
  // There is one slot, so the last request before ProcessLoads wins.
  pending_ = name;
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!IsRegistered(name)) {
    Log::Line(Str("Scene '", name, "' couldn't be loaded because it has not been registered"));
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>(name);
  async_.push_back(op);
  return op;
}

// Replaces the scene before returning, so the caller must not use objects of the old scene
// afterwards. A queued LoadScene stays queued and still runs later.
bool SceneManager::LoadSceneNow(const std::string& name) {
  if (!IsRegistered(name)) {
    Log::Line(Str("Scene '", name, "' couldn't be loaded because it has not been registered"));
    return false;
  }
  Activate(name);
  return true;
}

void SceneManager::Activate(const std::string& name) {
  // Drops a scene made ahead for a background load. Its operation stays in the queue and is built
  // anew when it is activated.
  held_ = {};
  // The old scene goes first, so its OnDestroy runs before the new scene's Awake.
  active_.reset();
  active_ = std::make_unique<Scene>(name);
  const auto start = Clock::now();
  detail::BeginBuild();
  try {
    Registry()[name](*active_);
  } catch (...) {
    detail::EndBuild();  // what was made wakes, as at any build's end, and the error goes on
    throw;
  }
  std::vector<Ref<Component>> asleep = detail::EndBuildAsleep();
  const auto made = Clock::now();
  Log::Line(Str("scene ", name, " shown"));
  detail::WakeAsleep(std::move(asleep));
  NoteBuild(name, MsBetween(start, made), MsBetween(made, Clock::now()));
}

void SceneManager::NoteBuild(const std::string& scene, double makeMs, double wakeMs) {
  // Keeps the latest 64 builds: the 65th pushes out the first.
  if (buildTimes_.size() >= 64) buildTimes_.erase(buildTimes_.begin());
  buildTimes_.push_back({scene, makeMs, wakeMs});
}

// Builds a scene without touching the active one. An empty error is what marks success, so the
// caller must pass in an empty string.
std::unique_ptr<Scene> SceneManager::Make(const std::string& name, std::vector<Ref<Component>>& asleep, std::string& error) {
  const auto start = Clock::now();
  auto next = std::make_unique<Scene>(name);
  detail::BeginBuild();
  try {
    Registry()[name](*next);
  } catch (const std::exception& e) {
    // An exception with an empty message still has to leave a text here, or the failure would be
    // taken for success.
    error = e.what()[0] ? e.what() : "unknown error";
  } catch (...) {
    error = "unknown error";
  }
  asleep = detail::EndBuildAsleep();
  if (error.empty()) {
    // The wake time is not known yet; Swap fills it in.
    NoteBuild(name, MsBetween(start, Clock::now()), 0);
    return next;
  }
  // Nothing of the half-made scene has woken, so dropping it runs none of its hooks.
  asleep.clear();
  next.reset();
  Log::Line(Str("Scene '", name, "' couldn't be loaded: ", error));
  return nullptr;
}

void SceneManager::Swap(std::unique_ptr<Scene> next, std::vector<Ref<Component>> asleep) {
  // The old scene goes before the new one wakes, as in Activate.
  active_.reset();
  active_ = std::move(next);
  Log::Line(Str("scene ", active_->Name(), " shown"));
  const auto start = Clock::now();
  detail::WakeAsleep(std::move(asleep));
  const double wakeMs = MsBetween(start, Clock::now());
  // Searched from the newest entry back, so an earlier build of the same scene keeps its own time.
  for (auto it = buildTimes_.rbegin(); it != buildTimes_.rend(); ++it)
    if (it->scene == active_->Name()) {
      it->wakeMs = wakeMs;
      break;
    }
}

bool SceneManager::TryActivate(const std::string& name, std::string& error) {
  std::vector<Ref<Component>> asleep;
  std::unique_ptr<Scene> next = Make(name, asleep, error);
  if (!next) return false;
  Swap(std::move(next), std::move(asleep));
  return true;
}

// Climbs to the topmost parent first, so the whole tree moves, not just the object passed in.
void SceneManager::DontDestroyOnLoad(Object* root) {
  if (!root) return;
  while (root->Parent()) root = root->Parent();
  if (root->GetScene() == persistent_.get()) return;
  root->GetScene()->MoveRootTo(root, *persistent_);
}

// Advances the background loads, then shows at most one scene per call: an allowed background load
// goes before a queued plain one.
void SceneManager::ProcessLoads() {
  std::shared_ptr<AsyncOperation> activate;
  for (auto& op : async_) {
    if (op->progress_ < 0.9f) {
      // From 0 the progress goes 0.3, 0.6, 0.9 in three calls. Activation is in the other branch,
      // so it comes in the fourth call at the earliest.
      op->progress_ = std::min(0.9f, op->progress_ + kAsyncStep);
      // Made the frame it is ready, and held: whatever the renderer prepares before the
      // activation is off the first frame of the scene.
      if (op->progress_ >= 0.9f && !held_.scene) {
        // One scene is held at a time. An operation that gets to 0.9 while another's scene is held
        // is built only at its activation.
        std::string error;
        std::vector<Ref<Component>> asleep;
        if (std::unique_ptr<Scene> made = Make(op->scene_, asleep, error)) {
          held_ = {op, std::move(made), std::move(asleep)};
          ++heldCount_;
        } else {
          op->error_ = error;
        }
      }
    } else if (op->allow_ && !op->Failed() && !activate) {
      activate = op;
    }
  }
  if (activate) {
    std::string error;
    bool made = true;
    if (held_.scene && held_.op == activate) {
      // Emptied before the swap, because waking components run their own code and that may start
      // another load.
      Held held = std::exchange(held_, {});
      Swap(std::move(held.scene), std::move(held.asleep));
    } else {
      made = TryActivate(activate->scene_, error);
    }
    // Operations waiting for the same scene finish together, so two requests for it cause one
    // swap. They also share the error if the build failed.
    for (auto& op : async_)
      if (op->scene_ == activate->scene_ && op->progress_ >= 0.9f && op->allow_ && !op->Failed()) {
        if (made) {
          op->progress_ = 1;
          op->done_ = true;
        } else {
          op->error_ = error;
        }
      }
    // A held scene of an operation that went away is never shown.
    if (held_.op && (held_.op->done_ || held_.op->Failed())) held_ = {};
    // Only the queue lets go here; a caller that kept its pointer can still read the outcome.
    std::erase_if(async_, [](const std::shared_ptr<AsyncOperation>& op) { return op->done_ || op->Failed(); });
    // A shown background scene cancels a queued plain load. After a failure the name stays queued
    // for the next call.
    if (made) pending_.clear();
    return;
  }
  std::erase_if(async_, [](const std::shared_ptr<AsyncOperation>& op) { return op->Failed(); });
  if (!pending_.empty()) {
    // Taken out and cleared before activation, so a LoadScene called while the new scene wakes is
    // kept for the next call.
    const std::string name = std::move(pending_);
    pending_.clear();
    Activate(name);
  }
}

}  // namespace engine
