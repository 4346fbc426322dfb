#pragma once
// NullHost: the host of a desktop run. There is no Android activity to ask, so every request
// is dropped with one log line, and no answer ever comes; the one request it honours is
// "exitGame", which ends the app the way the desktop ends it: the settings store's pending
// writes flushed, the engine's main loop told to stop (exit status 0).
#include "game/bridge/host_activity.h"

namespace game {

class NullHost : public HostActivity {
 public:
  void Call(std::string_view method, const std::vector<HostArg>& args) override;
  /// Only "exitGame".
  bool Serves(std::string_view method) const override { return method == "exitGame"; }
};

}  // namespace game
