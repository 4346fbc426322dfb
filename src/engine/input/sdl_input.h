#pragma once
// SdlInput: reads SDL's events: the left mouse button and the first finger as the primary
// pointer, Escape / AC Back as the back key, F11, window size changes, going to the background
// and back, and quit.
#include <functional>

#include "engine/input/input.h"

union SDL_Event;

namespace engine {

class SdlInput : public InputBackend {
 public:
  void Poll(InputFrame& frame) override;
  void SetTextInput(bool on) override;
  /// Drawable size in pixels after a resize (the window wires this to the renderer).
  std::function<void(int, int)> onResize;
  std::function<void()> onToggleFullscreen;
  /// The app went to the background (true) or came back (false): SDL's background and
  /// foreground events on phones, a window minimised or restored on the desktop.
  std::function<void(bool)> onPause;
  /// Sees every event first; true keeps it from the game (a developer overlay over it).
  std::function<bool(const SDL_Event&)> filter;

 private:
  long long finger_ = -1;  // the finger that is the primary pointer, -1 for none
};

}  // namespace engine
