#pragma once
// Small pictures encoded in memory with stb_image_write, for decoder and download tests.
#include <stb/stb_image_write.h>
#include <zlib.h>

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

/// A PNG assembled chunk by chunk: an RGBA8 header of w x h, then one IDAT holding `raw`
/// deflated (rows of a filter byte and w x 4 samples are what the header promises), then the
/// extra chunks given (type + data; a zTXt's text after its "keyword\0\0" is deflated), then
/// IEND.
inline std::string AssemblePng(int w, int h, const std::string& raw,
                               const std::vector<std::pair<std::string, std::string>>& extra = {}) {
  auto be32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  auto chunk = [&](const std::string& type, const std::string& data) {
    std::string body = type + data;
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    return be32(static_cast<std::uint32_t>(data.size())) + body + be32(static_cast<std::uint32_t>(crc));
  };
  auto deflate = [](const std::string& in) {
    uLongf size = compressBound(static_cast<uLong>(in.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(in.data()),
              static_cast<uLong>(in.size()), 9);
    out.resize(size);
    return out;
  };
  std::string png = "\x89PNG\r\n\x1a\n";
  png += chunk("IHDR", be32(static_cast<std::uint32_t>(w)) + be32(static_cast<std::uint32_t>(h)) +
                           std::string{8, 6, 0, 0, 0});
  for (const auto& [type, data] : extra) {
    const std::size_t text = data.find('\0') + 2;
    png += chunk(type, type == "zTXt" ? data.substr(0, text) + deflate(data.substr(text)) : data);
  }
  // IDAT in 8 KiB pieces, as encoders write it: no single chunk is larger than the picture.
  const std::string idat = deflate(raw);
  for (std::size_t i = 0; i < idat.size(); i += 8192) png += chunk("IDAT", idat.substr(i, 8192));
  png += chunk("IEND", "");
  return png;
}

}  // namespace testnet
