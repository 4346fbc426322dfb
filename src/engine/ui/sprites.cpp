#include "engine/ui/sprites.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/disk_cache.h"
#include "engine/core/log.h"
#include "engine/ui/font.h"
#include "engine/ui/sdf_painter.h"

namespace engine::ui {

namespace {

// Named pictures share pages of kPage x kPage; a picture larger than that has a page of its own.
constexpr int kPage = 512;
// Pictures made on demand share larger pages.
constexpr int kPaintedPage = 1024;
constexpr int kPad = 2;
constexpr int kLargestPage = 2048;

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, math::Clamp01(t)); }

using Draw = Sprites::Draw;

// Paints a rectangle of `img`; with a cache key, through the disk cache: the rectangle's rows are
// stored after painting and copied back in by the next start.
void PaintRegion(render::Image& img, int rx, int ry, int rw, int rh, const Draw& draw, const std::string& cacheKey) {
  if (cacheKey.empty()) {
    SdfPainter painter(img, rx, ry, rw, rh);
    draw(painter);
    return;
  }
  const std::size_t row = static_cast<std::size_t>(rw) * 4;
  auto at = [&](int y) { return img.pixels.data() + (static_cast<std::size_t>(ry + y) * img.width + rx) * 4; };
  const std::string key = Str("sprite ", rw, "x", rh, " ", cacheKey);
  const std::optional<DiskCache::Bytes> cached = DiskCache::Load(key);
  if (cached && cached->size() == row * static_cast<std::size_t>(rh)) {
    for (int y = 0; y < rh; ++y) std::memcpy(at(y), cached->data() + row * static_cast<std::size_t>(y), row);
    return;
  }
  SdfPainter painter(img, rx, ry, rw, rh);
  draw(painter);
  DiskCache::Bytes bytes(row * static_cast<std::size_t>(rh));
  for (int y = 0; y < rh; ++y) std::memcpy(bytes.data() + row * static_cast<std::size_t>(y), at(y), row);
  DiskCache::Store(key, bytes);
}

// One page of pictures. Places them by their sizes alone (a shelf packer), so a sprite's
// rectangle is known at once; the pixels are painted only when the page's texture is first asked
// for them (the renderer's upload: the null renderer never asks), every picture of the page at
// once, and again from the same recipes (and the disk cache) if the renderer drops them.
struct Page {
  struct Entry {
    int x = 0, y = 0, width = 0, height = 0;
    Draw draw;
    std::string cacheKey;
  };
  render::TexturePtr texture;
  int x = kPad, y = kPad, shelf = 0;
  std::vector<Entry> entries;
  // The pixels were made: a later picture changes them in place (or goes on a new page).
  bool painted = false;

  Page(int w, int h, const std::string& name) {
    texture = render::Texture::Painted(w, h, [this] { return Paint(); }, name);
  }

  render::Image Paint() {
    painted = true;
    // White with zero alpha: filtering at sprite edges fades out without a dark fringe.
    render::Image img(texture->Width(), texture->Height(), Color(1, 1, 1, 0));
    for (const Entry& e : entries) PaintRegion(img, e.x, e.y, e.width, e.height, e.draw, e.cacheKey);
    return img;
  }

  bool Fits(int w, int h) const {
    int py = y;
    if (x + w + kPad > texture->Width()) py += shelf + kPad;
    return w + 2 * kPad <= texture->Width() && py + h + kPad <= texture->Height();
  }
  // A rectangle for a w x h picture; false when the page is full.
  bool Place(int w, int h, int& ox, int& oy) {
    if (!Fits(w, h)) return false;
    if (x + w + kPad > texture->Width()) {
      x = kPad;
      y += shelf + kPad;
      shelf = 0;
    }
    ox = x;
    oy = y;
    x += w + kPad;
    shelf = std::max(shelf, h);
    return true;
  }
};

// A picture to paint when its page is first drawn.
struct Recipe {
  int width = 0, height = 0;
  Sprites::Draw draw;
  SpriteBorder border;
  // Empty means the picture is painted without the disk cache.
  std::string cacheKey;
};

struct Registry {
  // Pages hold their own address in their texture's recipe: they never move.
  std::vector<std::unique_ptr<Page>> named;  // the named pictures' pages
  std::vector<std::unique_ptr<Page>> onDemand;  // pictures made on demand
  std::map<std::string, Sprite, std::less<>> sprites;
  std::map<std::string, Recipe, std::less<>> recipes;
  std::map<std::string, Sprite> painted;
  std::set<std::string, std::less<>> reported;
  bool built = false;
};

Registry& Reg() {
  static Registry r;
  return r;
}

Page& NewPage(std::vector<std::unique_ptr<Page>>& pages, int w, int h, const char* what) {
  pages.push_back(std::make_unique<Page>(w, h, Str(what, " #", pages.size())));
  return *pages.back();
}

// Gives a picture its rectangle on a page of `pages` (a new one when the last is full, or, for
// the named pictures, already painted). `paintLate`: a picture placed on a page already painted
// is painted into it at once. An empty sprite when the picture cannot fit a page at all.
Sprite Place(std::vector<std::unique_ptr<Page>>& pages, int pageSize, const char* what, bool paintLate,
             const std::string& name, const Recipe& recipe) {
  const int w = recipe.width, h = recipe.height;
  if (w <= 0 || h <= 0 || w + 2 * kPad > kLargestPage || h + 2 * kPad > kLargestPage) {
    Log::Line(Str("sprites: no room for ", name, " (", w, "x", h, ")"));
    return {};
  }
  Page* page = pages.empty() ? nullptr : pages.back().get();
  if (!page || !page->Fits(w, h) || (page->painted && !paintLate)) {
    // A picture larger than a page gets a page of its own, of the next power of two.
    int pw = pageSize, ph = pageSize;
    while (pw < w + 2 * kPad) pw *= 2;
    while (ph < h + 2 * kPad) ph *= 2;
    page = &NewPage(pages, pw, ph, what);
  }
  Sprite s;
  page->Place(w, h, s.x, s.y);
  s.texture = page->texture;
  s.width = w;
  s.height = h;
  s.border = recipe.border;
  s.pixelsPerUnit = 2;
  s.name = name;
  if (page->painted) {
    // Pixels already made: this rectangle is painted now and only it is uploaded again.
    render::Image& img = page->texture->MutableImage(render::PixelRect{s.x, s.y, w, h});
    PaintRegion(img, s.x, s.y, w, h, recipe.draw, recipe.cacheKey);
  } else {
    page->entries.push_back(Page::Entry{s.x, s.y, w, h, recipe.draw, recipe.cacheKey});
  }
  return s;
}

Sprite PlaceNamed(Registry& r, const std::string& name, const Recipe& recipe) {
  return Place(r.named, kPage, "ui sprites", false, name, recipe);
}

// ---- shapes ----

float ArrowRight(Vector2 q) {
  // Built once, since this function runs for every pixel. Taking 0.04 off the polygon's distance
  // below grows the head slightly and rounds its corners.
  static const std::vector<Vector2> head = {{0.85f, 0.0f}, {0.05f, 0.72f}, {0.05f, -0.72f}};
  return sdf::Union(sdf::Polygon(q, head) - 0.04f, sdf::Box(q, {-0.38f, 0}, {0.48f, 0.2f}, 0.06f));
}

void Lock(SdfPainter& p) {
  const Color metal = Color::Hex(0xc9ced6), body = Color::Hex(0xf2b531), bodyDark = Color::Hex(0xc78612);
  p.Fill([](Vector2 q) {
    // The absolute value turns the circle into a ring 0.2 thick, and the second term keeps only
    // the part above y = 0.22. The legs carry it down to -0.13, where the body, painted later and
    // reaching up to 0.14, covers their ends.
    const float arc = sdf::Intersect(std::fabs(sdf::Circle(q, {0, 0.22f}, 0.36f)) - 0.1f, 0.22f - q.y);
    const float legs = sdf::Union(sdf::Box(q, {-0.36f, 0.05f}, {0.1f, 0.18f}), sdf::Box(q, {0.36f, 0.05f}, {0.1f, 0.18f}));
    return sdf::Union(arc, legs);
  }, metal);
  p.Fill([](Vector2 q) { return sdf::Box(q, {0, -0.38f}, {0.64f, 0.52f}, 0.14f); }, bodyDark);
  // The smaller box leaves the darker one showing as a rim. The gradient is fully dark at y = -0.8
  // and reaches the light colour at -0.2.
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
    // Adding 0.08 shrinks the star by that distance, which leaves the darker one below visible as
    // an outline.
    p.Fill([&](Vector2 q) { return sdf::Polygon(q, star) + 0.08f; },
           [](Vector2 q) { return Mix(Color::Hex(0xffb400), Color::Hex(0xfff07a), (q.y + 0.8f) / 1.6f); });
  } else {
    p.Fill([&](Vector2 q) { return sdf::Polygon(q, star); }, Color(0, 0, 0, 0.35f));
    // Becomes a band: the distance is negative only between 0.08 inside the edge and the edge
    // itself, so just the outline is painted.
    p.Fill([&](Vector2 q) { return std::fabs(sdf::Polygon(q, star) + 0.04f) - 0.04f; }, Color(0.8f, 0.82f, 0.86f, 1));
  }
}

void Gear(SdfPainter& p) {
  p.Fill([](Vector2 q) {
    const float a = std::atan2(q.y, q.x);
    // The cosine peaks eight times a turn, giving eight teeth. Scaling and clamping flatten the
    // peaks and valleys, so the radius rests at 0.87 on a tooth and 0.61 between teeth.
    const float teeth = std::clamp(std::cos(a * 8) * 2.5f, -1.0f, 1.0f);
    const float r = 0.74f + 0.13f * teeth;
    // The radial difference overstates the distance on the sloping sides of the teeth; the factor
    // 0.8 tempers it, as Fill takes its edge smoothing from this value.
    return sdf::Subtract((glm::length(q) - r) * 0.8f, sdf::Circle(q, {0, 0}, 0.3f));
  }, Color::White());
}

void Home(SdfPainter& p) {
  const std::vector<Vector2> roof = {{0, 0.9f}, {0.92f, 0.05f}, {-0.92f, 0.05f}};
  p.Fill([&](Vector2 q) {
    const float house = sdf::Union(sdf::Polygon(q, roof) - 0.04f, sdf::Box(q, {0, -0.42f}, {0.6f, 0.5f}, 0.06f));
    // The doorway reaches down to y = -0.94, past the house's bottom at -0.92, so it opens through
    // the edge.
    return sdf::Subtract(house, sdf::Box(q, {0, -0.58f}, {0.17f, 0.36f}, 0.04f));
  }, Color::White());
}

// A circular arrow: a ring with a gap at the upper right and a head at the gap's lower end.
void Replay(SdfPainter& p) {
  constexpr float kRadius = 0.58f, kHalfWidth = 0.12f, kGapFrom = 35, kGapTo = 100;
  const float a1 = kGapFrom * math::kDeg2Rad, a2 = kGapTo * math::kDeg2Rad;
  // Normals facing away from the gap on its two sides. A point's dot products with them are both
  // negative only between 35 and 100 degrees, so their maximum serves as the wedge's distance.
  const Vector2 outA{std::sin(a1), -std::cos(a1)}, outB{-std::sin(a2), std::cos(a2)};
  const Vector2 radial{std::cos(a1), std::sin(a1)}, tangent{-std::sin(a1), std::cos(a1)};
  // Set back slightly from the gap so the head overlaps the ring without a seam. The tip then
  // follows the tangent into the gap.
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
  // Raised and shortened by the lip: with h = 1 the face runs from -0.86 to 0.95 over a base from
  // -0.98 to 0.98, so most of the darker base shows below.
  p.Fill([=](Vector2 q) { return sdf::Box(q, {0, lip * 0.5f}, {w - 0.05f, h - 0.05f - lip * 0.5f}, radius - 0.03f); },
         [=](Vector2 q) { return Mix(Color(0.84f, 0.84f, 0.86f, 1), Color::White(), (q.y + h) / (2 * h)); });
  // A translucent highlight across the upper half, from 0.33 to 0.77 when h is 1.
  p.Fill([=](Vector2 q) { return sdf::Box(q, {0, h * 0.55f}, {w - radius * 0.8f, h * 0.22f}, h * 0.2f); },
         Color(1, 1, 1, 0.25f));
}

void PanelFrame(SdfPainter& p, bool tintable) {
  // The tintable frame stays grey and white so that an Image colour can tint it; the other carries
  // its own blues.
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

// Places every picture known so far, the toolkit's first (in this order, which keeps the ones a
// screen uses together on few pages), then the application's by name; paints none.
void Build(Registry& r) {
  r.built = true;
  auto add = [&](const std::string& name, int w, int h, Draw draw, SpriteBorder border = {}) {
    if (r.recipes.count(name)) return;  // the application's own picture of that name
    r.sprites[name] = PlaceNamed(r, name, Recipe{w, h, std::move(draw), border, Str("ui r", kAtlasRevision, " ", name)});
  };
  const Color white = Color::White();
  add("white", 8, 8, [white](SdfPainter& p) { p.Fill([](Vector2) { return -1.0f; }, white); }, {3, 3, 3, 3});
  add("circle", 128, 128, [white](SdfPainter& p) { p.Fill([](Vector2 q) { return sdf::Circle(q, {0, 0}, 0.97f); }, white); });
  add("ring", 128, 128, [white](SdfPainter& p) {
    p.Fill([](Vector2 q) { return std::fabs(sdf::Circle(q, {0, 0}, 0.86f)) - 0.11f; }, white);
  });
  add("button", 96, 96, [white](SdfPainter& p) { ButtonFace(p, 1, 1, 0.8f); }, {40, 44, 40, 40});
  add("button_flat", 64, 64, [white](SdfPainter& p) {
    p.Fill([](Vector2 q) { return sdf::Box(q, {0, 0}, {0.96f, 0.96f}, 0.7f); }, white);
  }, {26, 26, 26, 26});
  add("pill", 66, 64, [white](SdfPainter& p) {
    p.Fill([](Vector2 q) { return sdf::Box(q, {0, 0}, {1.0f, 0.96f}, 0.96f); }, white);
  }, {32, 32, 32, 32});
  add("panel", 128, 128, [white](SdfPainter& p) { PanelFrame(p, false); }, {52, 52, 52, 52});
  add("frame", 128, 128, [white](SdfPainter& p) { PanelFrame(p, true); }, {52, 52, 52, 52});
  add("lock", 128, 128, Lock);
  add("star", 128, 128, [](SdfPainter& p) { Star(p, true); });
  add("star_empty", 128, 128, [](SdfPainter& p) { Star(p, false); });
  const struct {
    const char* name;
    float degrees;
  } arrows[] = {{"arrow_right", 0}, {"arrow_up", 90}, {"arrow_left", 180}, {"arrow_down", 270}};
  for (const auto& arrow : arrows) {
    const float deg = arrow.degrees;
    add(arrow.name, 128, 128, [white, deg](SdfPainter& p) {
      p.Fill([deg](Vector2 q) { return ArrowRight(sdf::Rotate(q, -deg)); }, white);
    });
  }
  add("tick", 128, 128, [white](SdfPainter& p) {
    p.Fill([](Vector2 q) {
      return sdf::Union(sdf::Segment(q, {-0.62f, 0.02f}, {-0.2f, -0.42f}, 0.14f),
                        sdf::Segment(q, {-0.2f, -0.42f}, {0.66f, 0.56f}, 0.14f));
    }, white);
  });
  add("cross", 128, 128, [white](SdfPainter& p) {
    p.Fill([](Vector2 q) {
      return sdf::Union(sdf::Segment(q, {-0.56f, -0.56f}, {0.56f, 0.56f}, 0.15f),
                        sdf::Segment(q, {-0.56f, 0.56f}, {0.56f, -0.56f}, 0.15f));
    }, white);
  });
  add("plus", 128, 128, [white](SdfPainter& p) {
    p.Fill([](Vector2 q) {
      return sdf::Union(sdf::Segment(q, {-0.62f, 0}, {0.62f, 0}, 0.16f), sdf::Segment(q, {0, -0.62f}, {0, 0.62f}, 0.16f));
    }, white);
  });
  add("pause", 128, 128, [white](SdfPainter& p) {
    p.Fill([](Vector2 q) {
      return sdf::Union(sdf::Box(q, {-0.32f, 0}, {0.16f, 0.68f}, 0.07f), sdf::Box(q, {0.32f, 0}, {0.16f, 0.68f}, 0.07f));
    }, white);
  });
  add("play", 128, 128, [white](SdfPainter& p) {
    const std::vector<Vector2> tri = {{0.72f, 0}, {-0.5f, 0.72f}, {-0.5f, -0.72f}};
    p.Fill([tri](Vector2 q) { return sdf::Polygon(q, tri) - 0.06f; }, white);
  });
  add("home", 128, 128, Home);
  add("replay", 128, 128, Replay);
  add("gear", 128, 128, Gear);
  for (auto& [name, recipe] : r.recipes) r.sprites[name] = PlaceNamed(r, name, recipe);
  r.recipes.clear();
}

// Entry point for callers that need the atlas; Define uses Reg instead, so it can run without
// triggering the painting.
Registry& Built() {
  Registry& r = Reg();
  if (!r.built) Build(r);
  return r;
}

// Places a picture defined after the others were placed, the first time it is asked for.
const Sprite* FromRecipe(Registry& r, std::string_view name) {
  auto it = r.recipes.find(name);
  if (it == r.recipes.end()) return nullptr;
  const Recipe recipe = std::move(it->second);
  const std::string key = it->first;
  r.recipes.erase(it);
  return &(r.sprites[key] = PlaceNamed(r, key, recipe));
}

}  // namespace

Sprite Sprites::Get(std::string_view name) {
  Registry& r = Built();
  if (auto it = r.sprites.find(name); it != r.sprites.end()) return it->second;
  if (const Sprite* s = FromRecipe(r, name)) return *s;
  if (r.reported.insert(std::string(name)).second) Log::Line(Str("sprites: no sprite named '", name, "'"));
  return {};
}

bool Sprites::Has(std::string_view name) {
  Registry& r = Built();
  return r.sprites.find(name) != r.sprites.end() || r.recipes.find(name) != r.recipes.end();
}

std::vector<std::string> Sprites::Names() {
  Registry& r = Built();
  std::set<std::string> names;
  for (const auto& [name, sprite] : r.sprites) names.insert(name);
  for (const auto& [name, recipe] : r.recipes) names.insert(name);
  return {names.begin(), names.end()};
}

void Sprites::Register(const std::string& name, const Sprite& sprite) {
  Registry& r = Built();
  r.recipes.erase(name);
  r.sprites[name] = sprite;
}

void Sprites::Define(const std::string& name, int width, int height, Draw draw, SpriteBorder border,
                     std::string cacheKey) {
  // Only the recipe: the pages and the toolkit's pictures wait for the first Get.
  Registry& r = Reg();
  r.sprites.erase(name);
  r.recipes[name] = Recipe{width, height, std::move(draw), border, std::move(cacheKey)};
}

Sprite Sprites::Painted(const std::string& key, int width, int height, const Draw& draw) {
  Registry& r = Built();
  if (auto it = r.painted.find(key); it != r.painted.end()) return it->second;
  // A page already drawn takes the picture in place: its on-demand pictures come one by one.
  const Sprite s = Place(r.onDemand, kPaintedPage, "painted sprites", true, key, Recipe{width, height, draw, {}, {}});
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
