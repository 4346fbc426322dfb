#pragma once
// Wire: a button's taps forwarded to a member of the screen that owns it, for as long as that
// screen lives. The screen is held by a Ref, so a tap that comes after the screen is gone (a
// scene switch in the same frame) does nothing.
//
//   Wire(style::MakeButton(frame, "NextBtn", style::ButtonKind::Primary, "NEXT"), this, &MissionSucceed::Next);
#include "engine/core/handle.h"
#include "engine/ui/button.h"

namespace game {

/// Calls (self->*callback)() on each click of `button` while `self` lives; returns `button`.
template <class T, class F>
engine::ui::Button* Wire(engine::ui::Button* button, T* self, F callback) {
  engine::Ref<T> ref(self);
  button->onClick.Subscribe([ref, callback] {
    if (T* s = ref.Get()) (s->*callback)();
  });
  return button;
}

}  // namespace game
