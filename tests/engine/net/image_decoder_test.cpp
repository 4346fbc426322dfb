/*
 * Feeds the image decoder pictures built in memory, both whole and damaged, and checks the pixels
 * or the error text it returns. Each refusal must also leave the image empty, so that a caller
 * cannot mistake a partly decoded picture for a good one. Errors are matched by a fragment, not
 * the full wording.
 */
#include "engine/net/internal/image_decoder.h"

#include <gtest/gtest.h>

#include "engine/net/picture_fixtures.h"

using engine::net::DecodeImage;
using engine::net::DecodeResult;

namespace {
// Passes pointer and size, so zero bytes inside the data count. The default limit is 4,194,304
// pixels.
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
  // JPEG is lossy, so only the size is checked: four bytes a pixel, 512 in all.
  EXPECT_EQ(r.image.pixels.size(), 16u * 8u * 4u);
}

TEST(ImageDecoder, RefusesWhatIsNotACompletePngOrJpeg) {
  const std::string png = testnet::EncodePng(32, 32);
  const std::string jpeg = testnet::EncodeJpeg(32, 32);
  // A PNG whose header claims 12000 x 12000 pixels: refused from the header, never inflated.
  const std::string bomb = testnet::AssemblePng(12000, 12000, std::string(16, '\0'));
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  };
  // The cuts follow the formats: a PNG opens with an 8-byte signature and closes with a 12-byte
  // end chunk, and a JPEG closes with a 2-byte marker. The oversized header claims 144,000,000
  // pixels, far over the default limit.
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

// A small file may declare a tiny picture and carry compressed data that inflates to gigabytes:
// the decoder stops at the rows the header declares and refuses the rest, without growing.
TEST(ImageDecoder, CompressedDataPastWhatTheHeaderDeclaresIsRefused) {
  const std::string pixel("\0\x10\x20\x30\xff", 5);  // filter byte, then one RGBA pixel
  const std::string exact = testnet::AssemblePng(1, 1, pixel);
  // The control case: the same header with exactly its one row decodes, so the first case below
  // can only fail for the rows added after it.
  const DecodeResult good = Decode(exact);
  ASSERT_TRUE(good.Ok()) << good.error;
  EXPECT_EQ(good.image.pixels, (std::vector<std::uint8_t>{0x10, 0x20, 0x30, 0xff}));

  struct Case {
    const char* name;
    std::string bytes;
  };
  // A 2 x 2 RGBA picture needs two rows of one filter byte and eight pixel bytes, 18 in all; the
  // short case supplies 9, a single row. The text chunk case has valid pixels, so the refusal must
  // come from the chunk.
  const Case cases[] = {
      // 64 MiB of zeros deflate to about 64 KiB.
      {"1 x 1 with 64 MiB of rows", testnet::AssemblePng(1, 1, pixel + std::string(64u << 20, '\0'))},
      {"a row short", testnet::AssemblePng(2, 2, std::string(9, '\0'))},
      {"a text chunk that inflates to 16 MiB",
       testnet::AssemblePng(1, 1, pixel, {{"zTXt", std::string("Comment\0\0", 9) + std::string(16u << 20, 'a')}})},
  };
  for (const Case& c : cases) {
    const DecodeResult r = Decode(c.bytes);
    EXPECT_FALSE(r.Ok()) << c.name;
    EXPECT_TRUE(r.image.Empty()) << c.name;
    EXPECT_NE(r.error.find("could not be decoded"), std::string::npos) << c.name << ": " << r.error;
    // Confirms that the inputs really are small, so a limit on file size alone would not stop
    // them.
    EXPECT_LT(c.bytes.size(), 200u * 1024u) << c.name;
  }
}

TEST(ImageDecoder, PixelLimitIsInclusive) {
  const std::string png = testnet::EncodePng(8, 8);
  // 8 x 8 is 64 pixels: a limit of 64 accepts it and 63 refuses it.
  EXPECT_TRUE(Decode(png, 64).Ok());
  EXPECT_FALSE(Decode(png, 63).Ok());
}
