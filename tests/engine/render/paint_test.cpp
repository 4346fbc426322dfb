#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <tuple>

#include "engine/core/disk_cache.h"

#include "engine/render/paint.h"
#include "engine/render/procedural_mesh.h"

using namespace engine;
using namespace engine::render;

TEST(Paint, NoiseStaysInRangeAndTilesOverItsPeriod) {
  for (int i = 0; i < 200; ++i) {
    const float x = static_cast<float>(i) * 0.37f, y = static_cast<float>(i) * 0.61f;
    const float n = paint::Noise2(x, y, 9u, 4);
    EXPECT_GE(n, 0.0f);
    EXPECT_LE(n, 1.0f);
    EXPECT_NEAR(n, paint::Noise2(x + 4, y - 8, 9u, 4), 1e-5f) << "period 4 in both directions";
    EXPECT_NEAR(paint::Fbm2(x, y, 9u, 4, 3), paint::Fbm2(x + 4, y, 9u, 4, 3), 1e-5f);
    const float f = paint::Noise3(Vector3(x, y, x - y), 3u);
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 1.0f);
  }
  EXPECT_NE(paint::Noise2(0.5f, 0.5f, 1u), paint::Noise2(0.5f, 0.5f, 2u)) << "the seed counts";
}

TEST(Paint, SphereMapLinesUpWithTheSphereMesh) {
  // Every vertex of meshes::Sphere finds, at its uv, the texel painted for its own direction.
  const MeshPtr sphere = meshes::Sphere(2.0f, 24, 12);
  const auto& positions = sphere->Positions();
  const auto& uvs = sphere->Uvs();
  ASSERT_EQ(positions.size(), uvs.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const Vector3 want = glm::normalize(positions[i]);
    const Vector3 got = paint::SphereDirection(uvs[i].x, uvs[i].y);
    EXPECT_LT(glm::length(got - want), 1e-4f) << "vertex " << i;
  }
  // A picture of the direction's height: the top row is the +Y pole, 2:1 texels.
  const Image map = paint::SphereMap(64, [](const Vector3& d) { return Color(d.y * 0.5f + 0.5f, 0, 0, 1); });
  ASSERT_EQ(map.width, 64);
  ASSERT_EQ(map.height, 32);
  EXPECT_GT(map.Get(10, 0).r, 0.95f);
  EXPECT_LT(map.Get(10, 31).r, 0.05f);
  EXPECT_NEAR(map.Get(10, 16).r, 0.5f, 0.06f);
}

TEST(Paint, LitSphereIsADiscLitFromTheUpperLeft) {
  const Image disc = paint::LitSphere(64, [](const Vector3&) { return Color::Gray(); }, math::Euler(0, 0, 0));
  EXPECT_EQ(disc.Get(0, 0).a, 0.0f) << "transparent outside the disc";
  EXPECT_EQ(disc.Get(32, 32).a, 1.0f);
  EXPECT_GT(disc.Get(20, 20).r, disc.Get(44, 44).r + 0.2f) << "upper left brighter than lower right";
  // `turn` turns the surface before it is seen: the viewer sees the side facing -Z, so a half
  // turn about Y shows the +Z side instead.
  auto front = [](const Vector3& d) { return d.z < 0 ? Color::Red() : Color::Blue(); };
  EXPECT_GT(paint::LitSphere(16, front, math::Euler(0, 0, 0)).Get(8, 8).r, 0.3f);
  EXPECT_GT(paint::LitSphere(16, front, math::Euler(0, 180, 0)).Get(8, 8).b, 0.3f);
}

TEST(Paint, APaintedTextureIsPaintedOnFirstUseOnceAndLoadedFromTheCacheNextTime) {
  const auto folder = std::filesystem::temp_directory_path() / ("paint_cache_test_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  DiskCache::SetFolder(folder);
  int calls = 0;
  auto recipe = [&calls] {
    ++calls;
    Image img(8, 4, Color::Clear());
    for (int x = 0; x < 8; ++x) img.Set(x, x % 4, Color(1, 0.5f, 0, 1));
    return img;
  };
  const auto painted = Texture::PaintCount(), loaded = Texture::CacheLoadCount();
  auto first = paint::Painted(8, 4, recipe, "T", TextureWrap::Repeat, true, "paint_test diagonal");
  EXPECT_EQ(first->Width(), 8);
  EXPECT_EQ(first->Height(), 4);
  EXPECT_FALSE(first->HasPixels());
  EXPECT_EQ(calls, 0);
  const Image& img = first->GetImage();
  first->GetImage();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Texture::PaintCount(), painted + 1);

  // A second start: the same recipe is loaded, not painted.
  auto second = paint::Painted(8, 4, recipe, "T", TextureWrap::Repeat, true, "paint_test diagonal");
  EXPECT_EQ(second->GetImage().pixels, img.pixels);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Texture::CacheLoadCount(), loaded + 1);

  // A recipe that paints another size than it promised keeps the promised one.
  auto wrong = Texture::Painted(5, 5, [] { return Image(3, 7, Color::White()); }, "Wrong");
  EXPECT_EQ(wrong->GetImage().width, 5);
  EXPECT_EQ(wrong->GetImage().pixels.size(), 5u * 5 * 4);

  // Freed once uploaded, a painted picture comes back the same from the cache, without painting.
  const std::vector<std::uint8_t> before = first->GetImage().pixels;
  first->ReleasePixels();
  EXPECT_FALSE(first->HasPixels());
  EXPECT_EQ(first->GetImage().pixels, before);
  EXPECT_EQ(calls, 1);
  // A picture read back, one edited since it was painted, and one without a recipe keep theirs.
  second->keepPixels = true;
  second->ReleasePixels();
  EXPECT_TRUE(second->HasPixels());
  wrong->MutableImage().Set(0, 0, Color::Black());
  wrong->ReleasePixels();
  EXPECT_EQ(wrong->GetImage().Get(0, 0).r, 0.0f) << "the edit is not lost to the recipe";
  Texture plain(Image(2, 2, Color::White()), "plain");
  plain.ReleasePixels();
  EXPECT_EQ(plain.GetImage().pixels.size(), 2u * 2 * 4);
  DiskCache::SetFolder({});
  std::filesystem::remove_all(folder);
}

// A coverage picture painted by a recipe is one byte a texel from the start (its kind known
// before it is painted), comes back from the cache as it was painted, and a cached file of
// another kind under its key is a miss, never pixels read the wrong way.
TEST(Paint, ACoverageRecipeIsOneByteATexelPaintedAndLoaded) {
  const auto folder = std::filesystem::temp_directory_path() / ("paint_cov_test_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  DiskCache::SetFolder(folder);
  int calls = 0;
  auto ramp = [&calls] {
    ++calls;
    Image img = Image::Coverage(8, 4);
    for (int x = 0; x < 8; ++x) img.Set(x, 1, Color(1, 1, 1, x / 7.0f));
    return img;
  };
  auto first = paint::Painted(8, 4, ramp, "Ramp", TextureWrap::Clamp, true, "paint_test ramp", 1);
  EXPECT_EQ(first->Channels(), 1);
  EXPECT_FALSE(first->HasPixels());
  ASSERT_EQ(first->GetImage().pixels.size(), 8u * 4);
  EXPECT_EQ(first->GetImage().channels, 1);
  EXPECT_EQ(first->GetImage().pixels[8 + 7], 255);
  const std::vector<std::uint8_t> painted = first->GetImage().pixels;
  first->ReleasePixels();
  EXPECT_EQ(first->GetImage().pixels, painted) << "loaded from the cache as painted";
  EXPECT_EQ(first->GetImage().channels, 1);
  EXPECT_EQ(calls, 1);

  // The same key promised as RGBA: the one-byte file does not fit, so the recipe paints.
  int rgbaCalls = 0;
  auto rgba = paint::Painted(8, 4, [&rgbaCalls] { ++rgbaCalls; return Image(8, 4, Color::White()); }, "Ramp",
                             TextureWrap::Clamp, true, "paint_test ramp");
  EXPECT_EQ(rgba->GetImage().pixels.size(), 8u * 4 * 4);
  EXPECT_EQ(rgbaCalls, 1);

  // A recipe that paints RGBA for a coverage promise keeps the promised kind, its alpha as ink.
  auto wrong = Texture::Painted(2, 2, [] { return Image(2, 2, Color(1, 0, 0, 0.5f)); }, "Wrong", {}, 1);
  EXPECT_EQ(wrong->GetImage().channels, 1);
  EXPECT_EQ(wrong->GetImage().pixels, (std::vector<std::uint8_t>{128, 128, 128, 128}));
  DiskCache::SetFolder({});
  std::filesystem::remove_all(folder);
}

TEST(TextureTest, EditsOfRectanglesRefreshOnlyWhatTheyCover) {
  Texture page(Image::Coverage(64, 32), "page");
  EXPECT_EQ(page.Channels(), 1);
  page.ClearDirty();
  struct Case {
    PixelRect edit;
    PixelRect dirty;  // what the next upload covers after the edits so far
  } cases[] = {
      {{4, 2, 3, 5}, {4, 2, 3, 5}},
      {{10, 1, 2, 2}, {4, 1, 8, 6}},      // the union of both
      {{60, 30, 10, 10}, {4, 1, 60, 31}},  // cut at the page's edge
  };
  std::uint64_t version = page.Version();
  for (const Case& c : cases) {
    page.MutableImage(c.edit);
    EXPECT_GT(page.Version(), version);
    version = page.Version();
    const PixelRect d = page.DirtyRect();
    EXPECT_EQ(std::tie(d.x, d.y, d.w, d.h), std::tie(c.dirty.x, c.dirty.y, c.dirty.w, c.dirty.h));
  }
  page.ClearDirty();
  page.MutableImage();
  EXPECT_EQ(page.DirtyRect().w, 64) << "a whole edit refreshes the whole page";
  // One byte a pixel, read as white with that alpha.
  page.MutableImage().Set(1, 1, Color(0.2f, 0.3f, 0.4f, 0.5f));
  EXPECT_EQ(page.GetImage().pixels.size(), 64u * 32);
  const Color c = page.GetImage().Get(1, 1);
  EXPECT_EQ(c.r, 1.0f);
  EXPECT_NEAR(c.a, 0.5f, 1.0f / 255);
}
