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
#include <functional>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {
class Object;
}

namespace engine::render {

class MeshRenderer;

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

  /// Whether the last moves written have been drawn: while they haven't (headless, or nothing
  /// shows the batch), moving the copies again is work nobody sees.
  bool Seen() const { return mesh_->LatestDrawn(); }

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

/// What MergeStatic did: how many renderers it folded and how many draws stand in their place.
struct StaticMerge {
  int merged = 0;
  int draws = 0;
};

/// Folds the renderers under `root` (its own included) that never move relative to it into one
/// renderer per look, so a set of many small fixed parts costs a few draws, not one a part.
///
/// Two parts share a look when their materials agree on everything but the colour and the
/// texture's tiling (both written into the merged vertices: the colour into their colours, the
/// tiling into their uvs, so the picture is the same) and they agree on casting shadows. Each
/// look is drawn by a MeshRenderer on a new child of `root` named "Merged", with a copy of the
/// first part's material in white and untiled; a mirrored part's triangles are turned over.
///
/// Left as they are: meshes marked dynamic, lines, renderers that are disabled or on an inactive
/// object, and any renderer `keep` answers true for (one whose material is changed later). A
/// folded renderer stays on its object, disabled and without its mesh, so the object still
/// names the part. Blended looks are laid down farthest first from `sortFrom`, as the scene
/// pass would sort them seen from there.
StaticMerge MergeStatic(Object* root, const std::function<bool(const MeshRenderer&)>& keep = {},
                        const Vector3& sortFrom = Vector3(0));

}  // namespace engine::render
