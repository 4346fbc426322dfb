#pragma once
// NetHost (--host net, or a server named by --server, HOOPFLICK_SERVER or the settings panel):
// the host that answers the leaderboard and social requests from the game's server, and sends
// every finished game there to be played again and ranked. Other requests are dropped as
// NullHost drops them.
//
// Identity: an Ed25519 key pair made on first use and kept in the saves (NetSecret; the secret
// is never logged and, like every "Net_" key, never recorded), registered with the player's name;
// the server gives the friend code the settings panel shows.
//
// Submissions: Queue keeps each finished game (its board, the claimed score and the recording
// that ends on it) in the saves, at most kQueueCap of them (the oldest dropped first), so a game
// killed before it was sent goes out after the restart. Every request goes out in the background,
// never on the frame (engine::net::HttpClient: a worker thread on the desktop, the browser's
// fetch in the page): the oldest game first, with a backoff of 1 s doubling to 60 s while the
// server does not answer, then asks after each sent game until it is accepted or refused.
// Verdict() is what the result screens show.
//
// Everything here runs on the main thread: the answers are taken and applied in Update (the
// bridge's), the saves' writes among them.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/net/http_client.h"
#include "engine/net/signing.h"
#include "game/bridge/null_host.h"

namespace game {

class NetHost : public NullHost {
 public:
  static constexpr std::size_t kQueueCap = 8;
  /// The server refuses a longer replay.
  static constexpr std::size_t kMaxReplay = 262144;

  /// `server`: the base address, "http://127.0.0.1:8787".
  explicit NetHost(std::string server);
  ~NetHost() override;
  /// The one in use, while it lives.
  static NetHost* Current() { return current_; }
  /// The server to use: --server, else HOOPFLICK_SERVER, else the settings panel's (the saves');
  /// empty when none is named.
  static std::string ConfiguredServer();

  void Call(std::string_view method, const std::vector<HostArg>& args) override;
  bool Serves(std::string_view method) const override;

  /// Applies the answers that came and sends the next requests; the bridge calls it every frame.
  void Update();

  /// A finished game: `board` ("TIME_ATTACK", "LEVEL-3", "CLASSIC-2"), the claimed score and
  /// the replay file's text. Kept in the saves until the server has it.
  void Queue(const std::string& board, int score, const std::string& replay);
  /// Asks for a ghost at `venue` near the player's rating; one that comes goes to the bridge
  /// (GameSDKManager::DeliverGhost).
  void RequestGhost(int venue);
  /// Links the player with the owner of a friend's code (the settings panel's entry).
  void LinkFriend(const std::string& code);

  /// The verdict on the last game queued in this run, in the language in use: "" (none),
  /// "sending", "waiting for the server", "verified" or "refused: REASON" (the server's code).
  std::string Verdict() const;
  /// The same verdict in English, for the log.
  std::string VerdictLine() const;
  std::string FriendCode() const;
  const std::string& Server() const { return server_; }
  bool Online() const { return online_; }
  /// What the last friend link said, in the language in use ("" before any).
  std::string FriendMessage() const { return Shown(friendMessage_); }
  std::size_t Pending() const;
  /// The server's count of players active in the last 15 minutes; -1 before it has said.
  int PlayersOnline() const { return playersOnline_; }
  /// No request under way, nothing queued, no sent game without its verdict.
  bool Idle() const;
  /// The replay as sent: one recorded before the player had an id gets the player's note at its
  /// first frame (a recording made after registration carries it already).
  static std::string Owned(std::string replay, int playerId);

 private:
  // What a verdict or a friend link says, kept as what happened so that it is shown in the
  // language in use when it is read, and logged in English.
  enum class Said { kNone, kSending, kWaiting, kVerified, kRefused, kLinking, kLinked, kNoAnswer, kUnknownCode, kOwnCode, kBadCode, kNotLinked };
  struct Text {
    Said said = Said::kNone;
    std::string arg;  // the refusal's reason, the friend's name, the status
  };
  static std::string Shown(const Text& t);
  static std::string English(const Text& t);
  Text LastVerdict() const;

  struct Reply {
    int status = 0;
    std::string body;
    std::string error;
  };
  // A signed request; `then` runs in a later Update with the answer.
  void Request(const std::string& method, const std::string& target, const std::string& body,
               std::function<void(const Reply&)> then);

  void Pump();
  void Register();
  void SendHead();
  void Poll(std::int64_t uid, int gameId);
  void Arrived(bool answered);
  void AskOnline();
  void NotePlayer();

  static inline NetHost* current_ = nullptr;
  std::string server_;
  engine::net::KeyPair key_;
  std::string name_;

  bool online_ = false;
  bool warned_ = false;
  bool registered_ = false;
  bool busy_ = false;  // a registration or a send is under way
  std::chrono::steady_clock::time_point nextTry_{};
  double backoff_ = 1;
  std::int64_t lastUid_ = 0;
  std::map<std::int64_t, Text> verdicts_;
  struct Sent {
    int gameId;
    std::chrono::steady_clock::time_point next;
    bool asking = false;
  };
  std::map<std::int64_t, Sent> sent_;
  Text friendMessage_;
  int playersOnline_ = -1;
  bool askingOnline_ = false;
  std::chrono::steady_clock::time_point nextOnline_{};

  // Last, so it goes first: no answer reaches a host being taken apart.
  engine::net::HttpClient http_;
};

}  // namespace game
