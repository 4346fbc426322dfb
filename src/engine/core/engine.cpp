/*
 * Runs the frame loop over the components of an engine's scenes and calls the functions that
 * modules have registered. Those functions sit in program-wide lists shared by all engines, while
 * each Engine owns its scenes and quit flag. A component gets FixedUpdate, Update and LateUpdate
 * only once a RunStarts pass has marked it started.
 */
#include "engine/core/engine.h"

#include <vector>

#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace engine {
namespace {
Engine* g_current = nullptr;

template <class When>
struct Hook {
  When when;
  void (*fn)();
};

// Function-local: modules add theirs from static initialisers, in whatever order those run.
template <class When>
std::vector<Hook<When>>& Hooks() {
  static std::vector<Hook<When>> hooks;
  return hooks;
}

template <class When>
void RunHooks(When when) {
  // A hook must not add another of the same kind while this loop runs, since push_back may move
  // the vector's storage.
  for (const Hook<When>& h : Hooks<When>())
    if (h.when == when) h.fn();
}
}  // namespace

void Engine::AddFrameStep(FramePhase phase, void (*step)()) {
  if (step) Hooks<FramePhase>().push_back({phase, step});
}

void Engine::AddLifecycleHook(EngineEvent when, void (*hook)()) {
  if (hook) Hooks<EngineEvent>().push_back({when, hook});
}

struct EngineAccess {
  static bool NeedsStart(Component* c) { return !c->started_ && c->IsActiveAndEnabled(); }
  static void MarkStarted(Component* c) { c->started_ = true; }
  static bool Started(Component* c) { return c->started_; }
};

Engine::Engine() : previous_(g_current) {
  g_current = this;
  Time::Reset();
  Routines::Clear();
  RunHooks(EngineEvent::Created);
}

// Hooks run first, while scenes and routines still exist. Restoring previous_ relies on engines
// going in the reverse order of their creation.
Engine::~Engine() {
  RunHooks(EngineEvent::Destroyed);
  Routines::Clear();
  scenes_.Clear();
  g_current = previous_;
}

Engine* Engine::Current() { return g_current; }

template <class Fn>
void Engine::ForEachLive(Fn&& fn) {
  for (Scene* scene : scenes_.Scenes()) {
    const auto& list = scene->AllComponents();
    // By index: components added meanwhile are appended and visited in the same pass.
    for (std::size_t i = 0; i < list.size(); ++i) {
      Component* c = list[i];
      // Tested at each visit, so a component disabled by an earlier one in the pass is skipped.
      if (c && c->IsActiveAndEnabled()) fn(c);
    }
  }
}

void Engine::RunStarts() {
  ForEachLive([](Component* c) {
    if (EngineAccess::NeedsStart(c)) {
      EngineAccess::MarkStarted(c);
      c->Start();
    }
  });
}

void Engine::Frame(double realDt) {
  Time::BeginFrame(realDt);
  if (onPollInput) onPollInput();
  RunHooks(FramePhase::PollInput);

  RunStarts();
  const int steps = Time::TakeFixedSteps();
  for (int i = 0; i < steps; ++i) {
    Time::BeginFixedStep();
    ForEachLive([](Component* c) {
      if (EngineAccess::Started(c)) c->FixedUpdate();
    });
    for (Scene* scene : scenes_.Scenes())
      scene->ForEachService([](SceneService& s) { s.FixedStep(Time::FixedDeltaTime()); });
    Routines::Resume(Routines::Phase::FixedStep);
    Time::EndFixedStep();
  }

  // Catches components made or enabled during the fixed steps, so that Start comes before their
  // first Update.
  RunStarts();
  ForEachLive([](Component* c) {
    if (EngineAccess::Started(c)) c->Update();
  });
  Routines::Resume(Routines::Phase::Frame);
  RunHooks(FramePhase::Tweens);
  ForEachLive([](Component* c) {
    if (EngineAccess::Started(c)) c->LateUpdate();
  });

  if (onRender) onRender();
  Routines::Resume(Routines::Phase::EndOfFrame);

  for (Scene* scene : scenes_.Scenes()) scene->FlushDestroyed();
  scenes_.ProcessLoads();
}

void Engine::Run(int frames, double dt) {
  // A Quit during a frame lets that frame finish: called in the third of ten, it ends the run
  // after three.
  for (int i = 0; i < frames && !quit_; ++i) Frame(dt);
}

}  // namespace engine
