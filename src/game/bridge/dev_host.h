#pragma once
// DevHost (--host dev, development builds only): the desktop host that answers the way a device
// would when everything goes through, so every paid path can be tried without a phone: a video
// is always available, every video is watched to the end, every purchase goes through. Other
// requests are dropped as NullHost drops them (and "exitGame" leaves the same way).
//
// Its answers are queued like a real host's and run from the bridge's next Update, never from
// inside the request that caused them.
#include "game/bridge/null_host.h"

namespace game {

class DevHost : public NullHost {
 public:
  void Call(std::string_view method, const std::vector<HostArg>& args) override;
  /// The requests it answers, and "exitGame".
  bool Serves(std::string_view method) const override {
    return method == "checkHasVideo" || method == "DoBilling" || method == "showVideo" || NullHost::Serves(method);
  }
};

}  // namespace game
