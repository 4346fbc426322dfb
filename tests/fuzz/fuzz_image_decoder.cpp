// The picture decoder, on any downloaded bytes, with a small pixel limit so the fuzzer explores
// headers rather than big allocations.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/core/log.h"
#include "engine/net/internal/image_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::Log::SetEcho(false), true);
  (void)quiet;
  constexpr std::int64_t kMaxPixels = 512 * 512;
  const auto r = engine::net::DecodeImage(std::span<const std::uint8_t>(data, size), kMaxPixels);
  if (r.Ok()) {
    const auto& im = r.image;
    if (im.width <= 0 || im.height <= 0 || static_cast<std::int64_t>(im.width) * im.height > kMaxPixels) std::abort();
    if (im.pixels.size() != static_cast<std::size_t>(im.width) * im.height * 4) std::abort();
  } else if (r.error.empty()) {
    std::abort();
  }
  return 0;
}
