/*
 * Holds the schema as an ordered list of migrations and brings a database up to the end of it.
 * Migrate makes sure the version table and its row exist, refuses a database that is ahead, then
 * runs each outstanding step in its own Write. Dialect adapts a statement to the backend just
 * before it runs.
 */
#include "server/schema.h"

#include <string>
#include <vector>

namespace server {
namespace {

// "{id}" is the dialect's own auto-numbered key.
const std::vector<std::vector<std::string>>& Migrations() {
  // A step's position is its version: entry 0 takes a database from 0 to 1. Add new steps at the
  // end; a database that has already run an entry will not see later edits to it, and reordering
  // would make stored versions point at the wrong steps.
  static const std::vector<std::vector<std::string>> m = {
      // 1: players, nonces, friends, the verification queue, the boards.
      {
          "CREATE TABLE players (id {id}, public_key TEXT NOT NULL UNIQUE, name TEXT NOT NULL,"
          " friend_code TEXT NOT NULL UNIQUE, created BIGINT NOT NULL)",
          "CREATE TABLE nonces (player_key TEXT NOT NULL, nonce TEXT NOT NULL, at BIGINT NOT NULL,"
          " PRIMARY KEY (player_key, nonce))",
          "CREATE INDEX nonces_at ON nonces (at)",
          "CREATE TABLE friends (player_id BIGINT NOT NULL, friend_id BIGINT NOT NULL,"
          " PRIMARY KEY (player_id, friend_id))",
          "CREATE TABLE jobs (id {id}, player_id BIGINT NOT NULL, board TEXT NOT NULL, claimed BIGINT NOT NULL,"
          " version TEXT NOT NULL, replay TEXT NOT NULL, state TEXT NOT NULL, attempts INTEGER NOT NULL DEFAULT 0,"
          " reason TEXT NOT NULL DEFAULT '', score BIGINT, submitted BIGINT NOT NULL, started BIGINT, finished BIGINT,"
          " result TEXT NOT NULL DEFAULT '')",
          "CREATE INDEX jobs_state ON jobs (state, id)",
          "CREATE TABLE best (board TEXT NOT NULL, period TEXT NOT NULL, player_id BIGINT NOT NULL,"
          " score BIGINT NOT NULL, at BIGINT NOT NULL, job_id BIGINT NOT NULL, PRIMARY KEY (board, period, player_id))",
          "CREATE INDEX best_rank ON best (board, period, score DESC, at, player_id)",
          // Every change of a best score, so each API process keeps its rank counts current.
          "CREATE TABLE best_log (id {id}, board TEXT NOT NULL, period TEXT NOT NULL, old_score BIGINT,"
          " new_score BIGINT NOT NULL)",
          "CREATE INDEX best_log_board ON best_log (board, period, id)",
      },
      // 2: ghosts and ratings per player and venue.
      {
          "CREATE TABLE ratings (player_id BIGINT NOT NULL, venue INTEGER NOT NULL, rating DOUBLE PRECISION NOT NULL,"
          " games INTEGER NOT NULL, PRIMARY KEY (player_id, venue))",
          "CREATE TABLE ghosts (id {id}, player_id BIGINT NOT NULL, venue INTEGER NOT NULL, rating DOUBLE PRECISION NOT NULL,"
          " score BIGINT NOT NULL, shots TEXT NOT NULL, job_id BIGINT NOT NULL, at BIGINT NOT NULL)",
          "CREATE INDEX ghosts_venue ON ghosts (venue, rating)",
      },
      // 3: which ghosts each player was served, so a replay may only meet those.
      {
          "CREATE TABLE served_ghosts (player_id BIGINT NOT NULL, ghost_id BIGINT NOT NULL, at BIGINT NOT NULL,"
          " PRIMARY KEY (player_id, ghost_id))",
      },
  };
  return m;
}

std::string Dialect(std::string sql, Backend b) {
  const std::string id = b == Backend::Postgres ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY";
  // Replaces each marker in turn; the loop ends because neither replacement contains "{id}".
  for (std::size_t at; (at = sql.find("{id}")) != std::string::npos;) sql.replace(at, 4, id);
  return sql;
}

}  // namespace

// Derived from the list, so adding a migration raises the version by itself.
int Schema::Latest() { return static_cast<int>(Migrations().size()); }

int Schema::Migrate(Database& db) {
  // Runs on each start, hence IF NOT EXISTS; the version has to be readable before any step can be
  // chosen.
  db.Write([](Tx& tx) { tx.Run("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"); });
  int version = 0;
  // A database without a version row is entered at 0, so the loop below runs the list from its
  // beginning.
  db.Write([&](Tx& tx) {
    if (auto r = tx.One("SELECT version FROM schema_version")) version = static_cast<int>(r->Int(0));
    else tx.Run("INSERT INTO schema_version (version) VALUES (0)");
  });
  // Thrown before the loop, so no migration step touches a database whose layout this build does
  // not know.
  if (version > Latest())
    throw DatabaseError("the database is at schema " + std::to_string(version) + ", newer than this server's " +
                        std::to_string(Latest()));
  // A database at 1 with three migrations runs entries 1 and 2, ending at 3. An up-to-date one
  // skips the loop.
  for (int v = version; v < Latest(); ++v) {
    db.Write([&](Tx& tx) {
      // Another server migrating at the same time: whoever moves the number first runs the step.
      tx.Run("UPDATE schema_version SET version = $1 WHERE version = $2", {v + 1, v});
      // No row changed means the stored number is no longer v, so the statements are skipped;
      // running them again would fail on tables that already exist.
      if (tx.Changed() != 1) return;
      // These share the transaction of the version update, so on a failure both are rolled back
      // and the next start tries the step again.
      for (const std::string& sql : Migrations()[v]) tx.Run(Dialect(sql, db.Kind()));
    });
  }
  return Latest();
}

}  // namespace server
