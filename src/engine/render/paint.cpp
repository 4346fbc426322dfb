/*
 * Turns painted pixels into linearly filtered textures and paints spheres, either unwrapped as a
 * map or as a shaded disc. Both sphere painters run Fill over a new image and ask the caller's
 * surface function for a colour by direction.
 */
#include "engine/render/paint.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace engine::render::paint {

TexturePtr ToTexture(Image img, const char* name, TextureWrap wrap, bool mipmaps) {
  auto t = std::make_shared<Texture>(std::move(img), name);
  t->wrap = wrap;
  t->mipmaps = mipmaps;
  t->filter = TextureFilter::Linear;
  return t;
}

TexturePtr Painted(int width, int height, Texture::Paint paint, const char* name, TextureWrap wrap, bool mipmaps,
                   std::string recipeKey, int channels) {
  auto t = Texture::Painted(width, height, std::move(paint), name, std::move(recipeKey), channels);
  t->wrap = wrap;
  t->mipmaps = mipmaps;
  t->filter = TextureFilter::Linear;
  return t;
}

Image SphereMap(int width, const SurfaceFn& surface) {
  // Integer halving: an odd width loses half a row, so 5 gives 5 x 2.
  Image img(width, width / 2);
  Fill(img, [&](float u, float v, int, int) { return surface(SphereDirection(u, v)); });
  return img;
}

Image LitSphere(int size, const SurfaceFn& surface, const Quaternion& turn) {
  Image img(size, size, Color::Clear());
  const Vector3 light = glm::normalize(Vector3(-0.5f, 0.6f, -0.65f));
  Fill(img, [&](float u, float v, int, int) {
    const float x = u * 2 - 1, y = 1 - v * 2;
    const float r2 = x * x + y * y;
    // Opaque up to two units of radius short of the rim over size: at size 100 the fade runs from
    // 0.98 to 1, passing 0.5 at 0.99.
    const float edge = 1.0f - Smooth(1.0f - 2.0f / static_cast<float>(size), 1.0f, std::sqrt(r2));
    if (edge <= 0) return Color::Clear();
    const Vector3 n(x, y, -std::sqrt(std::max(0.0f, 1 - r2)));  // facing the viewer (-Z)
    // Only the surface lookup is turned; the shading uses n itself, so the highlight stays put
    // while the sphere spins.
    Color c = surface(turn * n);
    const float diffuse = std::max(0.0f, glm::dot(n, light));
    const Vector3 h = glm::normalize(light + Vector3(0, 0, -1));
    const float spec = std::pow(std::max(0.0f, glm::dot(n, h)), 24.0f) * 0.25f;
    c = Scale(c, 0.35f + 0.75f * diffuse);
    return Color{c.r + spec, c.g + spec, c.b + spec, edge};
  });
  return img;
}

}  // namespace engine::render::paint
