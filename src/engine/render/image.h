#pragma once
// Image: an RGBA8 picture in memory, and Texture, a shared image the GL backend uploads lazily
// (again whenever its version changes). Procedural textures, sprite atlases and glyph atlases are
// all Textures; game and UI code never see GL objects.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace engine::render {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // RGBA8, row 0 at the top

  Image() = default;
  Image(int w, int h, Color fill = Color::Clear());
  void Set(int x, int y, Color c);
  Color Get(int x, int y) const;
  bool Empty() const { return width == 0 || height == 0; }
};

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Clamp, Repeat };

class Texture {
 public:
  explicit Texture(Image image, std::string name = {});
  const Image& GetImage() const { return image_; }
  /// Edits the pixels; bumps the version so the GPU copy is refreshed.
  Image& MutableImage();
  std::uint64_t Version() const { return version_; }
  const std::string& Name() const { return name_; }
  int Width() const { return image_.width; }
  int Height() const { return image_.height; }
  TextureFilter filter = TextureFilter::Linear;
  TextureWrap wrap = TextureWrap::Clamp;
  bool mipmaps = false;
  /// The backend's cache slot (0: not uploaded yet). Only the backend writes it.
  mutable std::uint32_t backendId = 0;
  mutable std::uint64_t backendVersion = 0;

 private:
  Image image_;
  std::string name_;
  std::uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine::render
