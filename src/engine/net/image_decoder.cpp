#include "engine/net/internal/image_decoder.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "engine/core/log.h"

namespace engine::net {
namespace {

constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};

bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// stb_image decodes a JPEG cut short as if the missing part were grey, which would show half a
// picture. Walking the marker segments (and over the entropy-coded data of each scan) to the
// end-of-image marker tells a complete file from a cut one.
bool JpegIsComplete(std::span<const std::uint8_t> b) {
  const std::size_t n = b.size();
  std::size_t pos = 2;  // after the start-of-image marker
  while (pos < n) {
    if (b[pos] != 0xFF) return false;
    while (pos < n && b[pos] == 0xFF) ++pos;  // fill bytes
    if (pos >= n) return false;
    const std::uint8_t marker = b[pos++];
    if (marker == 0xD9) return true;  // end of image
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length field
    if (pos + 2 > n) return false;
    const std::size_t length = (std::size_t{b[pos]} << 8) | b[pos + 1];
    if (length < 2) return false;
    pos += length;
    if (marker != 0xDA) continue;
    // A scan's data runs to the next marker that is neither a stuffed 0xFF nor a restart.
    while (pos < n) {
      if (b[pos] != 0xFF) {
        ++pos;
        continue;
      }
      if (pos + 1 >= n) return false;
      const std::uint8_t next = b[pos + 1];
      if (next == 0xFF) {
        ++pos;
      } else if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
        pos += 2;
      } else {
        break;
      }
    }
  }
  return false;
}

DecodeResult Refuse(std::string why) { return {render::Image{}, std::move(why)}; }

}  // namespace

DecodeResult DecodeImage(std::span<const std::uint8_t> bytes, std::int64_t maxPixels) {
  if (bytes.empty()) return Refuse("the download is empty");
  // stb_image reads many more formats (GIF, BMP, PSD, HDR...); only the two a profile picture
  // comes in are let through, which keeps the decoder's attack surface small.
  if (!StartsWith(bytes, kPngSignature) && !StartsWith(bytes, kJpegSignature))
    return Refuse("not a PNG or JPEG image");
  if (StartsWith(bytes, kJpegSignature) && !JpegIsComplete(bytes))
    return Refuse("the image is incomplete");
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Refuse("the image is too large");
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());

  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(data, length, &w, &h, &channels) || w <= 0 || h <= 0)
    return Refuse(Str("the image could not be read: ", stbi_failure_reason()));
  const std::int64_t pixels = static_cast<std::int64_t>(w) * h;
  if (pixels > maxPixels)
    return Refuse(Str("the image is ", w, " x ", h, " pixels, more than the ", maxPixels, " allowed"));

  int dw = 0, dh = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> rgba(
      stbi_load_from_memory(data, length, &dw, &dh, &channels, 4), stbi_image_free);
  if (!rgba) return Refuse(Str("the image could not be decoded: ", stbi_failure_reason()));
  if (dw != w || dh != h) return Refuse("the image could not be decoded: inconsistent size");

  DecodeResult out;
  out.image.width = w;
  out.image.height = h;
  out.image.pixels.assign(rgba.get(), rgba.get() + pixels * 4);
  return out;
}

}  // namespace engine::net
