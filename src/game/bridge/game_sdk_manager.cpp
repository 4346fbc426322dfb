#include "game/bridge/game_sdk_manager.h"

#include "engine/core/log.h"
#include "game/bridge/null_host.h"
#include "game/common/game_options.h"

namespace game {

std::unique_ptr<HostActivity> GameSDKManager::MakeHost(std::string_view kind) {
  // The development host ("dev") comes with the host's answers; until then it drops too.
  (void)kind;
  return std::make_unique<NullHost>();
}

void GameSDKManager::Awake() {
  if (!_host) _host = MakeHost(GameOptions::Host());
}

void GameSDKManager::CallHostActivity(std::string_view method, const std::vector<HostArg>& args) {
  if (_host) _host->Call(method, args);
}

void GameSDKManager::ShowBanner(bool isShow) { CallHostActivity("showBanner", {isShow}); }
void GameSDKManager::ExitGame() { CallHostActivity("exitGame", {}); }
void GameSDKManager::ShowMore() { CallHostActivity("showMore", {}); }
void GameSDKManager::GoogleLike() { CallHostActivity("googleLike", {}); }
void GameSDKManager::GoogleLB() { CallHostActivity("googleLB", {}); }

void GameSDKManager::UmengOnEventValue(const std::string& id, const std::string& key, const std::string& value,
                                       int du) {
  CallHostActivity("umengOnEventValue", {id, key, value, du});
}

void GameSDKManager::OnMessage(std::string_view method, std::string_view text) {
  (void)text;
  engine::Log::Line(engine::Str("no receiver for ", method));
}

}  // namespace game
