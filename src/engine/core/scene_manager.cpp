#include "engine/core/scene_manager.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {
std::map<std::string, SceneManager::Builder>& Registry() {
  static std::map<std::string, SceneManager::Builder> r;
  return r;
}
// Background loads advance this much per frame: a few frames to reach 0.9.
constexpr float kAsyncStep = 0.3f;
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) {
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

void SceneManager::Clear() {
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

bool SceneManager::LoadSceneNow(const std::string& name) {
  if (!IsRegistered(name)) {
    Log::Line(Str("Scene '", name, "' couldn't be loaded because it has not been registered"));
    return false;
  }
  Activate(name);
  return true;
}

void SceneManager::Activate(const std::string& name) {
  // The old scene goes first, so its OnDestroy runs before the new scene's Awake.
  active_.reset();
  active_ = std::make_unique<Scene>(name);
  BuildScope scope;
  Registry()[name](*active_);
  Log::Line(Str("scene ", name, " shown"));
}

bool SceneManager::TryActivate(const std::string& name, std::string& error) {
  auto next = std::make_unique<Scene>(name);
  BuildScope scope;
  try {
    Registry()[name](*next);
  } catch (const std::exception& e) {
    error = e.what()[0] ? e.what() : "unknown error";
  } catch (...) {
    error = "unknown error";
  }
  if (!error.empty()) {
    // Nothing of the half-made scene has woken yet (waking waits for the scope's end), so
    // dropping it runs none of its hooks.
    next.reset();
    Log::Line(Str("Scene '", name, "' couldn't be loaded: ", error));
    return false;
  }
  // The old scene goes before the new one wakes, as in Activate.
  active_.reset();
  active_ = std::move(next);
  Log::Line(Str("scene ", name, " shown"));
  return true;
}

void SceneManager::DontDestroyOnLoad(Object* root) {
  if (!root) return;
  while (root->Parent()) root = root->Parent();
  if (root->GetScene() == persistent_.get()) return;
  root->GetScene()->MoveRootTo(root, *persistent_);
}

std::vector<Scene*> SceneManager::Scenes() const {
  std::vector<Scene*> out{persistent_.get()};
  if (active_) out.push_back(active_.get());
  return out;
}

void SceneManager::ProcessLoads() {
  std::string activate;
  for (auto& op : async_) {
    if (op->progress_ < 0.9f) op->progress_ = std::min(0.9f, op->progress_ + kAsyncStep);
    else if (op->allow_ && activate.empty()) activate = op->scene_;
  }
  if (!activate.empty()) {
    std::string error;
    const bool made = TryActivate(activate, error);
    for (auto& op : async_)
      if (op->scene_ == activate && op->progress_ >= 0.9f && op->allow_) {
        if (made) {
          op->progress_ = 1;
          op->done_ = true;
        } else {
          op->error_ = error;
        }
      }
    std::erase_if(async_, [](const std::shared_ptr<AsyncOperation>& op) { return op->done_ || op->Failed(); });
    if (made) pending_.clear();
    return;
  }
  if (!pending_.empty()) {
    const std::string name = std::move(pending_);
    pending_.clear();
    Activate(name);
  }
}

}  // namespace engine
