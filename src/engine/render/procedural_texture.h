#pragma once
// Procedural textures: every picture of the court and the balls is drawn by code. Each function
// returns a fresh Texture (share it: one texture per look, not per object). Same arguments, same
// pixels: the noise is seeded from the arguments, never from engine::Random.
#include <string>

#include "engine/math/color.h"
#include "engine/render/image.h"

namespace engine::render::textures {

// ---- balls ----

enum class BallPattern {
  Classic,   // eight-panel seams, the usual basketball
  Stripes,   // classic seams plus two broad bands of the stripe colour
  Halves,    // two hemispheres, base and stripe colour, seams over them
  Panels,    // alternating panels of base and stripe colour
  Stars,     // classic seams with small stars of the stripe colour
};

struct BallStyle {
  Color base = Color::Hex(0xe8702a);    // leather
  Color seam = Color::Hex(0x1a1210);    // the black lines
  Color stripe = Color::Hex(0xf4f4f4);  // second colour of the patterns
  BallPattern pattern = BallPattern::Classic;
  /// Fine pebble grain of the leather, 0 (smooth) to 1.
  float grain = 0.5f;
  /// Seam width as a fraction of the ball's circumference, typically 0.006 to 0.012.
  float seamWidth = 0.008f;
};

/// An equirectangular texture for meshes::Sphere (u around, v from pole to pole), 2:1.
TexturePtr Ball(const BallStyle& style = {}, int width = 512);
/// The ball seen from the front as a lit disc on transparency (store pictures, UI).
TexturePtr BallIcon(const BallStyle& style = {}, int size = 128);

// ---- court floors ----

enum class FloorStyle {
  PolishedWood,   // indoor maple boards with lacquer sheen
  StreetAsphalt,  // grey asphalt with grit and faded paint
  Sand,           // beach sand with ripples
  Rooftop,        // concrete tiles with seams
  Arena,          // dark glossy wood of a big hall
};

/// A square, tileable floor texture (Repeat wrap, mipmapped). `size` pixels a side.
TexturePtr Floor(FloorStyle style, int size = 512);
/// The court markings (key, free-throw circle, three-point arc) in white on transparency, for a
/// plane laid over the floor. `lineColor` tints them.
TexturePtr CourtLines(Color lineColor = Color::White(), int size = 1024);

// ---- hoop ----

/// The backboard: a white (or tinted) face, a border, and the target square above the ring.
TexturePtr Backboard(Color face = Color::Hex(0xf7f9fb), Color lines = Color::Hex(0xd2322d), int width = 512);
/// A white net-string texture for line or strip nets (mostly alpha).
TexturePtr NetStrings(int size = 64);

// ---- sky and backdrops ----

/// Vertical gradient, top colour to bottom colour, with an optional soft glow band near the
/// horizon (`glow` alpha 0 for none). Clamp wrap.
TexturePtr Gradient(Color top, Color bottom, Color glow = Color::Clear(), int height = 256);
/// A city skyline, hills or a crowd silhouette for the backdrops behind the hoop.
enum class BackdropStyle { City, Hills, Crowd };
TexturePtr Backdrop(BackdropStyle style, Color sky, Color shapes, int width = 512, int height = 256);

// ---- effects ----

/// A white radial dot, soft edge (alpha falls off smoothly): the default particle and the blob
/// shadow.
TexturePtr SoftDot(int size = 64);
/// A four-pointed sparkle (reward effects).
TexturePtr Sparkle(int size = 64);
/// A flame tongue, white core fading out (fire effect).
TexturePtr Flame(int size = 64);

}  // namespace engine::render::textures
