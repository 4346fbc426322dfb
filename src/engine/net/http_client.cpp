/*
 * Sends one request as a blocking libcurl transfer, and wraps that in a client with a worker
 * thread. Start queues a job, the worker runs Http::Send on it, and Update takes the finished
 * answers and runs their callbacks on its caller's thread. The mutex guards the queue, the
 * finished list and the stop flag; inFlight_ is outside it, so Start, Update and InFlight belong
 * on one thread.
 */
#include "engine/net/http_client.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "engine/net/internal/curl_api.h"

namespace engine::net {
namespace {
struct Sink {
  std::string body;
  bool tooLarge = false;
};

// libcurl calls this for each piece of the body. Returning less than the piece makes easy_perform
// fail, which ends the transfer: with 1,048,000 bytes held, a piece of 576 still fits and one of
// 577 aborts.
size_t Write(char* data, size_t size, size_t count, void* user) {
  Sink& s = *static_cast<Sink*>(user);
  const size_t n = size * count;
  if (s.body.size() + n > kMaxHttpAnswer) {
    s.tooLarge = true;
    return 0;
  }
  s.body.append(data, n);
  return n;
}
}  // namespace

HttpResponse Http::Send(const HttpRequest& request) {
  HttpResponse r;
  r.error = RefusedRequest(request);
  if (!r.error.empty()) return r;
  std::string why;
  const CurlApi* curl = CurlApi::Get(&why);
  if (!curl) {
    r.error = why;
    return r;
  }
  CURL* e = curl->easy_init();
  if (!e) {
    r.error = "libcurl made no handle";
    return r;
  }
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  curl_slist* headers = nullptr;
  for (const auto& [name, value] : request.headers) headers = curl->slist_append(headers, Str(name, ": ", value).c_str());
  // No "Expect: 100-continue" wait on a large body.
  headers = curl->slist_append(headers, "Expect:");
  Sink sink;
  curl->easy_setopt(e, CURLOPT_ERRORBUFFER, errorBuffer);
  curl->easy_setopt(e, CURLOPT_URL, request.url.c_str());
  curl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl->easy_setopt(e, CURLOPT_PROXY, "");
  curl->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, 5000L);
  curl->easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
  curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl->easy_setopt(e, CURLOPT_HTTPHEADER, headers);
  curl->easy_setopt(e, CURLOPT_WRITEFUNCTION, &Write);
  curl->easy_setopt(e, CURLOPT_WRITEDATA, &sink);
  if (request.method == "POST") {
    curl->easy_setopt(e, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying, so request.body must stay unchanged until
    // easy_perform returns. The explicit size lets zero bytes through.
    curl->easy_setopt(e, CURLOPT_POSTFIELDS, request.body.data());
    curl->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  }
  const CURLcode code = curl->easy_perform(e);
  // A 404 or 500 lands here too: it is an answer, so error stays empty.
  if (code == CURLE_OK) {
    long status = 0;
    curl->easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    r.body = std::move(sink.body);
  } else {
    r.error = sink.tooLarge ? std::string("the answer passed 1 MiB") : std::string(*errorBuffer ? errorBuffer : curl->easy_strerror(code));
  }
  // The handle only points at the list, so it is freed after the transfer.
  curl->slist_free_all(headers);
  curl->easy_cleanup(e);
  return r;
}

// ---- HttpClient: one worker thread, the requests in the order started ----

struct HttpClient::Impl {
  struct Finished {
    Done done;
    HttpResponse response;
  };
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::pair<HttpRequest, Done>> jobs;
  std::vector<Finished> finished;
  bool stop = false;
  std::thread worker;

  void Run() {
    for (;;) {
      std::pair<HttpRequest, Done> job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return stop || !jobs.empty(); });
        // Checked before the queue, so jobs still waiting at shutdown are never sent.
        if (stop) return;
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      // Runs unlocked, so Start and Update don't wait for the network.
      HttpResponse r = Http::Send(job.first);
      std::lock_guard lock(mutex);
      finished.push_back({std::move(job.second), std::move(r)});
    }
  }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
  impl_->worker = std::thread([impl = impl_.get()] { impl->Run(); });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stop = true;
  }
  impl_->wake.notify_all();
  if (impl_->worker.joinable()) impl_->worker.join();
}

void HttpClient::Start(HttpRequest request, Done done) {
  ++inFlight_;
  {
    std::lock_guard lock(impl_->mutex);
    impl_->jobs.emplace_back(std::move(request), std::move(done));
  }
  impl_->wake.notify_one();
}

void HttpClient::Update() {
  std::vector<Impl::Finished> finished;
  {
    std::lock_guard lock(impl_->mutex);
    // Swapped out so the callbacks run unlocked; one that calls Start would otherwise deadlock on
    // the mutex.
    finished.swap(impl_->finished);
  }
  for (Impl::Finished& f : finished) {
    --inFlight_;
    f.done(f.response);
  }
}

}  // namespace engine::net
