/*
 * Turns a widget path into scripted pointer input and steps the engine until that input is used
 * up. Tap and Drag look the object up, ask Reaches for a screen point that hits it, queue the
 * gesture and run the frames. CanTap adds the question of whether a control would respond, while
 * Press leaves out pointer and frames altogether. Failures of the path and pointer calls leave
 * their reason in error_.
 */
#include "engine/ui/ui_driver.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

// The backend is global and keeps pointing at `input`, so `input` must outlive the driver.
UiDriver::UiDriver(Engine& engine, ScriptedInput& input, double frameSeconds)
    : engine_(engine), input_(input), dt_(frameSeconds), previousBackend_(Input::Backend()) {
  Input::SetBackend(&input_);
}

// Puts back whatever was installed at construction, so nested drivers must be destroyed in reverse
// order.
UiDriver::~UiDriver() { Input::SetBackend(static_cast<InputBackend*>(previousBackend_)); }

Object* UiDriver::Find(std::string_view path) {
  SceneManager& scenes = SceneManager::Get();
  if (Scene* active = scenes.ActiveScene())
    if (Object* o = active->Find(path)) return o;
  return scenes.PersistentScene().Find(path);
}

// A null object passes as shown because the loop never runs; test for null first, as Reaches does.
bool UiDriver::IsShown(const Object* o) {
  for (; o; o = o->Parent())
    if (!o->ActiveSelf()) return false;
  return true;
}

bool UiDriver::Reaches(Object* widget, Vector2& at, std::string& why) {
  if (!widget) {
    why = "no such widget";
    return false;
  }
  const std::string path = widget->Path();
  if (!IsShown(widget)) {
    why = Str(path, " is not shown (it or a parent is inactive)");
    return false;
  }
  auto* rect = widget->GetComponent<RectTransform>();
  if (!rect) {
    why = Str(path, " is not a UI widget (no RectTransform)");
    return false;
  }
  // The centre is read right after this, so changes made since the last frame have to be applied
  // first or the point could be stale.
  if (Canvas* canvas = rect->GetCanvas()) canvas->ForceUpdate();
  at = rect->ScreenCenter();
  EventSystem* es = EventSystem::Current();
  if (!es) {
    why = "the scenes have no EventSystem, so taps reach nothing";
    return false;
  }
  Object* hit = es->RaycastTop(at);
  if (!hit) {
    why = Str(path, " is not a raycast target at (", at.x, ", ", at.y, ")");
    return false;
  }
  // Both directions count: a label inside a button may take the hit for the button, and a button
  // may take it for its label. A sibling drawn on top is neither, so it is reported as covering.
  if (hit != widget && !hit->IsChildOf(widget) && !widget->IsChildOf(hit)) {
    why = Str(path, " is covered by ", hit->Path(), " at (", at.x, ", ", at.y, ")");
    return false;
  }
  why.clear();
  return true;
}

bool UiDriver::CanTap(Object* widget, Vector2& at, std::string& why) {
  if (!Reaches(widget, at, why)) return false;
  const std::string path = widget->Path();
  // Reaches has just succeeded, so an EventSystem exists and something is hit at this point.
  Object* hit = EventSystem::Current()->RaycastTop(at);
  Object* handler = EventSystem::GetEventHandler<IPointerClickHandler>(hit);
  // A widget may act on the press alone and have no click handler.
  if (!handler) handler = EventSystem::GetEventHandler<IPointerDownHandler>(hit);
  if (!handler) {
    why = Str(path, " does not answer taps (nothing on it or above it handles one)");
    return false;
  }
  // Only a Selectable on the handler's own object can veto the tap; a handler without one counts
  // as tappable.
  if (auto* selectable = handler->GetComponent<Selectable>(); selectable && !selectable->IsInteractable()) {
    why = Str(handler->Path(), " is not interactable");
    return false;
  }
  why.clear();
  return true;
}

bool UiDriver::HandlesTaps(const Object* o) {
  for (const auto& c : o->Components())
    if (c->IsActiveAndEnabled() && (dynamic_cast<Selectable*>(c.get()) || dynamic_cast<IPointerClickHandler*>(c.get())))
      return true;
  return false;
}

// error_ serves as the reason buffer, so a success also clears the previous error.
bool UiDriver::Reachable(Object* widget, Vector2& at) { return Reaches(widget, at, error_); }

bool UiDriver::Tap(std::string_view path) {
  Object* o = Find(path);
  if (!o) {
    error_ = Str("no object at ", path);
    return false;
  }
  return Tap(o);
}

// True means the tap was played at a point that reaches the widget, not that anything reacted: a
// button that is not interactable still gives true.
bool UiDriver::Tap(Object* widget) {
  Vector2 at;
  if (!Reachable(widget, at)) return false;
  TapAt(at);
  return true;
}

void UiDriver::TapAt(Vector2 screen) {
  input_.Tap(screen);
  RunQueued();
}

bool UiDriver::Drag(std::string_view path, Vector2 delta, int frames) {
  Object* o = Find(path);
  if (!o) {
    error_ = Str("no object at ", path);
    return false;
  }
  Vector2 at;
  if (!Reachable(o, at)) return false;
  input_.Swipe(at, at + delta, frames);
  RunQueued();
  return true;
}

bool UiDriver::Press(Object* button) {
  if (!button) return false;
  auto* b = button->GetComponent<Button>();
  return b && b->Press();
}

bool UiDriver::Press(std::string_view path) {
  Object* o = Find(path);
  if (!o) {
    error_ = Str("no object at ", path);
    return false;
  }
  if (!Press(o)) {
    error_ = Str(path, " has no interactable, active Button");
    return false;
  }
  return true;
}

void UiDriver::Step(int frames) { engine_.Run(frames, dt_); }

void UiDriver::RunQueued() {
  while (!input_.Empty()) Step();
  // One more frame after the script is empty, so a tap takes two steps in the loop and a third
  // here.
  Step();
}

}  // namespace engine::ui
