#pragma once
// A real server for the tests: the API on a free port of 127.0.0.1 over a real database (an
// SQLite file in a temporary folder, or, when HOOPFLICK_TEST_PG names a PostgreSQL server, a
// schema of its own there, dropped at the end), the verifier running the real headless game, and
// a client that signs its requests with an Ed25519 key of its own.
#include <httplib.h>
#include <sodium.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "server/api.h"
#include "server/identity.h"
#include "server/schema.h"

namespace server_test {

using nlohmann::json;

inline const char* PgUrl() {
  const char* url = std::getenv("HOOPFLICK_TEST_PG");
  return url && *url ? url : nullptr;
}

struct Signer;
/// What may be changed about one signed request, to see it refused.
struct Tamper {
  std::int64_t timeOffset = 0;
  std::string nonce;        // empty: a fresh one
  std::string signedBody;   // set: the signature covers this body instead
  std::string signedTarget; // set: the signature covers this target instead
  const struct Signer* signWith = nullptr;
};


/// A key pair and the requests it signs.
struct Signer {
  using Tamper = server_test::Tamper;
  unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
  Signer() { crypto_sign_keypair(pk, sk); }
  std::string Key() const { return server::Identity::Hex(pk, sizeof pk); }

  httplib::Headers Sign(const std::string& method, const std::string& target, const std::string& body,
                        std::int64_t now, const Tamper& t = {}) const {
    std::string nonce = t.nonce;
    if (nonce.empty()) {
      unsigned char r[16];
      randombytes_buf(r, sizeof r);
      nonce = server::Identity::Hex(r, sizeof r);
    }
    const std::string time = std::to_string(now + t.timeOffset);
    const std::string text = server::Identity::SignedText(method, t.signedTarget.empty() ? target : t.signedTarget, time,
                                                          nonce, t.signedBody.empty() ? body : t.signedBody);
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                         (t.signWith ? t.signWith : this)->sk);
    return {{"X-HF-Key", Key()}, {"X-HF-Time", time}, {"X-HF-Nonce", nonce}, {"X-HF-Signature", server::Identity::Hex(sig, sizeof sig)}};
  }
};

struct Reply {
  int status = 0;
  json body;
  std::string text;
};

class TestServer {
 public:
  explicit TestServer(bool postgres, server::VerifierOptions v = {}, server::ApiOptions a = {}) {
    server::Identity::Init();
    std::string where;
    if (postgres) {
      unsigned char r[6];
      randombytes_buf(r, sizeof r);
      schema_ = "t_" + server::Identity::Hex(r, sizeof r);
      admin_ = server::Database::Open(PgUrl(), 1);
      admin_->Write([&](server::Tx& tx) { tx.Run("CREATE SCHEMA " + schema_); });
      where = std::string(PgUrl()) + (std::string(PgUrl()).find('?') == std::string::npos ? "?" : "&") +
              "options=-csearch_path%3D" + schema_;
    } else {
      dir_ = std::filesystem::temp_directory_path() / ("hf-server-test-" + std::to_string(getpid()) + "-" + std::to_string(++Count()));
      std::filesystem::create_directories(dir_);
      where = (dir_ / "server.db").string();
    }
    dbPath_ = where;
    db = server::Database::Open(where, 8);
    server::Schema::Migrate(*db);
    store = std::make_unique<server::Store>(*db, clock);
    if (v.games.empty()) v.games[HOOPFLICK_VERSION] = HOOPFLICK_GAME_BINARY;
    if (v.scratchRoot.empty() && !dir_.empty()) v.scratchRoot = dir_.string();
    a.games = v.games;
    a.log = false;
    a.rate = a.rate == 50 ? 10000 : a.rate;
    a.submitRate = a.submitRate == 1 ? 10000 : a.submitRate;
    verifier = std::make_unique<server::Verifier>(*store, v, metrics);
    api = std::make_unique<server::Api>(*store, verifier.get(), metrics, a);
    port = api->Bind("127.0.0.1", 0);
    serving_ = std::thread([this] { api->Serve(); });
    client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_read_timeout(30, 0);
    // The listening thread may not have entered its loop yet.
    for (int i = 0; i < 200 && !client->Get("/health"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

  ~TestServer() {
    api->Stop();
    if (serving_.joinable()) serving_.join();
    verifier->Stop();
    verifier.reset();
    api.reset();
    store.reset();
    db.reset();
    if (admin_) admin_->Write([&](server::Tx& tx) { tx.Run("DROP SCHEMA " + schema_ + " CASCADE"); });
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

  Reply Send(const std::string& method, const std::string& target, const std::string& body, const httplib::Headers& h) {
    httplib::Result r = method == "GET" ? client->Get(target.c_str(), h) : client->Post(target.c_str(), h, body, "application/json");
    Reply out;
    if (!r) return out;
    out.status = r->status;
    out.text = r->body;
    out.body = json::parse(r->body, nullptr, false);
    return out;
  }
  Reply Signed(const Signer& s, const std::string& method, const std::string& target, const json& body = nullptr,
               const Signer::Tamper& t = {}) {
    const std::string text = body.is_null() ? "" : body.dump();
    return Send(method, target, text, s.Sign(method, target, text, clock.Now(), t));
  }
  Reply SignedText(const Signer& s, const std::string& method, const std::string& target, const std::string& body) {
    return Send(method, target, body, s.Sign(method, target, body, clock.Now()));
  }
  /// Registers `s` under `name`; the player's id.
  std::int64_t Register(const Signer& s, const std::string& name) {
    const Reply r = Signed(s, "POST", "/v1/players", json{{"name", name}});
    return r.status == 201 ? r.body["id"].get<std::int64_t>() : 0;
  }

  /// Runs the verifier in this thread until the queue is empty.
  void Drain() {
    while (verifier->WorkOne()) {
    }
  }

  server::Clock clock;
  server::Metrics metrics;
  std::unique_ptr<server::Database> db;
  std::unique_ptr<server::Store> store;
  std::unique_ptr<server::Verifier> verifier;
  std::unique_ptr<server::Api> api;
  std::unique_ptr<httplib::Client> client;
  int port = -1;
  std::string dbPath_;

 private:
  static int& Count() {
    static int n = 0;
    return n;
  }
  std::filesystem::path dir_;
  std::string schema_;
  std::unique_ptr<server::Database> admin_;
  std::thread serving_;
};

/// The backends a suite runs on: SQLite always, PostgreSQL when HOOPFLICK_TEST_PG is set.
inline std::string BackendName(const testing::TestParamInfo<bool>& info) { return info.param ? "Postgres" : "Sqlite"; }

#define HF_SKIP_WITHOUT_PG()                                                              \
  if (GetParam() && !server_test::PgUrl()) GTEST_SKIP() << "HOOPFLICK_TEST_PG is not set"

}  // namespace server_test
