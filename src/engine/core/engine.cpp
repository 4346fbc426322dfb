#include "engine/core/engine.h"

#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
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
  Tweens::Clear();
  Input::Reset();
}

Engine::~Engine() {
  Tweens::Clear();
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
  Input::BeginFrame();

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

  RunStarts();
  ForEachLive([](Component* c) {
    if (EngineAccess::Started(c)) c->Update();
  });
  Routines::Resume(Routines::Phase::Frame);
  Tweens::Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
  ForEachLive([](Component* c) {
    if (EngineAccess::Started(c)) c->LateUpdate();
  });

  if (onRender) onRender();
  Routines::Resume(Routines::Phase::EndOfFrame);

  for (Scene* scene : scenes_.Scenes()) scene->FlushDestroyed();
  scenes_.ProcessLoads();
}

void Engine::Run(int frames, double dt) {
  for (int i = 0; i < frames && !quit_; ++i) Frame(dt);
}

}  // namespace engine
