/*
 * Converts a sprite's pixel rectangle to texture coordinates by dividing by the texture's size,
 * and wraps a whole texture as a sprite.
 */
#include "engine/ui/sprite.h"

namespace engine::ui {

Vector2 Sprite::Uv0() const {
  // Without a texture the two corners span 0 to 1.
  if (!texture || texture->Width() == 0) return {0, 0};
  return {static_cast<float>(x) / static_cast<float>(texture->Width()),
          static_cast<float>(y) / static_cast<float>(texture->Height())};
}

Vector2 Sprite::Uv1() const {
  if (!texture || texture->Width() == 0) return {1, 1};
  return {static_cast<float>(x + width) / static_cast<float>(texture->Width()),
          static_cast<float>(y + height) / static_cast<float>(texture->Height())};
}

Sprite Sprite::FromTexture(render::TexturePtr texture, float pixelsPerUnit, std::string name) {
  Sprite s;
  // The size is read before the texture is moved away.
  s.width = texture ? texture->Width() : 0;
  s.height = texture ? texture->Height() : 0;
  s.texture = std::move(texture);
  s.pixelsPerUnit = pixelsPerUnit;
  s.name = std::move(name);
  return s;
}

}  // namespace engine::ui
