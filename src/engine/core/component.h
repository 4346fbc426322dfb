#pragma once
// Component: behaviour attached to an Object.
//
// Lifecycle, in the order the engine calls it:
//   Awake      once, when the object is first active in the hierarchy (at once from
//              AddComponent, or after a scene builder or prefab factory has set every field)
//   OnEnable   each time the component becomes active and enabled
//   Start      once, before the first FixedUpdate or Update in which it is active and enabled
//   FixedUpdate every physics step; the contact callbacks follow each step
//   Update     every frame, then routines, then tweens
//   LateUpdate every frame, after Update, routines and tweens
//   OnDisable  each time it stops being active and enabled (also before OnDestroy);
//              its routines are stopped first, and the handlers it subscribed with Listen
//              are released right after it
//   OnDestroy  once, at the end of the frame in which it (or its object) was destroyed,
//              provided Awake ran
// Components are updated in creation order.
#include <cstdint>
#include <string>

#include "engine/core/collision.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/subscriptions.h"

namespace engine {

class Object;
class Scene;

class Component : public HandleTarget {
 public:
  Component() = default;
  ~Component() override;

  Object* GetObject() const { return object_; }
  Scene* GetScene() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, and its object active in the hierarchy, and not being destroyed.
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyRequested_; }
  /// Bits a layer above sets for its own classes in their constructors, so that a walk over
  /// many components finds the kinds it handles without a cast. 0 unless a class sets some.
  std::uint8_t KindBits() const { return kindBits_; }

  /// Starts a routine owned by this component (runs at once up to its first wait).
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // ---- lifecycle hooks ----
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // ---- physics callbacks (after each physics step) ----
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(const Collision&) {}
  virtual void OnTriggerExit(const Collision&) {}

 protected:
  /// Subscribes this component's `method` to `event` until it is next disabled or destroyed:
  /// call it from OnEnable, and there is nothing to undo in OnDisable.
  template <class... A, class T, class R, class... P>
  void Listen(Event<A...>& event, R (T::*method)(P...)) {
    subscriptions_.Add(event, static_cast<T*>(this), method);
  }
  /// The same for a handler that is not a method (a lambda capturing this component).
  template <class... A, class F>
  void Listen(Event<A...>& event, F&& handler) {
    subscriptions_.Add(event, std::forward<F>(handler));
  }
  void AddKindBits(std::uint8_t bits) { kindBits_ = static_cast<std::uint8_t>(kindBits_ | bits); }

 private:
  friend class Object;
  friend class Scene;
  friend class Engine;
  friend struct ComponentAccess;
  friend struct EngineAccess;
  friend struct ObjectAccess;

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable has run and OnDisable has not
  bool queued_ = false;  // made inside a BuildScope, not woken yet
  bool destroyRequested_ = false;
  std::uint8_t kindBits_ = 0;
  Subscriptions subscriptions_;
};

}  // namespace engine
