#include "game/panels/game_sprites.h"

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/render/paint.h"
#include "engine/ui/sdf_painter.h"
#include "engine/ui/sprites.h"
#include "game/common/balls/ball_look.h"
#include "game/court/ball_pictures.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;
using engine::render::paint::Mix;
using engine::ui::SdfPainter;
using engine::ui::Sprites;
namespace sdf = engine::ui::sdf;

float BoltShape(Vector2 q) {
  static const std::vector<Vector2> bolt = {{0.30f, 0.95f}, {-0.45f, -0.08f}, {0.00f, -0.08f}, {-0.28f, -0.95f},
                                            {0.50f, 0.12f},  {0.05f, 0.12f},   {0.40f, 0.95f}};
  return sdf::Polygon(q, bolt);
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
  Sprites::StampGlyph(p, U'$', static_cast<int>(p.Unit() * 0.5f), {0, 0}, Color::White());
}

void Energy(SdfPainter& p) {
  p.Fill([](Vector2 q) { return BoltShape(q) - 0.09f; }, Color::Hex(0xc25e00));
  p.Fill([](Vector2 q) { return BoltShape(q) - 0.01f; },
         [](Vector2 q) { return Mix(Color::Hex(0xffb000), Color::Hex(0xfff06a), (q.y + 1) * 0.5f); });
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
  Sprites::StampGlyph(p, static_cast<char32_t>(U'0' + place), static_cast<int>(p.Unit() * 0.72f), {0, -0.32f},
                      Mix(lo, Color::Black(), 0.55f));
}

void Video(SdfPainter& p) {
  const std::vector<Vector2> lens = {{0.35f, 0.0f}, {0.92f, 0.42f}, {0.92f, -0.42f}};
  p.Fill([&](Vector2 q) {
    return sdf::Union(sdf::Box(q, {-0.22f, 0}, {0.62f, 0.48f}, 0.14f), sdf::Polygon(q, lens) - 0.04f);
  }, Color::White());
  const std::vector<Vector2> play = {{0.12f, 0}, {-0.32f, 0.26f}, {-0.32f, -0.26f}};
  p.Fill([&](Vector2 q) { return sdf::Polygon(q, play) - 0.02f; }, Color::Hex(0x333333));
}

// Like the scenes, the pictures are there before the first frame, whoever names them first;
// a definition costs nothing until its picture is asked for.
// A pair of quavers joined by their beam: the music switch.
void Note(SdfPainter& p) {
  p.Fill([](Vector2 q) {
    const float heads = sdf::Union(sdf::Circle(q, {-0.42f, -0.55f}, 0.24f), sdf::Circle(q, {0.48f, -0.4f}, 0.24f));
    const float stems = sdf::Union(sdf::Box(q, {-0.22f, 0.05f}, {0.06f, 0.6f}), sdf::Box(q, {0.68f, 0.2f}, {0.06f, 0.6f}));
    const float beam = sdf::Polygon(q, {{-0.28f, 0.5f}, {0.74f, 0.68f}, {0.74f, 0.88f}, {-0.28f, 0.7f}});
    return sdf::Union(heads, sdf::Union(stems, beam));
  }, Color::White());
}

// A loudspeaker with two sound waves: the sound-effects switch.
void Speaker(SdfPainter& p) {
  p.Fill([](Vector2 q) {
    const float body = sdf::Polygon(q, {{-0.85f, -0.25f}, {-0.45f, -0.25f}, {0.0f, -0.65f}, {0.0f, 0.65f},
                                        {-0.45f, 0.25f}, {-0.85f, 0.25f}});
    const float arcs = sdf::Union(std::fabs(sdf::Circle(q, {0.0f, 0}, 0.42f)) - 0.07f,
                                  std::fabs(sdf::Circle(q, {0.0f, 0}, 0.72f)) - 0.07f);
    // Only the right-hand side of the rings, as waves leaving the cone.
    const float waves = sdf::Intersect(arcs, sdf::Intersect(0.12f - q.x, std::fabs(q.y) - q.x * 1.1f));
    return sdf::Union(body, waves);
  }, Color::White());
}

// A hand pointing up, the index finger raised over a loose fist: the tutorial's hint.
float FingerShape(Vector2 q) {
  const float index = sdf::Segment(q, {-0.12f, 0.05f}, {-0.12f, 0.78f}, 0.17f);
  const float fist = sdf::Box(q, {0.08f, -0.32f}, {0.42f, 0.36f}, 0.2f);
  const float knuckles = sdf::Union(sdf::Circle(q, {0.2f, 0.02f}, 0.15f), sdf::Circle(q, {0.42f, -0.06f}, 0.14f));
  const float thumb = sdf::Segment(q, {-0.3f, -0.18f}, {-0.5f, 0.08f}, 0.13f);
  return sdf::Union(sdf::Union(index, fist), sdf::Union(knuckles, thumb));
}

void Finger(SdfPainter& p) {
  p.Fill([](Vector2 q) { return FingerShape(q) - 0.06f; }, Color::Hex(0x3b2a1e));
  p.Fill([](Vector2 q) { return FingerShape(q); },
         [](Vector2 q) { return Mix(Color::Hex(0xe8b48a), Color::Hex(0xffe0c4), (q.y + 0.7f) / 1.5f); });
  p.Fill([](Vector2 q) { return sdf::Circle(q, {-0.12f, 0.8f}, 0.09f); }, Color(1, 1, 1, 0.55f));
}

[[maybe_unused]] const bool kDefined = (GameSprites::Define(), true);

}  // namespace

void GameSprites::Define() {
  static bool defined = false;
  if (defined) return;  // a second definition would paint the pictures again, elsewhere
  defined = true;
  // Pictures of code alone: the disk cache's own key tells one build from another.
  auto define = [](const char* name, int size, Sprites::Draw draw) {
    Sprites::Define(name, size, size, std::move(draw), {}, engine::Str("game ", name));
  };
  define("coin", 128, Coin);
  define("cash", 128, Cash);
  define("energy", 128, Energy);
  define("cup", 128, Cup);
  define("medal1", 128, [](SdfPainter& p) { Medal(p, 1); });
  define("medal2", 128, [](SdfPainter& p) { Medal(p, 2); });
  define("medal3", 128, [](SdfPainter& p) { Medal(p, 3); });
  define("video", 128, Video);
  define("ball", 192, [](SdfPainter& p) { ball_pictures::PaintStorePicture(p, BallLook{}); });
  define("note", 128, Note);
  define("speaker", 128, Speaker);
  define("finger", 128, Finger);
}

}  // namespace game
