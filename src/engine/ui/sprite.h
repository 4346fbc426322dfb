#pragma once
// Sprite: a picture inside a texture (an atlas): the texture, the pixel rectangle it occupies
// (origin at the atlas's top-left), nine-slice borders and how many texture pixels make one
// design unit. Sprites are small values that share their texture; an empty sprite (no texture)
// draws as a plain coloured rectangle.
#include <memory>
#include <string>

#include "engine/math/math.h"
#include "engine/render/image.h"

namespace engine::ui {

struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;  ///< texture pixels
  bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

struct Sprite {
  render::TexturePtr texture;
  int x = 0, y = 0, width = 0, height = 0;  ///< pixel rectangle in the texture, y down from the top
  SpriteBorder border;
  /// Texture pixels per design unit: 2 for pictures drawn at twice their native size.
  float pixelsPerUnit = 1;
  std::string name;

  bool Valid() const { return texture != nullptr && width > 0 && height > 0; }
  /// Width and height in design units.
  Vector2 NativeSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
  /// Texture coordinates of the top-left and bottom-right corners (v = 0 at the top row).
  Vector2 Uv0() const;
  Vector2 Uv1() const;
  /// A whole texture as one sprite.
  static Sprite FromTexture(render::TexturePtr texture, float pixelsPerUnit = 1, std::string name = {});
  bool operator==(const Sprite& o) const {
    return texture == o.texture && x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

}  // namespace engine::ui
