#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/render/draw_list_2d.h"
#include "engine/ui/image.h"
#include "engine/ui/sprites.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::ui;
using ui_test::UiTest;

namespace {
// The screen area the list covers (triangles may not overlap, as an image's never do).
float Area(const render::DrawList2D& list) {
  float area = 0;
  for (std::size_t i = 0; i + 2 < list.indices.size(); i += 3) {
    const Vector2 a = list.vertices[list.indices[i]].position, b = list.vertices[list.indices[i + 1]].position,
                  c = list.vertices[list.indices[i + 2]].position;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

render::DrawList2D Draw() {
  render::DrawList2D list;
  render::Overlay2D::Collect(list);
  return list;
}
}  // namespace

TEST_F(UiTest, FillAmountCoversItsShareOfTheRect) {
  Image* img = CreateImage(root(), "Fill", {200, 100}, "white");
  img->SetType(Image::Type::Filled);
  struct Case {
    Image::FillMethod method;
    Image::FillOrigin origin;
    float amount;
  };
  const Case cases[] = {{Image::FillMethod::Horizontal, Image::FillOrigin::Left, 0.3f},
                        {Image::FillMethod::Horizontal, Image::FillOrigin::Right, 0.75f},
                        {Image::FillMethod::Vertical, Image::FillOrigin::Bottom, 0.5f},
                        {Image::FillMethod::Vertical, Image::FillOrigin::Top, 1},
                        {Image::FillMethod::Radial360, Image::FillOrigin::Top, 0.25f},
                        {Image::FillMethod::Radial360, Image::FillOrigin::Bottom, 0.6f},
                        {Image::FillMethod::Radial360, Image::FillOrigin::Left, 1},
                        {Image::FillMethod::Radial360, Image::FillOrigin::Right, 0}};
  for (const Case& c : cases) {
    img->SetFillMethod(c.method);
    img->SetFillOrigin(c.origin);
    img->SetFillAmount(c.amount);
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << "/" << static_cast<int>(c.origin) << " " << c.amount);
    if (c.method == Image::FillMethod::Radial360 && c.amount > 0 && c.amount < 1) {
      // A sweep covers a share of the area equal to its share of the turn only on a square;
      // on this 2:1 rect check the sweep of a quarter from the top ends at the right side's middle.
      const render::DrawList2D list = Draw();
      if (c.amount == 0.25f) EXPECT_NEAR(Area(list), 200 * 100 / 4.0f, 0.5f);
      else EXPECT_GT(Area(list), 200 * 100 * 0.5f);
      continue;
    }
    EXPECT_NEAR(Area(Draw()), 200 * 100 * c.amount, 0.5f);
  }
  // The left-origin horizontal fill keeps the left part.
  img->SetFillMethod(Image::FillMethod::Horizontal);
  img->SetFillOrigin(Image::FillOrigin::Left);
  img->SetFillAmount(0.5f);
  const render::DrawList2D list = Draw();
  for (const auto& v : list.vertices) EXPECT_LE(v.position.x, 320.01f);
}

TEST_F(UiTest, SlicedImagesKeepTheirBordersAndNativeSizeUsesTheSprite) {
  Image* img = CreateImage(root(), "Btn", {300, 90}, "button");
  ASSERT_EQ(img->GetType(), Image::Type::Sliced);
  const Sprite s = img->GetSprite();
  ASSERT_TRUE(s.Valid());
  const render::DrawList2D list = Draw();
  EXPECT_EQ(list.indices.size(), 9u * 6u);
  // The lower-left slice is the border's size in design units, whatever the image's size.
  const float left = s.border.left / s.pixelsPerUnit, bottom = s.border.bottom / s.pixelsPerUnit;
  EXPECT_NEAR(list.vertices[1].position.x - list.vertices[0].position.x, left, 1e-3f);
  EXPECT_NEAR(list.vertices[3].position.y - list.vertices[0].position.y, bottom, 1e-3f);
  Image* coin = CreateImage(root(), "Coin", {10, 10}, "coin");
  coin->SetNativeSize();
  EXPECT_EQ(RectTransform::Of(coin->GetObject())->Size(), Vector2(64, 64));
}

TEST(Sprites, EveryNamedPictureIsDrawn) {
  const char* names[] = {"white", "circle", "ring", "button", "button_flat", "pill", "panel", "frame",
                         "coin", "cash", "energy", "lock", "cup", "medal1", "medal2", "medal3", "star",
                         "star_empty", "arrow_left", "arrow_right", "arrow_up", "arrow_down", "tick",
                         "cross", "plus", "pause", "play", "home", "replay", "gear", "video", "ball"};
  for (const char* name : names) {
    const Sprite s = Sprites::Get(name);
    ASSERT_TRUE(s.Valid()) << name;
    const render::Image& img = s.texture->GetImage();
    int opaque = 0;
    for (int y = s.y; y < s.y + s.height; ++y)
      for (int x = s.x; x < s.x + s.width; ++x) opaque += img.Get(x, y).a > 0.5f ? 1 : 0;
    EXPECT_GT(opaque, s.width * s.height / 20) << name;  // a real shape, not a speck
    EXPECT_LT(opaque, s.width * s.height + 1) << name;
  }
  EXPECT_FALSE(Sprites::Get("no-such-sprite").Valid());
  BallIconStyle red;
  red.base = Color::Hex(0xcc2222);
  red.pattern = BallIconPattern::Stripes;
  const Sprite a = Sprites::Ball(red), b = Sprites::Ball(red), c = Sprites::Ball(BallIconStyle{});
  EXPECT_TRUE(a.Valid());
  EXPECT_EQ(a, b);  // made once per look
  EXPECT_FALSE(a == c);
}
