#pragma once
// DownloadWorker: one background thread that fetches pictures over http and https, and one that
// decodes them, so the main thread never waits on the network and a slow picture never holds
// the others' transfers. Jobs go in with Submit; finished ones
// (a decoded picture or the reason there is none) come back from TakeFinished, which the main
// thread polls. A cancelled job never comes back. The destructor cancels whatever is left and
// joins the thread: no transfer outlives its worker.
//
// Every transfer is held to its DownloadLimits and to these rules, since the URLs come from
// outside: only http:// and https:// URLs are fetched, redirects are followed only to http and
// https (from https only to https), every connection's resolved address must be public (no
// loopback, private or link-local address, after each redirect too; no proxy), TLS certificates
// and host names are verified, and only PNG and JPEG bodies are decoded.
// A failed, cut or malformed download is a failure, never a partial picture.
#include <sys/socket.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/download_limits.h"
#include "engine/render/image.h"

namespace engine::net {

/// True for a URL this module is willing to fetch: http:// or https:// (any letter case).
bool IsFetchableUrl(std::string_view url);

/// The schemes a redirect of `url` may lead to, as libcurl reads them: "https" for an https
/// URL (a picture asked for securely never continues in the clear), "http,https" otherwise.
const char* RedirectSchemes(std::string_view url);

/// True for an address a picture may come from: not this device (loopback, unless
/// `allowLoopback`), not a private, link-local, carrier-NAT, multicast or reserved range, and
/// not an IPv6 form of one of those. Checked on every connection, redirects included.
bool IsPublicAddress(const sockaddr* address, bool allowLoopback);

class DownloadWorker {
 public:
  using JobId = std::uint64_t;

  struct Finished {
    JobId id = 0;
    render::Image image;  // empty on failure
    std::string error;    // empty on success; a plain sentence, never the URL
    bool Ok() const { return error.empty(); }
  };

  /// Starts the thread.
  DownloadWorker();
  /// Cancels every job and joins the thread (returns within a fraction of a second).
  ~DownloadWorker();
  DownloadWorker(const DownloadWorker&) = delete;
  DownloadWorker& operator=(const DownloadWorker&) = delete;

  /// Queues a download; a refused URL comes back as a failure like any other. Thread-safe.
  JobId Submit(std::string url, const DownloadLimits& limits);
  /// Drops a job, aborting its transfer if one runs; it will not come back. Thread-safe.
  void Cancel(JobId id);
  /// The jobs finished since the last call, in the order they finished. Thread-safe.
  std::vector<Finished> TakeFinished();
  /// How many finished jobs wait for TakeFinished. Thread-safe.
  std::size_t FinishedCount() const;

  /// At most this many transfers run at once; the others wait their turn.
  static constexpr int kMaxActiveTransfers = 4;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::net
