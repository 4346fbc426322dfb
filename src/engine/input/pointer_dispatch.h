#pragma once
// The primary pointer's phases handed to a drag handler: while `ready`, a press goes to `begin`,
// a held pointer to `move` and a release to `end`; while not ready, a held pointer goes to
// `idle` only, so the drag starts from where the finger is once it becomes ready. Each handler
// takes the pointer's position in screen pixels (origin bottom-left) as a Vector3 with z = 0.
#include "engine/input/input.h"
#include "engine/math/math.h"

namespace engine {

template <class Begin, class Move, class End, class Idle>
void DispatchPointer(bool ready, Begin&& begin, Move&& move, End&& end, Idle&& idle) {
  const Vector3 p(Input::PointerPosition(), 0);
  if (ready) {
    if (Input::PointerDown())
      begin(p);
    else if (Input::PointerHeld())
      move(p);
    else if (Input::PointerUp())
      end(p);
  } else if (Input::PointerHeld()) {
    idle(p);
  }
}

}  // namespace engine
