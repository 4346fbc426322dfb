#pragma once
// GameSDKManager: the one place where the game talks to the host activity. Every request is a
// call of a named host method through the installed HostActivity, sent and forgotten; callers
// never see an error. Lives on the persistent object; reached through `share`.
//
// The host is chosen from the --host option when the component wakes (NullHost on the desktop)
// unless one was installed before; SetHost replaces it (tests, tools).
//
// Answers from the host arrive through OnMessage(method, text); they are dispatched to the
// bridge's answer handlers as those are added.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/subscriptions.h"
#include "game/bridge/host_activity.h"

namespace game {

class GameSDKManager : public engine::Component {
 public:
  static inline GameSDKManager* share = nullptr;
  engine::Share<GameSDKManager> _shareSlot{this};

  /// The host for a --host value: "null" and anything not built yet give NullHost.
  static std::unique_ptr<HostActivity> MakeHost(std::string_view kind);

  void Awake() override;
  void SetHost(std::unique_ptr<HostActivity> host) { _host = std::move(host); }
  HostActivity* Host() const { return _host.get(); }

  // ---- requests ----
  /// "showBanner": the banner advertisement shown (true) or hidden.
  void ShowBanner(bool isShow);
  /// "exitGame": the back key on the start screen and the menus.
  void ExitGame();
  /// "showMore": the start screen's more-games button.
  void ShowMore();
  /// "googleLike": the rate dialog's rate button.
  void GoogleLike();
  /// "googleLB": the leaderboard buttons.
  void GoogleLB();
  /// "umengOnEventValue": an analytics event; every caller passes du = 1.
  void UmengOnEventValue(const std::string& id, const std::string& key, const std::string& value, int du);
  /// "DoBilling": buy the currency pack of `productId`; the host answers "OnMessageBillingSuccess"
  /// with the same id only when the purchase went through.
  void DoBilling(const std::string& productId);
  /// "showVideo": a rewarded video; type 0 free coins, 1 cash (answered "OnMessageVideoReward"
  /// with the type), 2 a relive.
  void ShowVideo(int type, int reward);
  /// "checkHasVideo": asks whether a video can be shown (answered "OnMessageCheckVideo").
  void CheckHasVideo();
  /// "umengBuy": a ball bought in the store (its product id, 1, its price).
  void UmengBuy(const std::string& item, int number, int price);
  /// "umengPay": a currency pack paid for (its price, its product id, 1).
  void UmengPay(float money, const std::string& item, int number);
  /// The last availability answer: a video can be shown.
  bool HasVideo() const { return hasVideo; }
  bool hasVideo = false;

  // ---- answers, as class-wide events ----
  /// "OnMessageBillingSuccess": a pack was bought; its product id.
  static inline engine::Event<std::string> EventBillingSuccess;
  /// "OnMessageVideoReward": a rewarded video was watched; its type (text that is no number: 0).
  static inline engine::Event<int> EventVideoReward;

  // ---- answers ----
  /// An answer of the host: its method name and its one string.
  void OnMessage(std::string_view method, std::string_view text);

 private:
  void CallHostActivity(std::string_view method, const std::vector<HostArg>& args);

  std::unique_ptr<HostActivity> _host;
};

}  // namespace game
