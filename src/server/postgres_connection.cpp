// The PostgreSQL backend through libpqxx: every value goes as a text parameter of
// exec_params (the server infers each one's type from where the statement uses it).
#include <pqxx/pqxx>

#include "server/database.h"

namespace server {
namespace {

// Borrows the transaction that Transact owns, so it must not be used after the work function
// returns.
class PgTx : public Tx {
 public:
  explicit PgTx(pqxx::work& w) : w_(w) {}
  std::vector<Row> Run(const std::string& sql, const std::vector<Value>& params) override {
    std::vector<std::string> texts;
    texts.reserve(params.size());
    for (const Value& v : params) texts.push_back(v.text);
    pqxx::result r;
    // A failed statement becomes a DatabaseError here. A lost connection is not a pqxx::sql_error,
    // so it passes through to Transact's own handler.
    try {
      r = w_.exec_params(sql, pqxx::prepare::make_dynamic_params(texts));
    } catch (const pqxx::sql_error& e) {
      throw DatabaseError(std::string("postgresql: ") + e.what());
    }
    // Changed() speaks of the last statement that succeeded, since a throw above skips this line;
    // read it before the next Run.
    changed_ = r.affected_rows();
    std::vector<Row> rows;
    rows.reserve(r.size());
    for (const auto& pr : r) {
      Row row;
      row.cells.reserve(pr.size());
      for (const auto& f : pr) {
        // NULL has to be tested first, to keep it distinct from an empty string in the row.
        if (f.is_null())
          row.cells.emplace_back(std::nullopt);
        else
          row.cells.emplace_back(std::string(f.c_str(), f.size()));
      }
      rows.push_back(std::move(row));
    }
    return rows;
  }
  std::int64_t Changed() const override { return changed_; }

 private:
  pqxx::work& w_;
  std::int64_t changed_ = 0;
};

class PgConnection : public Connection {
 public:
  explicit PgConnection(const std::string& url) {
    try {
      c_ = std::make_unique<pqxx::connection>(url);
    } catch (const std::exception& e) {
      throw DatabaseError(std::string("cannot connect to PostgreSQL: ") + e.what());
    }
  }
  // Reads and writes take the same path, as the write flag is ignored.
  void Transact(bool /*write*/, const std::function<void(Tx&)>& work) override {
    try {
      // If work throws, w is destroyed without a commit, which rolls back everything it did.
      pqxx::work w(*c_);
      PgTx tx(w);
      work(tx);
      w.commit();
    } catch (const pqxx::broken_connection& e) {
      throw DatabaseError(std::string("postgresql connection lost: ") + e.what());
    }
  }

 private:
  std::unique_ptr<pqxx::connection> c_;
};

}  // namespace

std::unique_ptr<Connection> OpenPostgres(const std::string& url) { return std::make_unique<PgConnection>(url); }

}  // namespace server
