#pragma once
// Small pictures encoded in memory with stb_image_write, for decoder and download tests.
#include <stb/stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testnet {

/// w x h RGBA: red at the top-left pixel, blue at the bottom-right, grey elsewhere.
inline std::vector<std::uint8_t> MarkedPixels(int w, int h) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 128);
  for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  auto set = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
  };
  set(0, 0, 255, 0, 0);
  set(w - 1, h - 1, 0, 0, 255);
  return px;
}

inline void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::string*>(context);
  out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

inline std::string EncodePng(int w, int h) {
  std::string out;
  const auto px = MarkedPixels(w, h);
  stbi_write_png_to_func(&Append, &out, w, h, 4, px.data(), w * 4);
  return out;
}

inline std::string EncodeJpeg(int w, int h) {
  std::string out;
  const auto px = MarkedPixels(w, h);
  stbi_write_jpg_to_func(&Append, &out, w, h, 4, px.data(), 90);
  return out;
}

inline std::string EncodeBmp(int w, int h) {
  std::string out;
  const auto px = MarkedPixels(w, h);
  stbi_write_bmp_to_func(&Append, &out, w, h, 4, px.data());
  return out;
}

}  // namespace testnet
