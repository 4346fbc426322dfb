#include "engine/render/image.h"

#include <algorithm>

namespace engine::render {
namespace {
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Image::Image(int w, int h, Color fill) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) Set(x, y, fill);
}

void Image::Set(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

Color Image::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Texture::Texture(Image image, std::string name) : image_(std::move(image)), name_(std::move(name)) {}

Image& Texture::MutableImage() {
  ++version_;
  return image_;
}

}  // namespace engine::render
