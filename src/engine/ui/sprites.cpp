#include "engine/ui/sprites.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/disk_cache.h"
#include "engine/core/log.h"
#include "engine/ui/font.h"
#include "engine/ui/sdf_painter.h"

namespace engine::ui {

namespace {

constexpr int kAtlasW = 2048, kAtlasH = 1024;
constexpr int kPad = 2;

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, math::Clamp01(t)); }

// A shelf packer over one texture.
struct Packer {
  render::TexturePtr texture;
  int x = kPad, y = kPad, shelf = 0;
  bool Fits(int w, int h) const {
    int px = x, py = y;
    if (px + w + kPad > texture->Width()) py += shelf + kPad;
    return py + h + kPad <= texture->Height();
  }
  bool Place(int w, int h, int& ox, int& oy) {
    const int tw = texture->Width(), th = texture->Height();
    if (x + w + kPad > tw) {
      x = kPad;
      y += shelf + kPad;
      shelf = 0;
    }
    if (y + h + kPad > th) return false;
    ox = x;
    oy = y;
    x += w + kPad;
    shelf = std::max(shelf, h);
    return true;
  }
};

render::TexturePtr NewTexture(int w, int h, const std::string& name) {
  // White with zero alpha: filtering at sprite edges fades out without a dark fringe.
  return std::make_shared<render::Texture>(render::Image(w, h, Color(1, 1, 1, 0)), name);
}

// A picture to paint when its name is first asked for.
struct Recipe {
  int width = 0, height = 0;
  Sprites::Draw draw;
  SpriteBorder border;
  std::string cacheKey;
};

struct Registry {
  Packer atlas;
  std::map<std::string, Sprite, std::less<>> named;
  std::map<std::string, Recipe, std::less<>> recipes;
  std::vector<Packer> pages;
  std::map<std::string, Sprite> painted;
  std::set<std::string, std::less<>> reported;
  bool built = false;
};

Registry& Reg() {
  static Registry r;
  return r;
}

using Draw = Sprites::Draw;

// A region of the packer's texture for a picture; an empty sprite when it is full.
Sprite Place(Packer& packer, const std::string& name, int w, int h, SpriteBorder border = {}) {
  int x = 0, y = 0;
  if (!packer.Place(w, h, x, y)) {
    Log::Line(Str("sprites: atlas full, no room for ", name));
    return {};
  }
  Sprite s;
  s.texture = packer.texture;
  s.x = x;
  s.y = y;
  s.width = w;
  s.height = h;
  s.border = border;
  s.pixelsPerUnit = 2;
  s.name = name;
  return s;
}

// Paints a placed sprite's rectangle; with a cache key, through the disk cache: the rectangle's
// rows are stored after painting and copied back in by the next start.
void PaintRegion(const Sprite& s, const Draw& draw, const std::string& cacheKey) {
  render::Image& img = s.texture->MutableImage();
  if (cacheKey.empty()) {
    SdfPainter painter(img, s.x, s.y, s.width, s.height);
    draw(painter);
    return;
  }
  const std::size_t row = static_cast<std::size_t>(s.width) * 4;
  auto at = [&](int y) { return img.pixels.data() + (static_cast<std::size_t>(s.y + y) * img.width + s.x) * 4; };
  const std::string key = Str("sprite ", s.width, "x", s.height, " ", cacheKey);
  const std::optional<DiskCache::Bytes> cached = DiskCache::Load(key);
  if (cached && cached->size() == row * static_cast<std::size_t>(s.height)) {
    for (int y = 0; y < s.height; ++y) std::memcpy(at(y), cached->data() + row * static_cast<std::size_t>(y), row);
    return;
  }
  SdfPainter painter(img, s.x, s.y, s.width, s.height);
  draw(painter);
  DiskCache::Bytes bytes(row * static_cast<std::size_t>(s.height));
  for (int y = 0; y < s.height; ++y) std::memcpy(bytes.data() + row * static_cast<std::size_t>(y), at(y), row);
  DiskCache::Store(key, bytes);
}

Sprite Make(Packer& packer, const std::string& name, int w, int h, const Draw& draw, SpriteBorder border = {},
            const std::string& cacheKey = {}) {
  Sprite s = Place(packer, name, w, h, border);
  if (s.texture) PaintRegion(s, draw, cacheKey);
  return s;
}

// ---- shapes ----

float ArrowRight(Vector2 q) {
  static const std::vector<Vector2> head = {{0.85f, 0.0f}, {0.05f, 0.72f}, {0.05f, -0.72f}};
  return sdf::Union(sdf::Polygon(q, head) - 0.04f, sdf::Box(q, {-0.38f, 0}, {0.48f, 0.2f}, 0.06f));
}

void Lock(SdfPainter& p) {
  const Color metal = Color::Hex(0xc9ced6), body = Color::Hex(0xf2b531), bodyDark = Color::Hex(0xc78612);
  p.Fill([](Vector2 q) {
    const float arc = sdf::Intersect(std::fabs(sdf::Circle(q, {0, 0.22f}, 0.36f)) - 0.1f, 0.22f - q.y);
    const float legs = sdf::Union(sdf::Box(q, {-0.36f, 0.05f}, {0.1f, 0.18f}), sdf::Box(q, {0.36f, 0.05f}, {0.1f, 0.18f}));
    return sdf::Union(arc, legs);
  }, metal);
  p.Fill([](Vector2 q) { return sdf::Box(q, {0, -0.38f}, {0.64f, 0.52f}, 0.14f); }, bodyDark);
  p.Fill([](Vector2 q) { return sdf::Box(q, {0, -0.35f}, {0.57f, 0.45f}, 0.1f); },
         [&](Vector2 q) { return Mix(bodyDark, body, (q.y + 0.8f) / 0.6f); });
  p.Fill([](Vector2 q) {
    return sdf::Union(sdf::Circle(q, {0, -0.28f}, 0.12f), sdf::Box(q, {0, -0.48f}, {0.05f, 0.17f}, 0.03f));
  }, Color::Hex(0x5a3b05));
}

void Star(SdfPainter& p, bool filled) {
  const auto star = sdf::StarPoints({0, -0.04f}, 0.96f, 0.42f);
  if (filled) {
    p.Fill([&](Vector2 q) { return sdf::Polygon(q, star) - 0.0f; }, Color::Hex(0xd98200));
    p.Fill([&](Vector2 q) { return sdf::Polygon(q, star) + 0.08f; },
           [](Vector2 q) { return Mix(Color::Hex(0xffb400), Color::Hex(0xfff07a), (q.y + 0.8f) / 1.6f); });
  } else {
    p.Fill([&](Vector2 q) { return sdf::Polygon(q, star); }, Color(0, 0, 0, 0.35f));
    p.Fill([&](Vector2 q) { return std::fabs(sdf::Polygon(q, star) + 0.04f) - 0.04f; }, Color(0.8f, 0.82f, 0.86f, 1));
  }
}

void Gear(SdfPainter& p) {
  p.Fill([](Vector2 q) {
    const float a = std::atan2(q.y, q.x);
    const float teeth = std::clamp(std::cos(a * 8) * 2.5f, -1.0f, 1.0f);
    const float r = 0.74f + 0.13f * teeth;
    return sdf::Subtract((glm::length(q) - r) * 0.8f, sdf::Circle(q, {0, 0}, 0.3f));
  }, Color::White());
}

void Home(SdfPainter& p) {
  const std::vector<Vector2> roof = {{0, 0.9f}, {0.92f, 0.05f}, {-0.92f, 0.05f}};
  p.Fill([&](Vector2 q) {
    const float house = sdf::Union(sdf::Polygon(q, roof) - 0.04f, sdf::Box(q, {0, -0.42f}, {0.6f, 0.5f}, 0.06f));
    return sdf::Subtract(house, sdf::Box(q, {0, -0.58f}, {0.17f, 0.36f}, 0.04f));
  }, Color::White());
}

// A circular arrow: a ring with a gap at the upper right and a head at the gap's lower end.
void Replay(SdfPainter& p) {
  constexpr float kRadius = 0.58f, kHalfWidth = 0.12f, kGapFrom = 35, kGapTo = 100;
  const float a1 = kGapFrom * math::kDeg2Rad, a2 = kGapTo * math::kDeg2Rad;
  const Vector2 outA{std::sin(a1), -std::cos(a1)}, outB{-std::sin(a2), std::cos(a2)};
  const Vector2 radial{std::cos(a1), std::sin(a1)}, tangent{-std::sin(a1), std::cos(a1)};
  const Vector2 base = radial * kRadius - tangent * 0.02f;
  const std::vector<Vector2> head = {base + tangent * 0.38f, base + radial * 0.3f, base - radial * 0.3f};
  p.Fill([=](Vector2 q) {
    const float ring = std::fabs(sdf::Circle(q, {0, 0}, kRadius)) - kHalfWidth;
    const float wedge = std::max(glm::dot(q, outA), glm::dot(q, outB));
    return sdf::Union(sdf::Subtract(ring, wedge), sdf::Polygon(q, head));
  }, Color::White());
}

// A nine-sliced button: a darker lip under a lit face, in greys so the Image colour shows through.
void ButtonFace(SdfPainter& p, float w, float h, float radius) {
  const float lip = 0.09f;
  p.Fill([=](Vector2 q) { return sdf::Box(q, {0, 0}, {w - 0.02f, h - 0.02f}, radius); }, Color(0.58f, 0.58f, 0.6f, 1));
  p.Fill([=](Vector2 q) { return sdf::Box(q, {0, lip * 0.5f}, {w - 0.05f, h - 0.05f - lip * 0.5f}, radius - 0.03f); },
         [=](Vector2 q) { return Mix(Color(0.84f, 0.84f, 0.86f, 1), Color::White(), (q.y + h) / (2 * h)); });
  p.Fill([=](Vector2 q) { return sdf::Box(q, {0, h * 0.55f}, {w - radius * 0.8f, h * 0.22f}, h * 0.2f); },
         Color(1, 1, 1, 0.25f));
}

void PanelFrame(SdfPainter& p, bool tintable) {
  if (tintable) {
    p.Fill([](Vector2 q) { return sdf::Box(q, {0, 0}, {0.97f, 0.97f}, 0.5f); }, Color(0.72f, 0.74f, 0.78f, 1));
    p.Fill([](Vector2 q) { return sdf::Box(q, {0, 0}, {0.91f, 0.91f}, 0.45f); }, Color::White());
    return;
  }
  p.Fill([](Vector2 q) { return sdf::Box(q, {0, 0}, {0.97f, 0.97f}, 0.5f); }, Color::Hex(0x8fb3ff));
  p.Fill([](Vector2 q) { return sdf::Box(q, {0, 0}, {0.92f, 0.92f}, 0.46f); },
         [](Vector2 q) { return Mix(Color::Hex(0x141d33, 0.97f), Color::Hex(0x23345a, 0.97f), (q.y + 1) * 0.5f); });
}

// The toolkit's own pictures go through the disk cache, a rectangle each: a second start copies
// them in instead of painting two dozen pictures before its first frame.
constexpr int kAtlasRevision = 1;

void Build(Registry& r) {
  r.built = true;
  r.atlas.texture = NewTexture(kAtlasW, kAtlasH, "ui sprites");
  Packer& a = r.atlas;
  auto add = [&](const std::string& name, int w, int h, const Draw& draw, SpriteBorder border = {}) {
    if (r.recipes.count(name)) return;  // the application's own picture of that name
    r.named[name] = Make(a, name, w, h, draw, border, Str("ui r", kAtlasRevision, " ", name));
  };
  const Color white = Color::White();
  add("white", 8, 8, [&](SdfPainter& p) { p.Fill([](Vector2) { return -1.0f; }, white); }, {3, 3, 3, 3});
  add("circle", 128, 128, [&](SdfPainter& p) { p.Fill([](Vector2 q) { return sdf::Circle(q, {0, 0}, 0.97f); }, white); });
  add("ring", 128, 128, [&](SdfPainter& p) {
    p.Fill([](Vector2 q) { return std::fabs(sdf::Circle(q, {0, 0}, 0.86f)) - 0.11f; }, white);
  });
  add("button", 96, 96, [&](SdfPainter& p) { ButtonFace(p, 1, 1, 0.8f); }, {40, 44, 40, 40});
  add("button_flat", 64, 64, [&](SdfPainter& p) {
    p.Fill([](Vector2 q) { return sdf::Box(q, {0, 0}, {0.96f, 0.96f}, 0.7f); }, white);
  }, {26, 26, 26, 26});
  add("pill", 66, 64, [&](SdfPainter& p) {
    p.Fill([](Vector2 q) { return sdf::Box(q, {0, 0}, {1.0f, 0.96f}, 0.96f); }, white);
  }, {32, 32, 32, 32});
  add("panel", 128, 128, [&](SdfPainter& p) { PanelFrame(p, false); }, {52, 52, 52, 52});
  add("frame", 128, 128, [&](SdfPainter& p) { PanelFrame(p, true); }, {52, 52, 52, 52});
  add("lock", 128, 128, Lock);
  add("star", 128, 128, [](SdfPainter& p) { Star(p, true); });
  add("star_empty", 128, 128, [](SdfPainter& p) { Star(p, false); });
  const struct {
    const char* name;
    float degrees;
  } arrows[] = {{"arrow_right", 0}, {"arrow_up", 90}, {"arrow_left", 180}, {"arrow_down", 270}};
  for (const auto& arrow : arrows) {
    const float deg = arrow.degrees;
    add(arrow.name, 128, 128, [&, deg](SdfPainter& p) {
      p.Fill([deg](Vector2 q) { return ArrowRight(sdf::Rotate(q, -deg)); }, white);
    });
  }
  add("tick", 128, 128, [&](SdfPainter& p) {
    p.Fill([](Vector2 q) {
      return sdf::Union(sdf::Segment(q, {-0.62f, 0.02f}, {-0.2f, -0.42f}, 0.14f),
                        sdf::Segment(q, {-0.2f, -0.42f}, {0.66f, 0.56f}, 0.14f));
    }, white);
  });
  add("cross", 128, 128, [&](SdfPainter& p) {
    p.Fill([](Vector2 q) {
      return sdf::Union(sdf::Segment(q, {-0.56f, -0.56f}, {0.56f, 0.56f}, 0.15f),
                        sdf::Segment(q, {-0.56f, 0.56f}, {0.56f, -0.56f}, 0.15f));
    }, white);
  });
  add("plus", 128, 128, [&](SdfPainter& p) {
    p.Fill([](Vector2 q) {
      return sdf::Union(sdf::Segment(q, {-0.62f, 0}, {0.62f, 0}, 0.16f), sdf::Segment(q, {0, -0.62f}, {0, 0.62f}, 0.16f));
    }, white);
  });
  add("pause", 128, 128, [&](SdfPainter& p) {
    p.Fill([](Vector2 q) {
      return sdf::Union(sdf::Box(q, {-0.32f, 0}, {0.16f, 0.68f}, 0.07f), sdf::Box(q, {0.32f, 0}, {0.16f, 0.68f}, 0.07f));
    }, white);
  });
  add("play", 128, 128, [&](SdfPainter& p) {
    const std::vector<Vector2> tri = {{0.72f, 0}, {-0.5f, 0.72f}, {-0.5f, -0.72f}};
    p.Fill([tri](Vector2 q) { return sdf::Polygon(q, tri) - 0.06f; }, white);
  });
  add("home", 128, 128, Home);
  add("replay", 128, 128, Replay);
  add("gear", 128, 128, Gear);
}

Registry& Built() {
  Registry& r = Reg();
  if (!r.built) Build(r);
  return r;
}

// Paints a defined picture into the atlas the first time it is asked for.
const Sprite* FromRecipe(Registry& r, std::string_view name) {
  auto it = r.recipes.find(name);
  if (it == r.recipes.end()) return nullptr;
  const Recipe recipe = std::move(it->second);
  const std::string key = it->first;
  r.recipes.erase(it);
  return &(r.named[key] = Make(r.atlas, key, recipe.width, recipe.height, recipe.draw, recipe.border, recipe.cacheKey));
}

}  // namespace

Sprite Sprites::Get(std::string_view name) {
  Registry& r = Built();
  if (auto it = r.named.find(name); it != r.named.end()) return it->second;
  if (const Sprite* s = FromRecipe(r, name)) return *s;
  if (r.reported.insert(std::string(name)).second) Log::Line(Str("sprites: no sprite named '", name, "'"));
  return {};
}

bool Sprites::Has(std::string_view name) {
  Registry& r = Built();
  return r.named.find(name) != r.named.end() || r.recipes.find(name) != r.recipes.end();
}

std::vector<std::string> Sprites::Names() {
  Registry& r = Built();
  std::set<std::string> names;
  for (const auto& [name, sprite] : r.named) names.insert(name);
  for (const auto& [name, recipe] : r.recipes) names.insert(name);
  return {names.begin(), names.end()};
}

void Sprites::Register(const std::string& name, const Sprite& sprite) {
  Registry& r = Built();
  r.recipes.erase(name);
  r.named[name] = sprite;
}

void Sprites::Define(const std::string& name, int width, int height, Draw draw, SpriteBorder border,
                     std::string cacheKey) {
  // Only the recipe: the atlas and its built-in pictures wait for the first Get.
  Registry& r = Reg();
  r.named.erase(name);
  r.recipes[name] = Recipe{width, height, std::move(draw), border, std::move(cacheKey)};
}

render::TexturePtr Sprites::Atlas() { return Built().atlas.texture; }

Sprite Sprites::Painted(const std::string& key, int width, int height, const Draw& draw) {
  Registry& r = Built();
  if (auto it = r.painted.find(key); it != r.painted.end()) return it->second;
  constexpr int kPage = 1024;
  if (r.pages.empty() || !r.pages.back().Fits(width, height))
    r.pages.push_back(Packer{NewTexture(kPage, kPage, Str("painted sprites #", r.pages.size()))});
  Sprite s = Make(r.pages.back(), key, width, height, draw);
  r.painted[key] = s;
  return s;
}

void Sprites::StampGlyph(SdfPainter& p, char32_t cp, int pixelSize, Vector2 centre, Color color) {
  auto font = Font::Bold();
  if (!font || !font->Loaded()) return;
  const GlyphInfo& g = font->Glyph(cp, pixelSize);
  if (!g.page || g.width == 0) return;
  const render::Image& page = g.page->GetImage();
  std::vector<std::uint8_t> cov(static_cast<std::size_t>(g.width) * g.height);
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x)
      cov[static_cast<std::size_t>(y) * g.width + x] =
          page.pixels[(static_cast<std::size_t>(g.y + y) * page.width + g.x + x) * page.channels + page.channels - 1];
  p.Stamp(cov.data(), g.width, g.height, g.width, centre, color);
}

}  // namespace engine::ui
