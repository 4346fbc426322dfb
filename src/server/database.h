#pragma once
// The server's storage: one SQL dialect over two backends, SQLite (a file beside the server, in
// write-ahead-log mode) and PostgreSQL (libpqxx). Every statement is written once with numbered
// parameters ($1, $2, ...) and every value is bound, never spliced into the text; the few places
// the two dialects differ ask Backend().
//
// Work happens in transactions taken from a pool of connections (one per concurrent caller):
//   db.Write([&](Tx& tx) { tx.Run("INSERT INTO players(name) VALUES ($1)", {name}); });
// A transaction that throws is rolled back and the exception passes on.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace server {

enum class Backend { Sqlite, Postgres };

/// A bound parameter: a whole number or a text.
struct Value {
  Value(std::int64_t v) : isInt(true), i(v), text(std::to_string(v)) {}
  Value(int v) : Value(static_cast<std::int64_t>(v)) {}
  Value(std::string v) : text(std::move(v)) {}
  Value(const char* v) : text(v) {}
  bool isInt = false;
  std::int64_t i = 0;
  std::string text;
};

/// One row: each column's text, nullopt for NULL.
struct Row {
  std::vector<std::optional<std::string>> cells;
  const std::string& Text(std::size_t i) const;
  std::int64_t Int(std::size_t i) const;
  bool IsNull(std::size_t i) const { return !cells.at(i).has_value(); }
};

/// A failure of the database itself (the disk, the connection, a broken statement).
struct DatabaseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Tx {
 public:
  virtual ~Tx() = default;
  /// Runs one statement with its parameters; the rows it returns.
  virtual std::vector<Row> Run(const std::string& sql, const std::vector<Value>& params = {}) = 0;
  /// Rows changed by the last Run.
  virtual std::int64_t Changed() const = 0;
  /// The first row, or nullopt.
  std::optional<Row> One(const std::string& sql, const std::vector<Value>& params = {});
};

class Connection {
 public:
  virtual ~Connection() = default;
  /// Runs `work` in one transaction (`write`: SQLite takes the write lock at once, so two
  /// writers wait for each other instead of failing).
  virtual void Transact(bool write, const std::function<void(Tx&)>& work) = 0;
};

class Database {
 public:
  /// "postgresql://..." (or "postgres://...") for PostgreSQL, else an SQLite file's path.
  /// Throws DatabaseError when it cannot be opened. `connections`: the pool's size.
  static std::unique_ptr<Database> Open(const std::string& where, int connections);
  ~Database();

  Backend Kind() const { return backend_; }
  void Read(const std::function<void(Tx&)>& work) { Use(false, work); }
  void Write(const std::function<void(Tx&)>& work) { Use(true, work); }

 private:
  Database() = default;
  void Use(bool write, const std::function<void(Tx&)>& work);
  Backend backend_ = Backend::Sqlite;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<Connection>> free_;
  /// SQLite's writers of this process queue here: SQLite's own wait for its lock backs off in
  /// sleeps of up to 100 ms, which would show in every busy moment's latency.
  std::mutex sqliteWriter_;
};

std::unique_ptr<Connection> OpenSqlite(const std::string& file);
std::unique_ptr<Connection> OpenPostgres(const std::string& url);

}  // namespace server
