/*
 * Holds pictures as 8-bit pixels, four bytes each or one for coverage, and wraps them in textures
 * whose pixels can be made on demand. A painted texture starts pending; the first GetImage or
 * MutableImage runs Realize, which loads the picture from the disk cache or paints and stores it.
 * ReleasePixels drops such pixels and makes the texture pending again, so the cycle can repeat.
 * MutableImage ends it by forgetting the recipe, and records what changed in a version and a dirty
 * rectangle.
 */
#include "engine/render/image.h"

#include <algorithm>
#include <cstring>

#include "engine/core/disk_cache.h"
#include "engine/core/log.h"

namespace engine::render {
namespace {
// Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Shared by the whole process and atomic, since each texture locks only its own mutex.
std::atomic<std::uint64_t> g_paints{0};
std::atomic<std::uint64_t> g_cacheLoads{0};

// A cached picture: its width and height (4 bytes each, little-endian), then its rows (RGBA8, or
// one byte a pixel for a coverage picture: the texture knows which).
DiskCache::Bytes Encode(const Image& img) {
  DiskCache::Bytes out(8 + img.pixels.size());
  for (int i = 0; i < 4; ++i) {
    // Written by shifts, so the file is the same on any byte order: a width of 300 becomes 44, 1,
    // 0, 0.
    out[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(img.width) >> (8 * i));
    out[4 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(img.height) >> (8 * i));
  }
  if (!img.pixels.empty()) std::memcpy(out.data() + 8, img.pixels.data(), img.pixels.size());
  return out;
}

// Accepts only bytes whose size matches what the texture promised, and leaves out untouched on
// failure. A 2x2 RGBA picture must be exactly 8 + 16 = 24 bytes.
bool Decode(const DiskCache::Bytes& in, int width, int height, int channels, Image& out) {
  if (in.size() < 8) return false;
  std::uint32_t w = 0, h = 0;
  for (int i = 0; i < 4; ++i) {
    w |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    h |= static_cast<std::uint32_t>(in[4 + i]) << (8 * i);
  }
  if (static_cast<int>(w) != width || static_cast<int>(h) != height) return false;
  if (in.size() != 8 + static_cast<std::size_t>(w) * h * channels) return false;
  out.width = width;
  out.height = height;
  out.channels = channels;
  out.pixels.assign(in.begin() + 8, in.end());
  return true;
}
}  // namespace

Image::Image(int w, int h, Color fill) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4) {
  if (w <= 0 || h <= 0) return;
  Set(0, 0, fill);
  // Every texel is the same four bytes: copy the first one instead of converting each.
  for (std::size_t i = 4; i < pixels.size(); i += 4) std::memcpy(&pixels[i], &pixels[0], 4);
}

Image Image::Coverage(int w, int h) {
  Image img;
  img.width = std::max(0, w);
  img.height = std::max(0, h);
  img.channels = 1;
  img.pixels.assign(static_cast<std::size_t>(img.width) * img.height, 0);
  return img;
}

// Pixels outside the picture are ignored. A coverage picture keeps only the alpha, and Get reads
// it back as white with that alpha.
void Image::Set(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  if (channels == 1) {
    pixels[static_cast<std::size_t>(y) * width + x] = ToByte(c.a);
    return;
  }
  std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

Color Image::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  if (channels == 1) return {1, 1, 1, pixels[static_cast<std::size_t>(y) * width + x] / 255.0f};
  const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// The sizes are read from image_ because the parameter has been moved from; image_ must therefore
// be declared before them in the class.
Texture::Texture(Image image, std::string name)
    : image_(std::move(image)),
      name_(std::move(name)),
      width_(image_.width),
      height_(image_.height),
      channels_(image_.channels) {}

// Records the recipe and the promised size without painting, so layout can use the size at once.
// Any channel count other than 1 becomes 4.
TexturePtr Texture::Painted(int width, int height, Paint paint, std::string name, std::string recipeKey,
                            int channels) {
  auto t = std::make_shared<Texture>(Image(), std::move(name));
  t->width_ = std::max(0, width);
  t->height_ = std::max(0, height);
  t->channels_ = channels == 1 ? 1 : 4;
  t->paint_ = std::move(paint);
  t->recipeKey_ = std::move(recipeKey);
  t->pending_ = true;
  return t;
}

bool Texture::HasPixels() const { return !pending_; }

void Texture::Realize() const {
  std::lock_guard lock(mutex_);
  // Tested again under the lock: another thread may have made the pixels while this one waited.
  if (!pending_) return;
  [this] {
    if (!paint_) return;
    const std::string key = recipeKey_.empty() ? std::string() : "texture " + recipeKey_;
    if (!key.empty()) {
      // A cached picture that does not decode falls through to painting, and the result is stored
      // under the same key.
      if (auto bytes = DiskCache::Load(key); bytes && Decode(*bytes, width_, height_, channels_, image_)) {
        ++g_cacheLoads;
        pending_ = false;
        return;
      }
    }
    Image img = paint_();
    ++g_paints;
    if (img.width != width_ || img.height != height_ || img.channels != channels_) {
      // The recipe and the size it promised disagree: keep the promised size and kind, since
      // layouts, sprite rectangles and the way it is drawn were made from them.
      Log::Line(Str("texture ", name_, ": painted ", img.width, "x", img.height, "x", img.channels, " for ", width_, "x",
                    height_, "x", channels_));
      // Copies the part both sizes share: 64x64 painted for 100x50 keeps 64 columns and 50 rows.
      Image fixed = channels_ == 1 ? Image::Coverage(width_, height_) : Image(width_, height_);
      for (int y = 0; y < std::min(height_, img.height); ++y)
        for (int x = 0; x < std::min(width_, img.width); ++x) fixed.Set(x, y, img.Get(x, y));
      img = std::move(fixed);
    }
    image_ = std::move(img);
    pending_ = false;
    if (!key.empty()) DiskCache::Store(key, Encode(image_));
  }();
}

// Frees the pixels but keeps size and recipe. A reference obtained earlier from GetImage then sees
// an empty pixel list.
void Texture::ReleasePixels() const {
  std::lock_guard lock(mutex_);
  if (keepPixels || !paint_ || pending_) return;
  // Painted and uploaded: the recipe (the recipe's key) makes the same pixels again.
  std::vector<std::uint8_t>().swap(image_.pixels);
  pending_ = true;
}

const Image& Texture::GetImage() const {
  if (pending_) Realize();
  return image_;
}

Image& Texture::MutableImage() {
  if (pending_) Realize();
  // An edited picture is no longer its recipe's: it stays in memory from now on.
  paint_ = nullptr;
  // Version and dirty area change at this call, not when pixels are written, so ask again for each
  // round of edits.
  ++version_;
  dirty_ = {0, 0, width_, height_};
  return image_;
}

// As above, but marks only the given rectangle, clipped to the picture: (-5, 0, 20, 10) becomes
// (0, 0, 15, 10). If nothing is left the version still rises.
Image& Texture::MutableImage(PixelRect rect) {
  if (pending_) Realize();
  paint_ = nullptr;
  ++version_;
  const int x0 = std::clamp(rect.x, 0, width_), y0 = std::clamp(rect.y, 0, height_);
  const int x1 = std::clamp(rect.x + rect.w, 0, width_), y1 = std::clamp(rect.y + rect.h, 0, height_);
  if (x1 > x0 && y1 > y0) {
    if (dirty_.Empty()) {
      dirty_ = {x0, y0, x1 - x0, y1 - y0};
    } else {
      // Grows to the box round both areas: (0, 0, 10, 10) and (30, 0, 10, 10) give (0, 0, 40, 10),
      // gap included.
      const int dx0 = std::min(dirty_.x, x0), dy0 = std::min(dirty_.y, y0);
      const int dx1 = std::max(dirty_.x + dirty_.w, x1), dy1 = std::max(dirty_.y + dirty_.h, y1);
      dirty_ = {dx0, dy0, dx1 - dx0, dy1 - dy0};
    }
  }
  return image_;
}

std::uint64_t Texture::PaintCount() { return g_paints.load(); }
std::uint64_t Texture::CacheLoadCount() { return g_cacheLoads.load(); }

}  // namespace engine::render
