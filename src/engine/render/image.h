#pragma once
// Image: an RGBA8 picture in memory, and Texture, a shared image the GL backend uploads lazily
// (again whenever its version changes). Procedural textures, sprite atlases and glyph atlases are
// all Textures; game and UI code never see GL objects.
//
// A texture made from a recipe (Texture::Painted) knows its size at once but paints its pixels
// only when they are first asked for: the null renderer never asks, so headless runs paint
// nothing. With a recipe key the pixels go through the disk cache (engine/core/disk_cache.h):
// the second start loads them instead of painting.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace engine::render {

struct Image {
  int width = 0;
  int height = 0;
  /// Bytes a pixel: 4 (RGBA8) or 1 (coverage: white whose alpha is the byte; glyph pages).
  int channels = 4;
  std::vector<std::uint8_t> pixels;  // row 0 at the top

  Image() = default;
  Image(int w, int h, Color fill = Color::Clear());
  /// A coverage picture, every pixel transparent white.
  static Image Coverage(int w, int h);
  void Set(int x, int y, Color c);
  Color Get(int x, int y) const;
  bool Empty() const { return width == 0 || height == 0; }
};

/// A rectangle of pixels (x, y from the top-left); empty when w or h is 0.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
};

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Clamp, Repeat };

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

class Texture {
 public:
  /// Paints the picture of a recipe; it must return an image of the size the texture was given.
  using Paint = std::function<Image()>;

  explicit Texture(Image image, std::string name = {});
  /// A texture of `width` x `height` whose pixels `paint` makes on first use. `recipeKey`, when
  /// not empty, names everything the picture depends on (the recipe's name, its arguments and its
  /// revision): equal keys must mean equal pixels, since the cache answers by the key alone.
  /// `channels` 1 makes a coverage picture (see Image::channels), which the recipe must paint.
  static TexturePtr Painted(int width, int height, Paint paint, std::string name, std::string recipeKey = {},
                            int channels = 4);

  /// The pixels; a painted texture paints (or loads) them on the first call.
  const Image& GetImage() const;
  /// Edits the pixels; bumps the version so the GPU copy is refreshed.
  Image& MutableImage();
  /// Edits only `rect` of the pixels: the GPU copy refreshes just that rectangle (a glyph added
  /// to its page), unless more of it changed since the last upload.
  Image& MutableImage(PixelRect rect);
  /// What changed since the backend last uploaded: the rectangle the edits cover (all of the
  /// picture after a whole edit). Only the backend reads and clears it.
  PixelRect DirtyRect() const { return dirty_; }
  void ClearDirty() const { dirty_ = {}; }
  /// Frees the pixels once the backend holds its copy: a painted texture makes them again (from
  /// the disk cache, or its recipe) when they are next asked for, say for a lost GL context. Does
  /// nothing to a texture without a recipe, or one whose pixels are read back (`keepPixels`).
  void ReleasePixels() const;
  std::uint64_t Version() const { return version_; }
  const std::string& Name() const { return name_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  /// Bytes a pixel: 4 (RGBA8) or 1 (coverage, see Image::channels), known without the pixels.
  int Channels() const { return channels_; }
  /// false for a painted texture whose pixels nobody has asked for yet.
  bool HasPixels() const;
  /// Pictures painted by recipes in this process (cache loads not counted): the null renderer
  /// leaves it at zero.
  static std::uint64_t PaintCount();
  /// Pictures of recipes loaded from the disk cache in this process.
  static std::uint64_t CacheLoadCount();

  TextureFilter filter = TextureFilter::Linear;
  TextureWrap wrap = TextureWrap::Clamp;
  bool mipmaps = false;
  /// Something reads the pixels back after they are drawn: they stay in memory after the upload.
  bool keepPixels = false;
  /// The backend's cache slot (0: not uploaded yet). Only the backend writes it.
  mutable std::uint32_t backendId = 0;
  mutable std::uint64_t backendVersion = 0;

 private:
  void Realize() const;

  mutable Image image_;
  std::string name_;
  int width_ = 0, height_ = 0, channels_ = 4;
  std::uint64_t version_ = 1;
  mutable PixelRect dirty_;
  mutable Paint paint_;
  std::string recipeKey_;
  mutable std::mutex mutex_;
  mutable std::atomic<bool> pending_{false};
};

}  // namespace engine::render
