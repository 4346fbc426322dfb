#pragma once
// SceneManager: scenes are builder functions registered under a name. One scene is active at a
// time, beside the persistent scene whose objects survive every load.
//
// - LoadScene(name) switches at the end of the current frame.
// - LoadSceneAsync(name) "loads in the background": Progress() climbs over a few frames to 0.9.
//   The frame it gets there the scene is made beside the active one, its components asleep (no
//   Awake, no OnEnable, nothing in the frame loop), and it waits while AllowSceneActivation() is
//   false: the renderer can prepare its pictures meanwhile (HeldScene). Once allowed, the held
//   scene replaces the active one at the end of that frame, its components wake, Progress()
//   becomes 1 and IsDone() true. The scene is made once; a scene that comes in some other way
//   drops the held one unwoken.
//   When the scene's builder throws while the scene is being made, the scene that was active
//   stays active (the half-made one is dropped before any of its components woke), one line is
//   logged, and the operation reports Failed() with the reason: a loading screen can say so
//   instead of waiting for ever.
// - An unknown name logs a line and changes nothing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace engine {

class AsyncOperation {
 public:
  explicit AsyncOperation(std::string scene) : scene_(std::move(scene)) {}
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  /// The scene could not be made; Error() says why. A failed operation never activates.
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }
  bool AllowSceneActivation() const { return allow_; }
  void SetAllowSceneActivation(bool allow) { allow_ = allow; }
  const std::string& SceneName() const { return scene_; }

 private:
  friend class SceneManager;
  std::string scene_;
  float progress_ = 0;
  bool allow_ = true;
  bool done_ = false;
  std::string error_;
};

/// The scenes in play, the persistent one first: a small list by value, made without the heap
/// (the frame loop asks for it several times a frame).
class SceneList {
 public:
  SceneList(Scene* persistent, Scene* active) : scenes_{persistent, active}, count_(active ? 2 : 1) {}
  Scene* const* begin() const { return scenes_; }
  Scene* const* end() const { return scenes_ + count_; }
  std::size_t size() const { return count_; }
  Scene* operator[](std::size_t i) const { return scenes_[i]; }

 private:
  Scene* scenes_[2];
  std::size_t count_;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  /// Registers a scene builder (usually through HF_REGISTER_SCENE).
  static void Register(const std::string& name, Builder builder);
  static bool IsRegistered(const std::string& name);
  static std::vector<std::string> RegisteredNames();

  SceneManager();
  ~SceneManager();

  /// Switches at the end of the frame. Returns false (and logs) for an unknown name.
  bool LoadScene(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  /// Switches immediately; only outside the frame loop (start-up, tests).
  bool LoadSceneNow(const std::string& name);

  Scene* ActiveScene() const { return active_.get(); }
  /// The scene a background load has made and holds back, asleep; nullptr when none.
  Scene* HeldScene() const { return held_.scene.get(); }
  /// Counts the scenes made ahead so far, so a caller can tell a new held scene from one it
  /// has seen (an address may come back).
  std::uint64_t HeldCount() const { return heldCount_; }
  Scene& PersistentScene() { return *persistent_; }
  /// Moves a root object (and its subtree) into the persistent scene.
  void DontDestroyOnLoad(Object* root);
  /// The persistent scene first, then the active one.
  SceneList Scenes() const { return SceneList(persistent_.get(), active_.get()); }

  /// How long each scene took to make (its builder) and to wake (its components' Awake and
  /// OnEnable), in the order they were made: for the start benchmark. At most the last 64.
  struct BuildTime {
    std::string scene;
    double makeMs = 0, wakeMs = 0;
  };
  const std::vector<BuildTime>& BuildTimes() const { return buildTimes_; }

  /// Runs queued and background loads; called by the frame loop at the very end of a frame.
  void ProcessLoads();
  /// Frees every scene (shutdown).
  void Clear();

  /// The scene manager of the running engine.
  static SceneManager& Get();

 private:
  void Activate(const std::string& name);
  /// Builds `name` beside the active scene and swaps it in; false (the active scene kept, the
  /// reason in `error`) when the builder throws.
  bool TryActivate(const std::string& name, std::string& error);
  /// Makes `name` asleep into a new scene; nullptr (the reason in `error`) when the builder throws.
  std::unique_ptr<Scene> Make(const std::string& name, std::vector<Ref<Component>>& asleep, std::string& error);
  void Swap(std::unique_ptr<Scene> next, std::vector<Ref<Component>> asleep);

  struct Held {
    std::shared_ptr<AsyncOperation> op;
    std::unique_ptr<Scene> scene;
    std::vector<Ref<Component>> asleep;
  };

  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::string pending_;
  std::vector<std::shared_ptr<AsyncOperation>> async_;
  Held held_;
  std::uint64_t heldCount_ = 0;
  std::vector<BuildTime> buildTimes_;
  void NoteBuild(const std::string& scene, double makeMs, double wakeMs);
};

namespace detail {
struct SceneRegistrar {
  SceneRegistrar(const char* name, SceneManager::Builder builder) {
    SceneManager::Register(name, std::move(builder));
  }
};
}  // namespace detail

}  // namespace engine

#define HF_CONCAT_INNER(a, b) a##b
#define HF_CONCAT(a, b) HF_CONCAT_INNER(a, b)
/// Registers `fn` (void(engine::Scene&)) as the builder of scene `name` at start-up.
#define HF_REGISTER_SCENE(name, fn) \
  static const ::engine::detail::SceneRegistrar HF_CONCAT(hf_scene_registrar_, __LINE__)(name, fn)
