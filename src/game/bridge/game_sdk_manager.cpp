/*
 * Passes the game's requests to one installed host and turns the host's text answers into game
 * events. Requests go out through CallHostActivity by method name. Answers come back through
 * PostAnswer into a shared queue, which Update drains on its own thread, and a name table sends
 * each one to its handler. Requests that can pay out first record what was asked for, and the
 * matching handler clears that record before raising its event, so an answer counts once. Ghost
 * opponents and the server address are kept here too, and replays swap live answers for recorded
 * ones.
 */
#include "game/bridge/game_sdk_manager.h"

#include <cmath>
#include <exception>

#include "engine/app/replay.h"
#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "engine/core/scene_manager.h"
#include "engine/input/screen.h"
#include "game/bridge/answer_parser.h"
#include "game/bridge/null_host.h"
#include "game/common/options/game_options.h"
#include "game/common/saves/settings_keys.h"
#if HOOPFLICK_DEV_HOST
#include "game/bridge/dev_host.h"
#endif
#if HOOPFLICK_NET_HOST
#include "engine/app/app.h"
#include "game/bridge/net_host.h"
#endif

namespace game {
namespace {

using Answer = void (GameSDKManager::*)(std::string_view);

// Ties the name a host sends to the member function that handles it; OnMessage calls the pointer
// on its own instance.
struct AnswerEntry {
  std::string_view name;
  Answer answer;
};

// Names are matched exactly, case included, so a spelling here is part of the contract with the
// host. A new answer needs an entry here and a higher kAnswerCount.
const AnswerEntry kAnswers[] = {
    {"OnMessageCheckVideo", &GameSDKManager::OnMessageCheckVideo},
    {"OnMessageGoogleLogin", &GameSDKManager::OnMessageGoogleLogin},
    {"OnMessageFacebookLogin", &GameSDKManager::OnMessageFacebookLogin},
    {"OnMessageGoogleUserName", &GameSDKManager::OnMessageGoogleUserName},
    {"OnMessageVideoReward", &GameSDKManager::OnMessageVideoReward},
    {"OnMessageVideoRelive", &GameSDKManager::OnMessageVideoRelive},
    {"OnMessageBillingSuccess", &GameSDKManager::OnMessageBillingSuccess},
    {"OnMessageFacebookGetScore", &GameSDKManager::OnMessageFacebookGetScore},
    {"OnMessageFacebookGetUserInfo", &GameSDKManager::OnMessageFacebookGetUserInfo},
    {"OnMessageOfferReward", &GameSDKManager::OnMessageOfferReward},
    {"OnMessageVideoDoubleUp", &GameSDKManager::OnMessageVideoDoubleUp},
};

// Stops the build when the table and the count published in the header drift apart.
static_assert(std::size(kAnswers) == GameSDKManager::kAnswerCount);

// Log lines quote what the host sent; a huge answer is cut so one line stays readable.
std::string Quote(std::string_view text) {
  // Counted in bytes: a 5000-byte text is logged as its first 200 bytes followed by the note (5000
  // bytes).
  constexpr std::size_t kShown = 200;
  if (text.size() <= kShown) return engine::Str('"', text, '"');
  return engine::Str('"', text.substr(0, kShown), "\"... (", text.size(), " bytes)");
}

// The result serves only as an identity to compare with a remembered one; it is never
// dereferenced, so holding on to it after the scene has gone is harmless.
const void* ActiveScene() { return engine::SceneManager::Get().ActiveScene(); }

// The online identity and queue are this device's own: no recording carries them (a replay sent
// to the server never holds the secret key) and the state hash leaves them out.
[[maybe_unused]] const bool kNetKeysKeptOut = [] {
  // Runs during static initialisation, so the key prefix and both channels are registered without
  // any call from the game.
  engine::Replay::KeepOut(std::string(keys::kNetPrefix));
  // A ghost noted in a recording comes back at its frame: "VENUE JSON".
  engine::Replay::AddChannel(
      "ghost",
      [](const std::string& text) {
        // Splits at the first space only, because the JSON after it may hold spaces of its own: "3
        // {...}" gives venue 3 and the whole of {...}.
        const std::size_t space = text.find(' ');
        if (GameSDKManager::share && space != std::string::npos)
          GameSDKManager::share->DeliverGhost(std::atoi(text.substr(0, space).c_str()), std::string_view(text).substr(space + 1));
      },
      [](const std::string& text) {
        // An empty result accepts the note and any other text is the reason for refusing it. atoi
        // gives 0 for text that does not start with a number, so such a note fails the range check
        // below.
        const int venue = std::atoi(text.substr(0, text.find(' ')).c_str());
        return venue >= 1 && venue <= 5 && text.find(' ') != std::string::npos ? std::string()
                                                                              : std::string("a ghost note is VENUE JSON, venue 1 to 5");
      });
  // Who played: the net host notes the player's id, so the server takes the replay from that
  // player only. Nothing in the game changes on replay.
  engine::Replay::AddChannel(
      "player", [](const std::string&) {},
      [](const std::string& text) {
        // Eighteen digits at most, so an accepted id always fits a signed 64-bit integer.
        return !text.empty() && text.size() <= 18 && text.find_first_not_of("0123456789") == std::string::npos
                   ? std::string()
                   : std::string("a player note is the player's id");
      });
  return true;
}();

}  // namespace

// ---- hosts ----

bool GameSDKManager::HasDevHost() { return HOOPFLICK_DEV_HOST != 0; }

#if HOOPFLICK_NET_HOST
namespace {
// The net host's run records itself, so each finished game can go to the server with the
// recording that ends on it; a replay, or the server's own verification, is never online.
bool WantsNet() { return GameOptions::Host() == "net" && !GameOptions::Verify() && !engine::Replay::Playing(); }

// Registers the decision rather than making it: the lambda runs when the app asks, by which time
// the options can be read. Recording in memory needs no replay file, the net host wanted and a
// server configured.
[[maybe_unused]] const bool kRecordsOnline = [] {
  engine::App::SetRecordInMemory([](const engine::AppOptions& o) {
    return o.replay.empty() && WantsNet() && !NetHost::ConfiguredServer().empty();
  });
  return true;
}();
}  // namespace
#endif

// Every path returns a host, so after Awake requests have somewhere to go. An unknown kind, or one
// this build does not carry, falls through to NullHost.
std::unique_ptr<HostActivity> GameSDKManager::MakeHost(std::string_view kind) {
#if HOOPFLICK_NET_HOST
  if (kind == "net") {
    // WantsNet also looks at the --host option itself, so asking for "net" here while the option
    // names another host still gives NullHost, as do a replay and a verification run.
    if (!WantsNet()) return std::make_unique<NullHost>();
    std::string server = NetHost::ConfiguredServer();
    if (server.empty()) {
      engine::Log::Line("net: no server named (--server, HOOPFLICK_SERVER or the settings panel); the game plays offline");
      return std::make_unique<NullHost>();
    }
    // Only a warning: the net host is still created and the rest of its services stay available.
    if (!engine::Replay::RecordingInMemory())
      engine::Log::Line("net: this run is not recorded (--record writes a file), so its games are not sent");
    return std::make_unique<NetHost>(std::move(server));
  }
#else
  if (kind == "net") engine::Log::Line("net: this build has no net host; the game plays offline");
#endif
  if (kind == "dev") {
#if HOOPFLICK_DEV_HOST
    return std::make_unique<DevHost>();
#else
    engine::Log::Line("host: this build has no development host; requests are dropped");
#endif
  }
  return std::make_unique<NullHost>();
}

#if HOOPFLICK_NET_HOST
namespace {
// Null both when no host is installed and when the host is of another kind, which is why each
// caller below has an offline value to fall back on.
NetHost* Net(HostActivity* host) { return dynamic_cast<NetHost*>(host); }
}  // namespace
std::string GameSDKManager::OnlineVerdict() const { return Net(_host.get()) ? Net(_host.get())->Verdict() : std::string(); }
std::string GameSDKManager::OnlineFriendCode() const { return Net(_host.get()) ? Net(_host.get())->FriendCode() : std::string(); }
std::string GameSDKManager::OnlineServer() const { return Net(_host.get()) ? Net(_host.get())->Server() : std::string(); }
// -1 keeps "no server has said" apart from a true count of 0.
int GameSDKManager::OnlinePlayers() const { return Net(_host.get()) ? Net(_host.get())->PlayersOnline() : -1; }
std::string GameSDKManager::OnlineFriendMessage() const {
  return Net(_host.get()) ? Net(_host.get())->FriendMessage() : std::string();
}
void GameSDKManager::LinkFriend(const std::string& code) {
  if (NetHost* n = Net(_host.get())) n->LinkFriend(code);
  else engine::Log::Line("net: no server to link friends through");
}
#else
std::string GameSDKManager::OnlineVerdict() const { return {}; }
std::string GameSDKManager::OnlineFriendCode() const { return {}; }
std::string GameSDKManager::OnlineServer() const { return {}; }
int GameSDKManager::OnlinePlayers() const { return -1; }
std::string GameSDKManager::OnlineFriendMessage() const { return {}; }
void GameSDKManager::LinkFriend(const std::string&) { engine::Log::Line("net: no server to link friends through"); }
#endif

bool GameSDKManager::ServerAddressReads(const std::string& url) {
  // Empty is a valid choice: it means no server, and it is how a saved address gets cleared.
  if (url.empty()) return true;
  if (url.size() > kMaxServerLength) return false;
  // Leaves only the printable ASCII bytes 0x21 to 0x7E, so spaces, control characters and every
  // byte of a non-ASCII character refuse the address.
  for (const unsigned char c : url)
    if (c <= 0x20 || c >= 0x7F) return false;
  // Holds the length of the prefix to cut off, 8 or 7, with 0 for neither. rfind with position 0
  // tests the start of the text only, and the match is case-sensitive.
  const std::size_t scheme = url.rfind("https://", 0) == 0 ? 8 : url.rfind("http://", 0) == 0 ? 7 : 0;
  if (scheme == 0) return false;
  const std::string rest = url.substr(scheme);
  // The host part ends at the first path, query or fragment mark: "host:8080/play" gives
  // "host:8080". With no such mark find_first_of returns npos and substr takes the whole rest.
  const std::size_t hostEnd = rest.find_first_of("/?#");
  const std::string host = rest.substr(0, hostEnd);
  // A host (and a port), no user part.
  return !host.empty() && host.find('@') == std::string::npos && host.front() != ':';
}

bool GameSDKManager::SaveServerAddress(const std::string& typed) {
  // Trailing slashes go before the check, so what is checked is exactly what is saved. Text made
  // of slashes alone becomes empty and therefore clears the saved server.
  std::string url = typed;
  while (!url.empty() && url.back() == '/') url.pop_back();
  if (!ServerAddressReads(url)) {
    _serverMessage = "net.server.bad";
    engine::Log::Line("net: a server address that does not read was not saved");
    return false;
  }
  {
    // The inner block ends the transaction before the outcome is recorded and logged.
    SavesTransaction tx;
    keys::NetServer.SetString(url);
  }
  // A catalogue key is kept, not the translated text, so ServerMessage follows a later change of
  // language.
  _serverMessage = url.empty() ? "net.server.cleared" : "net.server.saved";
  engine::Log::Line(url.empty() ? std::string("net: no server saved; offline from the next start")
                                : engine::Str("net: the server ", url, " saved for the next start"));
  return true;
}

std::string GameSDKManager::SavedServerAddress() { return keys::NetServer.GetString(); }

std::string GameSDKManager::ServerMessage() const { return _serverMessage.empty() ? std::string() : engine::Tr(_serverMessage); }

void GameSDKManager::RequestGhost(int venue) {
  // Drops the ghost of an earlier request at once, so a match cannot take an old one while the new
  // answer is on its way.
  _ghost.reset();
#if HOOPFLICK_NET_HOST
  if (NetHost* n = Net(_host.get())) n->RequestGhost(venue);
#else
  (void)venue;
#endif
}

void GameSDKManager::DeliverGhost(int venue, std::string_view text) {
  // Noted before it is read, so a replay meets the same text and the same verdict on it.
  engine::Replay::Note("ghost", engine::Str(venue, " ", text));
  std::string error;
  // The venue is handed in with the text, and a refusal returns before _ghost is touched, so a bad
  // delivery does not disturb a ghost already waiting.
  std::optional<GhostOpponent> g = GhostOpponent::Parse(text, venue, error);
  if (!g) {
    engine::Log::Line(engine::Str("ghost: ", error, "; the computer plays"));
    return;
  }
  engine::Log::Line(engine::Str("ghost: ", g->name, " (", g->rating, ") at venue ", venue, ", ", g->throws.size(), " throws"));
  _ghost = std::move(g);
}

// A ghost for another venue is left where it is; only the matching one is handed over, and
// ownership goes with it.
std::optional<GhostOpponent> GameSDKManager::TakeGhost(int venue) {
  if (!_ghost || _ghost->venue != venue) return std::nullopt;
  std::optional<GhostOpponent> g = std::move(_ghost);
  // Moving out of an optional leaves it engaged, so without this reset WaitingGhost could still
  // report the ghost just taken.
  _ghost.reset();
  return g;
}

// Points into _ghost itself, so the pointer must not be kept across RequestGhost, DeliverGhost or
// TakeGhost.
const GhostOpponent* GameSDKManager::WaitingGhost(int venue) const { return _ghost && _ghost->venue == venue ? &*_ghost : nullptr; }

void GameSDKManager::Awake() {
  if (!_host) _host = MakeHost(GameOptions::Host());
}

void GameSDKManager::Update() {
  // Closes an offer as soon as its scene is no longer the active one, before the queue runs, so
  // IsReliveOffered is already right for this frame's answers.
  if (_reliveOffer >= 0 && _reliveScene != ActiveScene()) WithdrawReliveOffer();
#if HOOPFLICK_NET_HOST
  // Runs ahead of the queue, so an answer posted from within this call is handled in the same
  // frame.
  if (auto* net = dynamic_cast<NetHost*>(_host.get())) net->Update();
#endif
  RunPostedAnswers();
}

void GameSDKManager::CallHostActivity(std::string_view method, const std::vector<HostArg>& args) {
  if (!_host) return;
  // A request is fire-and-forget: a failing host must not reach the button that asked.
  try {
    _host->Call(method, args);
  } catch (const std::exception& e) {
    engine::Log::Line(engine::Str("host: ", method, " failed, dropped: ", e.what()));
  } catch (...) {
    engine::Log::Line(engine::Str("host: ", method, " failed, dropped"));
  }
}

// ---- requests ----

void GameSDKManager::ShowBanner(bool isShow) { CallHostActivity("showBanner", {isShow}); }
void GameSDKManager::ShowBannerToTop(bool isTop) { CallHostActivity("showBannerToTop", {isTop}); }
void GameSDKManager::ShowPauseInterstitial(int page) { CallHostActivity("showPauseInterstitial", {page}); }

// Centres the ad across the screen and takes posY away from the height, so a larger posY gives a
// smaller y. On a 1000 by 2000 screen with posY 500, the width is 800, x is 500 - 400 = 100, y is
// 1500 - 20 = 1480 and the height is 800 * 0.834 cut to 667.
void GameSDKManager::ShowNativeAds(int w, float posY) {
  (void)w;
  const int width = engine::Screen::Width();
  const int height = engine::Screen::Height();
  const float a = 0.8f * static_cast<float>(width);
  const int x = static_cast<int>(std::trunc(static_cast<float>(width) * 0.5f - a * 0.5f));
  const int y = static_cast<int>(std::trunc(static_cast<float>(height) - posY)) - 20;
  CallHostActivity("showNativeAds", {x, y, static_cast<int>(std::trunc(a)), static_cast<int>(std::trunc(a * 0.834f))});
}

void GameSDKManager::HideNativeAds() { CallHostActivity("hideNativeAds", {}); }
void GameSDKManager::ShowOffer() { CallHostActivity("showOffer", {}); }

void GameSDKManager::ShowVideo(int type, int reward) {
  // The wait opens before the host is asked: a host may answer from inside the call.
  if (type == 0 || type == 1) {
    // A flag, not a count: asking twice for the same type before an answer still lets only one
    // reward through.
    _pendingVideo[type] = true;
  } else {
    // Any other type counts as a relive. Negative amounts become 0, because a value below 0 means
    // that no offer is open; an offer of 0 is still an open one.
    _reliveOffer = std::max(reward, 0);
    _reliveScene = ActiveScene();
  }
  CallHostActivity("showVideo", {type, reward});
}

void GameSDKManager::ShowMore() { CallHostActivity("showMore", {}); }
void GameSDKManager::ExitGame() { CallHostActivity("exitGame", {}); }
void GameSDKManager::CheckHasVideo() {
  // Stale from now: a host may answer from inside the call.
  _videoStateFresh = false;
  CallHostActivity("checkHasVideo", {});
}
void GameSDKManager::GoogleLogin() { CallHostActivity("googleLogin", {}); }
void GameSDKManager::GoogleLike() { CallHostActivity("googleLike", {}); }
void GameSDKManager::GoogleShare() { CallHostActivity("googleShare", {}); }
void GameSDKManager::GoogleLB() { CallHostActivity("googleLB", {}); }
void GameSDKManager::googleUploadLB(int data, int index) { CallHostActivity("googleUploadLB", {data, index}); }
void GameSDKManager::FacebookLogin() { CallHostActivity("facebookLogin", {}); }
void GameSDKManager::FacebookShare() { CallHostActivity("facebookShare", {}); }
void GameSDKManager::FacebookUpload(int data) { CallHostActivity("facebookUpload", {data}); }
void GameSDKManager::FacebookInvite() { CallHostActivity("facebookInvite", {}); }
void GameSDKManager::FacebookGetFriendsScore() { CallHostActivity("facebookGetScore", {}); }
void GameSDKManager::FacebookGetUserInfo(const std::string& id) { CallHostActivity("facebookGetUserInfo", {id}); }
void GameSDKManager::FacebookLike() { CallHostActivity("facebookLike", {}); }

void GameSDKManager::DoBilling(const std::string& productId) {
  // Recorded before the host is called, for a host that answers at once. The set holds a product
  // once, so repeated taps before the answer lead to a single credit.
  _pendingBilling.insert(productId);
  CallHostActivity("DoBilling", {productId});
}

void GameSDKManager::UmengOnEventValue(const std::string& id, const std::string& key, const std::string& value,
                                       int du) {
  CallHostActivity("umengOnEventValue", {id, key, value, du});
}
void GameSDKManager::UmengStartLv(const std::string& level) { CallHostActivity("umengStartLv", {level}); }
void GameSDKManager::UmengFailLv(const std::string& level, const std::string& cause) {
  CallHostActivity("umengFailLv", {level, cause});
}
void GameSDKManager::UmengFinishLv(const std::string& level) { CallHostActivity("umengFinishLv", {level}); }
void GameSDKManager::UmengSetPlayerLevel(int level) { CallHostActivity("umengSetPlayerLevel", {level}); }
void GameSDKManager::UmengPay(float money, const std::string& item, int number) {
  CallHostActivity("umengPay", {money, item, number});
}
void GameSDKManager::UmengUse(const std::string& item, int number) { CallHostActivity("umengUse", {item, number}); }
void GameSDKManager::UmengBuy(const std::string& item, int number, int price) {
  CallHostActivity("umengBuy", {item, number, price});
}

// The range test comes first, so a relive's type 2 never indexes the two-element array;
// IsReliveOffered tells about that one.
bool GameSDKManager::IsVideoPending(int type) const { return (type == 0 || type == 1) && _pendingVideo[type]; }

// ---- answers ----

const std::vector<std::string_view>& GameSDKManager::AnswerNames() {
  // Built on the first call and kept for good. The views point at string literals in the table, so
  // they stay valid as long as the program runs.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> v;
    for (const AnswerEntry& e : kAnswers) v.push_back(e.name);
    return v;
  }();
  return names;
}

// The queue and its mutex are static, so a host thread can post without reaching for an instance,
// and answers posted before the bridge exists wait for its first Update.
void GameSDKManager::PostAnswer(std::string method, std::string text) {
  std::lock_guard lock(_postedMutex);
  _posted.emplace_back(std::move(method), std::move(text));
}

void GameSDKManager::RunPostedAnswers() {
  std::deque<std::pair<std::string, std::string>> batch;
  {
    std::lock_guard lock(_postedMutex);
    // Takes the whole queue under the lock and runs it after release. A handler may then post
    // another answer without locking the mutex twice, and that answer waits for the next run, so
    // one batch always ends.
    batch.swap(_posted);
  }
  for (const auto& [method, text] : batch) {
    // A replay brings back the answers it recorded at their frames; live ones would differ.
    if (engine::Replay::Playing()) {
      engine::Log::Line(engine::Str("host ", method, ": dropped while a replay plays"));
      continue;
    }
    // Noted before it is handled, so the recording also holds answers the handler goes on to
    // ignore, and a replay meets them in the same order.
    engine::Replay::Note("host", engine::Str(method, " ", text));
    OnMessage(method, text);
  }
}

// Looks only at the name; the text goes on unchecked, so each handler must judge its own before
// acting on it.
void GameSDKManager::OnMessage(std::string_view method, std::string_view text) {
  for (const AnswerEntry& e : kAnswers) {
    if (e.name == method) {
      (this->*e.answer)(text);
      return;
    }
  }
  engine::Log::Line(engine::Str("host: no answer named ", Quote(method), ", ignored"));
}

void GameSDKManager::OnMessageCheckVideo(std::string_view msg) {
  // Only the exact text "true" counts; "True", "1" and an empty text all mean no video.
  hasVideo = msg == "true";
  // Set before the event, so a subscriber that asks VideoStateFresh while handling it gets true.
  _videoStateFresh = true;
  EventVideoState.Raise(hasVideo);
}

void GameSDKManager::OnMessageGoogleLogin(std::string_view str) {
  // Any text other than "true" marks the player as logged out, and the event is raised for each
  // answer even when the state did not change.
  isGoogleLogin = str == "true";
  EventGoogleLogin.Raise(isGoogleLogin);
}

void GameSDKManager::OnMessageFacebookLogin(std::string_view str) {
  isFacebookLogin = str == "true";
  EventFacebookLogin.Raise(isFacebookLogin);
}

void GameSDKManager::OnMessageGoogleUserName(std::string_view str) {
  // A name is shown on one line of a card: a host's essay is not a name.
  constexpr std::size_t kLongestName = 256;
  if (str.size() > kLongestName) {
    engine::Log::Line(engine::Str("host OnMessageGoogleUserName: ", str.size(), " bytes is no name, ignored"));
    return;
  }
  keys::UserName.SetString(str);
}

// Accepts "0" for coins and "1" for cash. "2" is refused even though it is a number, because a
// relive has its own answer and its own open offer.
void GameSDKManager::OnMessageVideoReward(std::string_view str) {
  const std::optional<int> type = AnswerParser::Number(str);
  if (!type || (*type != 0 && *type != 1)) {
    engine::Log::Line(engine::Str("host OnMessageVideoReward: ", Quote(str), " is no video type, ignored"));
    return;
  }
  if (!_pendingVideo[*type]) {
    engine::Log::Line(engine::Str("host OnMessageVideoReward: no video of type ", *type, " was asked for, ignored"));
    return;
  }
  // Cleared before the event, so a repeated answer finds nothing to pay, and a subscriber that
  // asks for another video at once keeps the wait it has just opened.
  _pendingVideo[*type] = false;
  EventVideoReward.Raise(*type == 0 ? MoneyType::Coin : MoneyType::Cash);
}

// The host's number must parse but is otherwise unused: the amount is the one the game offered.
// With 5 offered and "99" answered, the player revives by 5.
void GameSDKManager::OnMessageVideoRelive(std::string_view str) {
  if (!AnswerParser::Number(str)) {
    engine::Log::Line(engine::Str("host OnMessageVideoRelive: ", Quote(str), " is no number, ignored"));
    return;
  }
  // The scene is compared again here because OnMessage can run an answer directly, before Update
  // has had the chance to close an offer from a scene already left.
  if (_reliveOffer < 0 || _reliveScene != ActiveScene()) {
    engine::Log::Line("host OnMessageVideoRelive: no relive offer is open, ignored");
    WithdrawReliveOffer();
    return;
  }
  // Copied first, since withdrawing sets _reliveOffer to -1. Closing before the event makes a
  // second answer count for nothing and lets a subscriber open a new offer.
  const int amount = _reliveOffer;
  WithdrawReliveOffer();
  EventVideoRelive.Raise(amount);
}

void GameSDKManager::OnMessageBillingSuccess(std::string_view productId) {
  // The set's transparent comparison (std::less<>) lets the string_view be looked up without
  // building a string.
  const auto it = _pendingBilling.find(productId);
  if (it == _pendingBilling.end()) {
    engine::Log::Line(engine::Str("host OnMessageBillingSuccess: ", Quote(productId),
                                  " was not asked for or is already credited, ignored"));
    return;
  }
  // Erased before the event, so the same answer arriving again is ignored, while a purchase
  // started by a subscriber is recorded afresh.
  _pendingBilling.erase(it);
  EventBillingSuccess.Raise(std::string(productId));
}

// Replaces the list as a whole, announces it, then asks for each friend's picture, which
// OnMessageFacebookGetUserInfo fills in later. A refused answer leaves the old list standing.
void GameSDKManager::OnMessageFacebookGetScore(std::string_view str) {
  engine::Log::Line(engine::Str("host OnMessageFacebookGetScore: ", Quote(str)));
  std::string error;
  auto friends = AnswerParser::FriendsScores(str, error);
  if (!friends) {
    engine::Log::Line(engine::Str("host OnMessageFacebookGetScore: ", error, ", ignored"));
    return;
  }
  facebookRankList = std::move(*friends);
  EventFacebookRankList.Raise();
  // Ids copied first: an answer run from inside a request could replace the list.
  std::vector<std::string> ids;
  for (const FacebookUserInfo& f : facebookRankList) ids.push_back(f.id);
  for (const std::string& id : ids) FacebookGetUserInfo(id);
}

void GameSDKManager::OnMessageFacebookGetUserInfo(std::string_view str) {
  engine::Log::Line(engine::Str("host OnMessageFacebookGetUserInfo: ", Quote(str)));
  std::string error;
  const auto picture = AnswerParser::UserPicture(str, error);
  if (!picture) {
    engine::Log::Line(engine::Str("host OnMessageFacebookGetUserInfo: ", error, ", ignored"));
    return;
  }
  // Matched by id, not by position, because the ranking screen sorts the list in place and the
  // list may have been replaced since the request. An id no longer listed is dropped without a log
  // line.
  for (FacebookUserInfo& f : facebookRankList) {
    if (f.id == picture->id) {
      f.imageSource = picture->url;
      EventFacebookUserInfo.Raise(f.id);
      return;
    }
  }
}

// Only checks and logs: a well-formed number raises no event and changes no state in the bridge.
void GameSDKManager::OnMessageOfferReward(std::string_view str) {
  if (!AnswerParser::Number(str)) engine::Log::Line(engine::Str("host OnMessageOfferReward: ", Quote(str), " is no number"));
}

void GameSDKManager::OnMessageVideoDoubleUp(std::string_view str) {
  if (!AnswerParser::Number(str)) engine::Log::Line(engine::Str("host OnMessageVideoDoubleUp: ", Quote(str), " is no number"));
}

}  // namespace game
