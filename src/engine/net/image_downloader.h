#pragma once
// ImageDownloader: downloads pictures by URL in the background and hands each one over on the
// main thread as a Texture, or says why there is none.
//
//   auto* dl = object->AddComponent<engine::net::ImageDownloader>();
//   dl->Request(url, [this](const engine::net::ImageResult& r) {
//     if (r.Ok()) ShowPicture(r.texture); else engine::Log::Line("error :" + r.error);
//   });
//
// or, from a routine of any component:
//
//   engine::net::ImageResult r = co_await dl->Download(url);
//
// Rules:
// - Callbacks run from this component's Update, on the main thread, never inside Request (not
//   even when the picture is cached). While the component is inactive they wait.
// - Each request is answered exactly once, unless it is cancelled: by Cancel, CancelAll, or the
//   component's destruction (its transfers are aborted; no callback ever runs after it).
// - All downloaders share one background thread, started with the first downloader and joined
//   when the last one is destroyed (so at the latest when the Engine frees its scenes): no
//   thread is left running at exit.
// - The same URL requested while it is still downloading is fetched once; pictures fetched
//   successfully are kept in a small in-memory cache (by URL) while any downloader lives.
//   Failures are never cached, so asking again retries.
// - Safety (the URLs come from outside the game): see DownloadWorker and DownloadLimits. Only
//   http and https, redirects to http and https only, TLS verified, bodies up to 4 MiB, 10 s to
//   connect and 20 s in all, PNG or JPEG only and at most 2048 x 2048 pixels by default.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/net/download_limits.h"
#include "engine/render/image.h"

namespace engine::net {

struct ImageResult {
  std::string url;
  render::TexturePtr texture;  // the whole picture; null on failure
  std::string error;           // why there is no picture, a plain sentence; empty on success
  bool Ok() const { return texture != nullptr; }
};

namespace detail {
class DownloadHub;
struct DownloadWaitState {
  bool done = false;
  ImageResult result;
};
}  // namespace detail

/// What `co_await downloader->Download(url)` waits on: resumes in the first frame after the
/// result arrived and yields the ImageResult. If the waiting routine is stopped first, the
/// answer is dropped harmlessly.
class ImageDownload {
 public:
  explicit ImageDownload(std::shared_ptr<detail::DownloadWaitState> state)
      : state_(std::move(state)) {}
  bool await_ready() const noexcept { return state_->done; }
  void await_suspend(std::coroutine_handle<> h) const;
  ImageResult await_resume() const { return state_->result; }
  bool Done() const { return state_->done; }

 private:
  std::shared_ptr<detail::DownloadWaitState> state_;
};

class ImageDownloader : public Component {
 public:
  using RequestId = std::uint64_t;
  using Callback = std::function<void(const ImageResult&)>;

  ImageDownloader();
  ~ImageDownloader() override;

  /// Starts downloading `url`; `done` runs once with the result from a later Update. An empty
  /// or non-http(s) URL is answered with a failure like any other.
  RequestId Request(std::string url, Callback done);
  /// The same as a routine's awaitable (see ImageDownload).
  ImageDownload Download(std::string url);
  /// Forgets a request: its callback will not run. Unknown or answered ids are ignored.
  void Cancel(RequestId id);
  void CancelAll();
  /// Still waiting for its answer (or its callback still queued).
  bool IsPending(RequestId id) const { return callbacks_.contains(id); }
  std::size_t PendingCount() const { return callbacks_.size(); }

  /// The bounds applied to requests made from now on.
  const DownloadLimits& Limits() const { return limits_; }
  void SetLimits(const DownloadLimits& limits) { limits_ = limits; }

  void Update() override;
  void OnDestroy() override;

  /// Pictures in the shared cache (0 while no downloader exists).
  static std::size_t CachedCount();
  /// Transfers finished (a picture or a failure) and not yet handed over: the next Update
  /// hands them to their requesters (0 while no downloader exists).
  static std::size_t ArrivedCount();
  /// Empties the shared cache (textures still shown elsewhere stay alive where they are).
  static void ClearCache();

 private:
  friend class detail::DownloadHub;
  void Deliver(RequestId id, ImageResult result);

  std::shared_ptr<detail::DownloadHub> hub_;
  DownloadLimits limits_;
  std::map<RequestId, Callback> callbacks_;
  std::vector<std::pair<RequestId, ImageResult>> inbox_;
};

}  // namespace engine::net
