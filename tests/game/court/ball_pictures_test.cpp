/*
 * Paints balls in known colours and judges the pictures by their pixels. A look goes through the
 * in-play surface or the store picture, and the resulting region is reduced to a hash, which tells
 * patterns apart, and an accent share, which tells whether the second colour shows. Other tests
 * hold the shipped catalogue to the pattern names the parser accepts, and check that equal looks
 * get equal store sprites.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ui/sprites.h"
#include "game/common/balls/ball_look.h"
#include "game/court/ball_pictures.h"

using engine::Color;
using engine::render::Image;
using game::BallLook;
using game::BallPattern;
namespace pictures = game::ball_pictures;

namespace {
// Sums the differences of the three colour channels and ignores alpha, so a limit such as 0.25 is
// shared by all three together.
float Diff(const Color& a, const Color& b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

// Red leather, blue accent, black seams: a pixel is the accent's wherever blue wins over red,
// however it is lit.
BallLook Look(BallPattern pattern) {
  // Fields not set here keep their BallLook defaults, so two looks from this helper differ in
  // pattern alone.
  BallLook look;
  look.baseColor = Color::Hex(0xd02020);
  look.accentColor = Color::Hex(0x2040e0);
  look.seamColor = Color::Hex(0x101010);
  look.pattern = pattern;
  return look;
}

struct Picture {
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a of the RGBA bytes
  float accent = 0;                             // share of the opaque pixels in the accent colour
};

Picture Read(const Image& img, int x0, int y0, int w, int h) {
  Picture p;
  int opaque = 0, accent = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      // Rows lie img.width pixels apart even when the region is narrower. In an image 256 wide,
      // pixel (2, 1) starts at byte (256 + 2) * 4 = 1032.
      const std::size_t i = (static_cast<std::size_t>(y) * img.width + x) * 4;
      // Alpha is hashed too, and before the opacity test below, so a change in a transparent pixel
      // still changes the hash. The unsigned product wraps modulo 2^64, as this hash expects.
      for (int k = 0; k < 4; ++k) p.hash = (p.hash ^ img.pixels[i + k]) * 1099511628211ull;
      const Color c = img.Get(x, y);
      // Clear surroundings and soft edges stay out of the count, or they would dilute the accent
      // share.
      if (c.a < 0.9f) continue;
      ++opaque;
      // The comparison adds 0 or 1. Its margin of 0.1 keeps greys out, such as the seams, whose
      // red and blue are equal.
      accent += c.b > c.r + 0.1f;
    }
  // A region without opaque pixels gives 0 rather than a division by zero.
  p.accent = opaque ? static_cast<float>(accent) / static_cast<float>(opaque) : 0;
  return p;
}

Picture InPlay(BallPattern pattern) {
  const Image img = pictures::Surface(Look(pattern), 256)->GetImage();
  return Read(img, 0, 0, img.width, img.height);
}

Picture InStore(BallPattern pattern) {
  const engine::ui::Sprite s = pictures::StorePicture(Look(pattern));
  // The sprite is a rectangle within its texture, so only that part is read; pixels outside it
  // must not affect the hash.
  return Read(s.texture->GetImage(), s.x, s.y, s.width, s.height);
}
}  // namespace

TEST(BallPictures, BallInPlayShowsItsLeatherAndSeams) {
  const BallLook look;
  const Image img = pictures::Surface(look, 256)->GetImage();
  ASSERT_EQ(img.width, 256);
  ASSERT_EQ(img.height, 128);
  int base = 0, seam = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const Color c = img.Get(x, y);
      if (Diff(c, look.baseColor) < 0.25f) ++base;
      if (Diff(c, look.seamColor) < 0.25f) ++seam;
    }
  // 256 * 128 is 32768 pixels: more than 19660 must be near the leather colour, and between 655
  // and 6553 near the seam colour.
  const int total = img.width * img.height;
  EXPECT_GT(base, total * 6 / 10) << "mostly leather";
  EXPECT_GT(seam, total / 50) << "with visible seams";
  EXPECT_LT(seam, total / 5);
  // The equator is a seam.
  EXPECT_LT(Diff(img.Get(37, 63), look.seamColor) + Diff(img.Get(37, 64), look.seamColor), 0.8f);
  EXPECT_EQ(pictures::Surface(look, 256)->GetImage().pixels, img.pixels) << "same look, same pixels";
}

TEST(BallPictures, EveryPatternIsNamedAndPaintedAsItselfInPlayAndInTheStore) {
  std::set<std::string> names;
  std::map<std::uint64_t, BallPattern> inPlay, inStore;
  for (const auto& [pattern, name] : game::kBallPatterns) {
    SCOPED_TRACE(name);
    BallPattern parsed = BallPattern::Stars;
    ASSERT_TRUE(game::ParseBallPattern(name, parsed));
    EXPECT_EQ(parsed, pattern);
    EXPECT_STREQ(game::BallPatternName(pattern), name);
    EXPECT_TRUE(names.insert(name).second) << "one name a pattern";

    const Picture play = InPlay(pattern), store = InStore(pattern);
    // A pattern no other pattern paints the same, in play as in the store.
    EXPECT_TRUE(inPlay.emplace(play.hash, pattern).second)
        << "in play it looks like " << game::BallPatternName(inPlay[play.hash]);
    // When the hash is already present, emplace keeps the earlier pattern, which lets the message
    // name the one this picture collides with.
    EXPECT_TRUE(inStore.emplace(store.hash, pattern).second)
        << "in the store it looks like " << game::BallPatternName(inStore[store.hash]);
    // Both pictures wear the accent colour, or neither does.
    if (pattern == BallPattern::Classic) {
      // An exact comparison works because the share is 0 only when no opaque pixel counted as
      // accent.
      EXPECT_EQ(play.accent, 0.0f);
      EXPECT_EQ(store.accent, 0.0f);
    } else {
      EXPECT_GT(play.accent, 0.01f);
      EXPECT_GT(store.accent, 0.01f);
    }
  }
  // A failed parse must leave its output as it was, for an unknown name and for a known one in the
  // wrong case.
  BallPattern untouched = BallPattern::Swirl;
  EXPECT_FALSE(game::ParseBallPattern("plaid", untouched));
  EXPECT_FALSE(game::ParseBallPattern("Dots", untouched)) << "names are lower case";
  EXPECT_EQ(untouched, BallPattern::Swirl);
}

TEST(BallPictures, TheShippedCatalogueNamesOnlyPatternsThePaintersKnow) {
  std::ifstream file(HOOPFLICK_SOURCE_DIR "/data/balls.json");
  ASSERT_TRUE(file) << "data/balls.json";
  const auto json = nlohmann::json::parse(file);
  std::set<std::string> used;
  for (const auto& ball : json.at("balls")) {
    // A ball without a "pattern" counts as "classic", and the set counts each name once however
    // many balls share it.
    const std::string name = ball.value("pattern", "classic");
    BallPattern pattern;
    EXPECT_TRUE(game::ParseBallPattern(name, pattern)) << ball.value("name", "?") << ": " << name;
    used.insert(name);
  }
  EXPECT_GE(used.size(), 5u) << "the shop shows most patterns";
}

TEST(BallPictures, StorePicturesAreMadeOncePerLook) {
  const engine::ui::Sprite a = pictures::StorePicture(Look(BallPattern::Dots));
  EXPECT_TRUE(a.Valid());
  EXPECT_EQ(a.width, 128);
  // This look is a new object with the same values, so sprites must be matched by a look's
  // content, not its address.
  EXPECT_EQ(pictures::StorePicture(Look(BallPattern::Dots)), a);
  EXPECT_FALSE(pictures::StorePicture(Look(BallPattern::Swirl)) == a);
  // The pattern stays the same and only the leather changes, so the colours must be part of that
  // match as well.
  BallLook green = Look(BallPattern::Dots);
  green.baseColor = Color::Hex(0x20d020);
  EXPECT_FALSE(pictures::StorePicture(green) == a);
}
