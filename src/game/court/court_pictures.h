#pragma once
// The court's pictures, painted by code: the five floors, the court markings, the backboard,
// the net strings and the backdrops behind the hoop. Each function returns a fresh Texture
// (share it: one texture per look, not per object). Same arguments, same pixels: the noise is
// seeded from the arguments, never from engine::Random.
#include "engine/math/color.h"
#include "engine/render/image.h"

namespace game::court_pictures {

// ---- floors ----

enum class FloorStyle {
  PolishedWood,   // indoor maple boards with lacquer sheen
  StreetAsphalt,  // grey asphalt with grit and faded paint
  Sand,           // beach sand with ripples
  Rooftop,        // concrete tiles with seams
  Arena,          // dark glossy wood of a big hall
};

/// A square, tileable floor texture (Repeat wrap, mipmapped). `size` pixels a side.
engine::render::TexturePtr Floor(FloorStyle style, int size = 512);
/// The court markings (key, free-throw circle, three-point arc) in white on transparency, for a
/// plane laid over the floor: 15 m by 15 m of half court, the baseline along the top edge.
/// `lineColor` tints them.
engine::render::TexturePtr CourtLines(engine::Color lineColor = engine::Color::White(), int size = 1024);

// ---- hoop ----

/// The backboard (1.8 m by 1.05 m): a white (or tinted) face, a border, and the target square
/// above the ring.
engine::render::TexturePtr Backboard(engine::Color face = engine::Color::Hex(0xf7f9fb),
                                     engine::Color lines = engine::Color::Hex(0xd2322d), int width = 512);
/// A white net-string texture for line or strip nets (mostly alpha).
engine::render::TexturePtr NetStrings(int size = 64);

// ---- backdrops ----

/// A city skyline, hills or a crowd on its stands, for the backdrops behind the hoop: `shapes`
/// over a `sky` that darkens downwards. Skylines and hills leave the sky above them open (the
/// sky dome shows through); the hills stand behind a sea that reaches the horizon at the foot of
/// the picture. Tiles sideways (Repeat wrap).
enum class BackdropStyle { City, Hills, Crowd };
engine::render::TexturePtr Backdrop(BackdropStyle style, engine::Color sky, engine::Color shapes, int width = 512,
                                    int height = 256);
/// A band of haze in `haze`, clear at its top and bottom rows and thickest `thickest` of the way
/// down, for a ring over the scenery's top edge or low over a horizon (Clamp wrap).
engine::render::TexturePtr Haze(engine::Color haze, int height = 128, float thickest = 0.7f);
/// A far skyline behind the near one: taller, narrower towers in `shapes` (mixed towards the
/// sky by the caller), transparent above the roofs.
engine::render::TexturePtr FarSkyline(engine::Color shapes, int width = 512, int height = 256);

// ---- the hoop's stand and the venues' props ----

/// Quilted padding in `base` (the stand's base and pole, the board's lower edge, the barriers).
engine::render::TexturePtr Padding(engine::Color base, int size = 128);
/// The shot clock's face on top of the board: "24" in seven-segment `digits` on black.
engine::render::TexturePtr ShotClock(engine::Color digits, int width = 128);
/// A hall's scoreboard face: the game clock on top, both sides' scores below, in a `frame`.
engine::render::TexturePtr Scoreboard(engine::Color frame, engine::Color digits, int width = 256);
/// A hanging pennant, twice as tall as wide, pointed at the foot (transparent round it).
engine::render::TexturePtr Banner(engine::Color field, engine::Color stripe, int width = 64);
/// A bit of confetti paper: a white strip on transparency, to be tinted.
engine::render::TexturePtr PaperBit(int size = 16);
/// A palm frond along the picture's height, transparent round its leaflets.
engine::render::TexturePtr PalmLeaf(engine::Color leaf, int size = 128);

}  // namespace game::court_pictures
