/*
 * Tracks enabled mesh renderers in one list and hands out private materials.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/internal/component_list.h"

namespace engine::render {
namespace {
std::vector<MeshRenderer*> g_renderers;
}

Material& MeshRenderer::OwnMaterial() {
  // A shared material is cloned before it is handed out; an empty one becomes a default Material,
  // so the reference has a target.
  if (!ownsMaterial_ || !material) {
    material = material ? material->Clone() : std::make_shared<Material>();
    ownsMaterial_ = true;
  }
  return *material;
}

const std::vector<MeshRenderer*>& MeshRenderer::All() { return g_renderers; }
void MeshRenderer::OnEnable() { detail::Join(g_renderers, this); }
void MeshRenderer::OnDisable() { detail::Leave(g_renderers, this); }

}  // namespace engine::render
