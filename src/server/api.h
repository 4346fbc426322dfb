#pragma once
// The HTTP API of DESIGN.md's server section on cpp-httplib: routes, signing, rate limits, size
// caps, /health and /metrics, one structured log line (JSON) per request on stderr.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "server/metrics.h"
#include "server/store.h"
#include "server/verifier.h"

namespace httplib {
class Server;
}

namespace server {

struct ApiOptions {
  /// Requests a second per key and per address; bursts of 4x.
  double rate = 50;
  /// Submissions a second per player; bursts of 4x.
  double submitRate = 1;
  /// The largest body read, and the largest replay taken.
  std::size_t maxBody = 512 * 1024;
  std::size_t maxReplay = 256 * 1024;
  /// The versions the verifier holds a build of (a submission of another is refused at once).
  std::map<std::string, std::string> games;
  bool log = true;
  /// Threads serving connections: a keep-alive connection holds one while it is open, so this
  /// is also how many clients are served at once.
  int threads = 64;
};

class Api {
 public:
  Api(Store& store, Verifier* verifier, Metrics& metrics, ApiOptions options);
  ~Api();
  /// Binds `host` on `port` (0: any free one); the port bound, or -1.
  int Bind(const std::string& host, int port);
  /// Serves until Stop (blocking).
  void Serve();
  /// Stops taking requests; /health says so from now on.
  void Stop();
  void SetStopping() { stopping_ = true; }

 private:
  void Routes();
  Store& store_;
  Verifier* verifier_;
  Metrics& metrics_;
  ApiOptions options_;
  RateLimiter perKey_, perAddress_, submits_;
  std::atomic<bool> stopping_{false};
  std::unique_ptr<httplib::Server> http_;
};

/// One structured log line on stderr: {"t": unix seconds, "event": ..., fields...}.
void LogEvent(const std::string& event, const std::string& fieldsJson);

}  // namespace server
