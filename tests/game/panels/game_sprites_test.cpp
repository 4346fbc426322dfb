#include "game/panels/game_sprites.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/sprites.h"

using engine::ui::Sprite;
using engine::ui::Sprites;

TEST(GameSprites, EveryPictureOfTheGameIsDrawnByName) {
  game::GameSprites::Define();
  const char* names[] = {"coin",  "cash",      "energy",   "cup",         "cup_silver", "medal1", "medal2",
                         "medal3", "video",     "ball",     "note",        "speaker",    "head0",  "head11",
                         "tree",   "pin",       "stop_done", "stop_open",  "stop_locked", "rim"};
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

TEST(GameSprites, EachEntrantKeepsOneHeadAndThePlayersWearsTheirBall) {
  game::GameSprites::Define();
  // A name always has the same head, and a field of entrants does not all share one.
  const char* field[] = {"Mara Quill", "Rico Vance", "Bo Lindqvist", "Tamsin Hale", "Dex Morrow", "Jonah Pike", "Ines Kato"};
  std::set<std::string> heads;
  for (const char* name : field) {
    EXPECT_STREQ(game::GameSprites::EntrantHead(name), game::GameSprites::EntrantHead(std::string(name)));
    ASSERT_TRUE(Sprites::Has(game::GameSprites::EntrantHead(name))) << name;
    heads.insert(game::GameSprites::EntrantHead(name));
  }
  EXPECT_GE(heads.size(), 4u);
  // The player's head is painted for the ball in use: another ball, another picture; the same
  // ball, the picture already made.
  game::BallLook plain, red;
  red.baseColor = engine::Color::Hex(0xd63a3a);
  red.pattern = game::BallPattern::Stripes;
  const Sprite mine = game::GameSprites::PlayerHead("New Player", plain);
  ASSERT_TRUE(mine.Valid());
  EXPECT_EQ(game::GameSprites::PlayerHead("New Player", plain), mine);
  EXPECT_FALSE(game::GameSprites::PlayerHead("New Player", red) == mine);
}
