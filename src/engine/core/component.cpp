#include "engine/core/component.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {

// The one place that moves a component between awake, enabled and disabled.
struct ComponentAccess {
  static void Refresh(Component* c) {
    if (c->queued_) return;
    Object* o = c->object_;
    const bool want = c->enabled_ && o->ActiveInHierarchy() && !c->destroyRequested_;
    if (want && !c->awoken_) {
      c->awoken_ = true;
      c->Awake();
      // Awake may have disabled the component or deactivated its object.
      if (!(c->enabled_ && o->ActiveInHierarchy() && !c->destroyRequested_)) return;
    }
    if (want && !c->live_) {
      c->live_ = true;
      c->OnEnable();
    } else if (!want && c->live_) {
      c->live_ = false;
      Routines::StopAll(c);
      c->OnDisable();
      c->subscriptions_.Clear();
    }
  }
  static void Unqueue(Component* c) {
    c->queued_ = false;
    Refresh(c);
  }
  // Disable (if live), then OnDestroy (if it ever woke).
  static void Teardown(Component* c) {
    if (c->live_) {
      c->live_ = false;
      Routines::StopAll(c);
      c->OnDisable();
      c->subscriptions_.Clear();
    }
    Routines::StopAll(c);
    c->subscriptions_.Clear();
    if (c->awoken_) {
      c->awoken_ = false;
      c->OnDestroy();
    }
  }
};

void ComponentRefresh(Component* c) { ComponentAccess::Refresh(c); }
void ComponentTeardown(Component* c) { ComponentAccess::Teardown(c); }
void ComponentUnqueue(Component* c) { ComponentAccess::Unqueue(c); }

Component::~Component() { Routines::StopAll(this); }

Scene* Component::GetScene() const { return object_ ? object_->GetScene() : nullptr; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  ComponentAccess::Refresh(this);
}

bool Component::IsActiveAndEnabled() const {
  return live_ && !destroyRequested_;
}

RoutineId Component::StartRoutine(Routine routine) {
  if (!IsActiveAndEnabled()) return 0;  // as on an inactive object: the routine never runs
  return Routines::Start(this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) { Routines::Stop(id); }
void Component::StopAllRoutines() { Routines::StopAll(this); }

}  // namespace engine
