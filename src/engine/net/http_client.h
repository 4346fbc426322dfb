#pragma once
// One request to a web service and its answer. Plain http and https only, answers up to 1 MiB
// (kMaxHttpAnswer), `timeoutSeconds` in all.
//
// HttpClient: requests sent in the background, never on the frame. Start hands a request over
// and returns at once; Update, called every frame on the thread that started them, hands each
// finished request's answer to its callback. On the desktop a worker thread of the client's own
// sends them one after another (Http::Send, on libcurl: TLS verified, no proxy, no redirects,
// 5 s to connect); in the browser they go out through the browser's fetch (its own TLS, proxy and
// redirects; no cookies sent).
//
//   engine::net::HttpClient http;
//   http.Start({"POST", url, {{"Content-Type", "application/json"}}, body},
//              [](const engine::net::HttpResponse& r) { if (!r.Answered()) ...no answer at all...; else r.status, r.body });
//   ...every frame: http.Update();
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

/// The longest answer taken; a longer one is an error ("the answer passed 1 MiB").
inline constexpr std::size_t kMaxHttpAnswer = 1u << 20;

struct HttpRequest {
  std::string method = "GET";  ///< GET or POST
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  double timeoutSeconds = 15;
};

struct HttpResponse {
  int status = 0;     ///< the HTTP status; 0 when no answer came
  std::string body;
  std::string error;  ///< why no answer came (empty when one did, whatever its status)
  bool Answered() const { return error.empty(); }
};

/// Checks that a request may be sent at all; the error an answer would carry, or "".
std::string RefusedRequest(const HttpRequest& request);

#ifndef __EMSCRIPTEN__
class Http {
 public:
  /// Blocking: for a worker thread (HttpClient's), never the frame's.
  static HttpResponse Send(const HttpRequest& request);
};
#endif

class HttpClient {
 public:
  using Done = std::function<void(const HttpResponse&)>;
  HttpClient();
  /// Answers not yet handed over are dropped: their callbacks never run. On the desktop this
  /// waits for the request under way.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  void Start(HttpRequest request, Done done);
  /// Runs the callbacks of the requests that finished since the last call, in the order they
  /// finished. A callback may start further requests.
  void Update();
  /// Requests started whose callbacks have not run yet.
  std::size_t InFlight() const { return inFlight_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::size_t inFlight_ = 0;
};

}  // namespace engine::net
