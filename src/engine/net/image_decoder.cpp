#include "engine/net/internal/image_decoder.h"

#include <png.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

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

// PNG goes through libpng, which inflates a row at a time into the buffer sized from the header,
// so a small file can never grow the decoder's memory past the picture it declares; compressed
// data beyond the declared rows, or ancillary chunks that inflate past kChunkLimit, are errors.
constexpr png_alloc_size_t kChunkLimit = 256 * 1024;

struct PngSource {
  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;
  char why[160] = {};
};

void PngRead(png_structp png, png_bytep out, png_size_t n) {
  auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
  if (n > src->bytes.size() - src->pos) png_error(png, "the file ends early");
  std::memcpy(out, src->bytes.data() + src->pos, n);
  src->pos += n;
}

[[noreturn]] void PngError(png_structp png, png_const_charp message) {
  auto* src = static_cast<PngSource*>(png_get_error_ptr(png));
  if (!src->why[0]) std::snprintf(src->why, sizeof src->why, "%s", message ? message : "unknown error");
  png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// No C++ object with a destructor lives between setjmp and a longjmp here: the rows go into
// `pixels`, made by the caller, and libpng's structures are freed on both paths.
bool ReadPng(PngSource& src, std::int64_t maxPixels, std::vector<std::uint8_t>& pixels, int& w, int& h,
             bool& tooLarge) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, PngError, PngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  png_bytep* volatile rows = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    std::free(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &src, PngRead);
  png_set_user_limits(png, 1u << 16, 1u << 16);
  png_set_chunk_cache_max(png, 64);
  png_set_chunk_malloc_max(png, kChunkLimit);
  // "Too much image data" and the like are benign to libpng; here they refuse the file.
  png_set_benign_errors(png, 0);
  png_read_info(png, info);
  w = static_cast<int>(png_get_image_width(png, info));
  h = static_cast<int>(png_get_image_height(png, info));
  if (static_cast<std::int64_t>(w) * h > maxPixels) {
    tooLarge = true;
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(w) * 4) png_error(png, "unexpected pixel layout");
  pixels.resize(static_cast<std::size_t>(w) * h * 4);
  rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * static_cast<std::size_t>(h)));
  if (!rows) png_error(png, "out of memory");
  for (int y = 0; y < h; ++y) rows[y] = pixels.data() + static_cast<std::size_t>(y) * w * 4;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  std::free(rows);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

DecodeResult DecodePng(std::span<const std::uint8_t> bytes, std::int64_t maxPixels) {
  PngSource src{bytes};
  std::vector<std::uint8_t> pixels;
  int w = 0, h = 0;
  bool tooLarge = false;
  if (!ReadPng(src, maxPixels, pixels, w, h, tooLarge)) {
    if (tooLarge) return Refuse(Str("the image is ", w, " x ", h, " pixels, more than the ", maxPixels, " allowed"));
    return Refuse(Str("the image could not be decoded: ", src.why[0] ? src.why : "out of memory"));
  }
  DecodeResult out;
  out.image.width = w;
  out.image.height = h;
  out.image.pixels = std::move(pixels);
  return out;
}

}  // namespace

DecodeResult DecodeImage(std::span<const std::uint8_t> bytes, std::int64_t maxPixels) {
  if (bytes.empty()) return Refuse("the download is empty");
  // stb_image (here for JPEG) reads many more formats (GIF, BMP, PSD, HDR...); only the two a profile picture
  // comes in are let through, which keeps the decoder's attack surface small.
  if (!StartsWith(bytes, kPngSignature) && !StartsWith(bytes, kJpegSignature))
    return Refuse("not a PNG or JPEG image");
  if (StartsWith(bytes, kPngSignature)) return DecodePng(bytes, maxPixels);
  if (!JpegIsComplete(bytes))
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
