#pragma once
// RecordingHost: the desktop host (requests dropped, "exitGame" ends the run) that also keeps
// every request it was sent, so tests can tell which requests the game made.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/bridge/game_sdk_manager.h"
#include "game/bridge/null_host.h"

namespace test_support {

class RecordingHost : public game::NullHost {
 public:
  struct Request {
    std::string method;
    std::vector<game::HostArg> args;
  };

  /// Installs a new recording host on the bridge; nullptr without a bridge.
  static RecordingHost* Install() {
    if (!game::GameSDKManager::share) return nullptr;
    auto host = std::make_unique<RecordingHost>();
    RecordingHost* raw = host.get();
    game::GameSDKManager::share->SetHost(std::move(host));
    return raw;
  }

  /// The requests it says it serves, beyond the desktop's "exitGame" (a phone's host serves
  /// them all).
  bool Serves(std::string_view method) const override {
    return NullHost::Serves(method) || std::find(served.begin(), served.end(), method) != served.end();
  }

  void Call(std::string_view method, const std::vector<game::HostArg>& args) override {
    requests.push_back({std::string(method), args});
    NullHost::Call(method, args);
  }

  /// How many requests to `method` were sent, and of those how many carried exactly `args`.
  int Count(std::string_view method) const {
    return static_cast<int>(std::count_if(requests.begin(), requests.end(),
                                          [&](const Request& r) { return r.method == method; }));
  }
  int Count(std::string_view method, const std::vector<game::HostArg>& args) const {
    return static_cast<int>(std::count_if(requests.begin(), requests.end(),
                                          [&](const Request& r) { return r.method == method && r.args == args; }));
  }

  std::vector<Request> requests;
  std::vector<std::string> served;
};

}  // namespace test_support
