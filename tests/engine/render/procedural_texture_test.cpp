/*
 * Samples single pixels of generated textures to check their shape. Effect textures must be opaque
 * in the middle and fade out at the corner, and a gradient must run between its two colours with
 * an optional glow band.
 */
#include <gtest/gtest.h>

#include "engine/render/procedural_texture.h"

using namespace engine;
using namespace engine::render;

TEST(ProceduralTexture, EffectTexturesAreSoftWhiteShapes) {
  for (const TexturePtr& t : {textures::SoftDot(32), textures::Sparkle(32), textures::Flame(32)}) {
    const Image& img = t->GetImage();
    // Pixel (16, 16) is the middle of a 32 pixel square.
    EXPECT_GT(img.Get(16, 16).a, 0.5f) << t->Name();
    EXPECT_LT(img.Get(0, 0).a, 0.05f) << t->Name();
    EXPECT_EQ(img.Get(16, 16).r, 1.0f);
  }
}

TEST(ProceduralTexture, GradientRunsFromTopToBottomWithItsGlow) {
  const Color top = Color::Hex(0x000040), bottom = Color::Hex(0x4080ff);
  const Image plain = textures::Gradient(top, bottom, Color::Clear(), 100)->GetImage();
  EXPECT_NEAR(plain.Get(0, 0).b, top.b, 0.02f);
  EXPECT_NEAR(plain.Get(0, 99).b, bottom.b, 0.02f);
  const Image glowing = textures::Gradient(top, bottom, Color(1, 0, 0, 1), 100)->GetImage();
  EXPECT_GT(glowing.Get(0, 72).r, 0.9f) << "the glow band sits near the horizon";
  EXPECT_NEAR(glowing.Get(0, 5).r, plain.Get(0, 5).r, 0.02f) << "and only there";
}
