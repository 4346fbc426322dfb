#pragma once
// GameSDKManager: the one place where the game talks to the host activity. Every request is a
// call of a named host method through the installed HostActivity, sent and forgotten; callers
// never see an error (a host that throws is caught here, logged and the request dropped).
// Lives on the persistent object; reached through `share`.
//
// The host is chosen from the --host option when the component wakes (NullHost on the desktop)
// unless one was installed before; SetHost replaces it (tests, tools).
//
// Answers. The host answers by method name with one string, from any thread: PostAnswer queues
// it and the bridge's Update runs the queue on the main thread, in order (OnMessage runs one at
// once, for the input scripts). Each answer is checked before it counts, and leaves the bridge as
// a class-wide event the receivers above subscribe to (the reward center, the shop, the match
// controllers, the ranking screen):
// - a video reward pays only a video of that type the game asked for and is still waiting for;
// - a relive counts only while a relive video offer is open, and revives by the amount offered
//   (WithdrawReliveOffer closes the offer; another scene coming in closes it too);
// - a bought pack is raised only for a purchase asked for and not yet answered, so a repeated
//   answer credits nothing;
// - numbers that are no numbers and JSON that is malformed or passes the caps are logged and
//   ignored.
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/subscriptions.h"
#include "game/bridge/facebook_user_info.h"
#include "game/bridge/ghost_opponent.h"
#include "game/bridge/host_activity.h"
#include "game/common/money_type.h"

namespace game {

class GameSDKManager : public engine::Component {
 public:
  static inline GameSDKManager* share = nullptr;
  engine::Share<GameSDKManager> _shareSlot{this};

  // ---- answers, as events (raised on the main thread) ----
  /// `hasVideo` changed by a video-availability answer.
  static inline engine::Event<bool> EventVideoState;
  /// A requested free-coin (Coin) or cash (Cash) video was watched: the reward center pays it.
  static inline engine::Event<MoneyType> EventVideoReward;
  /// The relive video offered was watched: revive by `amount` (extra balls or seconds).
  static inline engine::Event<int> EventVideoRelive;
  /// A requested purchase went through: credit the first pack whose purchaseID is `productId`.
  static inline engine::Event<std::string> EventBillingSuccess;
  static inline engine::Event<bool> EventGoogleLogin;
  static inline engine::Event<bool> EventFacebookLogin;
  /// The friends' list was replaced by a score answer.
  static inline engine::Event<> EventFacebookRankList;
  /// A friend's picture URL arrived (the friend's id).
  static inline engine::Event<std::string> EventFacebookUserInfo;

  /// The host for a --host value: "dev" (in builds with the development host) or NullHost.
  static std::unique_ptr<HostActivity> MakeHost(std::string_view kind);
  /// Whether this build carries the development host.
  static bool HasDevHost();

  void Awake() override;
  void Update() override;
  void SetHost(std::unique_ptr<HostActivity> host) { _host = std::move(host); }
  HostActivity* Host() const { return _host.get(); }
  /// Whether the host does something with requests to `method` (false without a host).
  bool HostServes(std::string_view method) const { return _host && _host->Serves(method); }

  // ---- requests ----
  void ShowBanner(bool isShow);                       ///< "showBanner"
  void ShowBannerToTop(bool isTop);                   ///< "showBannerToTop"
  /// "showPauseInterstitial": 0 pause screen, 1 passed, 2 failed or game over.
  void ShowPauseInterstitial(int page);
  /// "showNativeAds"(x, y, width, height): an ad 0.8 of the screen wide, `posY` pixels from the
  /// top. `w` is not used.
  void ShowNativeAds(int w, float posY);
  void HideNativeAds();                               ///< "hideNativeAds"
  void ShowOffer();                                   ///< "showOffer"
  /// "showVideo": type 0 free coins, 1 cash (reward = the amount), 2 a relive (reward = extra
  /// balls or seconds); opens the wait for its answer.
  void ShowVideo(int type, int reward);
  void ShowMore();                                    ///< "showMore"
  void ExitGame();                                    ///< "exitGame"
  void CheckHasVideo();                               ///< "checkHasVideo"
  void GoogleLogin();                                 ///< "googleLogin"
  void GoogleLike();                                  ///< "googleLike"
  void GoogleShare();                                 ///< "googleShare"
  void GoogleLB();                                    ///< "googleLB"
  void googleUploadLB(int data, int index);           ///< "googleUploadLB"
  void FacebookLogin();                               ///< "facebookLogin"
  void FacebookShare();                               ///< "facebookShare"
  void FacebookUpload(int data);                      ///< "facebookUpload"
  void FacebookInvite();                              ///< "facebookInvite"
  void FacebookGetFriendsScore();                     ///< "facebookGetScore"
  void FacebookGetUserInfo(const std::string& id);    ///< "facebookGetUserInfo"
  void FacebookLike();                                ///< "facebookLike"
  /// "DoBilling": a currency pack's buy button; opens the wait for its answer.
  void DoBilling(const std::string& productId);
  /// "umengOnEventValue": an analytics event; every caller passes du = 1.
  void UmengOnEventValue(const std::string& id, const std::string& key, const std::string& value, int du);
  void UmengStartLv(const std::string& level);                       ///< "umengStartLv"
  void UmengFailLv(const std::string& level, const std::string& cause);  ///< "umengFailLv"
  void UmengFinishLv(const std::string& level);                      ///< "umengFinishLv"
  void UmengSetPlayerLevel(int level);                               ///< "umengSetPlayerLevel"
  void UmengPay(float money, const std::string& item, int number);   ///< "umengPay"
  void UmengUse(const std::string& item, int number);                ///< "umengUse"
  void UmengBuy(const std::string& item, int number, int price);     ///< "umengBuy"

  // ---- the game's server (the net host; empty answers and nothing sent on any other host) ----
  /// What the server made of the last game sent: "", "sending", "waiting for the server",
  /// "verified", "refused: REASON".
  std::string OnlineVerdict() const;
  /// The player's friend code ("" before the server gave one, or offline).
  std::string OnlineFriendCode() const;
  /// The server's count of players active in the last 15 minutes; -1 when no server has said.
  int OnlinePlayers() const;
  /// The server in use ("" when none).
  std::string OnlineServer() const;
  /// Links the player with a friend's code; OnlineFriendMessage says how it went.
  void LinkFriend(const std::string& code);
  std::string OnlineFriendMessage() const;
  /// The server's address as the settings panel takes it: "" (no server) or an http:// or
  /// https:// URL with a host, at most kMaxServerLength characters, no spaces or controls.
  static constexpr std::size_t kMaxServerLength = 200;
  static bool ServerAddressReads(const std::string& url);
  /// Saves the server's address (used from the next start) in one transaction; an address that
  /// does not read changes nothing. ServerMessage says how it went.
  bool SaveServerAddress(const std::string& url);
  /// The saved address (the saves' own, not --server's or HOOPFLICK_SERVER's).
  static std::string SavedServerAddress();
  /// What the last save of the address said, in the language in use ("" before any).
  std::string ServerMessage() const;

  // ---- ghost opponents (the net host; on any other host none ever comes) ----
  /// The classic matchmaking at `venue` (1 to 5) asks the server for a ghost near the player's
  /// rating; one that comes is kept until the match takes it.
  void RequestGhost(int venue);
  /// The ghost the server sent (text: its JSON answer): noted in a recording, so a replay plays
  /// against the same throws. A text that does not read is logged and dropped.
  void DeliverGhost(int venue, std::string_view text);
  /// The ghost for `venue`, taken: the next match there gets it only if asked again.
  std::optional<GhostOpponent> TakeGhost(int venue);
  /// A ghost for `venue` waits (the matchmaking card shows it).
  const GhostOpponent* WaitingGhost(int venue) const;

  /// The relive offer was declined or its game ended: a late relive answer no longer counts.
  void WithdrawReliveOffer() { _reliveOffer = -1; }

  // ---- queries ----
  bool HasVideo() const { return hasVideo; }
  /// A video-availability answer came in after the last CheckHasVideo, so HasVideo tells how
  /// things stand now. An offer made on an older answer may promise a video the host no longer
  /// has, and its showVideo would then never be answered.
  bool VideoStateFresh() const { return _videoStateFresh; }
  bool GetGoogleLoginStatus() const { return isGoogleLogin; }
  bool GetFacebookLoginStatus() const { return isFacebookLogin; }
  /// The list itself (the ranking screen sorts it in place).
  std::vector<FacebookUserInfo>& GetFacebookRankList() { return facebookRankList; }
  bool IsVideoPending(int type) const;
  bool IsReliveOffered() const { return _reliveOffer >= 0; }
  bool IsBillingPending(const std::string& productId) const { return _pendingBilling.contains(productId); }

  // ---- answers ----
  /// Queues an answer from any thread; the bridge runs it on the main thread in its Update.
  static void PostAnswer(std::string method, std::string text);
  /// Runs the queued answers now, in order (the bridge's Update calls it).
  void RunPostedAnswers();
  /// Runs one answer now, by method name; an unknown name is logged and ignored.
  void OnMessage(std::string_view method, std::string_view text);
  /// Every answer method the host may call, for hosts that register them by name.
  static const std::vector<std::string_view>& AnswerNames();
  static constexpr std::size_t kAnswerCount = 11;

  void OnMessageCheckVideo(std::string_view msg);
  void OnMessageGoogleLogin(std::string_view str);
  void OnMessageFacebookLogin(std::string_view str);
  void OnMessageGoogleUserName(std::string_view str);
  void OnMessageVideoReward(std::string_view str);
  void OnMessageVideoRelive(std::string_view str);
  void OnMessageBillingSuccess(std::string_view productId);
  void OnMessageFacebookGetScore(std::string_view str);
  void OnMessageFacebookGetUserInfo(std::string_view str);
  void OnMessageOfferReward(std::string_view str);
  void OnMessageVideoDoubleUp(std::string_view str);

  std::vector<FacebookUserInfo> facebookRankList;
  bool isFacebookLogin = false;
  bool isGoogleLogin = false;
  bool hasVideo = false;

 private:
  void CallHostActivity(std::string_view method, const std::vector<HostArg>& args);

  std::unique_ptr<HostActivity> _host;
  bool _pendingVideo[2] = {false, false};
  bool _videoStateFresh = false;
  int _reliveOffer = -1;  // the amount offered by the open relive video; -1 when none
  const void* _reliveScene = nullptr;  // the scene it was offered in
  std::set<std::string, std::less<>> _pendingBilling;
  std::optional<GhostOpponent> _ghost;
  std::string _serverMessage;  // the catalogue key of the last save's outcome

  static inline std::mutex _postedMutex;
  static inline std::deque<std::pair<std::string, std::string>> _posted;
};

}  // namespace game
