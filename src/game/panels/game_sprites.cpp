/*
 * Draws the game's small pictures (coins, cups, heads, medals, journey stops, icons) as stacks of
 * signed-distance shapes and registers them by name with the UI's sprite store. A painter function
 * lays its fills from back to front in a square running from -1 to 1 with y upwards, so the order
 * of the Fill calls decides what covers what. Define ties names to painters while the program
 * loads; the painting itself comes later, when a sprite is asked for. Heads take one more step: a
 * name is hashed, LookOf turns the hash into colours and a hair style, and Head paints that look.
 * Entrants share the twelve registered heads, while the player's head is painted under a key of
 * its own that carries the ball's colours.
 */
#include "game/panels/game_sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/render/paint.h"
#include "engine/ui/sdf_painter.h"
#include "engine/ui/sprites.h"
#include "game/common/balls/ball_look.h"
#include "game/court/ball_pictures.h"
#include "game/player/ball.h"
#include "game/player/ball_profile.h"
#include "game/player/global_data.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;
using engine::render::paint::Mix;
using engine::ui::SdfPainter;
using engine::ui::Sprites;
namespace sdf = engine::ui::sdf;

// The distance from q to the bolt's outline, negative inside, so a caller can fatten the bolt by
// subtracting from the result. The corner list is static because this runs for a great many points
// per picture.
float BoltShape(Vector2 q) {
  static const std::vector<Vector2> bolt = {{0.30f, 0.95f}, {-0.45f, -0.08f}, {0.00f, -0.08f}, {-0.28f, -0.95f},
                                            {0.50f, 0.12f},  {0.05f, 0.12f},   {0.40f, 0.95f}};
  return sdf::Polygon(q, bolt);
}

void Coin(SdfPainter& p) {
  const Color rim = Color::Hex(0xb9770e), face = Color::Hex(0xffd23f), faceLow = Color::Hex(0xf0a500);
  p.Fill([](Vector2 q) { return sdf::Circle(q, {0, 0}, 0.95f); }, rim);
  // The face sits 0.02 higher than the rim, which leaves the rim thicker below (0.13) than above
  // (0.09) and gives the coin some depth.
  p.Fill([](Vector2 q) { return sdf::Circle(q, {0, 0.02f}, 0.84f); },
         [&](Vector2 q) { return Mix(faceLow, face, (q.y + 0.8f) / 1.6f); });
  // Taking the absolute distance to a circle and subtracting 0.035 leaves a ring 0.07 wide, here
  // from radius 0.625 to 0.695. The rings in the other pictures are made the same way.
  p.Fill([](Vector2 q) { return std::fabs(sdf::Circle(q, {0, 0.02f}, 0.66f)) - 0.035f; }, rim.WithAlpha(0.7f));
  // Worked out once, outside the lambda that is run point by point. The lambda holds it by
  // reference, so the fill has to be finished before Coin returns.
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
  // The size is a fraction of the painter's unit, so the sign keeps its proportion to the note if
  // the picture's size changes.
  Sprites::StampGlyph(p, U'$', static_cast<int>(p.Unit() * 0.5f), {0, 0}, Color::White());
}

// One shape filled twice: grown by 0.09 in the dark colour, then by 0.01 in the bright one, so an
// outline 0.08 wide stays visible around the bolt.
void Energy(SdfPainter& p) {
  p.Fill([](Vector2 q) { return BoltShape(q) - 0.09f; }, Color::Hex(0xc25e00));
  p.Fill([](Vector2 q) { return BoltShape(q) - 0.01f; },
         [](Vector2 q) { return Mix(Color::Hex(0xffb000), Color::Hex(0xfff06a), (q.y + 1) * 0.5f); });
}

float CupShape(Vector2 q) {
  // The bowl is a disc cut off above y = 0.42 with a box standing on the cut. Both are 0.55 wide
  // to each side, so the walls run on without a step; change the two together.
  const float bowl = sdf::Union(sdf::Intersect(sdf::Circle(q, {0, 0.42f}, 0.55f), q.y - 0.42f),
                                sdf::Box(q, {0, 0.64f}, {0.55f, 0.22f}, 0.04f));
  const float handles = sdf::Union(std::fabs(sdf::Circle(q, {-0.55f, 0.5f}, 0.22f)) - 0.07f,
                                   std::fabs(sdf::Circle(q, {0.55f, 0.5f}, 0.22f)) - 0.07f);
  // The stem spans y from -0.58 to 0.02 and so runs into both the bowl, whose bottom is at -0.13,
  // and the upper step of the base. Shorten it and the cup may fall into separate pieces.
  const float stem = sdf::Box(q, {0, -0.28f}, {0.09f, 0.3f});
  const float base = sdf::Union(sdf::Box(q, {0, -0.8f}, {0.45f, 0.12f}, 0.04f), sdf::Box(q, {0, -0.6f}, {0.27f, 0.08f}, 0.03f));
  return sdf::Union(sdf::Union(bowl, handles), sdf::Union(stem, base));
}

// A cup in its metal: the rim's colour, the shade and the light across the bowl, the star's.
void Cup(SdfPainter& p, Color rim, Color shade, Color light, Color star) {
  p.Fill([](Vector2 q) { return CupShape(q) - 0.06f; }, rim);
  // The light runs across the cup, not up it: pure shade at x = -0.6, an even mix at -0.15, full
  // light at 0.3.
  p.Fill([](Vector2 q) { return CupShape(q); }, [=](Vector2 q) { return Mix(shade, light, (q.x + 0.6f) / 0.9f); });
  const auto points = sdf::StarPoints({0, 0.5f}, 0.24f, 0.1f);
  p.Fill([&](Vector2 q) { return sdf::Polygon(q, points); }, star);
  // The shine down the bowl's left side.
  p.Fill([](Vector2 q) { return sdf::Segment(q, {-0.32f, 0.74f}, {-0.22f, 0.22f}, 0.045f); }, Color(1, 1, 1, 0.5f));
}

void GoldCup(SdfPainter& p) {
  Cup(p, Color::Hex(0x9a6200), Color::Hex(0xe39b12), Color::Hex(0xffe070), Color::Hex(0xfff6c8));
}
void SilverCup(SdfPainter& p) {
  Cup(p, Color::Hex(0x5d6671), Color::Hex(0x9aa3ad), Color::Hex(0xf2f5f8), Color::Hex(0xffffff));
}

// ---- heads ----

std::uint32_t NameHash(std::string_view name) {
  std::uint32_t h = 2166136261u;  // FNV-1a: the same name paints the same head on every run
  // Bytes are read as unsigned char so that letters outside ASCII give the same value whether or
  // not plain char is signed. The product wraps at 32 bits, which is well defined for an unsigned
  // type.
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

// What Head needs to paint one head, held as plain values so a painter lambda can keep its own
// copy. LookOf fills in all of it; PlayerHead then replaces the shirt, trim and back.
struct HeadLook {
  Color back, shirt, trim, skin, hair;
  int hairStyle = 0;  // 0 short, 1 round and full, 2 a cap in the shirt's colour, 3 shaved
  bool band = false;  // a headband in the trim's colour
};

// Reads the hash as a number with mixed digits, one for each choice. Each divisor is the product
// of the list sizes before it (6, 6 x 6 = 36, 36 x 8 = 288, then 2304 and 9216), so the choices do
// not simply follow one another. A list that grows or shrinks needs its own modulus and all later
// divisors changed, and known names will then get other faces.
HeadLook LookOf(std::uint32_t h) {
  static const Color skins[] = {Color::Hex(0xf1c7a5), Color::Hex(0xd9a37e), Color::Hex(0xb57a55),
                                Color::Hex(0x8d5a3b), Color::Hex(0x6b4028), Color::Hex(0xe8b892)};
  static const Color hairs[] = {Color::Hex(0x1c1410), Color::Hex(0x3b2414), Color::Hex(0x6e4420),
                                Color::Hex(0xc99a4a), Color::Hex(0x2a2a2a), Color::Hex(0x8a2f1b)};
  static const Color shirts[] = {Color::Hex(0xd64545), Color::Hex(0x3a8ee6), Color::Hex(0x38b54a), Color::Hex(0xf39c12),
                                 Color::Hex(0x8e44ad), Color::Hex(0x16a3a3), Color::Hex(0xe84393), Color::Hex(0x2d3e8c)};
  HeadLook look;
  // For h = 10000: skin 4, hair 4, shirt 5, back (34 + 3) % 8 = 5, hair style 4 % 4 = 0, and no
  // band because 10000 / 9216 = 1 does not divide by 3.
  look.skin = skins[h % 6];
  look.hair = hairs[(h / 6) % 6];
  look.shirt = shirts[(h / 36) % 8];
  look.trim = Mix(look.shirt, Color::White(), 0.65f);
  // The back draws on the shirts' list, three places further on, and is pulled over halfway to a
  // dark navy so that a shirt stands out even when both land on the same entry.
  look.back = Mix(shirts[(h / 288 + 3) % 8], Color::Hex(0x10192f), 0.55f);
  look.hairStyle = static_cast<int>((h / 2304) % 4);
  look.band = (h / 9216) % 3 == 0;
  return look;
}

// A player's head and shoulders in a round badge: a jersey with its trim, the face with eyes,
// brows and a smile, the hair in one of four styles.
void Head(SdfPainter& p, const HeadLook& l) {
  // The outer disc is 0.96 in radius and the lit one above it 0.9, which leaves a dark rim 0.06
  // wide.
  const auto badge = [](Vector2 q) { return sdf::Circle(q, {0, 0}, 0.96f); };
  p.Fill(badge, Mix(l.back, Color::Black(), 0.35f));
  p.Fill([](Vector2 q) { return sdf::Circle(q, {0, 0}, 0.9f); },
         [&](Vector2 q) { return Mix(l.back, Mix(l.back, Color::White(), 0.25f), (q.y + 0.9f) / 1.8f); });
  // Cuts a shape off at the inner disc. The jersey's block reaches down to y = -1.22 and would
  // otherwise paint over the rim and out of the badge.
  const auto inside = [](Vector2 q, float d) { return sdf::Intersect(d, sdf::Circle(q, {0, 0}, 0.9f)); };
  // Shoulders and jersey: a wide rounded block cut by the badge, a vest's neck in the trim.
  p.Fill([&](Vector2 q) { return inside(q, sdf::Box(q, {0, -0.86f}, {0.7f, 0.36f}, 0.3f)); }, l.shirt);
  // The two strokes start at the jersey's top edge (y = -0.5) and meet at (0, -0.74), forming a V.
  // The neck is painted after them and covers part of the opening.
  p.Fill([&](Vector2 q) { return inside(q, sdf::Segment(q, {-0.3f, -0.5f}, {0, -0.74f}, 0.06f)); }, l.trim);
  p.Fill([&](Vector2 q) { return inside(q, sdf::Segment(q, {0.3f, -0.5f}, {0, -0.74f}, 0.06f)); }, l.trim);
  const Color shade = Mix(l.skin, Color::Black(), 0.18f);
  p.Fill([](Vector2 q) { return sdf::Box(q, {0, -0.4f}, {0.15f, 0.16f}, 0.05f); }, shade);  // the neck
  // This style has to be painted before the ears and the face, or it would hide them. The other
  // styles lie on the forehead and are painted after the face, in the switch below.
  if (l.hairStyle == 1)  // a full round head of hair behind the face
    p.Fill([](Vector2 q) { return sdf::Circle(q, {0, 0.18f}, 0.56f); }, l.hair);
  p.Fill([](Vector2 q) { return sdf::Union(sdf::Circle(q, {-0.4f, 0.06f}, 0.1f), sdf::Circle(q, {0.4f, 0.06f}, 0.1f)); },
         shade);  // the ears
  const auto face = [](Vector2 q) { return sdf::Box(q, {0, 0.08f}, {0.34f, 0.4f}, 0.33f); };
  // The face runs from y = -0.32 to 0.48, where the ratio would reach 1.38, so it is clamped: the
  // chin is nearly all shade and the plain skin colour is reached at y = 0.25.
  p.Fill(face, [&](Vector2 q) { return Mix(shade, l.skin, std::clamp((q.y + 0.35f) / 0.6f, 0.f, 1.f)); });
  // Style 1 falls to the default because its hair is already painted behind the face.
  switch (l.hairStyle) {
    case 0:  // short: a cap of hair over the brow
      // The term 0.3 - q.y is negative above y = 0.3, so the intersection keeps just the top of
      // the circle and leaves a straight hairline. The cap and the shaved style are cut the same
      // way.
      p.Fill([&](Vector2 q) { return sdf::Intersect(sdf::Circle(q, {0, 0.14f}, 0.4f), 0.3f - q.y); }, l.hair);
      break;
    case 2:  // a cap with its peak
      p.Fill([&](Vector2 q) { return sdf::Intersect(sdf::Circle(q, {0, 0.2f}, 0.39f), 0.3f - q.y); }, l.shirt);
      // The peak's centre is moved 0.1 to the right, so it sticks out to 0.44 on one side and the
      // cap looks turned.
      p.Fill([](Vector2 q) { return sdf::Box(q, {0.1f, 0.3f}, {0.34f, 0.05f}, 0.04f); }, Mix(l.shirt, Color::Black(), 0.3f));
      break;
    case 3:  // shaved: a shadow of hair
      p.Fill([&](Vector2 q) { return sdf::Intersect(sdf::Circle(q, {0, 0.12f}, 0.38f), 0.36f - q.y); },
             l.hair.WithAlpha(0.45f));
      break;
    default:
      break;
  }
  // A cap already covers the forehead, so the band is left out there even when the look asks for
  // one. Elsewhere it lies across the hairline at y = 0.3 and must come after the hair.
  if (l.band && l.hairStyle != 2) p.Fill([](Vector2 q) { return sdf::Box(q, {0, 0.3f}, {0.35f, 0.045f}, 0.03f); }, l.trim);
  const Color ink = Color::Hex(0x22160f);
  p.Fill([](Vector2 q) { return sdf::Union(sdf::Circle(q, {-0.14f, 0.1f}, 0.055f), sdf::Circle(q, {0.14f, 0.1f}, 0.055f)); },
         ink);
  p.Fill([](Vector2 q) {
    return sdf::Union(sdf::Segment(q, {-0.22f, 0.22f}, {-0.08f, 0.24f}, 0.022f),
                      sdf::Segment(q, {0.08f, 0.24f}, {0.22f, 0.22f}, 0.022f));
  }, Mix(l.hair, ink, 0.5f));
  // The smile: the lower part of a thin ring.
  p.Fill([](Vector2 q) { return sdf::Intersect(std::fabs(sdf::Circle(q, {0, -0.02f}, 0.14f)) - 0.022f, q.y + 0.06f); },
         Mix(ink, Color::Hex(0xb0403a), 0.4f));
  p.Fill([](Vector2 q) { return sdf::Circle(q, {-0.36f, 0.5f}, 0.1f); }, Color(1, 1, 1, 0.18f));
}

// ---- the journey ----

// A round stop on the journey's path: a rim, a face lit from above, a white ring inside.
void Stop(SdfPainter& p, Color rim, Color face) {
  // The shadow is larger than the rim but sits lower: it shows by 0.12 at the bottom and is hidden
  // at the top, where the rim reaches 0.93 and the shadow 0.91.
  p.Fill([](Vector2 q) { return sdf::Circle(q, {0, -0.04f}, 0.95f); }, Color(0, 0, 0, 0.3f));
  p.Fill([](Vector2 q) { return sdf::Circle(q, {0, 0.03f}, 0.9f); }, rim);
  p.Fill([](Vector2 q) { return sdf::Circle(q, {0, 0.05f}, 0.76f); },
         [=](Vector2 q) { return Mix(face, Mix(face, Color::White(), 0.4f), (q.y + 0.7f) / 1.5f); });
  p.Fill([](Vector2 q) { return std::fabs(sdf::Circle(q, {0, 0.05f}, 0.64f)) - 0.03f; }, Color(1, 1, 1, 0.4f));
}

// A tree of the journey's scenery: a trunk under two rounds of leaves.
void Tree(SdfPainter& p) {
  p.Fill([](Vector2 q) { return sdf::Box(q, {0, -0.6f}, {0.1f, 0.32f}, 0.04f); }, Color::Hex(0x6b4426));
  p.Fill([](Vector2 q) {
    return sdf::Union(sdf::Circle(q, {0, 0.05f}, 0.58f), sdf::Union(sdf::Circle(q, {-0.3f, -0.2f}, 0.38f),
                                                                    sdf::Circle(q, {0.32f, -0.18f}, 0.4f)));
  }, [](Vector2 q) { return Mix(Color::Hex(0x1f7a3a), Color::Hex(0x5cc25a), (q.y + 0.6f) / 1.2f); });
  p.Fill([](Vector2 q) { return sdf::Circle(q, {-0.16f, 0.3f}, 0.14f); }, Color(1, 1, 1, 0.18f));
}

// A marker pin over the current stop.
void Pin(SdfPainter& p) {
  const auto shape = [](Vector2 q) {
    // The triangle's flat top at y = 0 is narrower than the circle there (0.44 against about 0.52
    // to each side), so its corners stay hidden inside the round head. The tip at -0.95, grown by
    // 0.05 for the outline, just touches the picture's edge.
    return sdf::Union(sdf::Circle(q, {0, 0.3f}, 0.6f), sdf::Polygon(q, {{-0.44f, 0.0f}, {0.44f, 0.0f}, {0, -0.95f}}));
  };
  p.Fill([&](Vector2 q) { return shape(q) - 0.05f; }, Color::Hex(0x7a1f1f));
  p.Fill(shape, [](Vector2 q) { return Mix(Color::Hex(0xd63a3a), Color::Hex(0xff7a5a), (q.y + 0.6f) / 1.5f); });
  p.Fill([](Vector2 q) { return sdf::Circle(q, {0, 0.3f}, 0.26f); }, Color::White());
}

// A rounded rim alone, white (tint it): the winner's frame round a card, nine-sliced.
void Rim(SdfPainter& p) {
  p.Fill([](Vector2 q) { return std::fabs(sdf::Box(q, {0, 0}, {0.86f, 0.86f}, 0.36f)) - 0.07f; }, Color::White());
}

// Here `place` must be 1, 2 or 3: it picks the row of colours as place - 1 and is also stamped as
// a single digit, so 2 gives the silver row and the character '2'.
void Medal(SdfPainter& p, int place) {
  static const Color faces[3][2] = {{Color::Hex(0xe8a80c), Color::Hex(0xffe27a)},
                                    {Color::Hex(0x9aa3ad), Color::Hex(0xeef2f6)},
                                    {Color::Hex(0xa85a22), Color::Hex(0xe9a06a)}};
  const Color lo = faces[place - 1][0], hi = faces[place - 1][1];
  // The ribbons cross on their way down and end at y = 0.05. The disc reaches up to 0.32 and is
  // painted later, so it hides their cut ends.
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
  // The lens's point at x = 0.35 lies inside the body, whose right edge is at 0.40, so the two
  // join into one outline.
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
    // The beam's ends match the outer sides of the stems (-0.22 - 0.06 = -0.28 and 0.68 + 0.06 =
    // 0.74), and its top stands above theirs. Move a stem and the beam has to follow.
    const float beam = sdf::Polygon(q, {{-0.28f, 0.5f}, {0.74f, 0.68f}, {0.74f, 0.88f}, {-0.28f, 0.7f}});
    return sdf::Union(heads, sdf::Union(stems, beam));
  }, Color::White());
}

// A loudspeaker with two sound waves: the sound-effects switch.
void Speaker(SdfPainter& p) {
  p.Fill([](Vector2 q) {
    const float body = sdf::Polygon(q, {{-0.85f, -0.25f}, {-0.45f, -0.25f}, {0.0f, -0.65f}, {0.0f, 0.65f},
                                        {-0.45f, 0.25f}, {-0.85f, 0.25f}});
    // Two rings, each 0.14 thick, around the middle of the cone's edge. The cut below keeps points
    // with x above 0.12 and |y| under 1.1x, a wedge of about 48 degrees to either side of the
    // axis.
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
  // The two circles rise above the fist's top edge at y = 0.04 and break up its straight line into
  // bent fingers.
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

// The value is of no interest; its initialiser makes the call while the program loads. The comma
// expression is there because Define returns nothing and a constant needs a value.
[[maybe_unused]] const bool kDefined = (GameSprites::Define(), true);

}  // namespace

void GameSprites::Define() {
  static bool defined = false;
  if (defined) return;  // a second definition would paint the pictures again, elsewhere
  defined = true;
  // Pictures of code alone: the disk cache's own key tells one build from another.
  auto define = [](const char* name, int size, Sprites::Draw draw) {
    // Passes no slice borders, so these pictures are stretched whole. The "game " prefix keeps
    // their cache keys apart from those of other sprites with equally short names.
    Sprites::Define(name, size, size, std::move(draw), {}, engine::Str("game ", name));
  };
  define("coin", 128, Coin);
  define("cash", 128, Cash);
  define("energy", 128, Energy);
  define("cup", 128, GoldCup);
  define("cup_silver", 128, SilverCup);
  // Registers under HeadName(i), the same strings that EntrantHead hands out, so the two cannot
  // drift apart. The look comes from a seed text such as "head 7919" for i = 1, not from an
  // entrant. The lambda copies i because it is run after the loop has moved on.
  for (int i = 0; i < kHeads; ++i)
    define(HeadName(i), 128, [i](SdfPainter& p) { Head(p, LookOf(NameHash(engine::Str("head ", i * 7919)))); });
  define("stop_done", 128, [](SdfPainter& p) { Stop(p, Color::Hex(0x9a6200), Color::Hex(0xf0b429)); });
  define("stop_open", 128, [](SdfPainter& p) { Stop(p, Color::Hex(0x1e7b3a), Color::Hex(0x38b54a)); });
  define("stop_locked", 128, [](SdfPainter& p) { Stop(p, Color::Hex(0x3b4660), Color::Hex(0x6b7894)); });
  define("tree", 128, Tree);
  define("pin", 128, Pin);
  // Defined directly because it needs borders. At 64 pixels a unit the outer corner ends 0.5
  // units, or 32 pixels, from the edge, well within the 52 that are kept unstretched.
  Sprites::Define("rim", 128, 128, Rim, {52, 52, 52, 52}, "game rim");
  define("medal1", 128, [](SdfPainter& p) { Medal(p, 1); });
  define("medal2", 128, [](SdfPainter& p) { Medal(p, 2); });
  define("medal3", 128, [](SdfPainter& p) { Medal(p, 3); });
  define("video", 128, Video);
  define("ball", 192, [](SdfPainter& p) { ball_pictures::PaintStorePicture(p, BallLook{}); });
  define("note", 128, Note);
  define("speaker", 128, Speaker);
  define("finger", 128, Finger);
}

const char* GameSprites::HeadName(int i) {
  // Built complete on the first call and never changed afterwards, so the pointers returned stay
  // valid and callers need not copy the text.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (int k = 0; k < kHeads; ++k) out.push_back(engine::Str("head", k));
    return out;
  }();
  // In C++ the remainder of a negative number is negative, hence the second step: -1 gives -1 + 12
  // = 11, while 12 gives 0 and 25 gives 1.
  return names[static_cast<std::size_t>(((i % kHeads) + kHeads) % kHeads)].c_str();
}

const char* GameSprites::EntrantHead(std::string_view name) {
  // The remainder is taken while the hash is still unsigned; cast first, a large hash could turn
  // negative. Different names may well share a head.
  return HeadName(static_cast<int>(NameHash(name) % static_cast<std::uint32_t>(kHeads)));
}

engine::ui::Sprite GameSprites::PlayerHead(std::string_view name, const BallLook& ball) {
  HeadLook look = LookOf(NameHash(name));
  // The jersey in the ball's colours: its base for the shirt, its accent (or its seams, for a
  // plain ball) for the trim.
  look.shirt = ball.baseColor;
  look.trim = ball.pattern == BallPattern::Classic ? Mix(ball.seamColor, Color::White(), 0.2f) : ball.accentColor;
  look.back = Mix(ball.baseColor, Color::Hex(0x10192f), 0.6f);
  // The key has to name everything that changes the picture, or two looks would share one. Face
  // and hair follow from the name, and the back follows from the shirt's colour, so neither is
  // listed.
  const std::string key = engine::Str("player head ", name, " ", look.shirt.r, ",", look.shirt.g, ",", look.shirt.b, " ",
                                      look.trim.r, ",", look.trim.g, ",", look.trim.b);
  // The painter keeps its own copy of the look, since it may be run after this function has
  // returned.
  return Sprites::Painted(key, 256, 256, [look](SdfPainter& p) { Head(p, look); });
}

engine::ui::Sprite GameSprites::PlayerHead() {
  // Player and ball fall back separately: without a player the name is "YOU" but the ball in use
  // still colours the jersey, and without a ball the default look does.
  const PlayerInfo* player = GlobalData::share ? GlobalData::share->Player() : nullptr;
  const BallProfile* ball = GlobalData::share ? Ball::InUse() : nullptr;
  return PlayerHead(player ? player->name : std::string_view("YOU"), ball ? ball->look : BallLook{});
}

}  // namespace game
