#include "engine/net/internal/image_decoder.h"

#include <gtest/gtest.h>

#include "engine/net/picture_fixtures.h"

using engine::net::DecodeImage;
using engine::net::DecodeResult;

namespace {
DecodeResult Decode(const std::string& bytes, std::int64_t maxPixels = 1 << 22) {
  return DecodeImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                     maxPixels);
}
}  // namespace

TEST(ImageDecoder, PngKeepsEveryPixelWithRowZeroAtTheTop) {
  const DecodeResult r = Decode(testnet::EncodePng(6, 4));
  ASSERT_TRUE(r.Ok()) << r.error;
  ASSERT_EQ(r.image.width, 6);
  ASSERT_EQ(r.image.height, 4);
  EXPECT_EQ(r.image.pixels, testnet::MarkedPixels(6, 4));
}

TEST(ImageDecoder, JpegDecodesToItsSize) {
  const DecodeResult r = Decode(testnet::EncodeJpeg(16, 8));
  ASSERT_TRUE(r.Ok()) << r.error;
  EXPECT_EQ(r.image.width, 16);
  EXPECT_EQ(r.image.height, 8);
  EXPECT_EQ(r.image.pixels.size(), 16u * 8u * 4u);
}

TEST(ImageDecoder, RefusesWhatIsNotACompletePngOrJpeg) {
  const std::string png = testnet::EncodePng(32, 32);
  const std::string jpeg = testnet::EncodeJpeg(32, 32);
  // A PNG whose header claims 12000 x 12000 pixels: refused from the header, never inflated.
  std::string bomb = png;
  for (int i : {16, 20}) {  // IHDR width and height, big-endian
    bomb[i] = 0;
    bomb[i + 1] = 0;
    bomb[i + 2] = static_cast<char>(0x2E);
    bomb[i + 3] = static_cast<char>(0xE0);
  }
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  };
  const Case cases[] = {
      {"empty", "", "empty"},
      {"text", "<html>not here</html>", "not a PNG or JPEG"},
      {"bmp", testnet::EncodeBmp(4, 4), "not a PNG or JPEG"},
      {"gif signature", "GIF89a\x01\x00\x01\x00", "not a PNG or JPEG"},
      {"png signature only", png.substr(0, 8), "could not be"},
      {"png cut in its data", png.substr(0, png.size() / 2), "could not be"},
      {"png without its end chunk", png.substr(0, png.size() - 12), "could not be"},
      {"jpeg cut in its scan", jpeg.substr(0, jpeg.size() / 2), "incomplete"},
      {"jpeg without its end marker", jpeg.substr(0, jpeg.size() - 2), "incomplete"},
      {"png over the pixel limit", bomb, "more than"},
  };
  for (const Case& c : cases) {
    const DecodeResult r = Decode(c.bytes);
    EXPECT_FALSE(r.Ok()) << c.name;
    EXPECT_TRUE(r.image.Empty()) << c.name;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
  }
}

TEST(ImageDecoder, PixelLimitIsInclusive) {
  const std::string png = testnet::EncodePng(8, 8);
  EXPECT_TRUE(Decode(png, 64).Ok());
  EXPECT_FALSE(Decode(png, 63).Ok());
}
