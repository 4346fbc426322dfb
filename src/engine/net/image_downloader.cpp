/*
 * Downloads pictures for many components through one shared hub that holds the worker, the
 * transfers and the texture cache. A request gets an id and a stored callback, then is answered
 * from the cache, joins a matching transfer or starts a new one. Update pumps the hub, which puts
 * results in the inbox of every downloader that asked, and then runs the callbacks for its own
 * inbox. An entry in callbacks_ marks a request as open; removing it is what keeps a late answer
 * from being delivered.
 */
#include "engine/net/image_downloader.h"

#include <list>
#include <unordered_map>

#include "engine/core/handle.h"
#include "engine/net/internal/download_worker.h"

namespace engine::net {
namespace detail {

// The state every downloader shares: the one worker thread, the transfers in flight with the
// requests waiting on each, and the cache. Main thread only (the worker has its own lock).
class DownloadHub {
 public:
  using RequestId = ImageDownloader::RequestId;

  static std::shared_ptr<DownloadHub> Acquire();
  static std::shared_ptr<DownloadHub> Existing() { return current_.lock(); }

  RequestId NextRequestId() { return nextRequest_++; }
  void Request(ImageDownloader& owner, RequestId id, const std::string& url,
               const DownloadLimits& limits);
  void Cancel(RequestId id);
  /// Hands finished transfers to the downloaders waiting on them.
  void Pump();

  std::size_t CachedCount() const { return cache_.size(); }
  std::size_t ArrivedCount() const { return worker_.FinishedCount(); }
  void ClearCache();

 private:
  struct Waiter {
    RequestId id;
    Ref<ImageDownloader> owner;
  };
  struct Transfer {
    std::string url;
    DownloadLimits limits;
    std::vector<Waiter> waiters;
  };
  using CacheEntry = std::pair<std::string, render::TexturePtr>;

  render::TexturePtr FindCached(const std::string& url, const DownloadLimits& limits);
  void Cache(const std::string& url, const render::TexturePtr& texture);

  // Enough for a ranking's worth of profile pictures; the oldest go first.
  static constexpr std::size_t kCacheEntries = 64;
  static constexpr std::size_t kCacheBytes = 64u * 1024u * 1024u;

  // Weak, so only the downloaders keep the hub alive and the last one to let go ends it.
  static inline std::weak_ptr<DownloadHub> current_;
  // Static, so ids keep rising when a later hub replaces this one, and an old id can't match a
  // newer request.
  static inline RequestId nextRequest_ = 1;

  DownloadWorker worker_;
  std::unordered_map<DownloadWorker::JobId, Transfer> transfers_;
  // Holds an entry for each waiter in transfers_; the two must change together, or Cancel would
  // miss its transfer.
  std::unordered_map<RequestId, DownloadWorker::JobId> jobOfRequest_;
  std::list<CacheEntry> cache_;  // newest first
  // Points into cache_. List iterators survive a splice, so moving an entry to the front needs no
  // update here.
  std::unordered_map<std::string, std::list<CacheEntry>::iterator> cacheIndex_;
  std::size_t cacheBytes_ = 0;
};

namespace {
// Query strings of picture URLs may carry access tokens: keep them out of the texture's name,
// which shows up in logs.
std::string TextureName(const std::string& url) {
  return url.substr(0, url.find_first_of("?#"));
}

std::size_t PixelBytes(const render::TexturePtr& t) { return t->GetImage().pixels.size(); }
}  // namespace

std::shared_ptr<DownloadHub> DownloadHub::Acquire() {
  if (auto hub = current_.lock()) return hub;
  auto hub = std::make_shared<DownloadHub>();
  current_ = hub;
  return hub;
}

void DownloadHub::Request(ImageDownloader& owner, RequestId id, const std::string& url,
                          const DownloadLimits& limits) {
  if (render::TexturePtr cached = FindCached(url, limits)) {
    // Only queues the result; the callback still waits for the owner's Update.
    owner.Deliver(id, ImageResult{url, cached, {}});
    return;
  }
  for (auto& [job, transfer] : transfers_) {
    // The limits must match as well, since the same picture may pass one request's bounds and fail
    // another's.
    if (transfer.url == url && transfer.limits == limits) {
      transfer.waiters.push_back({id, &owner});
      jobOfRequest_[id] = job;
      return;
    }
  }
  const DownloadWorker::JobId job = worker_.Submit(url, limits);
  transfers_[job] = Transfer{url, limits, {Waiter{id, &owner}}};
  jobOfRequest_[id] = job;
}

void DownloadHub::Cancel(RequestId id) {
  auto found = jobOfRequest_.find(id);
  // A request answered from the cache never had a job, so there is nothing to abort.
  if (found == jobOfRequest_.end()) return;
  const DownloadWorker::JobId job = found->second;
  jobOfRequest_.erase(found);
  auto transfer = transfers_.find(job);
  if (transfer == transfers_.end()) return;
  std::erase_if(transfer->second.waiters, [id](const Waiter& w) { return w.id == id; });
  // Nobody else wants it: abort the transfer itself.
  if (transfer->second.waiters.empty()) {
    worker_.Cancel(job);
    transfers_.erase(transfer);
  }
}

void DownloadHub::Pump() {
  for (DownloadWorker::Finished& f : worker_.TakeFinished()) {
    auto found = transfers_.find(f.id);
    // The last waiter cancelled after the worker had already finished the job.
    if (found == transfers_.end()) continue;
    Transfer transfer = std::move(found->second);
    transfers_.erase(found);

    ImageResult result;
    result.url = transfer.url;
    if (f.Ok()) {
      result.texture = std::make_shared<render::Texture>(std::move(f.image), TextureName(transfer.url));
      Cache(transfer.url, result.texture);
    } else {
      result.error = std::move(f.error);
    }
    for (const Waiter& w : transfer.waiters) {
      jobOfRequest_.erase(w.id);
      // Each waiter gets its own copy of the result, but all of them share one texture.
      if (ImageDownloader* owner = w.owner.Get()) owner->Deliver(w.id, result);
    }
  }
}

render::TexturePtr DownloadHub::FindCached(const std::string& url, const DownloadLimits& limits) {
  auto found = cacheIndex_.find(url);
  if (found == cacheIndex_.end()) return nullptr;
  // A 1000 x 1000 picture is a miss for a request allowing 500,000 pixels, yet stays cached for
  // others. A hit moves to the front, so eviction takes the least recently used entry, not the
  // first one downloaded.
  const render::TexturePtr& texture = found->second->second;
  // Fetched under looser limits than this request's: let the download decide again.
  if (static_cast<std::int64_t>(texture->Width()) * texture->Height() > limits.maxPixels)
    return nullptr;
  cache_.splice(cache_.begin(), cache_, found->second);
  return texture;
}

void DownloadHub::Cache(const std::string& url, const render::TexturePtr& texture) {
  // A URL can be fetched again under other limits. The old entry goes first, so its bytes are not
  // counted twice.
  if (auto old = cacheIndex_.find(url); old != cacheIndex_.end()) {
    cacheBytes_ -= PixelBytes(old->second->second);
    cache_.erase(old->second);
    cacheIndex_.erase(old);
  }
  cache_.emplace_front(url, texture);
  cacheIndex_[url] = cache_.begin();
  cacheBytes_ += PixelBytes(texture);
  // The newest entry stays even if it alone passes the byte limit. At four bytes a pixel a 2048 x
  // 2048 picture takes 16 MiB: four fill the 64 MiB exactly, and a fifth pushes out the last in
  // the list.
  while (cache_.size() > 1 && (cache_.size() > kCacheEntries || cacheBytes_ > kCacheBytes)) {
    // The size and the key are read from the entry, so both steps come before pop_back.
    cacheBytes_ -= PixelBytes(cache_.back().second);
    cacheIndex_.erase(cache_.back().first);
    cache_.pop_back();
  }
}

// Transfers under way are untouched and will enter the emptied cache when they finish.
void DownloadHub::ClearCache() {
  cache_.clear();
  cacheIndex_.clear();
  cacheBytes_ = 0;
}

}  // namespace detail

void ImageDownload::await_suspend(std::coroutine_handle<> h) const {
  WaitUntil([state = state_] { return state->done; }).await_suspend(h);
}

ImageDownloader::ImageDownloader() = default;

ImageDownloader::~ImageDownloader() {
  CancelAll();
  hub_.reset();  // the last downloader joins the worker thread here
}

ImageDownloader::RequestId ImageDownloader::Request(std::string url, Callback done) {
  // Made at the first request, so a component that never asks for a picture holds no hub.
  if (!hub_) hub_ = detail::DownloadHub::Acquire();
  const RequestId id = hub_->NextRequestId();
  // Stored before the hub is asked: a cached picture is delivered inside that call, and Deliver
  // drops ids without a callback.
  callbacks_[id] = std::move(done);
  hub_->Request(*this, id, url, limits_);
  return id;
}

ImageDownload ImageDownloader::Download(std::string url) {
  auto state = std::make_shared<detail::DownloadWaitState>();
  // Weak: a routine stopped before the answer takes its wait state with it.
  Request(std::move(url), [weak = std::weak_ptr(state)](const ImageResult& r) {
    if (auto s = weak.lock()) {
      s->result = r;
      s->done = true;
    }
  });
  return ImageDownload(std::move(state));
}

void ImageDownloader::Cancel(RequestId id) {
  // No callback means unknown, answered or already cancelled, so repeating a Cancel does nothing.
  if (callbacks_.erase(id) == 0) return;
  std::erase_if(inbox_, [id](const auto& entry) { return entry.first == id; });
  if (hub_) hub_->Cancel(id);
}

void ImageDownloader::CancelAll() {
  if (hub_)
    for (const auto& entry : callbacks_) hub_->Cancel(entry.first);
  callbacks_.clear();
  inbox_.clear();
}

// May be called during another downloader's Update, as any of them pumps the shared hub; hence it
// queues and runs nothing.
void ImageDownloader::Deliver(RequestId id, ImageResult result) {
  if (callbacks_.contains(id)) inbox_.emplace_back(id, std::move(result));
}

void ImageDownloader::Update() {
  if (hub_) hub_->Pump();
  if (inbox_.empty()) return;
  std::vector<std::pair<RequestId, ImageResult>> batch;
  // Callbacks may make requests that add to inbox_. Working on a separate batch keeps the loop's
  // data steady and leaves those answers for the next Update.
  batch.swap(inbox_);
  for (std::size_t i = 0; i < batch.size(); ++i) {
    // A callback may destroy or disable this component: the rest wait (or are dropped with it).
    if (IsDestroyed() || !IsActiveAndEnabled()) {
      // Put back at the front, ahead of answers queued meanwhile, to keep the order of arrival.
      inbox_.insert(inbox_.begin(), std::make_move_iterator(batch.begin() + i),
                    std::make_move_iterator(batch.end()));
      return;
    }
    auto found = callbacks_.find(batch[i].first);
    if (found == callbacks_.end()) continue;  // cancelled by an earlier callback
    Callback done = std::move(found->second);
    // Erased before the call, so inside its own callback the request is no longer pending, and the
    // callback may freely add or cancel requests.
    callbacks_.erase(found);
    if (done) done(batch[i].second);
  }
}

void ImageDownloader::OnDestroy() { CancelAll(); }

std::size_t ImageDownloader::CachedCount() {
  // Existing, not Acquire: merely asking for a count must not create a hub.
  auto hub = detail::DownloadHub::Existing();
  return hub ? hub->CachedCount() : 0;
}

std::size_t ImageDownloader::ArrivedCount() {
  auto hub = detail::DownloadHub::Existing();
  return hub ? hub->ArrivedCount() : 0;
}

void ImageDownloader::ClearCache() {
  if (auto hub = detail::DownloadHub::Existing()) hub->ClearCache();
}

}  // namespace engine::net
