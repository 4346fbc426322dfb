/*
 * Serves the game's HTTP API: registration, friends, replay submissions, boards, ghosts, health
 * and metrics. The constructor configures the server and registers the routes; after that Bind
 * must succeed before Serve, and Stop ends the serving. Except for the browser preflight, requests
 * pass through one wrapper that applies rate limits and signature checks, calls the route's
 * handler with the signer or null, and records the outcome. Handlers keep no state of their own:
 * they check the input, ask the store and write JSON. Submitted games are just queued here, and
 * the verifier is woken to judge them.
 */
#include "server/api.h"

#include <httplib.h>

#include <charconv>
#include <chrono>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "server/ghosts.h"
#include "server/identity.h"
#include "server/replay_header.h"
#include "server/request.h"
#include "server/schema.h"

namespace server {

using nlohmann::json;

void LogEvent(const std::string& event, const std::string& fieldsJson) {
  static std::mutex m;
  // Parsing without exceptions gives a discarded value on bad input. That is replaced by an empty
  // object, so the event is still logged with its time and name.
  json j = json::parse(fieldsJson, nullptr, false);
  if (!j.is_object()) j = json::object();
  j["t"] = static_cast<std::int64_t>(std::time(nullptr));
  j["event"] = event;
  // Requests run on several threads; the lock keeps their lines from mixing.
  std::lock_guard lock(m);
  std::cerr << j.dump() << "\n";
}

namespace {

// Gives refusals one shape: a short code for programs and a message for people. It returns void,
// so a handler can write "return Fail(...)" and leave in one step.
void Fail(httplib::Response& res, int status, const std::string& code, const std::string& message) {
  res.status = status;
  res.set_content(json{{"error", code}, {"message", message}}.dump(), "application/json");
}

void Answer(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

json EntryJson(const BoardEntry& e) {
  return json{{"rank", e.rank}, {"id", e.playerId}, {"name", e.name}, {"score", e.score}, {"at", e.at}};
}

}  // namespace

// The argument is moved into options_, so the buckets must read the member. Members are
// initialised in the order of their declaration, not of this list, so options_ has to be declared
// before the three buckets.
Api::Api(Store& store, Verifier* verifier, Metrics& metrics, ApiOptions options)
    : store_(store),
      verifier_(verifier),
      metrics_(metrics),
      options_(std::move(options)),
      perKey_(options_.rate, 4 * options_.rate),
      perAddress_(options_.rate, 4 * options_.rate),
      submits_(options_.submitRate, 4 * options_.submitRate),
      http_(std::make_unique<httplib::Server>()) {
  // httplib itself refuses a larger body, before the route's handler runs, so such a request does
  // not reach the wrapper's log or metrics.
  http_->set_payload_max_length(options_.maxBody);
  // Headers and body go out in two writes: without this, Nagle and the peer's delayed ACK hold
  // every answer back by 40 ms.
  http_->set_tcp_nodelay(true);
  // At least one thread, since a pool of none would accept connections and serve nobody. httplib
  // takes ownership of the pool returned below.
  const int threads = std::max(1, options_.threads);
  http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  // A kept-alive connection holds its pool thread until it closes, so the thread count also limits
  // how many clients are served at once.
  http_->set_keep_alive_max_count(10000);
  http_->set_read_timeout(10, 0);
  // Pages of any origin may call the API (the browser build is served from wherever its host
  // puts it): a request is the player's by its Ed25519 signature, never by a cookie or other
  // credential the browser adds by itself, so another origin's page gains nothing a plain client
  // lacks. No Allow-Credentials, so a browser sends no cookies with these requests.
  http_->set_default_headers({{"Access-Control-Allow-Origin", "*"}, {"Access-Control-Expose-Headers", "Retry-After"}});
  // The callback holds this, so the gauge must not be read after the Api is destroyed. A store
  // that throws is reported as -1, which no real queue can have, and the other metrics can still
  // be read.
  metrics_.Gauge("hoopflick_queue_depth", [this] {
    try {
      return static_cast<double>(store_.QueueDepth());
    } catch (const std::exception&) {
      return -1.0;
    }
  });
  Routes();
}

// Defined here, where httplib::Server is a complete type, as the unique_ptr needs in order to
// delete it.
Api::~Api() = default;

// Returns the port in use or -1 on failure. Port 0 lets the system choose, and the result is then
// the way to learn which port it took.
int Api::Bind(const std::string& host, int port) {
  if (port == 0) return http_->bind_to_any_port(host);
  return http_->bind_to_port(host, port) ? port : -1;
}

// Blocks until the server stops, so Stop has to come from another thread.
void Api::Serve() { http_->listen_after_bind(); }

void Api::Stop() {
  // Set before the server stops, so a health request still being served can report it.
  stopping_ = true;
  http_->stop();
}

void Api::Routes() {
  // Every route goes through here: the address's bucket, the signature when asked for, the
  // key's bucket, then the handler; one log line and the metrics after it.
  using Handler = std::function<void(const httplib::Request&, httplib::Response&, const Player*)>;
  // None skips the signature. Optional checks it when the request carries a key or signature
  // header. Required also needs a registered player, while Register needs a valid signature from a
  // key that is not registered yet.
  enum class Auth { None, Optional, Required, Register };
  const auto route = [this](const std::string& name, Auth auth, Handler handler) {
    // The captures are copies because the returned handler lives in the server long after Routes
    // has returned.
    return [this, name, auth, handler](const httplib::Request& req, httplib::Response& res) {
      const auto start = std::chrono::steady_clock::now();
      std::optional<Player> player;
      double retry = 0;
      // Reads res.status when it runs, so it must be called after the answer is written. Early
      // refusals call it as they return and the other paths reach the call at the end, which
      // counts a request once.
      const auto finish = [&] {
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The label is the route's name, not the requested path: games 17 and 18 both count as
        // /v1/games/ID, so the number of metric series stays small.
        const std::string labels = "route=\"" + name + "\",code=\"" + std::to_string(res.status) + "\"";
        metrics_.Count("hoopflick_requests_total", labels);
        metrics_.Observe("hoopflick_request_seconds", "route=\"" + name + "\"", s);
        if (options_.log)
          LogEvent("request", json{{"method", req.method},
                                   {"route", name},
                                   {"status", res.status},
                                   {"ms", s * 1000},
                                   {"player", player ? player->id : 0},
                                   {"addr", req.remote_addr}}
                                  .dump());
      };
      try {
        // The cheapest check comes first, ahead of signature work and database reads.
        if (!perAddress_.Take("a:" + req.remote_addr, retry)) {
          // The fraction is cut off and one added, so the client is not told to return too early:
          // 0.3 gives 1 second and 2.4 gives 3.
          res.set_header("Retry-After", std::to_string(static_cast<int>(retry) + 1));
          Fail(res, 429, "rate_limited", "too many requests from this address");
          return finish();
        }
        // Either header shows that the caller meant to sign. On an Optional route a faulty
        // signature is then an error, not a silent fall back to the anonymous answer.
        const bool present = req.has_header("X-HF-Key") || req.has_header("X-HF-Signature");
        if (auth == Auth::Required || auth == Auth::Register || (auth == Auth::Optional && present)) {
          const std::string key = req.get_header_value("X-HF-Key"), time = req.get_header_value("X-HF-Time"),
                            nonce = req.get_header_value("X-HF-Nonce"), sig = req.get_header_value("X-HF-Signature");
          const std::optional<std::int64_t> t = Request::Time(time);
          if (!Identity::IsKey(key) || !Identity::IsNonce(nonce) || !t) {
            Fail(res, 401, "unsigned", "sign the request: X-HF-Key, X-HF-Time, X-HF-Nonce and X-HF-Signature");
            return finish();
          }
          // The absolute difference refuses clocks that run ahead as well as those that lag.
          if (std::llabs(*t - store_.Time().Now()) > Identity::kClockSkew) {
            Fail(res, 401, "stale", "the request's time is more than 5 minutes from the server's");
            return finish();
          }
          // The signed text covers the method, the target with its query, the time, the nonce and
          // the body, so changing one of them breaks the signature. The time goes in as the text
          // received, not as the parsed number.
          if (!Identity::Verify(key, sig, Identity::SignedText(req.method, req.target, time, nonce, req.body))) {
            Fail(res, 401, "bad_signature", "the signature does not match the request");
            return finish();
          }
          // Taken after the signature has been verified, so requests that merely name a key do not
          // use up its allowance.
          if (!perKey_.Take("k:" + key, retry)) {
            res.set_header("Retry-After", std::to_string(static_cast<int>(retry) + 1));
            Fail(res, 429, "rate_limited", "too many requests from this player");
            return finish();
          }
          // The player first, so a key nobody registered writes nothing.
          player = store_.PlayerByKey(key);
          if (auth == Auth::Register && player) {
            Fail(res, 409, "taken", "this key is already registered");
            return finish();
          }
          if (auth != Auth::Register && !player) {
            Fail(res, 401, "unknown_player", "register this key first: POST /v1/players");
            return finish();
          }
          // Comes after the other refusals, so a request turned away by a limit or for an unknown
          // key has not spent its nonce and can be sent again. From here on the nonce is used up,
          // even if the handler then refuses the request.
          if (!store_.TakeNonce(key, nonce)) {
            Fail(res, 401, "replayed", "this request was already received");
            return finish();
          }
          if (auth == Auth::Register) player = Player{0, key, "", ""};
        }
        // The pointer refers to the local optional above, so a handler may use it during the call
        // but not keep it. It is null for Auth::None and for an unsigned Optional request.
        handler(req, res, player ? &*player : nullptr);
      } catch (const DatabaseError& e) {
        LogEvent("database_error", json{{"what", e.what()}}.dump());
        Fail(res, 503, "unavailable", "the database does not answer");
      } catch (const std::exception& e) {
        LogEvent("error", json{{"what", e.what()}}.dump());
        Fail(res, 500, "internal", "the server failed on this request");
      }
      finish();
    };
  };

  // On false the refusal is already written and the caller just returns. Valid JSON that is not an
  // object, such as a list, is refused too.
  const auto body = [](const httplib::Request& req, httplib::Response& res, json& out) {
    out = json::parse(req.body, nullptr, false);
    if (out.is_object()) return true;
    Fail(res, 400, "bad_request", "the body is not a JSON object");
    return false;
  };

  http_->Post("/v1/players", route("/v1/players", Auth::Register, [this, body](const auto& req, auto& res, const Player* p) {
    json j;
    if (!body(req, res, j)) return;
    if (!j.contains("name") || !j["name"].is_string()) return Fail(res, 400, "bad_name", "give a \"name\"");
    std::string why;
    const auto name = Identity::CleanName(j["name"].get<std::string>(), why);
    if (!name) return Fail(res, 400, "bad_name", why);
    const auto made = store_.Register(p->key, *name);
    // The wrapper has already looked for the key, but two requests with the same new key can both
    // pass that check; the store's answer settles which one registers.
    if (!made) return Fail(res, 409, "taken", "this key is already registered");
    Answer(res, 201, json{{"id", made->id}, {"name", made->name}, {"friend_code", made->friendCode}});
  }));

  http_->Get("/v1/me", route("/v1/me", Auth::Required, [](const auto&, auto& res, const Player* p) {
    Answer(res, 200, json{{"id", p->id}, {"name", p->name}, {"friend_code", p->friendCode}});
  }));

  // The players-online figure of the venue cards: players who signed a request in the last 15 minutes.
  http_->Get("/v1/online", route("/v1/online", Auth::Required, [this](const auto&, auto& res, const Player*) {
    // 900 seconds are the 15 minutes reported beside the figure; change both together.
    Answer(res, 200, json{{"players", store_.PlayersActive(900)}, {"minutes", 15}});
  }));

  http_->Post("/v1/friends", route("/v1/friends", Auth::Required, [this, body](const auto& req, auto& res, const Player* p) {
    json j;
    if (!body(req, res, j)) return;
    const auto code = j.contains("code") && j["code"].is_string() ? Identity::NormalCode(j["code"].get<std::string>())
                                                                   : std::nullopt;
    if (!code) return Fail(res, 400, "bad_code", "a friend code is 8 of 23456789ABCDEFGHJKMNPQRSTUVWXYZ");
    // Compared after NormalCode, so a player's own code is recognised however it was typed, as far
    // as that function accepts it.
    if (*code == p->friendCode) return Fail(res, 400, "self", "that is your own code");
    const auto f = store_.AddFriend(p->id, *code);
    if (!f) return Fail(res, 404, "unknown_code", "no player has this code");
    Answer(res, 200, json{{"friend", {{"id", f->id}, {"name", f->name}}}});
  }));

  http_->Get("/v1/friends", route("/v1/friends", Auth::Required, [this](const auto&, auto& res, const Player* p) {
    json list = json::array();
    for (const Player& f : store_.Friends(p->id)) list.push_back({{"id", f.id}, {"name", f.name}});
    Answer(res, 200, json{{"friends", list}});
  }));

  http_->Post("/v1/games", route("/v1/games", Auth::Required, [this](const auto& req, auto& res, const Player* p) {
    double retry = 0;
    // A separate bucket on top of the wrapper's two, taken before the replay is parsed because
    // parsing and queueing cost far more than an ordinary request.
    if (!submits_.Take(p->key, retry)) {
      res.set_header("Retry-After", std::to_string(static_cast<int>(retry) + 1));
      return Fail(res, 429, "rate_limited", "too many submissions");
    }
    auto parsed = Request::ParseSubmission(req.body, options_.maxReplay);
    // The parser returns either a Refusal or a Submission. Once get_if finds no Refusal, the get
    // below cannot throw.
    if (const Refusal* no = std::get_if<Refusal>(&parsed)) return Fail(res, no->status, no->code, no->message);
    const Submission& sub = std::get<Submission>(parsed);
    if (!options_.games.count(sub.header.version))
      return Fail(res, 400, "unknown_version", "the server holds no build of version " + sub.header.version);
    // The replay is the signer's own game, against ghosts this server served them as recorded.
    if (sub.header.player == 0) return Fail(res, 400, "no_player", "the replay does not name the player who played it");
    if (sub.header.player != p->id)
      return Fail(res, 403, "not_your_replay",
                  "this replay was played by player " + std::to_string(sub.header.player) + ", not by the signer");
    // CheckGhost returns a reason when a ghost noted in the replay does not hold up; the first
    // such reason refuses the whole submission.
    for (const NotedGhost& g : sub.header.ghosts)
      if (const auto why = store_.CheckGhost(p->id, g)) return Fail(res, 400, "forged_ghost", *why);
    // Queued before the verifier is woken, so the job is there when it looks. Without a verifier
    // the job simply stays in the store. The 202 answer means accepted, not judged: the score is
    // still a claim, and the client asks /v1/games/ID for the result.
    const std::int64_t id = store_.Enqueue(p->id, sub.board, sub.score, sub.header.version, sub.replay);
    if (verifier_) verifier_->Wake();
    Answer(res, 202, json{{"id", id}, {"state", "queued"}});
  }));

  // Eighteen digits at most keep stoll in range, since the largest 64-bit value has nineteen.
  http_->Get(R"(/v1/games/(\d{1,18}))", route("/v1/games/ID", Auth::Required, [this](const auto& req, auto& res, const Player* p) {
    const auto job = store_.GetJob(std::stoll(req.matches[1]));
    // Another player's game gets the same answer as a missing one, so ids reveal nothing about
    // other people's games.
    if (!job || job->playerId != p->id) return Fail(res, 404, "unknown_game", "no such game of yours");
    json j{{"id", job->id}, {"board", job->board}, {"claimed", job->claimed}, {"state", job->state}, {"reason", job->reason}};
    // The score is null until the job has one, which keeps "not known yet" apart from a score of
    // 0.
    j["score"] = job->score ? json(*job->score) : json(nullptr);
    Answer(res, 200, j);
  }));

  http_->Get(R"(/v1/boards/([A-Z_0-9-]{1,24}))", route("/v1/boards/BOARD", Auth::Optional, [this](const auto& req, auto& res, const Player* p) {
    const std::string board = req.matches[1];
    if (!Request::IsBoard(board)) return Fail(res, 404, "bad_board", "no such board");
    const std::string view = req.has_param("view") ? req.get_param_value("view") : "top";
    const std::string periodName = req.has_param("period") ? req.get_param_value("period") : "all";
    if (periodName != "all" && periodName != "week") return Fail(res, 400, "bad_request", "period is all or week");
    int n = 10;
    if (req.has_param("n")) {
      const std::string t = req.get_param_value("n");
      const auto [q, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
      // The whole text must be a number: "10x" stops before the end, and empty or overflowing text
      // sets ec. Without the parameter n stays 10.
      if (ec != std::errc() || q != t.data() + t.size() || n < 1 || n > 100)
        return Fail(res, 400, "bad_request", "n is 1 to 100");
    }
    const std::string period = periodName == "all" ? "all" : Store::WeekOf(store_.Time().Now());
    std::vector<BoardEntry> entries;
    if (view == "top") {
      entries = store_.Top(board, period, n);
    } else if (view == "around" || view == "friends") {
      // The top list is open to everyone, but the other two views are built around a player and
      // need the signer. The friends view does not use n.
      if (!p) return Fail(res, 401, "unsigned", "sign the request to see your place");
      entries = view == "around" ? store_.Around(board, period, p->id, n) : store_.FriendsBoard(board, period, p->id);
    } else {
      return Fail(res, 400, "bad_request", "view is top, around or friends");
    }
    json list = json::array();
    for (const BoardEntry& e : entries) list.push_back(EntryJson(e));
    json out{{"board", board}, {"period", period}, {"entries", list}};
    if (p) {
      // Present for signed requests in every view, even when the player is not among the entries.
      // Rank 0 means no score on this board in this period.
      const auto me = store_.BestOf(board, period, p->id);
      out["me"] = me ? json{{"rank", me->rank}, {"score", me->score}, {"at", me->at}} : json{{"rank", 0}, {"score", 0}, {"at", 0}};
    }
    Answer(res, 200, out);
  }));

  http_->Get(R"(/v1/ghosts/(\d{1,2}))", route("/v1/ghosts/VENUE", Auth::Required, [this](const auto& req, auto& res, const Player* p) {
    const int venue = std::stoi(req.matches[1]);
    if (venue < 1 || venue > 5) return Fail(res, 404, "bad_venue", "the classic venues are 1 to 5");
    std::optional<double> rating;
    if (req.has_param("rating")) {
      const auto r = Request::Time(req.get_param_value("rating"));  // a whole number of digits
      if (!r || *r > 10000) return Fail(res, 400, "bad_request", "rating is a whole number from 0 to 10000");
      rating = static_cast<double>(*r);
    }
    double asked = 0;
    const auto g = store_.GhostFor(venue, rating, p->id, asked);
    if (!g) return Fail(res, 404, "no_ghost", "no other player's ghost near this rating yet");
    // Shots are stored as text and parsed here so that they go out as a JSON array, not as a
    // quoted string. Text that is not an array becomes an empty one.
    json shots = json::parse(g->shots, nullptr, false);
    if (!shots.is_array()) shots = json::array();
    // The outer rating is the value GhostFor set in asked, the inner one belongs to the ghost.
    // Both are rounded for the client: 1499.6 goes out as 1500.
    Answer(res, 200, json{{"ghost", {{"id", g->id},
                                     {"player", {{"id", g->playerId}, {"name", g->name}}},
                                     {"rating", std::lround(g->rating)},
                                     {"score", g->score},
                                     {"shots", shots}}},
                          {"rating", std::lround(asked)}});
  }));

  // The browser's preflight of a signed request (its X-HF-* headers and JSON body are not
  // "simple"): what it may send, cached for ten minutes. Nothing is read or counted.
  http_->Options(R"(/.*)", [](const httplib::Request&, httplib::Response& res) {
    res.status = 204;
    res.set_header("Access-Control-Allow-Methods", "GET, POST");
    res.set_header("Access-Control-Allow-Headers", "Content-Type, X-HF-Key, X-HF-Time, X-HF-Nonce, X-HF-Signature");
    res.set_header("Access-Control-Max-Age", "600");
  });

  http_->Get("/health", route("/health", Auth::None, [this](const auto&, auto& res, const Player*) {
    // Reading the depth also tests the store: if it throws, the wrapper answers 503 or 500 instead
    // of a healthy status.
    const std::int64_t depth = store_.QueueDepth();
    json j{{"status", stopping_ ? "stopping" : "ok"},
           {"backend", store_.Db().Kind() == Backend::Postgres ? "postgresql" : "sqlite"},
           {"schema", Schema::Latest()},
           {"queue", depth}};
    Answer(res, stopping_ ? 503 : 200, j);
  }));

  http_->Get("/metrics", route("/metrics", Auth::None, [this](const auto&, auto& res, const Player*) {
    res.status = 200;
    // The wrapper counts a request after its handler, so this read shows up in the next one.
    res.set_content(metrics_.Text(), "text/plain; version=0.0.4");
  }));
}

}  // namespace server
