#pragma once
// HttpTestServer: a tiny HTTP/1.1 server on 127.0.0.1 (a free port) for download tests, since
// tests have no network. One thread accepts one connection at a time and answers each request
// with the fixed response stored for its path (404 for any other path), then closes.
#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace testnet {

struct Response {
  /// Status line and headers, without the blank line that ends them.
  std::string head;
  std::string body;
  /// Body bytes actually sent before closing (fewer than the body cuts the transfer).
  std::size_t sendBytes = std::string::npos;
  /// Seconds to wait before sending anything; ends early if the client hangs up.
  double delaySeconds = 0;
};

class HttpTestServer {
 public:
  HttpTestServer();
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  void Add(const std::string& path, Response response);
  /// A complete response with Content-Length.
  void Serve(const std::string& path, int status, const std::string& contentType,
             const std::string& body);

  std::string Url(const std::string& path) const;
  int Port() const { return port_; }
  int Hits(const std::string& path) const;
  int TotalHits() const;
  /// Delayed responses whose client hung up before they were sent.
  int HangUps() const { return hangUps_; }

 private:
  void Run();
  void Handle(int client);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> hangUps_{0};
  mutable std::mutex mutex_;
  std::map<std::string, Response> routes_;
  std::map<std::string, int> hits_;
  std::thread thread_;
};

}  // namespace testnet
