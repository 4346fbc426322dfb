#pragma once
// InstanceBatch: many copies of one small mesh drawn as a single mesh. Each copy (an instance)
// has its own transform and colour; the batch writes all of them into one dynamic mesh that a
// MeshRenderer draws in one call. Moving the instances rewrites only the positions (and the
// normals when asked): the indices, uvs and colours are laid down once, when the instance count
// or a colour changes.
//
// Meant for crowds of a few hundred low-poly copies: the cost of a move is a matrix product per
// vertex, far below a draw call per copy. Several base meshes (shapes) may be mixed: each
// instance names the shape it copies.
#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/render/mesh.h"

namespace engine::render {

class InstanceBatch {
 public:
  struct Instance {
    int shape = 0;           ///< index into the shapes given to the batch
    Matrix4 transform{1};    ///< the copy's frame, relative to the batch's object
    Color color = Color::White();  ///< multiplies the shape's own vertex colours
  };

  /// The shapes the instances copy (triangle meshes; vertex colours optional, white if absent).
  explicit InstanceBatch(std::vector<MeshPtr> shapes);

  /// Replaces every instance and lays the whole mesh down again.
  void SetInstances(std::vector<Instance> instances);
  const std::vector<Instance>& Instances() const { return instances_; }
  std::size_t Count() const { return instances_.size(); }

  /// Moves instance i; call Apply() once after moving a set of them.
  void SetTransform(std::size_t i, const Matrix4& transform);
  /// Writes the moved instances' vertices into the mesh (one version bump).
  void Apply(bool normals = true);

  /// The combined mesh, for a MeshRenderer.
  const MeshPtr& GetMesh() const { return mesh_; }

 private:
  void Rebuild();
  void WriteInstance(std::size_t i, bool normals);

  std::vector<MeshPtr> shapes_;
  std::vector<Instance> instances_;
  std::vector<std::size_t> firstVertex_;  // per instance
  std::vector<bool> moved_;
  bool anyMoved_ = false;
  MeshPtr mesh_;
};

}  // namespace engine::render
