#pragma once
// Http: one request to a web service and its answer, blocking, for a worker thread of the
// caller's (never the frame's). Plain http and https only, TLS verified, no proxy, no redirects,
// 5 s to connect and `timeoutSeconds` in all, answers up to 1 MiB.
//
//   engine::net::HttpResponse r = engine::net::Http::Send({"POST", url, {{"Content-Type", "application/json"}}, body});
//   if (!r.error.empty()) ...no answer at all...; else r.status, r.body
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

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

class Http {
 public:
  static HttpResponse Send(const HttpRequest& request);
};

}  // namespace engine::net
