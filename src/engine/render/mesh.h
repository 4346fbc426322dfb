#pragma once
// Mesh: vertex arrays (positions, normals, uvs, colours) and indices, drawn as triangles or as
// lines. Shared between renderers through MeshPtr. The GL backend uploads a mesh lazily and again
// whenever its version changes, so a dynamic mesh (the net, whose vertices follow the cloth's
// nodes) is simply edited every frame: SetPositions(...) then, for lit surfaces,
// RecalculateNormals().
//
// Texture coordinates follow the Image convention: v = 0 samples the image's top row.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/math.h"

namespace engine::render {

enum class MeshTopology { Triangles, Lines };

struct Bounds {
  Vector3 min{0};
  Vector3 max{0};
  Vector3 Center() const { return (min + max) * 0.5f; }
  Vector3 Size() const { return max - min; }
};

class Mesh {
 public:
  explicit Mesh(std::string name = {}) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  MeshTopology topology = MeshTopology::Triangles;
  /// A hint for the backend: the vertices change often (streamed buffers).
  bool dynamic = false;

  // ---- data: counts must match positions (normals, uvs and colours may be empty) ----
  const std::vector<Vector3>& Positions() const { return positions_; }
  const std::vector<Vector3>& Normals() const { return normals_; }
  const std::vector<Vector2>& Uvs() const { return uvs_; }
  const std::vector<Color>& Colors() const { return colors_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }

  void SetPositions(std::vector<Vector3> p);
  /// Replaces the positions in place (same count as now); the cheap path for per-frame updates.
  void SetPositions(const Vector3* p, std::size_t count);
  void SetNormals(std::vector<Vector3> n);
  void SetUvs(std::vector<Vector2> uv);
  void SetColors(std::vector<Color> c);
  /// Triangles: 3 per face, clockwise seen from the front in the world's left-handed frame
  /// (the winding every procedural mesh uses). Lines: 2 per segment.
  void SetIndices(std::vector<std::uint32_t> i, MeshTopology t = MeshTopology::Triangles);
  /// Smooth normals from the triangles (area-weighted); nothing for lines.
  void RecalculateNormals();
  void Clear();

  std::size_t VertexCount() const { return positions_.size(); }
  std::size_t IndexCount() const { return indices_.size(); }
  Bounds GetBounds() const;
  /// Bumped by every edit.
  std::uint64_t Version() const { return version_; }
  /// Stamped by a renderer each time it draws the mesh. Until the latest version has been
  /// drawn, editing the mesh again shows nothing new: headless, or in a scene not on screen,
  /// nothing ever draws it.
  void MarkDrawn() { drawnVersion_ = version_; }
  bool LatestDrawn() const { return drawnVersion_ == version_; }
  /// Call after editing through the Mutable accessors.
  void MarkChanged() { ++version_; }
  std::vector<Vector3>& MutablePositions() { ++version_; return positions_; }
  std::vector<Vector3>& MutableNormals() { ++version_; return normals_; }
  std::vector<Color>& MutableColors() { ++version_; return colors_; }

 private:
  std::string name_;
  std::vector<Vector3> positions_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uvs_;
  std::vector<Color> colors_;
  std::vector<std::uint32_t> indices_;
  std::uint64_t version_ = 1;
  std::uint64_t drawnVersion_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine::render
