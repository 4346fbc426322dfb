#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>
#include <string>
#include <tuple>

#include "engine/core/disk_cache.h"
#include "engine/core/object.h"
#include "engine/render/draw_list_2d.h"
#include "engine/ui/image.h"
#include "engine/ui/sdf_painter.h"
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
  Image* lock = CreateImage(root(), "Lock", {10, 10}, "lock");
  lock->SetNativeSize();
  EXPECT_EQ(RectTransform::Of(lock->GetObject())->Size(), Vector2(64, 64));
}

namespace {
// Pixels of a sprite at least half opaque.
int Opaque(const Sprite& s) {
  const render::Image& img = s.texture->GetImage();
  int opaque = 0;
  for (int y = s.y; y < s.y + s.height; ++y)
    for (int x = s.x; x < s.x + s.width; ++x) opaque += img.Get(x, y).a > 0.5f ? 1 : 0;
  return opaque;
}
}  // namespace

TEST(Sprites, EveryNamedPictureIsDrawn) {
  const char* names[] = {"white", "circle", "ring", "button", "button_flat", "pill", "panel", "frame",
                         "lock", "star", "star_empty", "arrow_left", "arrow_right", "arrow_up", "arrow_down",
                         "tick", "cross", "plus", "pause", "play", "home", "replay", "gear"};
  for (const char* name : names) {
    const Sprite s = Sprites::Get(name);
    ASSERT_TRUE(s.Valid()) << name;
    EXPECT_GT(Opaque(s), s.width * s.height / 20) << name;  // a real shape, not a speck
    EXPECT_LT(Opaque(s), s.width * s.height + 1) << name;
  }
  EXPECT_FALSE(Sprites::Get("no-such-sprite").Valid());
}

// A defined picture with a cache key is painted once into its rectangle and stored; the next
// start (here: the same recipe under a second name, placed elsewhere on its page) copies the
// stored rectangle in without painting, pixel for pixel.
TEST(Sprites, ACachedPictureComesBackFromTheDiskCacheAsPainted) {
  const auto folder = std::filesystem::temp_directory_path() / ("sprites_cache_test_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  DiskCache::SetFolder(folder);
  int paints = 0;
  auto draw = [&paints](SdfPainter& p) {
    ++paints;
    p.Fill([](Vector2 q) { return sdf::Box(q, {-0.3f, 0.2f}, {0.5f, 0.3f}, 0.1f); },
           [](Vector2 q) { return Color((q.x + 1) * 0.5f, 0.2f, (q.y + 1) * 0.5f, 1); });
  };
  Sprites::Define("test.cached.first", 48, 40, draw, {}, "sprites_test gradient");
  Sprites::Define("test.cached.second", 48, 40, draw, {}, "sprites_test gradient");
  const Sprite first = Sprites::Get("test.cached.first");
  const Sprite second = Sprites::Get("test.cached.second");
  ASSERT_TRUE(first.Valid() && second.Valid());
  ASSERT_EQ(first.texture, second.texture) << "pictures asked for together share a page";
  EXPECT_NE(std::pair(first.x, first.y), std::pair(second.x, second.y));
  const render::Image& img = first.texture->GetImage();
  EXPECT_EQ(paints, 1) << "the second comes from the cache";
  int differing = 0, coloured = 0;
  for (int y = 0; y < first.height; ++y)
    for (int x = 0; x < first.width; ++x) {
      const Color a = img.Get(first.x + x, first.y + y), b = img.Get(second.x + x, second.y + y);
      differing += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
      coloured += a.a > 0.5f;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(coloured, 100) << "the picture itself, not an empty rectangle";
  DiskCache::SetFolder({});
  std::filesystem::remove_all(folder);
}

// A picture gets its rectangle when asked for and its pixels only when its page is drawn (the
// renderer asks the texture): the null renderer paints nothing, and layouts have every size.
TEST(Sprites, PicturesArePaintedWithTheirPageWhenItIsFirstDrawn) {
  static int run = 0;  // the pictures stay for the process: a repeated run has names of its own
  ++run;
  const std::string badge = "test.badge " + std::to_string(run), big = "test.big " + std::to_string(run);
  int paints = 0, bigPaints = 0;
  Sprites::Define(badge, 64, 32, [&paints](SdfPainter& p) {
    ++paints;
    p.Fill([](Vector2 q) { return sdf::Box(q, {0, 0}, {1.8f, 0.8f}, 0.3f); }, Color::Red());
    Sprites::StampGlyph(p, U'8', static_cast<int>(p.Unit()), {0, 0}, Color::White());
  }, {6, 6, 6, 6});
  // Larger than a page: a page of its own.
  Sprites::Define(big, 900, 300, [&bigPaints](SdfPainter& p) {
    ++bigPaints;
    p.Fill([](Vector2 q) { return sdf::Circle(q, {0, 0}, 0.9f); }, Color::White());
  });
  EXPECT_TRUE(Sprites::Has(badge));
  const auto names = Sprites::Names();
  EXPECT_NE(std::find(names.begin(), names.end(), badge), names.end());

  const auto painted = render::Texture::PaintCount();
  const Sprite s = Sprites::Get(badge), b = Sprites::Get(big), circle = Sprites::Get("circle");
  ASSERT_TRUE(s.Valid() && b.Valid() && circle.Valid());
  EXPECT_EQ(paints + bigPaints, 0) << "placed, not painted";
  EXPECT_EQ(std::tuple(s.width, s.height, s.border.left, s.pixelsPerUnit), std::tuple(64, 32, 6, 2.0f));
  EXPECT_FALSE(s.texture->HasPixels());
  EXPECT_FALSE(b.texture->HasPixels());
  EXPECT_EQ(render::Texture::PaintCount(), painted);
  EXPECT_NE(b.texture, s.texture);
  EXPECT_GE(b.texture->Width(), 904);
  EXPECT_LE(s.x + s.width, s.texture->Width());
  EXPECT_LE(s.y + s.height, s.texture->Height());

  const render::Image& img = s.texture->GetImage();
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(bigPaints, 0) << "only the page drawn from";
  EXPECT_GT(img.Get(s.x + 4, s.y + 16).r, 0.9f);
  EXPECT_LT(img.Get(s.x + 4, s.y + 16).g, 0.1f) << "red at the edge";
  int white = 0;
  for (int y = s.y; y < s.y + s.height; ++y)
    for (int x = s.x; x < s.x + s.width; ++x) white += img.Get(x, y).g > 0.9f && img.Get(x, y).a > 0.9f;
  EXPECT_GT(white, 20) << "the stamped digit";
  EXPECT_EQ(Sprites::Get(badge), s);
  EXPECT_GT(Opaque(b), 300 * 300 / 2);
  EXPECT_EQ(std::pair(paints, bigPaints), std::pair(1, 1)) << "painted once each";

  // A picture defined after its page was drawn goes on a fresh page, still unpainted.
  const std::string late = "test.late " + std::to_string(run);
  Sprites::Define(late, 32, 32, [](SdfPainter& p) { p.Fill([](Vector2) { return -1.0f; }, Color::White()); });
  const Sprite l = Sprites::Get(late);
  ASSERT_TRUE(l.Valid());
  EXPECT_FALSE(l.texture->HasPixels());
  EXPECT_GT(Opaque(l), 32 * 32 - 8);
}

// Pictures made on demand: once per key, on pages of their own, painted with their page; one
// asked for after its page was drawn is painted into it at once.
TEST(Sprites, PicturesMadeOnDemandArePaintedOncePerKey) {
  static int run = 0;
  ++run;
  const std::string one = "test.look 1 run " + std::to_string(run), two = "test.look 2 run " + std::to_string(run),
                    three = "test.look 3 run " + std::to_string(run);
  int looks = 0;
  auto disc = [&looks](SdfPainter& p) {
    ++looks;
    p.Fill([](Vector2 q) { return sdf::Circle(q, {0, 0}, 0.9f); }, Color::White());
  };
  const Sprite a = Sprites::Painted(one, 128, 128, disc), b = Sprites::Painted(one, 128, 128, disc);
  const Sprite c = Sprites::Painted(two, 128, 128, disc);
  EXPECT_TRUE(a.Valid());
  EXPECT_EQ(a, b);
  EXPECT_FALSE(a == c);
  EXPECT_EQ(looks, 0);
  EXPECT_NE(a.texture, Sprites::Get("circle").texture);
  EXPECT_GT(Opaque(a), 128 * 128 / 2);
  EXPECT_EQ(looks, 2);
  const Sprite d = Sprites::Painted(three, 128, 128, disc);
  EXPECT_EQ(looks, 3);
  EXPECT_GT(Opaque(d), 128 * 128 / 2);
  EXPECT_GT(Opaque(a), 128 * 128 / 2) << "the page's earlier pictures are kept";
  EXPECT_EQ(looks, 3);
}

// A paint that changes colour abruptly inside a shape (a ball's seam) comes out smoothed: the
// pixels along a slanted edge take in-between colours instead of a staircase of pure ones.
TEST(SdfPainterPaint, HardEdgesInsideAShapeAreSmoothed) {
  render::Image img(64, 64, Color::Clear());
  SdfPainter painter(img, 0, 0, 64, 64);
  painter.Fill([](Vector2 q) { return sdf::Box(q, {0, 0}, {2, 2}); },
               [](Vector2 q) { return q.x > q.y * 0.37f ? Color::White() : Color::Black(); });
  int between = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float r = img.Get(x, y).r;
      between += r > 0.1f && r < 0.9f;
      EXPECT_NEAR(img.Get(x, y).a, 1.0f, 1e-4f) << "the shape still covers every pixel";
    }
  EXPECT_GT(between, 40) << "about one smoothed pixel per row along the edge";
  EXPECT_LT(between, 64 * 3);
  // Away from the edge the colours stay pure.
  EXPECT_GT(img.Get(60, 32).r, 0.99f);
  EXPECT_LT(img.Get(3, 32).r, 0.01f);
}
