#pragma once
// DownloadLimits: the bounds every picture download is held to. The URLs come from outside the
// program, so a download may never take unbounded time, memory or pixels.
#include <cstddef>
#include <cstdint>

namespace engine::net {

struct DownloadLimits {
  /// Largest body accepted, in bytes (4 MiB); a longer one fails without being kept.
  std::size_t maxBytes = 4u * 1024u * 1024u;
  /// Seconds to reach the server (name lookup, TCP and TLS handshakes included).
  double connectTimeout = 10.0;
  /// Seconds for the whole transfer, redirects included.
  double totalTimeout = 20.0;
  /// Largest picture accepted, in pixels (width x height; 2048 x 2048). Checked from the
  /// file's header before any pixel is decoded.
  std::int64_t maxPixels = 2048 * 2048;
  /// Redirects followed (to http or https only; from https to https only).
  int maxRedirects = 5;
  /// Whether loopback addresses (127.0.0.0/8, ::1) may be reached: only for a test's own
  /// server. Private, link-local and other local addresses are refused whatever this says.
  bool allowLoopback = false;

  bool operator==(const DownloadLimits&) const = default;
};

}  // namespace engine::net
