#include "game/panels/game_sprites.h"

#include <gtest/gtest.h>

#include "engine/ui/sprites.h"

using engine::ui::Sprite;
using engine::ui::Sprites;

TEST(GameSprites, EveryPictureOfTheGameIsDrawnByName) {
  game::GameSprites::Define();
  const char* names[] = {"coin", "cash", "energy", "cup", "medal1", "medal2", "medal3", "video", "ball", "note", "speaker"};
  for (const char* name : names) {
    ASSERT_TRUE(Sprites::Has(name)) << name;
    const Sprite s = Sprites::Get(name);
    ASSERT_TRUE(s.Valid()) << name;
    const auto& img = s.texture->GetImage();
    int opaque = 0;
    for (int y = s.y; y < s.y + s.height; ++y)
      for (int x = s.x; x < s.x + s.width; ++x) opaque += img.Get(x, y).a > 0.5f ? 1 : 0;
    EXPECT_GT(opaque, s.width * s.height / 20) << name;  // a real shape, not a speck
  }
  // Defining again keeps the pictures already painted.
  const Sprite coin = Sprites::Get("coin");
  game::GameSprites::Define();
  EXPECT_EQ(Sprites::Get("coin"), coin);
}
