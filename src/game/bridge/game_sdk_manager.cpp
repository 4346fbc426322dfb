#include "game/bridge/game_sdk_manager.h"

#include <charconv>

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

void GameSDKManager::DoBilling(const std::string& productId) { CallHostActivity("DoBilling", {productId}); }
void GameSDKManager::ShowVideo(int type, int reward) { CallHostActivity("showVideo", {type, reward}); }
void GameSDKManager::CheckHasVideo() { CallHostActivity("checkHasVideo", {}); }
void GameSDKManager::UmengBuy(const std::string& item, int number, int price) {
  CallHostActivity("umengBuy", {item, number, price});
}
void GameSDKManager::UmengPay(float money, const std::string& item, int number) {
  CallHostActivity("umengPay", {money, item, number});
}

void GameSDKManager::OnMessage(std::string_view method, std::string_view text) {
  if (method == "OnMessageCheckVideo") {
    hasVideo = text == "true";
  } else if (method == "OnMessageBillingSuccess") {
    EventBillingSuccess.Raise(std::string(text));
  } else if (method == "OnMessageVideoReward") {
    int type = 0;
    std::from_chars(text.data(), text.data() + text.size(), type);
    EventVideoReward.Raise(type);
  } else {
    engine::Log::Line(engine::Str("no receiver for ", method));
  }
}

}  // namespace game
