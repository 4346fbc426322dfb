#pragma once
// MeshRenderer: draws a shared Mesh with a Material at its object's transform (position,
// rotation and scale). Drawn while it is enabled and its object is active in the hierarchy.
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine::render {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)), material(std::move(mat)) {}

  MeshPtr mesh;
  MaterialPtr material;
  /// Marks the renderer for the blob-shadow and picture code; the renderer itself ignores it.
  bool castShadows = true;

  const MeshPtr& GetMesh() const { return mesh; }
  void SetMesh(MeshPtr m) { mesh = std::move(m); }
  const MaterialPtr& GetMaterial() const { return material; }
  void SetMaterial(MaterialPtr m) { material = std::move(m); }
  /// Gives this renderer its own copy of its material (made on first use) and returns it, so
  /// tinting one object leaves the others sharing the material alone.
  Material& OwnMaterial();

  /// Every enabled renderer, in the order they were enabled.
  static const std::vector<MeshRenderer*>& All();

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool ownsMaterial_ = false;
};

}  // namespace engine::render
