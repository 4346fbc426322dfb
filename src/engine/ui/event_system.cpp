/*
 * Turns polled pointer and key input into handler calls on UI objects. Update runs press, move and
 * release in that order, and these share pointer_, press_, drag_ and pressing_: a press picks the
 * objects that will receive the later events, a move may hand the gesture to a drag, and a release
 * ends both. Hit tests go through the canvases from top to bottom. Selection is kept separately
 * and decides which object receives a submit.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace engine::ui {

namespace {
std::vector<EventSystem*>& Registry() {
  static std::vector<EventSystem*> list;
  return list;
}
}  // namespace

EventSystem* EventSystem::Current() {
  auto& list = Registry();
  // The system enabled last is current; disabling it makes the one enabled before it current
  // again.
  return list.empty() ? nullptr : list.back();
}

void EventSystem::OnEnable() { Registry().push_back(this); }

void EventSystem::OnDisable() {
  std::erase(Registry(), this);
  // Drops the gesture, so a pointer released after enabling again does not finish an old press.
  pressing_ = false;
}

void EventSystem::SetSelectedGameObject(Object* o) {
  Object* old = selected_.Get();
  if (old == o) return;
  // Stored before any handler runs, so a handler that asks for or changes the selection works on
  // the new one.
  selected_ = o;
  if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  // A handler may have moved the selection on; tell the new one only if it still holds it.
  if (o && selected_.Get() == o) Execute<ISelectHandler>(o, [](ISelectHandler& h) { h.OnSelect(); });
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
  std::vector<RaycastResult> out;
  std::vector<Canvas*> canvases = Canvas::All();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) (*it)->Raycast(screen, out);
  return out;
}

Object* EventSystem::RaycastTop(Vector2 screen) const {
  std::vector<Canvas*> canvases = Canvas::All();
  std::vector<RaycastResult> hits;
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    (*it)->Raycast(screen, hits);
    // Stops at the first canvas with a hit, as nothing on a lower canvas can be on top of it.
    if (!hits.empty()) return hits.front().object;
  }
  return nullptr;
}

bool EventSystem::IsPointerOverGameObject() const { return RaycastTop(Input::PointerPosition()) != nullptr; }

void EventSystem::Update() {
  if (!sendEvents_ || Current() != this) return;
  const Vector2 p = Input::PointerPosition();
  // With this order a press and release seen in the same frame still go through all three stages
  // and can click.
  if (Input::PointerDown()) ProcessPress(p);
  if (pressing_) ProcessMove(p);
  if (Input::PointerUp() && pressing_) ProcessRelease(p);
  if (IsStandaloneInputModule() && (Input::KeyDown(Key::Enter) || Input::KeyDown(Key::Space)))
    if (Object* s = selected_.Get(); s && s->ActiveInHierarchy())
      Execute<ISubmitHandler>(s, [](ISubmitHandler& h) { h.OnSubmit(); });
}

void EventSystem::ProcessPress(Vector2 p) {
  pointer_ = PointerEventData{};
  pointer_.position = pointer_.pressPosition = p;
  pointer_.eligibleForClick = true;
  Object* hit = RaycastTop(p);
  pressRaycast_ = hit;
  pointer_.pointerCurrent = pointer_.pointerPressRaycast = hit;

  // Pressing anything but the selection (or nothing) clears it.
  if (GetEventHandler<ISelectHandler>(hit) != selected_.Get()) SetSelectedGameObject(nullptr);

  // The press goes to a pointer-down handler if there is one, otherwise to a click handler, so
  // objects that handle only clicks can still be clicked.
  Object* press = GetEventHandler<IPointerDownHandler>(hit);
  press_ = press;
  pointer_.pointerPress = press;
  if (press) Execute<IPointerDownHandler>(press, [this](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
  else press_ = GetEventHandler<IPointerClickHandler>(hit);
  pointer_.pointerPress = press_.Get();

  // Looked up apart from the press, so one touch can press a button and later drag the scroll view
  // around it.
  Object* drag = GetEventHandler<IDragHandler>(hit);
  drag_ = drag;
  pointer_.pointerDrag = drag;
  if (drag)
    Execute<IInitializePotentialDragHandler>(
        drag, [this](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pointer_); });
  pressing_ = true;
}

void EventSystem::ProcessMove(Vector2 p) {
  // The delta needs the previous position, so it is taken before that is overwritten.
  pointer_.delta = p - pointer_.position;
  pointer_.position = p;
  pointer_.pointerPress = press_.Get();
  pointer_.pointerDrag = drag_.Get();
  Object* drag = drag_.Get();
  if (!drag) return;
  if (!pointer_.dragging) {
    const bool far = glm::length(p - pointer_.pressPosition) >= dragThreshold_;
    // With useDragThreshold off, the drag begins on the first pass, even in the frame of the press
    // and without movement.
    if (!pointer_.useDragThreshold || far) {
      Execute<IBeginDragHandler>(drag, [this](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
      // Set after the call, so OnBeginDrag still sees dragging as false.
      pointer_.dragging = true;
      // The drag takes the press over: a button inside a scroll view is let go, not clicked.
      if (Object* press = press_.Get(); press != drag) {
        if (press) Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
        pointer_.eligibleForClick = false;
        press_.Reset();
        pointer_.pointerPress = nullptr;
      }
    }
  }
  // Reads the handle again because the handlers above may have changed what it refers to. The
  // first OnDrag follows OnBeginDrag in the same pass.
  if (pointer_.dragging && (drag = drag_.Get()))
    Execute<IDragHandler>(drag, [this](IDragHandler& h) { h.OnDrag(pointer_); });
}

void EventSystem::ProcessRelease(Vector2 p) {
  pointer_.position = p;
  Object* current = RaycastTop(p);
  pointer_.pointerCurrent = current;
  pointer_.pointerPress = press_.Get();
  pointer_.pointerDrag = drag_.Get();
  if (Object* press = press_.Get()) {
    Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
    // A click needs the release to resolve to the object that was pressed, so sliding off a button
    // before letting go cancels it.
    if (pointer_.eligibleForClick && GetEventHandler<IPointerClickHandler>(current) == press) {
      ++pointer_.clickCount;
      pointer_.clickTime = Time::RealTime();
      Execute<IPointerClickHandler>(press, [this](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
    }
  }
  // Comes after the pointer-up and click calls, and dragging is cleared only afterwards, so
  // OnEndDrag still sees it as true.
  if (Object* drag = drag_.Get(); drag && pointer_.dragging)
    Execute<IEndDragHandler>(drag, [this](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
  pointer_.dragging = false;
  pressing_ = false;
  press_.Reset();
  drag_.Reset();
}

}  // namespace engine::ui
