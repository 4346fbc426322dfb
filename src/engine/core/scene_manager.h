#pragma once
// SceneManager: scenes are builder functions registered under a name. One scene is active at a
// time, beside the persistent scene whose objects survive every load.
//
// - LoadScene(name) switches at the end of the current frame.
// - LoadSceneAsync(name) "loads in the background": Progress() climbs over a few frames to 0.9
//   and waits there while AllowSceneActivation() is false; once allowed, the scene is built and
//   activated at the end of that frame, Progress() becomes 1 and IsDone() true.
//   When the scene's builder throws while the scene is being made, the scene that was active
//   stays active (the half-made one is dropped before any of its components woke), one line is
//   logged, and the operation reports Failed() with the reason: a loading screen can say so
//   instead of waiting for ever.
// - An unknown name logs a line and changes nothing.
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
  Scene& PersistentScene() { return *persistent_; }
  /// Moves a root object (and its subtree) into the persistent scene.
  void DontDestroyOnLoad(Object* root);
  /// The persistent scene first, then the active one.
  std::vector<Scene*> Scenes() const;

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

  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::string pending_;
  std::vector<std::shared_ptr<AsyncOperation>> async_;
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
