#include "engine/net/internal/download_worker.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/app_identity.h"
#include "engine/core/log.h"
#include "engine/net/internal/curl_api.h"
#include "engine/net/internal/image_decoder.h"

#if LIBCURL_VERSION_NUM < 0x075500
#error "libcurl 7.85 or newer is needed to restrict transfers to http and https"
#endif

namespace engine::net {

const char* RedirectSchemes(std::string_view url) {
  // Only fetchable URLs get this far, so the fifth letter tells "https:" from "http:".
  const bool secure = url.size() > 5 && std::tolower(static_cast<unsigned char>(url[4])) == 's';
  return secure ? "https" : "http,https";
}

bool IsPublicAddress(const sockaddr* address, bool allowLoopback) {
  if (!address) return false;
  if (address->sa_family == AF_INET) {
    const std::uint32_t a = ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
    auto in = [a](std::uint32_t net, int bits) { return (a >> (32 - bits)) == (net >> (32 - bits)); };
    if (in(0x7F000000, 8)) return allowLoopback;            // 127/8 loopback
    return !(in(0x00000000, 8) ||                           // 0/8 "this network"
             in(0x0A000000, 8) ||                           // 10/8 private
             in(0x64400000, 10) ||                          // 100.64/10 carrier-grade NAT
             in(0xA9FE0000, 16) ||                          // 169.254/16 link-local, cloud metadata
             in(0xAC100000, 12) ||                          // 172.16/12 private
             in(0xC0000000, 24) ||                          // 192.0.0/24 protocol assignments
             in(0xC0000200, 24) ||                          // 192.0.2/24 documentation
             in(0xC0A80000, 16) ||                          // 192.168/16 private
             in(0xC6120000, 15) ||                          // 198.18/15 benchmarking
             in(0xC6336400, 24) || in(0xCB007100, 24) ||    // documentation
             in(0xE0000000, 4) || in(0xF0000000, 4));       // multicast, reserved, broadcast
  }
  if (address->sa_family == AF_INET6) {
    const in6_addr& a6 = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    const std::uint8_t* b = a6.s6_addr;
    // An IPv4 address written as IPv6 (::ffff:a.b.c.d, ::a.b.c.d) is judged as that address.
    static constexpr std::uint8_t kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    static constexpr std::uint8_t kZero[12] = {};
    if (std::memcmp(b, kMapped, 12) == 0 || (std::memcmp(b, kZero, 12) == 0 && (b[12] | b[13]) != 0)) {
      sockaddr_in v4{};
      v4.sin_family = AF_INET;
      std::memcpy(&v4.sin_addr, b + 12, 4);
      return IsPublicAddress(reinterpret_cast<const sockaddr*>(&v4), allowLoopback);
    }
    if (IN6_IS_ADDR_LOOPBACK(&a6)) return allowLoopback;
    if (IN6_IS_ADDR_UNSPECIFIED(&a6)) return false;
    if ((b[0] & 0xFE) == 0xFC) return false;                 // fc00::/7 unique local
    if (b[0] == 0xFE && (b[1] & 0xC0) == 0x80) return false;  // fe80::/10 link-local
    if (b[0] == 0xFE && (b[1] & 0xC0) == 0xC0) return false;  // fec0::/10 site-local
    if (b[0] == 0xFF) return false;                           // multicast
    if (b[0] == 0x20 && b[1] == 0x01 && b[2] == 0x0D && b[3] == 0xB8) return false;  // documentation
    if (b[0] == 0x00 && b[1] == 0x64 && b[2] == 0xFF && b[3] == 0x9B) return false;  // NAT64 can reach v4
    if (b[0] == 0x20 && b[1] == 0x02) return false;           // 6to4 can reach v4
    return true;
  }
  return false;
}

namespace {

// Set by the first worker that found the library; read by the workers' threads after that.
const CurlApi* g_curl = nullptr;

struct Job {
  DownloadWorker::JobId id = 0;
  std::string url;
  DownloadLimits limits;
  CURL* easy = nullptr;
  std::vector<std::uint8_t> body;
  bool tooLarge = false;
  bool refusedAddress = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

// Every connection libcurl opens, the first and each one after a redirect, passes here with the
// address its name resolved to: a picture may not reach the player's own machine or network.
curl_socket_t OpenCheckedSocket(void* user, curlsocktype purpose, curl_sockaddr* address) {
  auto* job = static_cast<Job*>(user);
  if (purpose != CURLSOCKTYPE_IPCXN || !address ||
      !IsPublicAddress(&address->addr, job->limits.allowLoopback)) {
    job->refusedAddress = true;
    return CURL_SOCKET_BAD;
  }
  return ::socket(address->family, address->socktype, address->protocol);
}

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* job = static_cast<Job*>(user);
  const std::size_t n = size * count;
  if (n > job->limits.maxBytes - job->body.size()) {
    job->tooLarge = true;
    return 0;  // anything but n aborts the transfer
  }
  job->body.insert(job->body.end(), data, data + n);
  return n;
}

long Milliseconds(double seconds) {
  return std::max(1L, static_cast<long>(seconds * 1000.0));
}

DownloadWorker::Finished Failure(DownloadWorker::JobId id, std::string why) {
  DownloadWorker::Finished f;
  f.id = id;
  f.error = std::move(why);
  return f;
}

// Every option that bounds or restricts the transfer; any that libcurl refuses fails the job
// rather than letting it run with a weaker setting.
CURLcode Configure(Job& job) {
  CURL* e = job.easy;
  const DownloadLimits& l = job.limits;
  static const std::string userAgent = [] {
    std::string name;
    for (char c : AppIdentity::Get().title)
      if (c != ' ') name += c;
    return Str(name, "/", AppIdentity::Get().version);
  }();
  CURLcode rc = CURLE_OK;
  auto set = [&rc](CURLcode r) {
    if (rc == CURLE_OK) rc = r;
  };
  set(g_curl->easy_setopt(e, CURLOPT_ERRORBUFFER, job.errorBuffer));
  set(g_curl->easy_setopt(e, CURLOPT_URL, job.url.c_str()));
  set(g_curl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
  set(g_curl->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, RedirectSchemes(job.url)));
  set(g_curl->easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, &OpenCheckedSocket));
  set(g_curl->easy_setopt(e, CURLOPT_OPENSOCKETDATA, &job));
  // A proxy would be the address checked, not the picture's server: none is used.
  set(g_curl->easy_setopt(e, CURLOPT_PROXY, ""));
  set(g_curl->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L));
  set(g_curl->easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(l.maxRedirects)));
  set(g_curl->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
  set(g_curl->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
  set(g_curl->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(l.connectTimeout)));
  set(g_curl->easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(l.totalTimeout)));
  // A declared length over the limit fails before the body arrives; WriteBody catches the rest.
  set(g_curl->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(l.maxBytes)));
  set(g_curl->easy_setopt(e, CURLOPT_FAILONERROR, 1L));
  // Signals cannot be used for timeouts off the main thread.
  set(g_curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
  set(g_curl->easy_setopt(e, CURLOPT_USERAGENT, userAgent.c_str()));
  set(g_curl->easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody));
  set(g_curl->easy_setopt(e, CURLOPT_WRITEDATA, &job));
  return rc;
}

DownloadWorker::Finished Conclude(Job& job, CURLcode rc) {
  const char* detail = job.errorBuffer[0] ? job.errorBuffer : g_curl->easy_strerror(rc);
  if (job.tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
    return Failure(job.id, Str("the download is larger than the ", job.limits.maxBytes,
                               " bytes allowed"));
  if (job.refusedAddress)
    return Failure(job.id, "the picture's address is on this device or a private network, which is never fetched");
  long status = 0;
  g_curl->easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
  if (rc == CURLE_HTTP_RETURNED_ERROR)
    return Failure(job.id, Str("the server answered HTTP ", status));
  if (rc == CURLE_UNSUPPORTED_PROTOCOL)
    return Failure(job.id, Str("only http and https can be fetched (", detail, ")"));
  if (rc == CURLE_OPERATION_TIMEDOUT)
    return Failure(job.id, Str("the download timed out (", detail, ")"));
  if (rc == CURLE_PARTIAL_FILE)
    return Failure(job.id, Str("the download is incomplete (", detail, ")"));
  if (rc != CURLE_OK) return Failure(job.id, Str("the download failed (", detail, ")"));
  if (status < 200 || status > 299)
    return Failure(job.id, Str("the server answered HTTP ", status));
  return {job.id, {}, {}};  // transferred: the decoder has the rest
}

DownloadWorker::Finished Decode(DownloadWorker::JobId id, const std::vector<std::uint8_t>& body,
                                std::int64_t maxPixels) {
  DecodeResult decoded = DecodeImage(body, maxPixels);
  if (!decoded.Ok()) return Failure(id, std::move(decoded.error));
  DownloadWorker::Finished f;
  f.id = id;
  f.image = std::move(decoded.image);
  return f;
}

struct DecodeJob {
  DownloadWorker::JobId id = 0;
  std::vector<std::uint8_t> body;
  std::int64_t maxPixels = 0;
};

}  // namespace

struct DownloadWorker::Impl {
  // ---- shared with the main thread, under mutex ----
  std::mutex mutex;
  std::vector<std::unique_ptr<Job>> incoming;
  std::unordered_set<JobId> cancelled;
  std::vector<Finished> finished;
  JobId nextId = 1;
  bool stop = false;
  // Why there are no downloads (the library could not be loaded); no threads then.
  std::string off;
  // Transferred pictures wait here for the decoder's thread, so that decoding one never holds
  // the transfers of the others. A job cancelled while it waits or decodes leaves `decoding`.
  std::deque<DecodeJob> toDecode;
  std::unordered_set<JobId> decoding;
  std::condition_variable decodeWake;
  std::thread decoder;

  // ---- the worker thread's own ----
  CURLM* multi = nullptr;
  std::deque<std::unique_ptr<Job>> waiting;
  std::unordered_map<CURL*, std::unique_ptr<Job>> active;
  std::thread thread;

  void Run();
  void RunDecoder();
  void Start(std::unique_ptr<Job> job);
  void Publish(Finished f);
  void Drop(CURL* easy);
  void ApplyCancels(const std::unordered_set<JobId>& ids);
};

void DownloadWorker::Impl::Publish(Finished f) {
  std::lock_guard lock(mutex);
  // Cancelled after the transfer had already ended: it must still not come back.
  if (cancelled.erase(f.id)) return;
  finished.push_back(std::move(f));
}

void DownloadWorker::Impl::Drop(CURL* easy) {
  g_curl->multi_remove_handle(multi, easy);
  g_curl->easy_cleanup(easy);
  active.erase(easy);
}

void DownloadWorker::Impl::Start(std::unique_ptr<Job> job) {
  if (job->url.empty()) return Publish(Failure(job->id, "no URL was given"));
  if (!IsFetchableUrl(job->url))
    return Publish(Failure(job->id, "only http and https URLs can be fetched"));
  job->easy = g_curl->easy_init();
  if (!job->easy) return Publish(Failure(job->id, "the download could not start"));
  if (CURLcode rc = Configure(*job); rc != CURLE_OK) {
    g_curl->easy_cleanup(job->easy);
    return Publish(Failure(job->id, Str("the download could not start (", g_curl->easy_strerror(rc), ")")));
  }
  if (g_curl->multi_add_handle(multi, job->easy) != CURLM_OK) {
    g_curl->easy_cleanup(job->easy);
    return Publish(Failure(job->id, "the download could not start"));
  }
  CURL* easy = job->easy;
  active.emplace(easy, std::move(job));
}

void DownloadWorker::Impl::ApplyCancels(const std::unordered_set<JobId>& ids) {
  if (ids.empty()) return;
  std::erase_if(waiting, [&](const std::unique_ptr<Job>& j) { return ids.contains(j->id); });
  std::vector<CURL*> doomed;
  for (const auto& [easy, job] : active)
    if (ids.contains(job->id)) doomed.push_back(easy);
  for (CURL* easy : doomed) Drop(easy);
}

void DownloadWorker::Impl::Run() {
  for (;;) {
    std::vector<std::unique_ptr<Job>> fresh;
    std::unordered_set<JobId> cancelNow;
    {
      std::lock_guard lock(mutex);
      if (stop) break;
      fresh.swap(incoming);
      cancelNow.swap(cancelled);
    }
    for (auto& job : fresh) waiting.push_back(std::move(job));
    ApplyCancels(cancelNow);
    while (active.size() < static_cast<std::size_t>(kMaxActiveTransfers) && !waiting.empty()) {
      std::unique_ptr<Job> job = std::move(waiting.front());
      waiting.pop_front();
      Start(std::move(job));
    }

    int running = 0;
    g_curl->multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = g_curl->multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      // Read before removing the handle: that invalidates msg.
      CURL* easy = msg->easy_handle;
      const CURLcode rc = msg->data.result;
      auto it = active.find(easy);
      if (it == active.end()) continue;
      Finished f = Conclude(*it->second, rc);
      if (f.Ok()) {
        std::lock_guard lock(mutex);
        if (!cancelled.erase(f.id)) {
          decoding.insert(f.id);
          toDecode.push_back({f.id, std::move(it->second->body), it->second->limits.maxPixels});
          decodeWake.notify_one();
        }
        Drop(easy);
        continue;
      }
      Drop(easy);
      Publish(std::move(f));
    }
    if (!waiting.empty() && active.size() < static_cast<std::size_t>(kMaxActiveTransfers))
      continue;
    // Woken early by curl_multi_wakeup when a job is submitted or cancelled, or at stop.
    g_curl->multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  std::vector<CURL*> left;
  for (const auto& entry : active) left.push_back(entry.first);
  for (CURL* easy : left) Drop(easy);
  waiting.clear();
}

void DownloadWorker::Impl::RunDecoder() {
  std::unique_lock lock(mutex);
  for (;;) {
    decodeWake.wait(lock, [this] { return stop || !toDecode.empty(); });
    if (stop) return;
    DecodeJob job = std::move(toDecode.front());
    toDecode.pop_front();
    if (!decoding.contains(job.id)) continue;  // cancelled while it waited
    lock.unlock();
    Finished f = Decode(job.id, job.body, job.maxPixels);
    lock.lock();
    if (decoding.erase(f.id)) finished.push_back(std::move(f));
  }
}

DownloadWorker::DownloadWorker() : impl_(std::make_unique<Impl>()) {
  std::string why;
  g_curl = CurlApi::Get(&why);
  if (!g_curl) {
    // No library, no downloads: every job comes back failed and the pictures keep their
    // built-in stand-ins, as after any failed download.
    impl_->off = Str("downloads are off: ", why);
    static std::once_flag said;
    std::call_once(said, [&] { Log::Line(Str("net: ", impl_->off)); });
    return;
  }
  impl_->multi = g_curl->multi_init();
  if (!impl_->multi) throw std::runtime_error("libcurl could not make a multi handle");
  impl_->thread = std::thread([impl = impl_.get()] { impl->Run(); });
  impl_->decoder = std::thread([impl = impl_.get()] { impl->RunDecoder(); });
}

DownloadWorker::~DownloadWorker() {
  if (!impl_->multi) return;
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stop = true;
  }
  impl_->decodeWake.notify_all();
  g_curl->multi_wakeup(impl_->multi);
  impl_->thread.join();
  impl_->decoder.join();
  g_curl->multi_cleanup(impl_->multi);
}

DownloadWorker::JobId DownloadWorker::Submit(std::string url, const DownloadLimits& limits) {
  JobId id = 0;
  {
    std::lock_guard lock(impl_->mutex);
    id = impl_->nextId++;
    auto job = std::make_unique<Job>();
    job->id = id;
    job->url = std::move(url);
    job->limits = limits;
    if (!impl_->multi) {
      impl_->finished.push_back(Failure(id, impl_->off));
      return id;
    }
    impl_->incoming.push_back(std::move(job));
  }
  g_curl->multi_wakeup(impl_->multi);
  return id;
}

void DownloadWorker::Cancel(JobId id) {
  {
    std::lock_guard lock(impl_->mutex);
    const bool queued = std::erase_if(impl_->incoming, [id](const std::unique_ptr<Job>& j) {
      return j->id == id;
    }) > 0;
    const bool done = std::erase_if(impl_->finished, [id](const Finished& f) {
      return f.id == id;
    }) > 0;
    const bool decoding = impl_->decoding.erase(id) > 0;
    if (queued || done || decoding || !impl_->multi) return;
    impl_->cancelled.insert(id);
  }
  g_curl->multi_wakeup(impl_->multi);
}

std::size_t DownloadWorker::FinishedCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->finished.size();
}

std::vector<DownloadWorker::Finished> DownloadWorker::TakeFinished() {
  std::vector<Finished> out;
  std::lock_guard lock(impl_->mutex);
  out.swap(impl_->finished);
  return out;
}

}  // namespace engine::net
