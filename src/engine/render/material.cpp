/*
 * Builds shared materials on top of Make; the transparent kind skips depth writes so that it does
 * not hide surfaces drawn behind it later.
 */
#include "engine/render/material.h"

namespace engine::render {

MaterialPtr Material::MakeUnlit(Color c, TexturePtr tex) {
  auto m = Make(c, std::move(tex));
  m->shading = ShadingModel::Unlit;
  return m;
}

MaterialPtr Material::MakeTransparent(Color c, TexturePtr tex, bool lit) {
  auto m = Make(c, std::move(tex));
  m->shading = lit ? ShadingModel::Lit : ShadingModel::Unlit;
  m->blend = BlendMode::Alpha;
  m->depthWrite = false;
  return m;
}

}  // namespace engine::render
