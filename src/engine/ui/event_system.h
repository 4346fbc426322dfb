#pragma once
// EventSystem: turns the primary pointer into UI events and keeps the selection (focus).
// One per scene, on an object of its own; Current() is the one enabled last.
//
// Every frame it reads engine::Input, hits the canvases topmost first (the highest sorting order,
// then the last drawn): the first raycast target under the pointer takes the event, and graphics
// that are not raycast targets let it through. Press, release, click and drag then go to the
// handlers on that object or its nearest ancestor that has one (see pointer_events.h).
//
// Input module: how the player gives input. Standalone is the keyboard-and-mouse module (the
// desktop; Enter submits the selected control); Touch is the touch-screen module, under which no
// control keeps focus. Screens ask which one is current to decide whether to keep a selection.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

enum class InputModuleKind { Standalone, Touch };

class EventSystem final : public Component {
 public:
  /// The EventSystem enabled last (nullptr when the scenes have none).
  static EventSystem* Current();

  Object* CurrentSelectedGameObject() const { return selected_.Get(); }
  /// Moves the selection (nullptr clears it); the old one hears OnDeselect, the new OnSelect.
  void SetSelectedGameObject(Object* o);

  InputModuleKind CurrentInputModule() const { return module_; }
  void SetInputModule(InputModuleKind k) { module_ = k; }
  bool IsStandaloneInputModule() const { return module_ == InputModuleKind::Standalone; }

  /// Screen pixels the pointer must move before a press becomes a drag.
  float DragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float px) { dragThreshold_ = px; }
  /// Stops reading the pointer while false.
  void SetSendNavigationEvents(bool on) { sendEvents_ = on; }

  /// The raycast targets under a screen point over every enabled canvas, topmost first.
  std::vector<RaycastResult> RaycastAll(Vector2 screen) const;
  /// The topmost raycast target under a screen point (nullptr: none).
  Object* RaycastTop(Vector2 screen) const;
  /// The pointer is over a raycast target now (game input ignores such presses).
  bool IsPointerOverGameObject() const;
  /// The pointer state of the current (or last) press.
  const PointerEventData& Pointer() const { return pointer_; }

  /// The object that handles event H for `o`: o itself or its nearest ancestor with an active
  /// and enabled component implementing H.
  template <class H>
  static Object* GetEventHandler(Object* o);
  /// Calls fn on every active and enabled component of o implementing H; false if none does.
  template <class H, class Fn>
  static bool Execute(Object* o, Fn&& fn);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ProcessPress(Vector2 p);
  void ProcessMove(Vector2 p);
  void ProcessRelease(Vector2 p);

  Ref<Object> selected_;
  InputModuleKind module_ = InputModuleKind::Standalone;
  float dragThreshold_ = 10;
  bool sendEvents_ = true;
  bool pressing_ = false;
  PointerEventData pointer_;
  Ref<Object> press_, drag_, pressRaycast_;
};

// ---- template definitions ----

template <class H>
Object* EventSystem::GetEventHandler(Object* o) {
  for (; o; o = o->Parent())
    for (const auto& c : o->Components())
      if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
  return nullptr;
}

template <class H, class Fn>
bool EventSystem::Execute(Object* o, Fn&& fn) {
  if (!o) return false;
  std::vector<Ref<Component>> targets;
  for (const auto& c : o->Components())
    if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
  for (auto& ref : targets)
    if (Component* c = ref.Get())
      if (c->IsActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
  return !targets.empty();
}

}  // namespace engine::ui
