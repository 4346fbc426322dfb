#pragma once
// AppLifecycle: what the platform says about the app as a whole, as class-wide events.
//
// EventPause(true) when the app goes to the background (a phone's home key, a minimised
// window), EventPause(false) when it comes back. The window backend raises them; tests and
// tools may raise them too. Handlers run on the main thread, between frames' components.
#include "engine/core/event.h"

namespace engine {

class AppLifecycle {
 public:
  /// true: the app went to the background; false: it is in front again.
  static inline Event<bool> EventPause;
};

}  // namespace engine
