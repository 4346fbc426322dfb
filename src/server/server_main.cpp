// hoopflick-server: the API and the verifier pool in one process (./serve starts it).
//
//   hoopflick-server [--listen 127.0.0.1:8787] [--db FILE | --db postgresql://...] [--workers N]
//                    [--game VERSION=PATH]... [--cpu-seconds S] [--memory-mib M] [--wall-seconds S]
//                    [--rate N] [--submit-rate N] [--api on|off] [--quiet] [--version]
//
// SIGINT or SIGTERM stops taking requests and jobs, lets the running verifications finish, then
// exits 0.
#include <signal.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <thread>

#include "server/api.h"
#include "server/identity.h"
#include "server/schema.h"

namespace {

std::filesystem::path OwnFolder() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : self.parent_path();
}

// The game build the server re-plays with when no --game is given: the one beside it (a build
// folder), else the installed game, ../games/hoopflick from the server's folder (/usr/sbin).
std::filesystem::path DefaultGame() {
  const auto beside = OwnFolder() / "hoopflick";
  if (access(beside.c_str(), X_OK) == 0) return beside;
  return (OwnFolder().parent_path() / "games" / "hoopflick").lexically_normal();
}

// Where the players and scores are kept when no --db is given: beside the server in a build
// folder (the game stands beside it there), else in the installed server's state folder.
std::filesystem::path DefaultDatabase() {
  if (access((OwnFolder() / "hoopflick").c_str(), X_OK) == 0) return OwnFolder() / "hoopflick-server.db";
  return "/var/lib/hoopflick-server/hoopflick-server.db";
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"hoopflick-server: players, verified scores, boards and ghosts for Hoop Flick"};
  std::string listen = "127.0.0.1:8787";
  std::string db = DefaultDatabase().string();
  std::vector<std::string> games;
  server::VerifierOptions v;
  server::ApiOptions a;
  v.workers = std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1);
  std::string api = "on";
  bool quiet = false;
  cli.add_option("--listen", listen, "Address and port to listen on")->capture_default_str();
  // The defaults that depend on where the server stands or on the machine are told in words, so
  // that --help (and the manual page made from it) reads the same on every machine.
  cli.add_option("--db", db,
                 "An SQLite file, or postgresql://USER@HOST:PORT/DB (default: hoopflick-server.db beside a built "
                 "server, /var/lib/hoopflick-server/hoopflick-server.db for the installed one)");
  cli.add_option("--workers", v.workers, "Verifier workers (0: none in this process; default: the cores less one)")->check(CLI::Range(0, 256));
  cli.add_option("--game", games,
                 "A game build held: VERSION=PATH (default: this version's game beside a built server, "
                 "/usr/games/hoopflick for the installed one)");
  cli.add_option("--cpu-seconds", v.cpuSeconds, "CPU seconds a verification may use")->capture_default_str()->check(CLI::Range(1, 3600));
  cli.add_option("--memory-mib", v.memoryMiB, "Address space of a verification, MiB")->capture_default_str()->check(CLI::Range(16, 65536));
  cli.add_option("--wall-seconds", v.wallSeconds, "Wall-clock seconds a verification may take")->capture_default_str()->check(CLI::Range(1, 3600));
  cli.add_option("--rate", a.rate, "Requests a second per player and per address")->capture_default_str()->check(CLI::Range(0.1, 1e6));
  cli.add_option("--submit-rate", a.submitRate, "Submissions a second per player")->capture_default_str()->check(CLI::Range(0.01, 1e6));
  cli.add_option("--threads", a.threads, "Connections served at once (each keep-alive client holds one)")->capture_default_str()->check(CLI::Range(1, 4096));
  cli.add_option("--api", api, "on: serve the API; off: a verifier machine only")->check(CLI::IsMember({"on", "off"}));
  cli.add_flag("--quiet", quiet, "No log line per request");
  cli.set_version_flag("--version", "hoopflick-server " HOOPFLICK_VERSION);
  CLI11_PARSE(cli, argc, argv);
  a.log = !quiet;

  if (games.empty()) games.push_back(std::string(HOOPFLICK_VERSION) + "=" + DefaultGame().string());
  for (const std::string& g : games) {
    const auto eq = g.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == g.size()) {
      std::cerr << "hoopflick-server: --game takes VERSION=PATH, not '" << g << "'\n";
      return 2;
    }
    const std::string path = g.substr(eq + 1);
    if (access(path.c_str(), X_OK) != 0) {
      std::cerr << "hoopflick-server: no game to run at " << path << " (give --game VERSION=PATH, or build it: scripts/build.sh build/release Release hoopflick)\n";
      return 2;
    }
    v.games[g.substr(0, eq)] = path;
  }
  a.games = v.games;
  const auto colon = listen.rfind(':');
  int port = -1;
  if (colon != std::string::npos) try {
      port = std::stoi(listen.substr(colon + 1));
    } catch (const std::exception&) {
    }
  if (port < 0 || port > 65535) {
    std::cerr << "hoopflick-server: --listen takes HOST:PORT, not '" << listen << "'\n";
    return 2;
  }
  if (!server::Identity::Init()) {
    std::cerr << "hoopflick-server: libsodium does not start\n";
    return 1;
  }

  // The signals are taken by one thread that waits for them, so no handler runs in the pool.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  try {
    auto database = server::Database::Open(db, std::min(a.threads, 64) + v.workers + 2);
    const int schema = server::Schema::Migrate(*database);
    server::Clock clock;
    server::Store store(*database, clock);
    server::Metrics metrics;
    const int recovered = store.Recover();
    server::Verifier verifier(store, v, metrics);
    server::Api httpApi(store, &verifier, metrics, a);
    server::LogEvent("start", nlohmann::json{{"db", database->Kind() == server::Backend::Postgres ? "postgresql" : db},
                                             {"schema", schema},
                                             {"workers", v.workers},
                                             {"recovered", recovered},
                                             {"games", v.games},
                                             {"listen", api == "on" ? listen : "off"}}
                                  .dump());
    verifier.Start();
    std::thread serving;
    if (api == "on") {
      if (httpApi.Bind(listen.substr(0, colon), port) < 0) {
        std::cerr << "hoopflick-server: cannot listen on " << listen << "\n";
        verifier.Stop();
        return 1;
      }
      serving = std::thread([&] { httpApi.Serve(); });
    }
    int sig = 0;
    sigwait(&stopSignals, &sig);
    server::LogEvent("stopping", nlohmann::json{{"signal", sig}, {"running", verifier.Running()}}.dump());
    httpApi.SetStopping();
    verifier.Stop();
    httpApi.Stop();
    if (serving.joinable()) serving.join();
    server::LogEvent("stopped", "{}");
  } catch (const server::DatabaseError& e) {
    std::cerr << "hoopflick-server: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
