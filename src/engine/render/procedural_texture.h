#pragma once
// Procedural textures: the stock pictures of the engine, drawn by code. Each function returns a
// fresh Texture (share it: one texture per look, not per object). Same arguments, same pixels.
// Pictures of one's own are painted with the helpers of engine/render/paint.h.
#include "engine/math/color.h"
#include "engine/render/image.h"

namespace engine::render::textures {

// ---- skies ----

/// Vertical gradient, top colour to bottom colour, with an optional soft glow band near the
/// horizon (`glow` alpha 0 for none). Clamp wrap.
TexturePtr Gradient(Color top, Color bottom, Color glow = Color::Clear(), int height = 256);

// ---- effects ----

/// A white radial dot, soft edge (alpha falls off smoothly): the default particle and the blob
/// shadow.
TexturePtr SoftDot(int size = 64);
/// A four-pointed sparkle (reward effects).
TexturePtr Sparkle(int size = 64);
/// A flame tongue, white core fading out (fire effects).
TexturePtr Flame(int size = 64);

}  // namespace engine::render::textures
