#include "engine/ui/sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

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

struct Registry {
  Packer atlas;
  std::map<std::string, Sprite, std::less<>> named;
  std::vector<Packer> ballPages;
  std::map<std::string, Sprite> balls;
  std::set<std::string, std::less<>> reported;
  bool built = false;
};

Registry& Reg() {
  static Registry r;
  return r;
}

using Draw = std::function<void(SdfPainter&)>;

Sprite Make(Packer& packer, const std::string& name, int w, int h, const Draw& draw, SpriteBorder border = {}) {
  int x = 0, y = 0;
  if (!packer.Place(w, h, x, y)) {
    Log::Line(Str("sprites: atlas full, no room for ", name));
    return {};
  }
  {
    render::Image& img = packer.texture->MutableImage();
    SdfPainter painter(img, x, y, w, h);
    draw(painter);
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

// A digit or sign from the bold face, stamped at a point of the picture.
void StampGlyph(SdfPainter& p, char32_t cp, int pixelSize, Vector2 centre, Color color) {
  auto font = Font::Bold();
  if (!font || !font->Loaded()) return;
  const GlyphInfo& g = font->Glyph(cp, pixelSize);
  if (!g.page || g.width == 0) return;
  const render::Image& page = g.page->GetImage();
  std::vector<std::uint8_t> cov(static_cast<std::size_t>(g.width) * g.height);
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x)
      cov[static_cast<std::size_t>(y) * g.width + x] =
          page.pixels[(static_cast<std::size_t>(g.y + y) * page.width + g.x + x) * 4 + 3];
  p.Stamp(cov.data(), g.width, g.height, g.width, centre, color);
}

// ---- shapes ----

float BoltShape(Vector2 q) {
  static const std::vector<Vector2> bolt = {{0.30f, 0.95f}, {-0.45f, -0.08f}, {0.00f, -0.08f}, {-0.28f, -0.95f},
                                            {0.50f, 0.12f},  {0.05f, 0.12f},   {0.40f, 0.95f}};
  return sdf::Polygon(q, bolt);
}

float ArrowRight(Vector2 q) {
  static const std::vector<Vector2> head = {{0.85f, 0.0f}, {0.05f, 0.72f}, {0.05f, -0.72f}};
  return sdf::Union(sdf::Polygon(q, head) - 0.04f, sdf::Box(q, {-0.38f, 0}, {0.48f, 0.2f}, 0.06f));
}

void Coin(SdfPainter& p) {
  const Color rim = Color::Hex(0xb9770e), face = Color::Hex(0xffd23f), faceLow = Color::Hex(0xf0a500);
  p.Fill([](Vector2 q) { return sdf::Circle(q, {0, 0}, 0.95f); }, rim);
  p.Fill([](Vector2 q) { return sdf::Circle(q, {0, 0.02f}, 0.84f); },
         [&](Vector2 q) { return Mix(faceLow, face, (q.y + 0.8f) / 1.6f); });
  p.Fill([](Vector2 q) { return std::fabs(sdf::Circle(q, {0, 0.02f}, 0.66f)) - 0.035f; }, rim.WithAlpha(0.7f));
  const auto star = sdf::StarPoints({0, 0.0f}, 0.44f, 0.19f);
  p.Fill([&](Vector2 q) { return sdf::Polygon(q, star) - 0.02f; }, Color::Hex(0xfff2b0));
  p.Fill([](Vector2 q) { return sdf::Circle(q, {-0.35f, 0.45f}, 0.12f); }, Color(1, 1, 1, 0.45f));
}

void Cash(SdfPainter& p) {
  const Color dark = Color::Hex(0x1e7b3a), light = Color::Hex(0x4cc764);
  p.Fill([](Vector2 q) { return sdf::Box(q, {0, 0}, {0.95f, 0.6f}, 0.12f); }, dark);
  p.Fill([](Vector2 q) { return sdf::Box(q, {0, 0}, {0.86f, 0.51f}, 0.08f); },
         [&](Vector2 q) { return Mix(dark, light, (q.y + 0.9f) / 1.2f); });
  p.Fill([](Vector2 q) { return std::fabs(sdf::Box(q, {0, 0}, {0.72f, 0.38f}, 0.06f)) - 0.025f; }, Color(1, 1, 1, 0.35f));
  p.Fill([](Vector2 q) { return sdf::Circle(q, {0, 0}, 0.3f); }, dark);
  StampGlyph(p, U'$', static_cast<int>(p.Unit() * 0.5f), {0, 0}, Color::White());
}

void Energy(SdfPainter& p) {
  p.Fill([](Vector2 q) { return BoltShape(q) - 0.09f; }, Color::Hex(0xc25e00));
  p.Fill([](Vector2 q) { return BoltShape(q) - 0.01f; },
         [](Vector2 q) { return Mix(Color::Hex(0xffb000), Color::Hex(0xfff06a), (q.y + 1) * 0.5f); });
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

float CupShape(Vector2 q) {
  const float bowl = sdf::Union(sdf::Intersect(sdf::Circle(q, {0, 0.42f}, 0.55f), q.y - 0.42f),
                                sdf::Box(q, {0, 0.64f}, {0.55f, 0.22f}, 0.04f));
  const float handles = sdf::Union(std::fabs(sdf::Circle(q, {-0.55f, 0.5f}, 0.22f)) - 0.07f,
                                   std::fabs(sdf::Circle(q, {0.55f, 0.5f}, 0.22f)) - 0.07f);
  const float stem = sdf::Box(q, {0, -0.28f}, {0.09f, 0.3f});
  const float base = sdf::Union(sdf::Box(q, {0, -0.8f}, {0.45f, 0.12f}, 0.04f), sdf::Box(q, {0, -0.6f}, {0.27f, 0.08f}, 0.03f));
  return sdf::Union(sdf::Union(bowl, handles), sdf::Union(stem, base));
}

void Cup(SdfPainter& p) {
  p.Fill([](Vector2 q) { return CupShape(q) - 0.06f; }, Color::Hex(0x9a6200));
  p.Fill([](Vector2 q) { return CupShape(q); },
         [](Vector2 q) { return Mix(Color::Hex(0xe39b12), Color::Hex(0xffe070), (q.x + 0.6f) / 0.9f); });
  const auto star = sdf::StarPoints({0, 0.5f}, 0.24f, 0.1f);
  p.Fill([&](Vector2 q) { return sdf::Polygon(q, star); }, Color::Hex(0xfff6c8));
}

void Medal(SdfPainter& p, int place) {
  static const Color faces[3][2] = {{Color::Hex(0xe8a80c), Color::Hex(0xffe27a)},
                                    {Color::Hex(0x9aa3ad), Color::Hex(0xeef2f6)},
                                    {Color::Hex(0xa85a22), Color::Hex(0xe9a06a)}};
  const Color lo = faces[place - 1][0], hi = faces[place - 1][1];
  const std::vector<Vector2> left = {{-0.62f, 0.98f}, {-0.28f, 0.98f}, {0.12f, 0.05f}, {-0.22f, 0.05f}};
  const std::vector<Vector2> right = {{0.62f, 0.98f}, {0.28f, 0.98f}, {-0.12f, 0.05f}, {0.22f, 0.05f}};
  p.Fill([&](Vector2 q) { return sdf::Polygon(q, left); }, Color::Hex(0x2f6fd6));
  p.Fill([&](Vector2 q) { return sdf::Polygon(q, right); }, Color::Hex(0xd83a3a));
  p.Fill([](Vector2 q) { return sdf::Circle(q, {0, -0.32f}, 0.64f); }, lo);
  p.Fill([](Vector2 q) { return sdf::Circle(q, {0, -0.32f}, 0.54f); },
         [&](Vector2 q) { return Mix(lo, hi, (q.y + 0.8f) / 0.9f); });
  StampGlyph(p, static_cast<char32_t>(U'0' + place), static_cast<int>(p.Unit() * 0.72f), {0, -0.32f},
             Mix(lo, Color::Black(), 0.55f));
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

void Video(SdfPainter& p) {
  const std::vector<Vector2> lens = {{0.35f, 0.0f}, {0.92f, 0.42f}, {0.92f, -0.42f}};
  p.Fill([&](Vector2 q) {
    return sdf::Union(sdf::Box(q, {-0.22f, 0}, {0.62f, 0.48f}, 0.14f), sdf::Polygon(q, lens) - 0.04f);
  }, Color::White());
  const std::vector<Vector2> play = {{0.12f, 0}, {-0.32f, 0.26f}, {-0.32f, -0.26f}};
  p.Fill([&](Vector2 q) { return sdf::Polygon(q, play) - 0.02f; }, Color::Hex(0x333333));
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

// ---- balls ----

Color BallColor(const BallIconStyle& s, Vector2 q) {
  const float r2 = glm::dot(q, q);
  const float z = std::sqrt(std::max(0.0f, 1 - r2 / (0.94f * 0.94f)));
  const Vector3 n = glm::normalize(Vector3(q.x / 0.94f, q.y / 0.94f, z + 1e-4f));
  const Vector3 light = glm::normalize(Vector3(-0.45f, 0.55f, 0.7f));
  const float diffuse = std::max(0.0f, glm::dot(n, light));
  Color c = s.base;
  const float a = std::atan2(q.y, q.x), r = std::sqrt(r2);
  switch (s.pattern) {
    case BallIconPattern::Classic: break;
    case BallIconPattern::Stripes:
      if (std::fabs(q.y) < 0.16f || std::fabs(std::fabs(q.y) - 0.55f) < 0.08f) c = s.accent;
      break;
    case BallIconPattern::Panels:
      if (q.x * q.y > 0) c = s.accent;
      break;
    case BallIconPattern::Dots: {
      static const Vector2 dots[] = {{-0.45f, 0.45f}, {0.4f, 0.5f}, {0.0f, -0.05f}, {-0.5f, -0.4f}, {0.45f, -0.45f}, {0.0f, 0.72f}, {0.0f, -0.72f}};
      for (const Vector2& d : dots)
        if (glm::length(q - d) < 0.14f) c = s.accent;
      break;
    }
    case BallIconPattern::Swirl:
      if (std::sin(a * 2 + r * 7) > 0.45f) c = s.accent;
      break;
    case BallIconPattern::Stars: {
      static const Vector2 spots[] = {{-0.42f, 0.38f}, {0.42f, 0.3f}, {0.0f, -0.45f}};
      for (const Vector2& d : spots) {
        static const auto star = sdf::StarPoints({0, 0}, 0.24f, 0.1f);
        if (sdf::Polygon(q - d, star) < 0) c = s.accent;
      }
      break;
    }
  }
  // Seams: a cross and two side curves, as on a basketball.
  const float seams = std::min({std::fabs(q.x), std::fabs(q.y), std::fabs(sdf::Circle(q, {-1.28f, 0}, 0.98f)),
                                std::fabs(sdf::Circle(q, {1.28f, 0}, 0.98f))});
  if (seams < 0.035f) c = s.seam;
  const float shade = 0.5f + 0.6f * diffuse;
  Color out{c.r * shade, c.g * shade, c.b * shade, 1};
  const float spec = std::pow(std::max(0.0f, glm::dot(n, glm::normalize(light + Vector3(0, 0, 1)))), 24.0f);
  return Mix(out, Color::White(), spec * 0.5f);
}

void DrawBall(SdfPainter& p, const BallIconStyle& s) {
  p.Fill([](Vector2 q) { return sdf::Circle(q, {0, 0}, 0.96f); }, Mix(s.base, Color::Black(), 0.6f));
  p.Fill([](Vector2 q) { return sdf::Circle(q, {0, 0}, 0.93f); }, [&s](Vector2 q) { return BallColor(s, q); });
}

std::string BallKey(const BallIconStyle& s) {
  auto hex = [](const Color& c) {
    return Str(static_cast<int>(c.r * 255 + 0.5f), ",", static_cast<int>(c.g * 255 + 0.5f), ",",
               static_cast<int>(c.b * 255 + 0.5f));
  };
  return Str(hex(s.base), "/", hex(s.seam), "/", hex(s.accent), "/", static_cast<int>(s.pattern));
}

void Build(Registry& r) {
  r.built = true;
  r.atlas.texture = NewTexture(kAtlasW, kAtlasH, "ui sprites");
  Packer& a = r.atlas;
  auto add = [&](const std::string& name, int w, int h, const Draw& draw, SpriteBorder border = {}) {
    r.named[name] = Make(a, name, w, h, draw, border);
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
  add("coin", 128, 128, Coin);
  add("cash", 128, 128, Cash);
  add("energy", 128, 128, Energy);
  add("lock", 128, 128, Lock);
  add("cup", 128, 128, Cup);
  add("medal1", 128, 128, [](SdfPainter& p) { Medal(p, 1); });
  add("medal2", 128, 128, [](SdfPainter& p) { Medal(p, 2); });
  add("medal3", 128, 128, [](SdfPainter& p) { Medal(p, 3); });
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
  add("video", 128, 128, Video);
  add("ball", 128, 128, [](SdfPainter& p) { DrawBall(p, BallIconStyle{}); });
}

Registry& Built() {
  Registry& r = Reg();
  if (!r.built) Build(r);
  return r;
}

}  // namespace

Sprite Sprites::Get(std::string_view name) {
  Registry& r = Built();
  if (auto it = r.named.find(name); it != r.named.end()) return it->second;
  if (r.reported.insert(std::string(name)).second) Log::Line(Str("sprites: no sprite named '", name, "'"));
  return {};
}

bool Sprites::Has(std::string_view name) {
  Registry& r = Built();
  return r.named.find(name) != r.named.end();
}

std::vector<std::string> Sprites::Names() {
  std::vector<std::string> out;
  for (const auto& [name, sprite] : Built().named) out.push_back(name);
  return out;
}

void Sprites::Register(const std::string& name, const Sprite& sprite) { Built().named[name] = sprite; }

render::TexturePtr Sprites::Atlas() { return Built().atlas.texture; }

Sprite Sprites::Ball(const BallIconStyle& style) {
  Registry& r = Built();
  const std::string key = BallKey(style);
  if (auto it = r.balls.find(key); it != r.balls.end()) return it->second;
  if (r.ballPages.empty() || !r.ballPages.back().Fits(128, 128))
    r.ballPages.push_back(Packer{NewTexture(1024, 1024, Str("ball icons #", r.ballPages.size()))});
  Sprite s = Make(r.ballPages.back(), "ball " + key, 128, 128, [&style](SdfPainter& p) { DrawBall(p, style); });
  r.balls[key] = s;
  return s;
}

}  // namespace engine::ui
