// The server under load: the real API (cpp-httplib, in this process, on a free port) over a
// real database seeded with S best scores, driven by N concurrent keep-alive clients at a target
// rate, and the verifier re-playing genuine one-minute games.
//
//   server_load --db FILE|postgresql://... --scores 1000000 --clients 32 --rate 1000 --seconds 10
//               --replay FILE --score N [--workers 2] [--submit-share 2]
//
// The mix (per request, drawn at random): submit-share % POST /v1/games (a genuine replay with
// its true score, verified by the workers), the rest reads of the board: 60 % top 10, 30 % the
// 5 around the client's player, 10 % friends; the top unsigned (it is public), the others signed
// as the game's client signs them. Requests are sent on a fixed schedule (open loop), and latency counts from the moment a
// request was due, so a slow answer is not hidden by the requests it delayed.
//
// Prints requests a second, p50/p99 latency of board reads and of everything, the board's rank
// lookup alone, and verified games per core-minute (children's CPU time, from the verifier's own
// measurement), with the children's peak resident memory.
#include <httplib.h>
#include <sodium.h>
#include <sched.h>
#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>

#include "server/api.h"
#include "server/identity.h"
#include "server/schema.h"

using Clock = std::chrono::steady_clock;
using nlohmann::json;

namespace {

struct Key {
  unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
  Key() { crypto_sign_keypair(pk, sk); }
  std::string Hex() const { return server::Identity::Hex(pk, sizeof pk); }
  httplib::Headers Sign(const std::string& method, const std::string& target, const std::string& body, std::int64_t now) const {
    unsigned char r[16];
    randombytes_buf(r, sizeof r);
    const std::string nonce = server::Identity::Hex(r, sizeof r), time = std::to_string(now);
    const std::string text = server::Identity::SignedText(method, target, time, nonce, body);
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(text.data()), text.size(), sk);
    return {{"X-HF-Key", Hex()}, {"X-HF-Time", time}, {"X-HF-Nonce", nonce}, {"X-HF-Signature", server::Identity::Hex(sig, sizeof sig)}};
  }
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * (v.size() - 1) + 0.5))];
}

// S players, each with one best score on ARCADE's all-time board, written by the database itself.
void Seed(server::Database& db, std::int64_t scores) {
  db.Write([&](server::Tx& tx) {
    const std::string series = "WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < $1) ";
    tx.Run(series + "INSERT INTO players (public_key, name, friend_code, created) SELECT 'seed' || g, 'Player ' || g,"
                    " 'S' || g, 0 FROM s",
           {scores});
    tx.Run(series + "INSERT INTO best (board, period, player_id, score, at, job_id) SELECT 'ARCADE', 'all', p.id,"
                    " (p.id * 7919) % 100003, p.id, 0 FROM s JOIN players p ON p.public_key = 'seed' || s.g",
           {scores});
  });
  // A database that has taken its rows over time has its statistics; this one was filled at once.
  db.Write([&](server::Tx& tx) { tx.Run("ANALYZE"); });
}

// "0-3" -> a CPU set; empty: leave the affinity alone.
bool CpuSet(const std::string& text, cpu_set_t& set) {
  CPU_ZERO(&set);
  if (text.empty()) return false;
  const auto dash = text.find('-');
  const int lo = std::stoi(text.substr(0, dash)), hi = dash == std::string::npos ? lo : std::stoi(text.substr(dash + 1));
  for (int c = lo; c <= hi; ++c) CPU_SET(c, &set);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"server_load: the server under N concurrent clients"};
  std::string db, replayFile, game = HOOPFLICK_GAME_BINARY;
  std::int64_t scores = 10000;
  int clients = 32, seconds = 10, workers = 2, score = -1;
  double rate = 1000, submitShare = 2;
  cli.add_option("--db", db, "SQLite file (made fresh) or postgresql://... (an empty database)")->required();
  cli.add_option("--scores", scores, "Best scores stored before the run");
  cli.add_option("--clients", clients, "Concurrent keep-alive clients");
  cli.add_option("--rate", rate, "Requests a second, all clients together");
  cli.add_option("--seconds", seconds, "Length of the run");
  cli.add_option("--workers", workers, "Verifier workers");
  cli.add_option("--submit-share", submitShare, "Percent of requests that submit a game");
  cli.add_option("--replay", replayFile, "A genuine recording (TIME_ATTACK) to submit")->required();
  cli.add_option("--score", score, "Its score")->required();
  cli.add_option("--game", game, "The game binary the verifier runs");
  std::string serverCpus, clientCpus;
  cli.add_option("--server-cpus", serverCpus, "CPUs of the server's threads and the games it runs, \"0-3\"");
  cli.add_option("--client-cpus", clientCpus, "CPUs of the load's clients, \"4-7\"");
  CLI11_PARSE(cli, argc, argv);
  server::Identity::Init();
  cpu_set_t serverSet, clientSet;
  if (CpuSet(serverCpus, serverSet)) sched_setaffinity(0, sizeof serverSet, &serverSet);
  const bool pinClients = CpuSet(clientCpus, clientSet);

  std::ifstream in(replayFile);
  std::stringstream buf;
  buf << in.rdbuf();
  const std::string replay = buf.str();

  auto database = server::Database::Open(db, clients + workers + 4);
  server::Schema::Migrate(*database);
  const auto seedStart = Clock::now();
  Seed(*database, scores);
  std::cout << "seeded " << scores << " scores in " << std::chrono::duration<double>(Clock::now() - seedStart).count()
            << " s (" << (database->Kind() == server::Backend::Postgres ? "postgresql" : "sqlite") << ")\n";

  server::Clock clock;
  server::Store store(*database, clock);
  server::Metrics metrics;
  server::VerifierOptions v;
  v.games[HOOPFLICK_VERSION] = game;
  v.workers = workers;
  server::ApiOptions a;
  a.games = v.games;
  a.rate = a.submitRate = 1e9;
  a.log = false;
  a.threads = clients + 8;
  server::Verifier verifier(store, v, metrics);
  server::Api api(store, &verifier, metrics, a);
  const int port = api.Bind("127.0.0.1", 0);
  std::thread serving([&] { api.Serve(); });

  // The rank lookup alone (the Fenwick counts, after their first load).
  {
    const auto t0 = Clock::now();
    store.RankOf("ARCADE", "all", 50000);
    const double load = std::chrono::duration<double>(Clock::now() - t0).count();
    std::mt19937 rng(1);
    const int n = 20000;
    const auto t1 = Clock::now();
    std::int64_t sink = 0;
    for (int i = 0; i < n; ++i) sink += store.RankOf("ARCADE", "all", rng() % 100003);
    const double each = std::chrono::duration<double>(Clock::now() - t1).count() / n;
    std::cout << "rank lookup: first load " << load * 1000 << " ms, then " << each * 1e6 << " us each (incl. the log check)"
              << (sink ? "" : " ") << "\n";
  }

  // Each client: a registered player with a score of its own and one friend.
  std::vector<Key> keys(clients);
  std::vector<std::int64_t> ids(clients);
  {
    httplib::Client c("127.0.0.1", port);
    for (int i = 0; i < clients; ++i) {
      const std::string body = json{{"name", "Load " + std::to_string(i)}}.dump();
      auto r = c.Post("/v1/players", keys[i].Sign("POST", "/v1/players", body, clock.Now()), body, "application/json");
      ids[i] = r && r->status == 201 ? json::parse(r->body)["id"].get<std::int64_t>() : 0;
      const std::int64_t job = store.Enqueue(ids[i], "ARCADE", 0, HOOPFLICK_VERSION, "seed");
      store.Accept(*store.GetJob(job), 40000 + i * 100, "{}");
      if (i > 0) store.AddFriend(ids[i], store.PlayerById(ids[i - 1])->friendCode);
    }
  }
  verifier.Start();

  struct Sample {
    double seconds;
    bool read, ok;
  };
  std::mutex m;
  std::vector<Sample> samples;
  std::atomic<int> submitted{0};
  const auto start = Clock::now() + std::chrono::milliseconds(200);
  const auto end = start + std::chrono::seconds(seconds);
  const double gap = clients / rate;  // seconds between two requests of one client
  std::vector<std::thread> threads;
  for (int i = 0; i < clients; ++i)
    threads.emplace_back([&, i] {
      if (pinClients) sched_setaffinity(0, sizeof clientSet, &clientSet);
      httplib::Client c("127.0.0.1", port);
      c.set_keep_alive(true);
      c.set_tcp_nodelay(true);
      std::mt19937 rng(100 + i);
      std::vector<Sample> mine;
      for (long k = 0;; ++k) {
        const auto due = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(k * gap + i * gap / clients));
        if (due >= end) break;
        std::this_thread::sleep_until(due);
        const double pick = std::uniform_real_distribution<double>(0, 100)(rng);
        bool ok = false, read = true;
        if (pick < submitShare) {
          read = false;
          // Each client's own game: the recording names the player who sends it.
          std::string mine = replay;
          if (const std::size_t b = mine.find("\nbegin\n"); b != std::string::npos)
            mine.insert(b + 7, "0 note player \"" + std::to_string(ids[i]) + "\"\n");
          const std::string body = json{{"board", "TIME_ATTACK"}, {"score", score}, {"replay", mine}}.dump();
          auto r = c.Post("/v1/games", keys[i].Sign("POST", "/v1/games", body, clock.Now()), body, "application/json");
          ok = r && r->status == 202;
          if (ok) ++submitted;
        } else {
          const double which = std::uniform_real_distribution<double>(0, 100)(rng);
          const std::string target = which < 60 ? "/v1/boards/ARCADE?view=top&n=10"
                                     : which < 90 ? "/v1/boards/ARCADE?view=around&n=5"
                                                  : "/v1/boards/ARCADE?view=friends";
          // The top of a board is public: the game asks it unsigned.
          auto r = which < 60 ? c.Get(target.c_str()) : c.Get(target.c_str(), keys[i].Sign("GET", target, "", clock.Now()));
          ok = r && r->status == 200;
        }
        mine.push_back({std::chrono::duration<double>(Clock::now() - due).count(), read, ok});
      }
      std::lock_guard lock(m);
      samples.insert(samples.end(), mine.begin(), mine.end());
    });
  for (auto& t : threads) t.join();
  const double ran = std::chrono::duration<double>(Clock::now() - start).count();
  verifier.Stop();  // lets the running verifications finish
  api.Stop();
  serving.join();

  std::vector<double> all, reads;
  int failed = 0;
  for (const Sample& s : samples) {
    all.push_back(s.seconds);
    if (s.read) reads.push_back(s.seconds);
    failed += !s.ok;
  }
  const double accepted = metrics.Value("hoopflick_verifications_total", "result=\"accepted\"");
  const double cpu = metrics.Value("hoopflick_verification_cpu_seconds_total");
  rusage children{};
  getrusage(RUSAGE_CHILDREN, &children);
  std::cout << "clients " << clients << ", target " << rate << " req/s, " << seconds << " s, " << scores << " scores\n"
            << "requests: " << samples.size() << " in " << ran << " s = " << samples.size() / ran << " req/s, failed " << failed << "\n"
            << "board reads: p50 " << Percentile(reads, 0.5) * 1000 << " ms, p99 " << Percentile(reads, 0.99) * 1000 << " ms ("
            << reads.size() << ")\n"
            << "all requests: p50 " << Percentile(all, 0.5) * 1000 << " ms, p99 " << Percentile(all, 0.99) * 1000 << " ms\n"
            << "submitted " << submitted << ", verified and accepted " << accepted << ", children's CPU " << cpu << " s = "
            << (cpu > 0 ? accepted / (cpu / 60) : 0) << " one-minute games per core-minute; peak child RSS "
            << children.ru_maxrss / 1024.0 << " MiB\n";
  return 0;
}
