/*
 * Lends pooled connections to transactions and reads cells out of result rows. Open picks the
 * backend by the URL's prefix and fills the pool; Use takes a connection under the mutex, waiting
 * while none is free, and runs the work in its transaction.
 */
#include "server/database.h"

namespace server {

const std::string& Row::Text(std::size_t i) const {
  static const std::string empty;
  const auto& c = cells.at(i);
  return c ? *c : empty;
}

std::int64_t Row::Int(std::size_t i) const {
  const auto& c = cells.at(i);
  // NULL and empty text both read as 0; text that does not start with a number makes stoll throw.
  if (!c || c->empty()) return 0;
  return std::stoll(*c);
}

std::optional<Row> Tx::One(const std::string& sql, const std::vector<Value>& params) {
  std::vector<Row> rows = Run(sql, params);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

std::unique_ptr<Database> Database::Open(const std::string& where, int connections) {
  std::unique_ptr<Database> db(new Database());
  const bool pg = where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0;
  db->backend_ = pg ? Backend::Postgres : Backend::Sqlite;
  if (connections < 1) connections = 1;
  for (int i = 0; i < connections; ++i) db->free_.push_back(pg ? OpenPostgres(where) : OpenSqlite(where));
  return db;
}

Database::~Database() = default;

void Database::Use(bool write, const std::function<void(Tx&)>& work) {
  std::unique_ptr<Connection> c;
  {
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [&] { return !free_.empty(); });
    c = std::move(free_.back());
    free_.pop_back();
  }
  // The destructor puts the connection back even when the work throws, then wakes one waiting
  // caller.
  struct Return {
    Database* db;
    std::unique_ptr<Connection>& c;
    ~Return() {
      std::lock_guard lock(db->mutex_);
      db->free_.push_back(std::move(c));
      db->freed_.notify_one();
    }
  } back{this, c};
  if (write && backend_ == Backend::Sqlite) {
    // Writers queue here already holding a connection, so each waiting one leaves the pool
    // smaller.
    std::lock_guard writer(sqliteWriter_);
    c->Transact(write, work);
  } else {
    c->Transact(write, work);
  }
}

}  // namespace server
