/*
 * Keeps a conversation with the game's server going from the frame loop without blocking it. Each
 * Update first applies the answers that came, then Pump picks what to ask next: a registration if
 * there is no player id, else the oldest queued game, plus the polls and the online count on
 * timers of their own. A game moves from the saved queue to sent_ when the server takes it, and
 * leaves sent_ with its verdict. busy_ lets one registration or send run at a time, and Arrived
 * turns outcomes into the online state and the backoff.
 */
#include "game/bridge/net_host.h"

#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/app/replay.h"
#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "engine/net/http_client.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/common/options/game_options.h"
#include "game/common/saves/settings_keys.h"

namespace game {
namespace {
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Saved text that is not a JSON array counts as an empty queue, so callers can loop over the
// result and take its size without checking.
json ReadQueue() {
  json q = json::parse(keys::NetQueue.GetString(), nullptr, false);
  return q.is_array() ? q : json::array();
}

void WriteQueue(const json& q) { keys::NetQueue.SetString(q.dump()); }

std::string ErrorCode(const std::string& body) {
  json j = json::parse(body, nullptr, false);
  if (j.is_object() && j.contains("error") && j["error"].is_string()) return j["error"].get<std::string>();
  return {};
}

// The name the server takes: 3 to 16 letters, digits and spaces.
std::string ServerName(std::string name, const std::string& key) {
  // Works byte by byte, so the bytes of a non-ASCII letter are dropped in the default C locale.
  // The unsigned char matters: isalnum is undefined for negative values. " Al_ex! " becomes
  // "Alex", while "Jo" is too short and becomes "Player " with the first four digits of the key,
  // 11 characters.
  std::string kept;
  for (const unsigned char c : name)
    if (std::isalnum(c) || c == ' ') kept += static_cast<char>(c);
  while (!kept.empty() && kept.front() == ' ') kept.erase(kept.begin());
  while (!kept.empty() && kept.back() == ' ') kept.pop_back();
  if (kept.size() > 16) kept.resize(16);
  if (kept.size() < 3) kept = "Player " + key.substr(0, 4);
  return kept;
}
}  // namespace

// The first source that is not empty wins. Trailing slashes go because every request target starts
// with one and is appended directly.
std::string NetHost::ConfiguredServer() {
  std::string s = GameOptions::Server();
  if (s.empty())
    if (const char* env = std::getenv("HOOPFLICK_SERVER")) s = env;
  if (s.empty()) s = keys::NetServer.GetString();
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

NetHost::NetHost(std::string server) : server_(std::move(server)) {
  current_ = this;
  std::optional<engine::net::KeyPair> key = engine::net::Signing::FromSecret(keys::NetSecret.GetString());
  // A secret that does not read is replaced by a new pair. The player id belongs to the old key,
  // so it is zeroed along with it, which makes registered_ false below and sends Pump to Register
  // first.
  if (!key) {
    key = engine::net::Signing::MakeKeyPair();
    SavesTransaction tx;
    keys::NetSecret.SetString(key->secretHex);
    keys::NetPlayerId.SetInt(0);
    engine::Log::Line(engine::Str("net: a new identity, key ", key->publicHex.substr(0, 16), "..."));
  }
  key_ = *key;
  registered_ = keys::NetPlayerId.GetInt() > 0;
  if (registered_) NotePlayer();
  name_ = ServerName(keys::UserName.GetString(), key_.publicHex);
  engine::Log::Line(engine::Str("net: the game's server is ", server_, " (", ReadQueue().size(), " games waiting)"));
}

NetHost::~NetHost() {
  // A host built later has already taken current_ over; destroying the older one must not clear
  // it.
  if (current_ == this) current_ = nullptr;
}

void NetHost::Request(const std::string& method, const std::string& target, const std::string& body,
                      std::function<void(const Reply&)> then) {
  const std::string time = std::to_string(static_cast<long long>(std::time(nullptr)));
  const std::string nonce = engine::net::Signing::RandomHex(16);
  // What is signed is six lines: the HF1 tag, method, target with its query, time, nonce and the
  // body's hash. The time and nonce go out again as headers and must be the same strings, or the
  // signature would not match what was sent. The fresh nonce keeps two identical requests in the
  // same second from sharing a text.
  const std::string text = engine::Str("HF1\n", method, "\n", target, "\n", time, "\n", nonce, "\n",
                                       engine::net::Signing::Sha256Hex(body));
  engine::net::HttpRequest r;
  r.method = method;
  r.url = server_ + target;
  r.body = body;
  r.headers = {{"Content-Type", "application/json"},
               {"X-HF-Key", key_.publicHex},
               {"X-HF-Time", time},
               {"X-HF-Nonce", nonce},
               {"X-HF-Signature", engine::net::Signing::Sign(text, key_)}};
  http_.Start(std::move(r), [then = std::move(then)](const engine::net::HttpResponse& a) {
    // An answer of the wrong shape (a number where a text was expected) throws as it is read:
    // it is logged and changes nothing further.
    try {
      then({a.status, a.body, a.error});
    } catch (const std::exception& e) {
      engine::Log::Line(engine::Str("net: an answer of the server does not read (", e.what(), "); ignored"));
    }
  });
}

// ---- answers ----

void NetHost::Arrived(bool answered) {
  // Any answer resets the wait to one second, so the next outage starts with short retries again.
  if (answered) {
    if (!online_) engine::Log::Line(engine::Str("net: ", server_, " answers"));
    online_ = true;
    backoff_ = 1;
    return;
  }
  if (!warned_) engine::Log::Line(engine::Str("net: ", server_, " does not answer; the game plays offline and sends its games later"));
  warned_ = true;
  online_ = false;
  // The current wait is used before it is doubled: failures in a row wait 1, 2, 4, 8, 16, 32, then
  // 60 s. Only registration and sending look at nextTry_; polls and the online count keep their
  // own times.
  nextTry_ = Clock::now() + std::chrono::milliseconds(static_cast<int>(backoff_ * 1000));
  backoff_ = std::min(backoff_ * 2, 60.0);
}

void NetHost::Update() {
  // Answers first: one that clears busy_ or sets registered_ lets Pump send the next request in
  // the same frame.
  http_.Update();
  Pump();
}

void NetHost::Pump() {
  const auto now = Clock::now();
  if (!busy_ && now >= nextTry_) {
    // Registration comes before any game, because a game is sent with the player id written into
    // its recording.
    if (!registered_) {
      Register();
    } else if (!ReadQueue().empty()) {
      SendHead();
    }
  }
  // Poll touches only an entry that exists, and its answer is handled in a later Update, so sent_
  // neither grows nor shrinks during this loop. Erasing inside Poll itself would invalidate the
  // iteration.
  for (auto& [uid, s] : sent_)
    if (!s.asking && now >= s.next) Poll(uid, s.gameId);
  if (registered_ && !askingOnline_ && now >= nextOnline_) AskOnline();
}

void NetHost::AskOnline() {
  askingOnline_ = true;
  Request("GET", "/v1/online", "", [this](const Reply& r) {
    askingOnline_ = false;
    // Set whatever the answer was, so a failed request also waits the full minute; playersOnline_
    // then keeps its last value.
    nextOnline_ = Clock::now() + std::chrono::seconds(60);
    json j = r.error.empty() && r.status == 200 ? json::parse(r.body, nullptr, false) : json();
    // Indexing a missing "players" on this non-const object adds a null, which fails the integer
    // test instead of throwing.
    if (!j.is_object() || !j["players"].is_number_integer() || j["players"].get<long long>() < 0) return;
    const int n = static_cast<int>(std::min<long long>(j["players"].get<long long>(), 1 << 30));
    if (n != playersOnline_) engine::Log::Line(engine::Str("net: ", n, " players online"));
    playersOnline_ = n;
  });
}

void NetHost::Register() {
  busy_ = true;
  const std::string body = json{{"name", name_}}.dump();
  // A key the server knows already (saves restored elsewhere, a lost answer) is asked for its player.
  const auto registered = [this](const Reply& r) {
    // Cleared before the body is read: a field of the wrong type throws out of this handler, and a
    // busy_ left true would stop Pump from registering or sending again.
    busy_ = false;
    Arrived(r.error.empty() && r.status > 0 && r.status < 500);
    if (!r.error.empty()) return;
    json j = json::parse(r.body, nullptr, false);
    // Both routes end here: the new player from the POST and the known one from /v1/me. Storing
    // the id is what makes the next start skip registration.
    if ((r.status == 200 || r.status == 201) && j.is_object() && j.value("id", 0) > 0) {
      SavesTransaction tx;
      keys::NetPlayerId.SetInt(j.value("id", 0));
      keys::NetFriendCode.SetString(j.value("friend_code", std::string()));
      registered_ = true;
      NotePlayer();
      engine::Log::Line(engine::Str("net: registered as ", j.value("name", std::string()), ", player ", j.value("id", 0),
                                    ", friend code ", j.value("friend_code", std::string())));
      return;
    }
    engine::Log::Line(engine::Str("net: registration refused (", r.status, " ", ErrorCode(r.body), ")"));
    // The fallback name is used for the next attempt only in memory; the player's saved name stays
    // as it is.
    if (ErrorCode(r.body) == "bad_name") name_ = "Player " + key_.publicHex.substr(0, 4);
    // Arrived sets no wait for a 4xx, so without this pause Pump would repeat the refused
    // registration on the next frame.
    nextTry_ = Clock::now() + std::chrono::seconds(30);
  };
  Request("POST", "/v1/players", body, [this, registered](const Reply& r) {
    if (r.error.empty() && r.status == 409) {
      Request("GET", "/v1/me", "", registered);
    } else {
      registered(r);
    }
  });
}

void NetHost::NotePlayer() { engine::Replay::Note("player", std::to_string(keys::NetPlayerId.GetInt())); }

std::string NetHost::Owned(std::string replay, int playerId) {
  // A game recorded before this device ever registered (offline on its first run) was played by
  // this player all the same: it names them from its first frame.
  if (replay.find(" note player \"") != std::string::npos) return replay;
  const std::size_t begin = replay.find("\nbegin\n");
  if (begin == std::string::npos) return replay;
  // The marker "\nbegin\n" is 7 characters long, so the note becomes the first line after it: for
  // player 12, 0 note player "12". A recording without the marker was returned unchanged above.
  replay.insert(begin + 7, engine::Str("0 note player \"", playerId, "\"\n"));
  return replay;
}

void NetHost::SendHead() {
  const json q = ReadQueue();
  const json& head = q.front();
  const std::int64_t uid = head.value("uid", std::int64_t{0});
  const std::string board = head.value("board", std::string());
  const std::string replay = Owned(head.value("replay", std::string()), keys::NetPlayerId.GetInt());
  const std::string body = json{{"board", board}, {"score", head.value("score", 0)}, {"replay", replay}}.dump();
  busy_ = true;
  // Only the game queued last in this run has its verdict shown. Those left from an earlier run
  // are sent without one, as lastUid_ starts at 0 and uids at 1.
  if (uid == lastUid_) verdicts_[uid] = {Said::kSending};
  Request("POST", "/v1/games", body, [this, uid, board](const Reply& r) {
    busy_ = false;
    // A 429 counts as no answer, like a 5xx or a network error: the game stays queued and the
    // backoff grows. Other 4xx answers are final for the game, apart from the unknown player
    // below.
    const bool answered = r.error.empty() && r.status > 0 && r.status < 500 && r.status != 429;
    Arrived(answered);
    if (!answered) {
      if (verdicts_.contains(uid)) verdicts_[uid] = {Said::kWaiting};
      return;
    }
    if (r.status == 401 && ErrorCode(r.body) == "unknown_player") {
      // The server forgot the key (a new database): register again, then send.
      registered_ = false;
      return;
    }
    // Read again and filtered by uid, not by taking the front off: while the request was under way
    // Queue may have added games or dropped the oldest, and the front may now be another game.
    json q = ReadQueue();
    json kept = json::array();
    for (const json& e : q)
      if (e.value("uid", std::int64_t{0}) != uid) kept.push_back(e);
    {
      SavesTransaction tx;
      WriteQueue(kept);
      // Remembered for the ranking requests in Call. The prefix test lets "LEVEL-3" through as a
      // journey board and leaves "CLASSIC-2" out.
      keys::NetBoard.SetString(board);
      if (board.rfind("LEVEL-", 0) == 0) keys::NetJourneyBoard.SetString(board);
    }
    json j = json::parse(r.body, nullptr, false);
    if (r.status == 202 && j.is_object() && j.value("id", 0) > 0) {
      engine::Log::Line(engine::Str("net: game sent to ", board, " as game ", j.value("id", 0)));
      // From here Pump asks for the verdict by the server's game id; the first question waits half
      // a second.
      sent_[uid] = {j.value("id", 0), Clock::now() + std::chrono::milliseconds(500)};
      if (verdicts_.contains(uid)) verdicts_[uid] = {Said::kWaiting};
    } else {
      const std::string why = ErrorCode(r.body).empty() ? std::to_string(r.status) : ErrorCode(r.body);
      engine::Log::Line(engine::Str("net: the server refused the game for ", board, ": ", why));
      // Stored even for a game with no verdict entry yet. Without an error code in the answer the
      // status number is the reason, such as "413".
      verdicts_[uid] = {Said::kRefused, why};
    }
  });
}

void NetHost::Poll(std::int64_t uid, int gameId) {
  // Holds Pump back from asking about this game again until the answer has been handled.
  sent_[uid].asking = true;
  Request("GET", "/v1/games/" + std::to_string(gameId), "", [this, uid](const Reply& r) {
    Sent& s = sent_[uid];
    s.asking = false;
    s.next = Clock::now() + std::chrono::seconds(1);
    json j = r.error.empty() && r.status == 200 ? json::parse(r.body, nullptr, false) : json();
    // A failed or unreadable answer leaves the game in sent_, to be asked about again in a second;
    // it touches neither the online state nor the backoff. Any state other than the two below does
    // the same.
    if (!j.is_object()) return;
    const std::string state = j.value("state", std::string());
    if (state == "accepted") {
      engine::Log::Line(engine::Str("net: game ", s.gameId, " verified, score ", j.value("score", 0)));
      verdicts_[uid] = {Said::kVerified};
      sent_.erase(uid);
    } else if (state == "refused") {
      const std::string why = j["reason"].is_string() ? j["reason"].get<std::string>() : std::string("refused");
      engine::Log::Line(engine::Str("net: game ", s.gameId, " refused: ", why));
      verdicts_[uid] = {Said::kRefused, why};
      sent_.erase(uid);
    }
  });
}

void NetHost::Queue(const std::string& board, int score, const std::string& replay) {
  if (replay.size() > kMaxReplay) {
    engine::Log::Line(engine::Str("net: the game for ", board, " was not sent: its recording is ", replay.size(),
                                  " bytes, over the server's ", kMaxReplay));
    return;
  }
  json q = ReadQueue();
  // One above the highest uid still waiting: with 4 and 5 queued the new game gets 6, with an
  // empty queue 1.
  std::int64_t uid = 1;
  for (const json& e : q) uid = std::max(uid, e.value("uid", std::int64_t{0}) + 1);
  // Makes room before adding, so the queue holds at most kQueueCap games after the push. If the
  // dropped game is the one being sent, its answer finds no entry to remove and the others stay.
  while (q.size() >= kQueueCap) {
    engine::Log::Line(engine::Str("net: the queue is full; the oldest game waiting (", q.front().value("board", std::string()), ") is dropped"));
    q.erase(q.begin());
  }
  q.push_back({{"uid", uid}, {"board", board}, {"score", score}, {"replay", replay}});
  {
    SavesTransaction tx;
    WriteQueue(q);
  }
  lastUid_ = uid;
  verdicts_[uid] = {online_ ? Said::kSending : Said::kWaiting};
  engine::Log::Line(engine::Str("net: queued a game for ", board, ", score ", score, " (", replay.size(), " bytes)"));
}

void NetHost::RequestGhost(int venue) {
  if (!registered_) return;
  // No rating given: the server answers near the player's own at that venue.
  Request("GET", "/v1/ghosts/" + std::to_string(venue), "", [this, venue](const Reply& r) {
    Arrived(r.error.empty() && r.status > 0 && r.status < 500);
    if (r.error.empty() && r.status == 200) {
      // The body is handed over as text, not parsed here; share is tested because the answer may
      // come when there is no manager.
      if (GameSDKManager::share) GameSDKManager::share->DeliverGhost(venue, r.body);
    } else {
      engine::Log::Line(engine::Str("net: no ghost at venue ", venue, " (", r.error.empty() ? ErrorCode(r.body) : r.error, "); the computer plays"));
    }
  });
}

void NetHost::LinkFriend(const std::string& code) {
  friendMessage_ = {Said::kLinking};
  const std::string body = json{{"code", code}}.dump();
  Request("POST", "/v1/friends", body, [this](const Reply& r) {
    Arrived(r.error.empty() && r.status > 0 && r.status < 500);
    json j = r.error.empty() ? json::parse(r.body, nullptr, false) : json();
    if (r.status == 200 && j.is_object() && j["friend"].is_object()) {
      friendMessage_ = {Said::kLinked, j["friend"].value("name", std::string())};
    } else if (!r.error.empty()) {
      friendMessage_ = {Said::kNoAnswer};
    } else {
      const std::string code = ErrorCode(r.body);
      // Codes known here get their own message; any other refusal shows the status number.
      friendMessage_ = code == "unknown_code" ? Text{Said::kUnknownCode}
                       : code == "self"       ? Text{Said::kOwnCode}
                       : code == "bad_code"   ? Text{Said::kBadCode}
                                              : Text{Said::kNotLinked, std::to_string(r.status)};
    }
    engine::Log::Line("net: " + English(friendMessage_));
  });
}

// ---- requests ----

bool NetHost::Serves(std::string_view method) const {
  // False until a first answer has come and again after a failure, so the ranking buttons can
  // follow the connection. Call does not check this: a ranking request made offline is still
  // tried.
  if (method == "facebookGetScore" || method == "googleLB") return online_;
  return NullHost::Serves(method);
}

void NetHost::Call(std::string_view method, const std::vector<HostArg>& args) {
  if (method != "facebookGetScore" && method != "googleLB") {
    NullHost::Call(method, args);
    return;
  }
  // The friends' ranking: the player and their friends on the board of the latest game sent.
  // The journey's ranking: the top of the board of the latest journey level sent. Both reach the
  // ranking screen as the social host's answer.
  const bool journey = method == "googleLB";
  const std::string board = journey ? keys::NetJourneyBoard.GetString() : keys::NetBoard.GetString();
  const std::string view = journey ? "top&n=50" : "friends";
  // The latest level's ranking asks for /v1/boards/LEVEL-3?view=top&n=50&period=all, for example;
  // the friends' one has view=friends and no count.
  Request("GET", "/v1/boards/" + board + "?view=" + view + "&period=all", "", [this, board](const Reply& r) {
    Arrived(r.error.empty() && r.status > 0 && r.status < 500);
    json j = r.error.empty() && r.status == 200 ? json::parse(r.body, nullptr, false) : json();
    if (!j.is_object() || !j["entries"].is_array()) {
      engine::Log::Line(engine::Str("net: no board ", board, " (", r.error.empty() ? std::to_string(r.status) : r.error, ")"));
      return;
    }
    // The ranking screen reads the social host's answer: [{"data": [{"user": {...}, "score": N}]}].
    json data = json::array();
    for (const json& e : j["entries"])
      data.push_back({{"user", {{"id", std::to_string(e.value("id", 0))}, {"name", e.value("name", std::string())}}},
                      {"score", e.value("score", 0)}});
    GameSDKManager::PostAnswer("OnMessageFacebookGetScore", json::array({json{{"data", data}}}).dump());
  });
}

std::string NetHost::English(const Text& t) {
  switch (t.said) {
    case Said::kNone: return {};
    case Said::kSending: return "sending";
    case Said::kWaiting: return "waiting for the server";
    case Said::kVerified: return "verified";
    case Said::kRefused: return "refused: " + t.arg;
    case Said::kLinking: return "linking...";
    case Said::kLinked: return "Linked with " + t.arg;
    case Said::kNoAnswer: return "The server does not answer.";
    case Said::kUnknownCode: return "No player has that code.";
    case Said::kOwnCode: return "That is your own code.";
    case Said::kBadCode: return "A code is 8 letters and digits.";
    case Said::kNotLinked: return "Not linked (" + t.arg + ").";
  }
  return {};
}

std::string NetHost::Shown(const Text& t) {
  switch (t.said) {
    case Said::kNone: return {};
    case Said::kSending: return engine::Tr("net.verdict.sending");
    case Said::kWaiting: return engine::Tr("net.verdict.waiting");
    case Said::kVerified: return engine::Tr("net.verdict.verified");
    case Said::kRefused: return engine::TrF("net.verdict.refused", {t.arg});
    case Said::kLinking: return engine::Tr("net.friend.linking");
    case Said::kLinked: return engine::TrF("net.friend.linked", {t.arg});
    case Said::kNoAnswer: return engine::Tr("net.friend.no_answer");
    case Said::kUnknownCode: return engine::Tr("net.friend.unknown_code");
    case Said::kOwnCode: return engine::Tr("net.friend.own_code");
    case Said::kBadCode: return engine::Tr("net.friend.bad_code");
    case Said::kNotLinked: return engine::TrF("net.friend.not_linked", {t.arg});
  }
  return {};
}

NetHost::Text NetHost::LastVerdict() const {
  const auto it = verdicts_.find(lastUid_);
  // With no game queued in this run the lookup finds nothing for uid 0, and the default Text shows
  // as an empty string.
  return it == verdicts_.end() ? Text{} : it->second;
}

std::string NetHost::Verdict() const { return Shown(LastVerdict()); }

std::string NetHost::VerdictLine() const { return English(LastVerdict()); }

std::string NetHost::FriendCode() const { return keys::NetFriendCode.GetString(); }

std::size_t NetHost::Pending() const { return ReadQueue().size(); }

// While the server does not answer, queued games do not count as work, so a host that is offline
// can still become idle. Once online, the queue must be empty too. A sent game without its verdict
// keeps the host from being idle in both cases.
bool NetHost::Idle() const { return http_.InFlight() == 0 && sent_.empty() && (!online_ || ReadQueue().empty()); }

}  // namespace game
