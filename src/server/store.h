#pragma once
// What the server keeps, as operations on the database: players and their nonces, friends,
// the verification queue and the boards. Every statement binds its values (database.h).
//
// Boards: a board is a game's kind ("ARCADE", "LEVEL-12", "CLASSIC-3": Store::BoardOf); each
// has an all-time period "all" and one per ISO week in UTC ("2027-W01"), and holds each
// player's best score with the time it was first reached (an earlier time ranks first among
// equal scores in the lists; the rank number is shared by equal scores).
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/database.h"
#include "server/rank_index.h"

namespace server {

struct Ghost;
struct NotedGhost;

struct Player {
  std::int64_t id = 0;
  std::string key, name, friendCode;
};

struct Job {
  std::int64_t id = 0, playerId = 0, claimed = 0, submitted = 0;
  std::string board, version, replay, state, reason, result;
  int attempts = 0;
  std::optional<std::int64_t> score;
};

struct BoardEntry {
  std::int64_t rank = 0, playerId = 0, score = 0, at = 0;
  std::string name;
};

/// The server's clock: the system's, moved by an offset (tests move it a week).
class Clock {
 public:
  std::int64_t Now() const;
  void Move(std::int64_t seconds) { offset_ += seconds; }

 private:
  std::atomic<std::int64_t> offset_{0};
};

class Store {
 public:
  Store(Database& db, Clock& clock) : db_(db), clock_(clock) {}
  Database& Db() { return db_; }
  Clock& Time() { return clock_; }

  // ---- players ----
  std::optional<Player> PlayerByKey(const std::string& key);
  std::optional<Player> PlayerById(std::int64_t id);
  /// A new player; nullopt when the key is already registered.
  std::optional<Player> Register(const std::string& key, const std::string& name);
  /// Keeps a nonce of `key` until it expires; false when it was already seen.
  bool TakeNonce(const std::string& key, const std::string& nonce);
  /// Players who signed a request in the last `seconds` (their newest nonce is kept that long:
  /// TakeNonce drops only those older than a nonce's life and the clock's skew, 900 s).
  std::int64_t PlayersActive(std::int64_t seconds);
  /// Links two players both ways; the friend, or nullopt for an unknown code or oneself.
  std::optional<Player> AddFriend(std::int64_t playerId, const std::string& code);
  std::vector<Player> Friends(std::int64_t playerId);

  // ---- the verification queue ----
  std::int64_t Enqueue(std::int64_t playerId, const std::string& board, std::int64_t claimed,
                       const std::string& version, const std::string& replay);
  std::optional<Job> GetJob(std::int64_t id);
  /// Takes the oldest queued job for a worker (FOR UPDATE SKIP LOCKED on PostgreSQL).
  std::optional<Job> Claim();
  /// Accepts a job: its score goes on its board's all-time and weekly lists when it betters the
  /// player's, in the same transaction.
  void Accept(const Job& job, std::int64_t score, const std::string& result);
  void Refuse(const Job& job, const std::string& reason, const std::string& result = "");
  /// A job whose worker died: queued again once, refused the second time.
  void Retry(const Job& job, const std::string& reason);
  /// At start: jobs left running by a server that stopped go back to the queue (or are refused
  /// after their second try). Returns how many.
  int Recover();
  std::int64_t QueueDepth();

  // ---- boards ----
  static std::string BoardOf(const std::string& mode, int level, int venue);
  /// "all", or the ISO week of `when` ("2027-W01").
  static std::string WeekOf(std::int64_t when);
  std::vector<BoardEntry> Top(const std::string& board, const std::string& period, int n);
  std::vector<BoardEntry> Around(const std::string& board, const std::string& period, std::int64_t playerId, int n);
  std::vector<BoardEntry> FriendsBoard(const std::string& board, const std::string& period, std::int64_t playerId);
  /// The player's rank on the board (0: no score), in O(log S) from the rank counts.
  std::int64_t RankOf(const std::string& board, const std::string& period, std::int64_t score);
  /// Another player's ghost at `venue` near `rating` (the asker's own rating when not given,
  /// written to `asked`).
  std::optional<struct Ghost> GhostFor(int venue, std::optional<double> rating, std::int64_t playerId, double& asked);
  /// A ghost served is noted as served to `playerId`.
  /// Whether a ghost noted in a replay is one this server served to `playerId`, at the venue noted
  /// and with the very shots it recorded: nullopt when it is, else why not.
  std::optional<std::string> CheckGhost(std::int64_t playerId, const NotedGhost& noted);
  std::optional<BoardEntry> BestOf(const std::string& board, const std::string& period, std::int64_t playerId);

 private:
  void Better(Tx& tx, const std::string& board, const std::string& period, std::int64_t playerId,
              std::int64_t score, std::int64_t jobId, std::int64_t at);
  std::vector<BoardEntry> Ranked(std::vector<Row> rows);
  void FillRanks(const std::string& board, const std::string& period, std::vector<BoardEntry>& entries);
  Database& db_;
  Clock& clock_;
  struct Counts {
    RankIndex index;
    std::int64_t lastLog = 0;
    std::chrono::steady_clock::time_point checked;
  };
  /// How stale another process's new best may be in this one's ranks; this process's own are
  /// seen at once (Accept marks the counts due).
  static constexpr std::chrono::milliseconds kLogEvery{200};
  std::atomic<bool> countsDue_{false};
  /// The board's counts brought up to date with best_log; under countsMutex_.
  Counts& Synced(const std::string& board, const std::string& period);
  void ResetChecks();
  std::mutex countsMutex_;
  std::map<std::string, Counts> counts_;
};

}  // namespace server
