#include "engine/render/instance_batch.h"

#include <algorithm>
#include <utility>

namespace engine::render {

InstanceBatch::InstanceBatch(std::vector<MeshPtr> shapes) : shapes_(std::move(shapes)), mesh_(std::make_shared<Mesh>("instances")) {
  mesh_->dynamic = true;
}

void InstanceBatch::SetInstances(std::vector<Instance> instances) {
  instances_ = std::move(instances);
  Rebuild();
}

void InstanceBatch::SetTransform(std::size_t i, const Matrix4& transform) {
  if (i >= instances_.size()) return;
  instances_[i].transform = transform;
  moved_[i] = true;
  anyMoved_ = true;
}

void InstanceBatch::Rebuild() {
  std::vector<Vector3> positions, normals;
  std::vector<Vector2> uvs;
  std::vector<Color> colors;
  std::vector<std::uint32_t> indices;
  firstVertex_.assign(instances_.size(), 0);
  moved_.assign(instances_.size(), false);
  anyMoved_ = false;
  for (std::size_t i = 0; i < instances_.size(); ++i) {
    const Instance& in = instances_[i];
    firstVertex_[i] = positions.size();
    if (in.shape < 0 || in.shape >= static_cast<int>(shapes_.size()) || !shapes_[in.shape]) continue;
    const Mesh& s = *shapes_[in.shape];
    const auto base = static_cast<std::uint32_t>(positions.size());
    const glm::mat3 nm = glm::mat3(in.transform);
    for (std::size_t v = 0; v < s.VertexCount(); ++v) {
      positions.push_back(Vector3(in.transform * glm::vec4(s.Positions()[v], 1.0f)));
      const Vector3 n = v < s.Normals().size() ? s.Normals()[v] : Vector3(0, 1, 0);
      normals.push_back(glm::normalize(nm * n));
      uvs.push_back(v < s.Uvs().size() ? s.Uvs()[v] : Vector2(0));
      const Color c = v < s.Colors().size() ? s.Colors()[v] : Color::White();
      colors.push_back(Color(c.r * in.color.r, c.g * in.color.g, c.b * in.color.b, c.a * in.color.a));
    }
    for (std::uint32_t idx : s.Indices()) indices.push_back(base + idx);
  }
  mesh_->Clear();
  mesh_->SetPositions(std::move(positions));
  mesh_->SetNormals(std::move(normals));
  mesh_->SetUvs(std::move(uvs));
  mesh_->SetColors(std::move(colors));
  mesh_->SetIndices(std::move(indices));
}

void InstanceBatch::WriteInstance(std::size_t i, bool normals) {
  const Instance& in = instances_[i];
  if (in.shape < 0 || in.shape >= static_cast<int>(shapes_.size()) || !shapes_[in.shape]) return;
  const Mesh& s = *shapes_[in.shape];
  auto& p = mesh_->MutablePositions();
  auto& n = mesh_->MutableNormals();
  const std::size_t first = firstVertex_[i];
  const glm::mat3 nm = glm::mat3(in.transform);
  for (std::size_t v = 0; v < s.VertexCount() && first + v < p.size(); ++v) {
    p[first + v] = Vector3(in.transform * glm::vec4(s.Positions()[v], 1.0f));
    if (normals && v < s.Normals().size() && first + v < n.size()) n[first + v] = glm::normalize(nm * s.Normals()[v]);
  }
}

void InstanceBatch::Apply(bool normals) {
  if (!anyMoved_) return;
  for (std::size_t i = 0; i < instances_.size(); ++i)
    if (moved_[i]) {
      WriteInstance(i, normals);
      moved_[i] = false;
    }
  anyMoved_ = false;
}

}  // namespace engine::render
