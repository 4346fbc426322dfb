/*
 * Runs the SQL for players, jobs and boards inside db_.Read and db_.Write, carrying results out of
 * each lambda in captured locals. A job goes from Enqueue to Claim and ends in Accept, Refuse or
 * Retry; Accept also passes the score to Better, which updates best and appends to best_log. Rank
 * numbers are not computed in SQL: Synced keeps score counts per board and period in memory and
 * replays new best_log rows onto them, under countsMutex_. List queries therefore return entries
 * with rank 0, and FillRanks numbers them once the read is over.
 */
#include "server/store.h"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "server/ghosts.h"
#include "server/identity.h"
#include "server/replay_header.h"

namespace server {

std::int64_t Clock::Now() const {
  return static_cast<std::int64_t>(std::time(nullptr)) + offset_.load();
}

namespace {

// Reads by position: a query passed here must select id, public_key, name, friend_code in that
// order.
Player ToPlayer(const Row& r) { return Player{r.Int(0), r.Text(1), r.Text(2), r.Text(3)}; }

// The order is tied to the indices in ToJob, from id at 0 to result at 11; change both together.
constexpr const char* kJobColumns =
    "id, player_id, board, claimed, version, replay, state, attempts, reason, score, submitted, result";

Job ToJob(const Row& r) {
  Job j;
  j.id = r.Int(0);
  j.playerId = r.Int(1);
  j.board = r.Text(2);
  j.claimed = r.Int(3);
  j.version = r.Text(4);
  j.replay = r.Text(5);
  j.state = r.Text(6);
  j.attempts = static_cast<int>(r.Int(7));
  j.reason = r.Text(8);
  // Keeps a job with no score yet apart from one that scored 0.
  if (!r.IsNull(9)) j.score = r.Int(9);
  j.submitted = r.Int(10);
  j.result = r.Text(11);
  return j;
}

}  // namespace

// ---- players ----

std::optional<Player> Store::PlayerByKey(const std::string& key) {
  std::optional<Player> p;
  db_.Read([&](Tx& tx) {
    if (auto r = tx.One("SELECT id, public_key, name, friend_code FROM players WHERE public_key = $1", {key}))
      p = ToPlayer(*r);
  });
  return p;
}

std::optional<Player> Store::PlayerById(std::int64_t id) {
  std::optional<Player> p;
  db_.Read([&](Tx& tx) {
    if (auto r = tx.One("SELECT id, public_key, name, friend_code FROM players WHERE id = $1", {id})) p = ToPlayer(*r);
  });
  return p;
}

std::optional<Player> Store::Register(const std::string& key, const std::string& name) {
  std::optional<Player> p;
  db_.Write([&](Tx& tx) {
    if (tx.One("SELECT id FROM players WHERE public_key = $1", {key})) return;
    // A code already given is drawn again (31^8 codes: a clash is rare).
    for (int attempt = 0; attempt < 16 && !p; ++attempt) {
      const std::string code = Identity::NewFriendCode();
      // A conflict inserts nothing and raises no error, so the loop draws another code. After 16
      // draws without an insert the result is nullopt, the same answer as for a registered key.
      tx.Run("INSERT INTO players (public_key, name, friend_code, created) VALUES ($1, $2, $3, $4)"
             " ON CONFLICT DO NOTHING",
             {key, name, code, clock_.Now()});
      if (tx.Changed() == 1)
        if (auto r = tx.One("SELECT id, public_key, name, friend_code FROM players WHERE public_key = $1", {key}))
          p = ToPlayer(*r);
    }
  });
  return p;
}

std::int64_t Store::PlayersActive(std::int64_t seconds) {
  std::int64_t n = 0;
  db_.Read([&](Tx& tx) {
    const auto r = tx.One("SELECT COUNT(DISTINCT player_key) FROM nonces WHERE at >= $1", {clock_.Now() - seconds});
    n = r ? std::stoll(r->Text(0)) : 0;
  });
  return n;
}

bool Store::TakeNonce(const std::string& key, const std::string& nonce) {
  bool fresh = false;
  const std::int64_t now = clock_.Now();
  db_.Write([&](Tx& tx) {
    // A nonce older than its life no longer matters: the time check refuses its request.
    tx.Run("DELETE FROM nonces WHERE player_key = $1 AND at < $2", {key, now - Identity::kNonceLife - Identity::kClockSkew});
    // The insert itself is the test: a nonce already stored conflicts, changes no row and comes
    // back as not fresh. No separate lookup is needed that a second request could slip past.
    tx.Run("INSERT INTO nonces (player_key, nonce, at) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING", {key, nonce, now});
    fresh = tx.Changed() == 1;
  });
  return fresh;
}

std::optional<Player> Store::AddFriend(std::int64_t playerId, const std::string& code) {
  std::optional<Player> f;
  db_.Write([&](Tx& tx) {
    auto r = tx.One("SELECT id, public_key, name, friend_code FROM players WHERE friend_code = $1", {code});
    if (!r || r->Int(0) == playerId) return;
    f = ToPlayer(*r);
    // Friends reads just the player_id side, so player 3 adding player 8 stores (3, 8) and (8, 3).
    // Adding the same friend again changes nothing and still returns the friend.
    for (const auto& [a, b] : {std::pair{playerId, f->id}, std::pair{f->id, playerId}})
      tx.Run("INSERT INTO friends (player_id, friend_id) VALUES ($1, $2) ON CONFLICT DO NOTHING", {a, b});
  });
  return f;
}

std::vector<Player> Store::Friends(std::int64_t playerId) {
  std::vector<Player> out;
  db_.Read([&](Tx& tx) {
    for (const Row& r : tx.Run("SELECT p.id, p.public_key, p.name, p.friend_code FROM friends f"
                               " JOIN players p ON p.id = f.friend_id WHERE f.player_id = $1 ORDER BY p.name, p.id",
                               {playerId}))
      out.push_back(ToPlayer(r));
  });
  return out;
}

// ---- the queue ----

std::int64_t Store::Enqueue(std::int64_t playerId, const std::string& board, std::int64_t claimed,
                            const std::string& version, const std::string& replay) {
  std::int64_t id = 0;
  db_.Write([&](Tx& tx) {
    auto r = tx.One("INSERT INTO jobs (player_id, board, claimed, version, replay, state, submitted)"
                    " VALUES ($1, $2, $3, $4, $5, 'queued', $6) RETURNING id",
                    {playerId, board, claimed, version, replay, clock_.Now()});
    id = r ? r->Int(0) : 0;
  });
  return id;
}

std::optional<Job> Store::GetJob(std::int64_t id) {
  std::optional<Job> j;
  db_.Read([&](Tx& tx) {
    if (auto r = tx.One(std::string("SELECT ") + kJobColumns + " FROM jobs WHERE id = $1", {id})) j = ToJob(*r);
  });
  return j;
}

std::optional<Job> Store::Claim() {
  std::optional<Job> j;
  // On PostgreSQL a worker locks the row it picks and passes over rows locked by others, so two
  // workers get different jobs. SQLite has no such clause, but it admits one writer at a time.
  const std::string pick = db_.Kind() == Backend::Postgres
                               ? "SELECT id FROM jobs WHERE state = 'queued' ORDER BY id FOR UPDATE SKIP LOCKED LIMIT 1"
                               : "SELECT id FROM jobs WHERE state = 'queued' ORDER BY id LIMIT 1";
  db_.Write([&](Tx& tx) {
    // The try is counted when the job is taken, so one that dies midway has still used it up. With
    // an empty queue the subquery is NULL, no row matches and the result is nullopt.
    auto r = tx.One("UPDATE jobs SET state = 'running', attempts = attempts + 1, started = $1 WHERE id = (" + pick +
                        ") RETURNING " + kJobColumns,
                    {clock_.Now()});
    if (r) j = ToJob(*r);
  });
  return j;
}

void Store::Accept(const Job& job, std::int64_t score, const std::string& result) {
  // One reading serves the finish time and the week. The week is that of acceptance: a game sent
  // on Sunday at 23:59 UTC and accepted on Monday at 00:01 counts for the new week.
  const std::int64_t now = clock_.Now();
  db_.Write([&](Tx& tx) {
    tx.Run("UPDATE jobs SET state = 'accepted', score = $1, result = $2, reason = '', finished = $3 WHERE id = $4",
           {score, result, now, job.id});
    Better(tx, job.board, "all", job.playerId, score, job.id, now);
    Better(tx, job.board, WeekOf(now), job.playerId, score, job.id, now);
    // A prefix test: "CLASSIC-3" records a ghost, "LEVEL-12" does not.
    if (job.board.rfind("CLASSIC-", 0) == 0) Ghosts::Record(tx, job.playerId, job.id, result, now);
  });
  // Set after the transaction. Set earlier, a rank lookup could use up the mark before the new
  // rows were visible.
  countsDue_ = true;
}

void Store::Better(Tx& tx, const std::string& board, const std::string& period, std::int64_t playerId,
                   std::int64_t score, std::int64_t jobId, std::int64_t at) {
  auto old = tx.One("SELECT score FROM best WHERE board = $1 AND period = $2 AND player_id = $3", {board, period, playerId});
  // An equal score also leaves the row alone, which keeps the earlier time and so the better place
  // among ties.
  if (old && old->Int(0) >= score) return;
  if (old) {
    tx.Run("UPDATE best SET score = $1, at = $2, job_id = $3 WHERE board = $4 AND period = $5 AND player_id = $6",
           {score, at, jobId, board, period, playerId});
    // Written in the same transaction as best, so counts and table agree. Going from 120 to 150
    // logs (120, 150), and Synced then moves one player between those scores; a first score leaves
    // old_score NULL, with nothing to take away.
    tx.Run("INSERT INTO best_log (board, period, old_score, new_score) VALUES ($1, $2, $3, $4)",
           {board, period, old->Int(0), score});
  } else {
    tx.Run("INSERT INTO best (board, period, player_id, score, at, job_id) VALUES ($1, $2, $3, $4, $5, $6)",
           {board, period, playerId, score, at, jobId});
    tx.Run("INSERT INTO best_log (board, period, new_score) VALUES ($1, $2, $3)", {board, period, score});
  }
}

void Store::Refuse(const Job& job, const std::string& reason, const std::string& result) {
  db_.Write([&](Tx& tx) {
    tx.Run("UPDATE jobs SET state = 'refused', reason = $1, result = $2, finished = $3 WHERE id = $4",
           {reason, result, clock_.Now(), job.id});
  });
}

void Store::Retry(const Job& job, const std::string& reason) {
  db_.Write([&](Tx& tx) {
    // Claim has already counted the try. After the first one attempts is 1 and the job is queued
    // again with an empty reason; after the second it is 2 and the job is refused with the reason
    // given.
    tx.Run("UPDATE jobs SET state = CASE WHEN attempts < 2 THEN 'queued' ELSE 'refused' END,"
           " reason = CASE WHEN attempts < 2 THEN '' ELSE $1 END WHERE id = $2",
           {reason, job.id});
  });
}

int Store::Recover() {
  int n = 0;
  // Takes every running job, whoever holds it, so it must finish before workers start claiming;
  // later it would requeue work in progress. The count returned includes the jobs it refuses.
  db_.Write([&](Tx& tx) {
    tx.Run("UPDATE jobs SET state = CASE WHEN attempts < 2 THEN 'queued' ELSE 'refused' END,"
           " reason = CASE WHEN attempts < 2 THEN '' ELSE 'crashed' END WHERE state = 'running'");
    n = static_cast<int>(tx.Changed());
  });
  return n;
}

std::int64_t Store::QueueDepth() {
  std::int64_t n = 0;
  db_.Read([&](Tx& tx) {
    if (auto r = tx.One("SELECT COUNT(*) FROM jobs WHERE state IN ('queued', 'running')")) n = r->Int(0);
  });
  return n;
}

// ---- boards ----

std::string Store::BoardOf(const std::string& mode, int level, int venue) {
  // The level wins over the mode: ("CLASSIC", 12, 3) gives "LEVEL-12" and ("CLASSIC", 0, 3) gives
  // "CLASSIC-3". Verifier::Run compares this string with the job's board, so both sides must build
  // it here.
  if (level > 0) return "LEVEL-" + std::to_string(level);
  if (mode == "CLASSIC") return "CLASSIC-" + std::to_string(venue);
  return mode;
}

std::string Store::WeekOf(std::int64_t when) {
  const std::time_t t = static_cast<std::time_t>(when);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[16];
  // The year must be the ISO one (%G) to match %V: 1 January 2027 is a Friday and belongs to
  // "2026-W53", where %Y would give "2027-W53".
  std::strftime(buf, sizeof buf, "%G-W%V", &tm);
  return buf;
}

// Expects the column order of kEntry: player id, score, time, name. The rank stays 0 until
// FillRanks or BestOf sets it.
std::vector<BoardEntry> Store::Ranked(std::vector<Row> rows) {
  std::vector<BoardEntry> out;
  for (const Row& r : rows) out.push_back(BoardEntry{0, r.Int(0), r.Int(1), r.Int(2), r.Text(3)});
  return out;
}

namespace {
constexpr const char* kEntry = "SELECT b.player_id, b.score, b.at, p.name FROM best b JOIN players p ON p.id = b.player_id ";
}

std::vector<BoardEntry> Store::Top(const std::string& board, const std::string& period, int n) {
  std::vector<BoardEntry> out;
  db_.Read([&](Tx& tx) {
    out = Ranked(tx.Run(std::string(kEntry) +
                            "WHERE b.board = $1 AND b.period = $2 ORDER BY b.score DESC, b.at, b.player_id LIMIT $3",
                        {board, period, n}));
  });
  FillRanks(board, period, out);
  return out;
}

std::optional<BoardEntry> Store::BestOf(const std::string& board, const std::string& period, std::int64_t playerId) {
  std::optional<BoardEntry> e;
  db_.Read([&](Tx& tx) {
    auto rows = Ranked(tx.Run(std::string(kEntry) + "WHERE b.board = $1 AND b.period = $2 AND b.player_id = $3",
                              {board, period, playerId}));
    if (!rows.empty()) e = rows.front();
  });
  if (e) e->rank = RankOf(board, period, e->score);
  return e;
}

std::vector<BoardEntry> Store::Around(const std::string& board, const std::string& period, std::int64_t playerId, int n) {
  const std::optional<BoardEntry> me = BestOf(board, period, playerId);
  if (!me) return {};
  std::vector<BoardEntry> above, below;
  db_.Read([&](Tx& tx) {
    // Ordered as the list is (score down, then time, then id): the n just before and after.
    // The plain bound on the score lets the index start at the player's row, so each side
    // reads about n rows however long the board is.
    above = Ranked(tx.Run(std::string(kEntry) +
                              "WHERE b.board = $1 AND b.period = $2 AND b.score >= $3 AND (b.score > $3 OR b.at < $4"
                              " OR (b.at = $4 AND b.player_id < $5)) ORDER BY b.score, b.at DESC, b.player_id DESC LIMIT $6",
                          {board, period, me->score, me->at, playerId, n}));
    below = Ranked(tx.Run(std::string(kEntry) +
                              "WHERE b.board = $1 AND b.period = $2 AND b.score <= $3 AND (b.score < $3 OR b.at > $4"
                              " OR (b.at = $4 AND b.player_id > $5)) ORDER BY b.score DESC, b.at, b.player_id LIMIT $6",
                          {board, period, me->score, me->at, playerId, n}));
  });
  // The query above walks away from the player so that LIMIT keeps the nearest rows, and is turned
  // round here. For scores 100, 90, 80, 70, 60, a player at 70 and n = 2, it yields 80, 90, and
  // the list becomes 90, 80, 70, 60.
  std::vector<BoardEntry> out(above.rbegin(), above.rend());
  out.push_back(*me);
  out.insert(out.end(), below.begin(), below.end());
  FillRanks(board, period, out);
  return out;
}

std::vector<BoardEntry> Store::FriendsBoard(const std::string& board, const std::string& period, std::int64_t playerId) {
  // The player joins the friends through the UNION, which also drops duplicates. A friend with no
  // score in this period has no row in best and is left out.
  std::vector<BoardEntry> out;
  db_.Read([&](Tx& tx) {
    // One key lookup of best per friend, never a walk along the board.
    out = Ranked(tx.Run("SELECT b.player_id, b.score, b.at, p.name FROM"
                        " (SELECT CAST($3 AS BIGINT) AS id UNION SELECT friend_id FROM friends WHERE player_id = $3) f"
                        " JOIN best b ON b.board = $1 AND b.period = $2 AND b.player_id = f.id"
                        " JOIN players p ON p.id = b.player_id ORDER BY b.score DESC, b.at, b.player_id",
                        {board, period, playerId}));
  });
  // These are places on the whole board, not among the friends.
  FillRanks(board, period, out);
  return out;
}

std::int64_t Store::RankOf(const std::string& board, const std::string& period, std::int64_t score) {
  std::lock_guard lock(countsMutex_);
  return 1 + Synced(board, period).index.Above(score);
}

void Store::FillRanks(const std::string& board, const std::string& period, std::vector<BoardEntry>& entries) {
  std::lock_guard lock(countsMutex_);
  Counts& c = Synced(board, period);
  // Counts strictly higher scores: with 90, 80, 80, 70 both 80s get rank 2 and the 70 gets 4. One
  // lock and one Synced call cover the whole list, so its ranks come from the same counts.
  for (BoardEntry& e : entries) e.rank = 1 + c.index.Above(e.score);
}

void Store::ResetChecks() {
  // countsDue_ is a single mark for all boards, but Synced catches up just the one asked for.
  // Clearing the times makes the others read their log at their next lookup too. The caller holds
  // countsMutex_.
  for (auto& [key, c] : counts_) c.checked = {};
}

Store::Counts& Store::Synced(const std::string& board, const std::string& period) {
  const std::string key = board + "\n" + period;
  auto it = counts_.find(key);
  if (it == counts_.end()) {
    Counts c;
    db_.Read([&](Tx& tx) {
      // The log position and the counts must come from one snapshot. Otherwise a score committed
      // between the two queries would be in the counts and also have an id above lastLog, and be
      // counted twice. PostgreSQL accepts this only before the transaction's first query; a SQLite
      // read transaction already keeps one snapshot.
      if (db_.Kind() == Backend::Postgres) tx.Run("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ");
      if (auto r = tx.One("SELECT COALESCE(MAX(id), 0) FROM best_log WHERE board = $1 AND period = $2", {board, period}))
        c.lastLog = r->Int(0);
      for (const Row& r : tx.Run("SELECT score, COUNT(*) FROM best WHERE board = $1 AND period = $2 GROUP BY score",
                                 {board, period}))
        c.index.Add(r.Int(0), r.Int(1));
    });
    c.checked = std::chrono::steady_clock::now();
    // Stored only after the load has succeeded, so a failed read leaves no half-filled counts
    // behind.
    it = counts_.emplace(key, std::move(c)).first;
  } else if (countsDue_.exchange(false) ? (ResetChecks(), true)
                                         : std::chrono::steady_clock::now() - it->second.checked >= kLogEvery) {
    // Reached when this process has accepted a score since the mark was last taken, or when
    // kLogEvery has passed; otherwise the counts are used as they are.
    Counts& c = it->second;
    c.checked = std::chrono::steady_clock::now();
    db_.Read([&](Tx& tx) {
      for (const Row& r : tx.Run("SELECT id, old_score, new_score FROM best_log WHERE board = $1 AND period = $2 AND id > $3"
                                 " ORDER BY id",
                                 {board, period, c.lastLog})) {
        if (!r.IsNull(1)) c.index.Add(r.Int(1), -1);
        c.index.Add(r.Int(2), 1);
        // Moves with each row applied, so the next pass starts behind it and does not apply it
        // again.
        c.lastLog = r.Int(0);
      }
    });
  }
  return it->second;
}

}  // namespace server

namespace server {

std::optional<Ghost> Store::GhostFor(int venue, std::optional<double> rating, std::int64_t playerId, double& asked) {
  std::optional<Ghost> g;
  const std::int64_t now = clock_.Now();
  db_.Write([&](Tx& tx) {
    asked = rating ? *rating : Ghosts::RatingOf(tx, playerId, venue);
    g = Ghosts::Find(tx, venue, asked, playerId);
    // A write, because CheckGhost later accepts just the ghosts noted here. Serving the same one
    // again only renews its time.
    if (g)
      tx.Run("INSERT INTO served_ghosts (player_id, ghost_id, at) VALUES ($1, $2, $3)"
             " ON CONFLICT (player_id, ghost_id) DO UPDATE SET at = $3",
             {playerId, g->id, now});
  });
  return g;
}

std::optional<std::string> Store::CheckGhost(std::int64_t playerId, const NotedGhost& noted) {
  std::optional<std::string> why;
  db_.Read([&](Tx& tx) {
    const auto r = tx.One("SELECT g.venue, g.shots FROM served_ghosts s JOIN ghosts g ON g.id = s.ghost_id"
                          " WHERE s.player_id = $1 AND s.ghost_id = $2",
                          {playerId, noted.id});
    if (!r) {
      why = "ghost " + std::to_string(noted.id) + " was never served to this player";
      return;
    }
    // Compared as parsed JSON, so spacing and the order of object keys make no difference.
    const auto recorded = nlohmann::json::parse(r->Text(1), nullptr, false);
    const auto played = nlohmann::json::parse(noted.shots, nullptr, false);
    if (r->Int(0) != noted.venue || recorded != played)
      why = "the replay's ghost " + std::to_string(noted.id) + " does not play the match the server recorded";
  });
  return why;
}

}  // namespace server
