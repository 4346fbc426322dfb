// The browser build's DownloadWorker: picture downloads are off there (no libcurl, and no
// worker thread to run it on), so every job comes back as a failure on the next poll, with one
// log line for the whole run. The pictures that would have come from the network keep their
// built-in stand-ins, as after any failed download.
#include <mutex>

#include "engine/core/log.h"
#include "engine/net/internal/download_worker.h"

namespace engine::net {

struct DownloadWorker::Impl {
  JobId nextId = 1;
  std::vector<Finished> finished;
};

DownloadWorker::DownloadWorker() : impl_(std::make_unique<Impl>()) {}
DownloadWorker::~DownloadWorker() = default;

DownloadWorker::JobId DownloadWorker::Submit(std::string url, const DownloadLimits&) {
  static std::once_flag said;
  std::call_once(said, [] { Log::Line("net: picture downloads are off in the browser build; built-in pictures stand in"); });
  const JobId id = impl_->nextId++;
  impl_->finished.push_back({id, {}, IsFetchableUrl(url) ? "downloads are off in the browser build"
                                                         : "only http and https addresses are fetched"});
  return id;
}

void DownloadWorker::Cancel(JobId id) {
  std::erase_if(impl_->finished, [id](const Finished& f) { return f.id == id; });
}

std::size_t DownloadWorker::FinishedCount() const { return impl_->finished.size(); }

std::vector<DownloadWorker::Finished> DownloadWorker::TakeFinished() { return std::exchange(impl_->finished, {}); }

}  // namespace engine::net
