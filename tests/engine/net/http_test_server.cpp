/*
 * Answers HTTP requests from stored responses on one background thread, so that downloads can be
 * tested against real sockets. The constructor opens the listening socket and then starts the
 * thread, which accepts a client, reads its request, looks up the path and sends the reply before
 * taking the next. Tests add responses and read hit counts from their own thread, so a mutex
 * guards both maps, while the stop flag and the hang-up count are atomic.
 */
#include "engine/net/http_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <stdexcept>

namespace testnet {
namespace {

// Loops because send may take only part of the data. MSG_NOSIGNAL turns a write to a closed
// connection into an error instead of a SIGPIPE that would end the test process.
void SendAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
    if (n <= 0) return;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// Polls without waiting. Readable with zero bytes means the peer closed its side; MSG_PEEK leaves
// any real data in the socket.
bool PeerHungUp(int fd) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, 0) <= 0) return false;
  char c;
  return recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT) == 0 || (p.revents & (POLLHUP | POLLERR));
}

}  // namespace

HttpTestServer::HttpTestServer() {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  if (listener_ < 0) throw std::runtime_error("test server: no socket");
  int one = 1;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname reads back below.
  addr.sin_port = 0;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      listen(listener_, 16) != 0)
    throw std::runtime_error("test server: cannot listen on 127.0.0.1");
  socklen_t len = sizeof addr;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // Started last, since the thread uses the listener at once.
  thread_ = std::thread([this] { Run(); });
}

HttpTestServer::~HttpTestServer() {
  stop_ = true;
  // Joins before closing, so the thread never polls a closed descriptor.
  thread_.join();
  close(listener_);
}

void HttpTestServer::Add(const std::string& path, Response response) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(response);
}

void HttpTestServer::Serve(const std::string& path, int status, const std::string& contentType,
                           const std::string& body) {
  std::ostringstream head;
  // The head ends without its blank line, because Handle adds it.
  head << "HTTP/1.1 " << status << (status < 400 ? " OK" : " Error") << "\r\n"
       << "Content-Type: " << contentType << "\r\nContent-Length: " << body.size()
       << "\r\nConnection: close";
  Add(path, Response{head.str(), body});
}

std::string HttpTestServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int HttpTestServer::Hits(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto found = hits_.find(path);
  return found == hits_.end() ? 0 : found->second;
}

int HttpTestServer::TotalHits() const {
  std::lock_guard lock(mutex_);
  int total = 0;
  for (const auto& entry : hits_) total += entry.second;
  return total;
}

void HttpTestServer::Run() {
  while (!stop_) {
    pollfd p{listener_, POLLIN, 0};
    // The 20 ms timeout bounds how long an idle server takes to notice the stop flag.
    if (poll(&p, 1, 20) <= 0) continue;
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    Handle(client);
    close(client);
  }
}

void HttpTestServer::Handle(int client) {
  std::string request;
  char buffer[1024];
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
    if (stop_ || std::chrono::steady_clock::now() > giveUp) return;
    pollfd p{client, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) continue;
    const ssize_t n = recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    request.append(buffer, static_cast<std::size_t>(n));
  }
  // "GET /path HTTP/1.1"
  const std::size_t start = request.find(' ') + 1;
  // For "GET /a HTTP/1.1" start is 4 and the next space is at 6, so the path is the two characters
  // "/a".
  const std::string path = request.substr(start, request.find(' ', start) - start);

  Response response;
  {
    // The response is copied under the lock and the lock released before any delay, so tests can
    // go on calling Add and Hits meanwhile. Unknown paths are counted too.
    std::lock_guard lock(mutex_);
    ++hits_[path];
    auto found = routes_.find(path);
    if (found != routes_.end()) {
      response = found->second;
    } else {
      response.head = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close";
    }
  }
  if (response.delaySeconds > 0) {
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration<double>(response.delaySeconds);
    // Waits in short sleeps to notice a stop or a hang-up early. Other clients queue until this
    // one is done.
    while (std::chrono::steady_clock::now() < until) {
      if (stop_) return;
      if (PeerHungUp(client)) {
        ++hangUps_;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  const std::string head = response.head + "\r\n\r\n";
  SendAll(client, head.data(), head.size());
  // The default sendBytes is the largest size, so the minimum is the whole body.
  SendAll(client, response.body.data(), std::min(response.sendBytes, response.body.size()));
}

}  // namespace testnet
