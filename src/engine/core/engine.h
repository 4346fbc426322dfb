#pragma once
// Engine: owns the scenes and runs one frame in the agreed order:
//
//   input poll -> fixed steps (FixedUpdate, physics step with its contact callbacks, routines
//   waiting for a fixed step) -> Update -> routines -> tweens -> LateUpdate -> render ->
//   end-of-frame routines -> deferred destroys -> scene loads
//
// Start runs before a component's first FixedUpdate or Update. The app drives Frame() with the
// real frame time (or a fixed one when headless); tests call it directly.
#include <functional>

#include "engine/core/scene_manager.h"

namespace engine {

class Engine {
 public:
  /// Resets the global clocks, routines and tweens; the newest engine becomes Current().
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  /// One frame of `realDt` seconds.
  void Frame(double realDt);
  /// Runs `frames` frames of `dt` seconds each (headless runs and tests).
  void Run(int frames, double dt = 1.0 / 60.0);

  SceneManager& Scenes() { return scenes_; }

  /// Called where the frame draws (the app installs the renderer here).
  std::function<void()> onRender;
  /// Called first in every frame (the app polls its input backend here).
  std::function<void()> onPollInput;

  void Quit() { quit_ = true; }
  bool QuitRequested() const { return quit_; }

 private:
  void RunStarts();
  template <class Fn>
  void ForEachLive(Fn&& fn);

  SceneManager scenes_;
  Engine* previous_ = nullptr;
  bool quit_ = false;
};

}  // namespace engine
