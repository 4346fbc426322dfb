#pragma once
// Engine: owns the scenes and runs one frame in the agreed order:
//
//   input poll -> fixed steps (FixedUpdate, physics step with its contact callbacks, routines
//   waiting for a fixed step) -> Update -> routines -> tweens -> LateUpdate -> render ->
//   end-of-frame routines -> deferred destroys -> scene loads
//
// Start runs before a component's first FixedUpdate or Update. The app drives Frame() with the
// real frame time (or a fixed one when headless); tests call it directly.
//
// Core knows no module above it: the modules that take part in every frame (input takes the
// frame's events, tweens move) add their step once per program with AddFrameStep, from a
// namespace-scope static in their own source, and their reset with AddLifecycleHook. A module
// that is not linked in has nothing to step.
#include <functional>

#include "engine/core/scene_manager.h"

namespace engine {

/// Where a module's step runs in Frame().
enum class FramePhase {
  PollInput,  ///< first, right after onPollInput, before any component runs
  Tweens,     ///< after Update and the frame's routines, before LateUpdate
};

/// When a module's lifecycle hook runs.
enum class EngineEvent {
  Created,    ///< a new engine, after the clocks and routines are reset: drop the last one's state
  Destroyed,  ///< an engine goes, before its routines and scenes are cleared
};

class Engine {
 public:
  /// Resets the global clocks, routines and tweens; the newest engine becomes Current().
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  /// Adds a module's step to every frame of every engine. Steps of one phase run in the order
  /// they were added. Meant for namespace-scope statics (before main); not thread-safe.
  static void AddFrameStep(FramePhase phase, void (*step)());
  /// Adds a module's hook to every engine's creation or destruction (same rules).
  static void AddLifecycleHook(EngineEvent when, void (*hook)());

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
