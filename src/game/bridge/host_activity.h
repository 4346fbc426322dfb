#pragma once
// HostActivity: where the game's requests to the host go (ads, videos, analytics, purchases,
// log-ins, leaderboards, leaving the app). A request is a method name and typed arguments, sent
// and forgotten; answers, when the host sends any, come back later through GameSDKManager.
//
// Implementations: NullHost (the desktop: every request dropped) and, as they arrive, the
// development host and the Android one.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

/// One argument, passed to the host as the matching Java value (boolean, int, float, String).
using HostArg = std::variant<bool, int, float, std::string>;

class HostActivity {
 public:
  virtual ~HostActivity() = default;
  /// Calls the host's method `method` with `args` in order; no result.
  virtual void Call(std::string_view method, const std::vector<HostArg>& args) = 0;
  /// Whether a request to `method` reaches a service that does something with it. A host that
  /// drops it says false, so a screen can hide a button that would do nothing or tell the
  /// player why nothing happens.
  virtual bool Serves(std::string_view method) const {
    (void)method;
    return true;
  }

  /// `showBanner(true)`, `umengOnEventValue("newplayer", "enter", "1", 1)`: a request as the
  /// log shows it.
  static std::string Describe(std::string_view method, const std::vector<HostArg>& args);
};

}  // namespace game
