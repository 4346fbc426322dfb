/*
 * Holds a mesh's vertex arrays and indices on the CPU. Each edit made here raises the version,
 * which tells the GPU cache to upload again. Arrays are set independently, so their lengths may
 * differ in between.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace engine::render {

void Mesh::SetPositions(std::vector<Vector3> p) {
  positions_ = std::move(p);
  ++version_;
}

void Mesh::SetPositions(const Vector3* p, std::size_t count) {
  if (count != positions_.size()) positions_.resize(count);
  // The guard allows a null p when count is 0.
  if (count) std::memcpy(positions_.data(), p, count * sizeof(Vector3));
  ++version_;
}

void Mesh::SetNormals(std::vector<Vector3> n) {
  normals_ = std::move(n);
  ++version_;
}

void Mesh::SetUvs(std::vector<Vector2> uv) {
  uvs_ = std::move(uv);
  ++version_;
}

void Mesh::SetColors(std::vector<Color> c) {
  colors_ = std::move(c);
  ++version_;
}

void Mesh::SetIndices(std::vector<std::uint32_t> i, MeshTopology t) {
  const std::size_t per = t == MeshTopology::Triangles ? 3 : 2;
  // Checked before anything is assigned, so a throw leaves the mesh unchanged.
  if (i.size() % per != 0)
    throw std::invalid_argument("Mesh::SetIndices: the index count must be a multiple of 3 (triangles) or 2 (lines)");
  indices_ = std::move(i);
  topology = t;
  ++version_;
}

void Mesh::RecalculateNormals() {
  if (topology != MeshTopology::Triangles) return;
  normals_.assign(positions_.size(), Vector3(0));
  const std::size_t n = positions_.size();
  for (std::size_t k = 0; k + 2 < indices_.size(); k += 3) {
    const std::uint32_t a = indices_[k], b = indices_[k + 1], c = indices_[k + 2];
    // Skips triangles that point past the positions.
    if (a >= n || b >= n || c >= n) continue;
    // Not normalised: larger faces weigh more.
    const Vector3 face = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    // The cross product is twice the triangle's area long: right-angled legs of 2 and 2 weigh 4,
    // legs of 1 and 1 weigh 1.
    normals_[a] += face;
    normals_[b] += face;
    normals_[c] += face;
  }
  for (Vector3& v : normals_) {
    const float len = glm::length(v);
    // Unused vertices and cancelled sums get straight up instead of a division by zero.
    v = len > 1e-12f ? v / len : Vector3(0, 1, 0);
  }
  ++version_;
}

void Mesh::Clear() {
  positions_.clear();
  normals_.clear();
  uvs_.clear();
  colors_.clear();
  indices_.clear();
  ++version_;
}

Bounds Mesh::GetBounds() const {
  Bounds b;
  if (positions_.empty()) return b;
  b.min = b.max = positions_[0];
  for (const Vector3& p : positions_) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

}  // namespace engine::render
