#include "engine/net/internal/download_worker.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/app_identity.h"
#include "engine/core/log.h"
#include "engine/net/internal/image_decoder.h"

#if LIBCURL_VERSION_NUM < 0x075500
#error "libcurl 7.85 or newer is needed to restrict transfers to http and https"
#endif

namespace engine::net {

namespace {

struct Job {
  DownloadWorker::JobId id = 0;
  std::string url;
  DownloadLimits limits;
  CURL* easy = nullptr;
  std::vector<std::uint8_t> body;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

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
  set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.errorBuffer));
  set(curl_easy_setopt(e, CURLOPT_URL, job.url.c_str()));
  set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
  set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
  set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L));
  set(curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(l.maxRedirects)));
  set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
  set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
  set(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(l.connectTimeout)));
  set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(l.totalTimeout)));
  // A declared length over the limit fails before the body arrives; WriteBody catches the rest.
  set(curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(l.maxBytes)));
  set(curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L));
  // Signals cannot be used for timeouts off the main thread.
  set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
  set(curl_easy_setopt(e, CURLOPT_USERAGENT, userAgent.c_str()));
  set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody));
  set(curl_easy_setopt(e, CURLOPT_WRITEDATA, &job));
  return rc;
}

DownloadWorker::Finished Conclude(Job& job, CURLcode rc) {
  const char* detail = job.errorBuffer[0] ? job.errorBuffer : curl_easy_strerror(rc);
  if (job.tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
    return Failure(job.id, Str("the download is larger than the ", job.limits.maxBytes,
                               " bytes allowed"));
  long status = 0;
  curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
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

  DecodeResult decoded = DecodeImage(job.body, job.limits.maxPixels);
  if (!decoded.Ok()) return Failure(job.id, std::move(decoded.error));
  DownloadWorker::Finished f;
  f.id = job.id;
  f.image = std::move(decoded.image);
  return f;
}

}  // namespace

struct DownloadWorker::Impl {
  // ---- shared with the main thread, under mutex ----
  std::mutex mutex;
  std::vector<std::unique_ptr<Job>> incoming;
  std::unordered_set<JobId> cancelled;
  std::vector<Finished> finished;
  JobId nextId = 1;
  bool stop = false;

  // ---- the worker thread's own ----
  CURLM* multi = nullptr;
  std::deque<std::unique_ptr<Job>> waiting;
  std::unordered_map<CURL*, std::unique_ptr<Job>> active;
  std::thread thread;

  void Run();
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
  curl_multi_remove_handle(multi, easy);
  curl_easy_cleanup(easy);
  active.erase(easy);
}

void DownloadWorker::Impl::Start(std::unique_ptr<Job> job) {
  if (job->url.empty()) return Publish(Failure(job->id, "no URL was given"));
  if (!IsFetchableUrl(job->url))
    return Publish(Failure(job->id, "only http and https URLs can be fetched"));
  job->easy = curl_easy_init();
  if (!job->easy) return Publish(Failure(job->id, "the download could not start"));
  if (CURLcode rc = Configure(*job); rc != CURLE_OK) {
    curl_easy_cleanup(job->easy);
    return Publish(Failure(job->id, Str("the download could not start (", curl_easy_strerror(rc), ")")));
  }
  if (curl_multi_add_handle(multi, job->easy) != CURLM_OK) {
    curl_easy_cleanup(job->easy);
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
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      // Read before removing the handle: that invalidates msg.
      CURL* easy = msg->easy_handle;
      const CURLcode rc = msg->data.result;
      auto it = active.find(easy);
      if (it == active.end()) continue;
      Finished f = Conclude(*it->second, rc);
      Drop(easy);
      Publish(std::move(f));
    }
    if (!waiting.empty() && active.size() < static_cast<std::size_t>(kMaxActiveTransfers))
      continue;
    // Woken early by curl_multi_wakeup when a job is submitted or cancelled, or at stop.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  std::vector<CURL*> left;
  for (const auto& entry : active) left.push_back(entry.first);
  for (CURL* easy : left) Drop(easy);
  waiting.clear();
}

DownloadWorker::DownloadWorker() : impl_(std::make_unique<Impl>()) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  impl_->multi = curl_multi_init();
  if (!impl_->multi) throw std::runtime_error("libcurl could not make a multi handle");
  impl_->thread = std::thread([impl = impl_.get()] { impl->Run(); });
}

DownloadWorker::~DownloadWorker() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stop = true;
  }
  curl_multi_wakeup(impl_->multi);
  impl_->thread.join();
  curl_multi_cleanup(impl_->multi);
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
    impl_->incoming.push_back(std::move(job));
  }
  curl_multi_wakeup(impl_->multi);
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
    if (queued || done) return;
    impl_->cancelled.insert(id);
  }
  curl_multi_wakeup(impl_->multi);
}

std::vector<DownloadWorker::Finished> DownloadWorker::TakeFinished() {
  std::vector<Finished> out;
  std::lock_guard lock(impl_->mutex);
  out.swap(impl_->finished);
  return out;
}

}  // namespace engine::net
