// The SQLite backend: one connection per pool slot on the same file, in write-ahead-log mode so
// readers never wait for the writer; writers queue on the file's lock for up to 10 s.
#include <sqlite3.h>

#include <cstdio>

#include "server/database.h"

namespace server {
namespace {

// Works inside a transaction that SqliteConnection::Transact has already opened: it borrows the
// handle and never begins, commits or closes.
class SqliteTx : public Tx {
 public:
  explicit SqliteTx(sqlite3* db) : db_(db) {}
  std::vector<Row> Run(const std::string& sql, const std::vector<Value>& params) override {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK)
      throw DatabaseError(std::string("sqlite: ") + sqlite3_errmsg(db_) + " in: " + sql);
    // Frees the statement on return and on a throw below, so none is left open when Transact
    // commits or rolls back.
    struct Finalize {
      sqlite3_stmt* s;
      ~Finalize() { sqlite3_finalize(s); }
    } fin{st};
    for (std::size_t i = 0; i < params.size(); ++i) {
      char name[24];
      // SQLite treats $1 as a name and numbers names by first appearance, so the position is
      // looked up. In a query that mentions $3 before $1, the third value goes to index 1.
      std::snprintf(name, sizeof name, "$%zu", i + 1);
      const int at = sqlite3_bind_parameter_index(st, name);
      if (at == 0) continue;
      const Value& v = params[i];
      const int rc = v.isInt ? sqlite3_bind_int64(st, at, v.i)
                             : sqlite3_bind_text(st, at, v.text.data(), static_cast<int>(v.text.size()), SQLITE_TRANSIENT);
      if (rc != SQLITE_OK) throw DatabaseError(std::string("sqlite bind: ") + sqlite3_errmsg(db_));
    }
    std::vector<Row> rows;
    for (;;) {
      const int rc = sqlite3_step(st);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) throw DatabaseError(std::string("sqlite: ") + sqlite3_errmsg(db_) + " in: " + sql);
      Row r;
      const int n = sqlite3_column_count(st);
      r.cells.reserve(n);
      for (int c = 0; c < n; ++c) {
        if (sqlite3_column_type(st, c) == SQLITE_NULL) {
          r.cells.emplace_back(std::nullopt);
        } else {
          // The text call comes first: it may convert the value, and the byte count must be that
          // of the converted text.
          const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
          r.cells.emplace_back(std::string(t, sqlite3_column_bytes(st, c)));
        }
      }
      rows.push_back(std::move(r));
    }
    // A SELECT leaves sqlite3_changes at the count of the last write, so Changed() has meaning
    // just after an INSERT, UPDATE or DELETE.
    changed_ = sqlite3_changes(db_);
    return rows;
  }
  std::int64_t Changed() const override { return changed_; }

 private:
  sqlite3* db_;
  std::int64_t changed_ = 0;
};

class SqliteConnection : public Connection {
 public:
  explicit SqliteConnection(const std::string& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
      // A failed open usually still yields a handle; its message is copied before the close frees
      // it.
      const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw DatabaseError("cannot open " + file + ": " + why);
    }
    sqlite3_busy_timeout(db_, 10000);
    Plain("PRAGMA journal_mode=WAL");
    Plain("PRAGMA synchronous=NORMAL");
    Plain("PRAGMA foreign_keys=ON");
  }
  ~SqliteConnection() override { sqlite3_close(db_); }

  void Transact(bool write, const std::function<void(Tx&)>& work) override {
    // A writer takes the write lock at the start; a plain BEGIN that read first and wrote later
    // could fail as busy without waiting.
    Plain(write ? "BEGIN IMMEDIATE" : "BEGIN");
    try {
      SqliteTx tx(db_);
      work(tx);
      Plain("COMMIT");
    } catch (...) {
      // Called directly, not through Plain, so a failing ROLLBACK can't replace the exception
      // being rethrown.
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

 private:
  void Plain(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
      const std::string why = err ? err : "unknown";
      sqlite3_free(err);
      throw DatabaseError(std::string("sqlite: ") + why + " in: " + sql);
    }
  }
  sqlite3* db_ = nullptr;
};

}  // namespace

std::unique_ptr<Connection> OpenSqlite(const std::string& file) { return std::make_unique<SqliteConnection>(file); }

}  // namespace server
