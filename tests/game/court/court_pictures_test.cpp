#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/court/court_pictures.h"

using engine::Color;
using engine::render::Image;
using engine::render::TexturePtr;
using engine::render::TextureWrap;
namespace pictures = game::court_pictures;

namespace {
float Diff(const Color& a, const Color& b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

// Mean colour difference between columns x0 and x1 of an image.
float ColumnDiff(const Image& img, int x0, int x1) {
  float sum = 0;
  for (int y = 0; y < img.height; ++y) sum += Diff(img.Get(x0, y), img.Get(x1, y));
  return sum / static_cast<float>(img.height);
}
}  // namespace

TEST(CourtPictures, FloorsTileSeamlesslyAndAreOpaque) {
  using pictures::FloorStyle;
  for (FloorStyle s : {FloorStyle::PolishedWood, FloorStyle::StreetAsphalt, FloorStyle::Sand, FloorStyle::Rooftop,
                       FloorStyle::Arena}) {
    const TexturePtr t = pictures::Floor(s, 128);
    const Image& img = t->GetImage();
    ASSERT_EQ(img.width, 128);
    EXPECT_EQ(t->wrap, TextureWrap::Repeat);
    for (int i = 0; i < 128 * 128; i += 97) EXPECT_EQ(img.pixels[static_cast<std::size_t>(i) * 4 + 3], 255);
    // Across the wrap (last column to first) the picture changes no more than between any two
    // neighbouring columns inside it.
    const float wrap = ColumnDiff(img, 127, 0);
    float inside = 0;
    for (int x = 1; x < 127; ++x) inside = std::max(inside, ColumnDiff(img, x - 1, x));
    EXPECT_LE(wrap, inside * 1.05f + 1e-3f) << static_cast<int>(s);
  }
}

TEST(CourtPictures, BackboardHasItsTargetSquareAboveTheRing) {
  const Color red = Color::Hex(0xd2322d);
  const Image img = pictures::Backboard(Color::White(), red, 360)->GetImage();
  // 360 px for 1.8 m: 200 px a metre. The square's side lines are 27 cm either side of the
  // centre, from 15 cm to 60 cm above the bottom edge.
  const int h = img.height;
  auto at = [&](float xm, float ym) { return img.Get(static_cast<int>(180 + xm * 200), static_cast<int>(h - 1 - ym * 200)); };
  EXPECT_LT(Diff(at(-0.27f, 0.35f), red), 0.2f);
  EXPECT_LT(Diff(at(0.27f, 0.35f), red), 0.2f);
  EXPECT_LT(Diff(at(0.0f, 0.58f), red), 0.2f) << "top line of the square";
  EXPECT_GT(Diff(at(0.0f, 0.35f), red), 0.8f) << "inside the square is the face";
  EXPECT_LT(Diff(at(0.0f, 1.04f), red), 0.2f) << "the border";
}

TEST(CourtPictures, TheHillsStandBehindASeaUnderAnOpenSky) {
  // An opaque sky painted behind the hills met the sky dome in a hard band; the hills' picture
  // leaves it open and has the sea at its foot, out to the eye's height.
  const Image img = pictures::Backdrop(pictures::BackdropStyle::Hills, Color::Hex(0x8fd0f5), Color::Hex(0x5a9a5e), 256, 128)->GetImage();
  const int h = img.height;
  for (int x = 0; x < img.width; x += 16) {
    SCOPED_TRACE(x);
    EXPECT_EQ(img.Get(x, 0).a, 0.0f) << "open sky at the top";
    const Color sea = img.Get(x, h - 1 - h / 12);
    EXPECT_EQ(sea.a, 1.0f);
    EXPECT_GT(sea.b, sea.r + 0.2f) << "sea blue at the foot";
    EXPECT_EQ(img.Get(x, h - 1 - h * 18 / 100).a, 1.0f) << "the hills rise from behind the sea";
  }
}
