#pragma once
// The ball's pictures, painted by code from its look: the texture a ball wears in play and its
// picture in the store. Both paint every pattern of common/balls/ball_look.h as named, in the look's
// accent colour under the seams:
//
//   classic  the eight-panel seams of a basketball, nothing more
//   stripes  bands round the ball
//   panels   alternate panels between the seams
//   dots     round spots scattered all over
//   swirl    a two-armed spiral band, its centre where the seams cross
//   stars    five-pointed stars
//
// The texture's leather has a fine pebble grain; the store picture is flat, lit from the upper
// left. Same look, same pixels.
#include <string>

#include "engine/render/image.h"
#include "engine/ui/sprite.h"
#include "game/common/balls/ball_look.h"

namespace engine::ui {
class SdfPainter;
}

namespace game::ball_pictures {

/// The ball's texture in play: equirectangular for meshes::Sphere, `width` x `width` / 2 texels
/// (at least 16 wide), repeat wrap, mipmapped. A fresh texture each call: share it per look.
engine::render::TexturePtr Surface(const BallLook& look, int width = 512);

/// The ball's store picture: 128 x 128 pixels (64 design units), made the first time a look is
/// asked for and kept.
engine::ui::Sprite StorePicture(const BallLook& look);

/// Paints the store picture over the whole region of `painter` (for named sprites such as
/// "ball").
void PaintStorePicture(engine::ui::SdfPainter& painter, const BallLook& look);

/// The key a look's store picture is kept under: its three colours (bytes) and its pattern.
std::string LookKey(const BallLook& look);

}  // namespace game::ball_pictures
