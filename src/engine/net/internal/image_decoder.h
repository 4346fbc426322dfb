#pragma once
// DecodeImage: turns downloaded bytes into an RGBA8 picture. Only PNG and JPEG are accepted
// (told by their signatures, whatever the server claims the type is); anything else, broken or
// truncated data and pictures larger than the pixel limit are refused with a reason, never
// decoded in part. PNG goes through libpng: memory stays within the picture the header declares,
// and compressed data past the declared rows is refused. Safe to call from any thread.
#include <cstdint>
#include <span>
#include <string>

#include "engine/render/image.h"

namespace engine::net {

struct DecodeResult {
  render::Image image;  // empty when refused
  std::string error;    // why it was refused; empty on success
  bool Ok() const { return error.empty(); }
};

/// `maxPixels`: the largest width x height accepted, checked before decoding.
DecodeResult DecodeImage(std::span<const std::uint8_t> bytes, std::int64_t maxPixels);

}  // namespace engine::net
