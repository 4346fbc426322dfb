/*
 * Bakes many small meshes into one vertex and index list, in two separate ways. InstanceBatch
 * keeps its instances and can move them: SetInstances lays the whole mesh down through Rebuild,
 * SetTransform only records a new frame and marks it, and Apply writes the marked ones through
 * WriteInstance, at the offsets Rebuild noted. MergeStatic runs once over an object tree: it
 * groups the renderers by look, bakes each group of two or more in the root's frame, and switches
 * the originals off.
 */
#include "engine/render/instance_batch.h"

#include <algorithm>
#include <utility>

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"

namespace engine::render {

InstanceBatch::InstanceBatch(std::vector<MeshPtr> shapes) : shapes_(std::move(shapes)), mesh_(std::make_shared<Mesh>("instances")) {
  // The mark also keeps the batch out of MergeStatic, which skips dynamic meshes.
  mesh_->dynamic = true;
}

void InstanceBatch::SetInstances(std::vector<Instance> instances) {
  instances_ = std::move(instances);
  Rebuild();
}

// An index past the end is ignored. The new frame shows in Instances() at once, but the mesh keeps
// the old vertices until Apply.
void InstanceBatch::SetTransform(std::size_t i, const Matrix4& transform) {
  if (i >= instances_.size()) return;
  instances_[i].transform = transform;
  moved_[i] = true;
  anyMoved_ = true;
}

// Instances lie one after another in the order given. With shapes of 4 and 3 vertices, instances
// of shapes 0, 1, 0 start at vertices 0, 4 and 7. Pending move marks are dropped, since every
// transform is written here anyway.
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
    // An instance with a bad index or a null shape adds no vertices but keeps its slot, so
    // instance indices stay aligned; WriteInstance makes the same test and skips it too.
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
    // A shape's indices count from its own first vertex, so they are shifted: index 2 of an
    // instance starting at vertex 4 becomes 6.
    for (std::uint32_t idx : s.Indices()) indices.push_back(base + idx);
  }
  mesh_->Clear();
  mesh_->SetPositions(std::move(positions));
  mesh_->SetNormals(std::move(normals));
  mesh_->SetUvs(std::move(uvs));
  mesh_->SetColors(std::move(colors));
  mesh_->SetIndices(std::move(indices));
}

// Overwrites vertices in place, so it relies on the shape having the vertex count it had at the
// last Rebuild. Colours, uvs and indices don't depend on the transform and stay untouched.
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

namespace engine::render {
namespace {

/// Everything a material draws with but its colour and its tiling: parts alike in all of it
/// (and in casting shadows) draw as one.
bool SameLook(const Material& a, const Material& b) {
  // Textures are compared by pointer and numbers exactly, so equal pictures in two Texture objects
  // make two looks.
  return a.texture == b.texture && a.shading == b.shading && a.blend == b.blend && a.doubleSided == b.doubleSided &&
         a.specular == b.specular && a.shininess == b.shininess && a.emission.r == b.emission.r &&
         a.emission.g == b.emission.g && a.emission.b == b.emission.b && a.depthWrite == b.depthWrite &&
         a.renderQueue == b.renderQueue;
}

struct Piece {
  MeshRenderer* renderer;
  Matrix4 transform;  // the part's frame in the root's
  float distance;     // from the sort point, for blended looks
};

struct Look {
  Material material;
  bool castShadows;
  std::vector<Piece> pieces;
};

}  // namespace

StaticMerge MergeStatic(Object* root, const std::function<bool(const MeshRenderer&)>& keep, const Vector3& sortFrom) {
  StaticMerge out;
  if (!root) return out;
  // Stands in for a missing material, so such parts can share a look with parts whose material has
  // default settings.
  static const Material kPlain;
  const Matrix4 toRoot = glm::inverse(root->LocalToWorld());
  std::vector<Look> looks;
  for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
    if (!r->mesh || r->mesh->dynamic || r->mesh->topology != MeshTopology::Triangles) continue;
    if (!r->Enabled() || !r->GetObject()->ActiveInHierarchy()) continue;
    if (keep && keep(*r)) continue;
    const Material& m = r->material ? *r->material : kPlain;
    auto look = std::find_if(looks.begin(), looks.end(),
                             [&](const Look& l) { return l.castShadows == r->castShadows && SameLook(l.material, m); });
    if (look == looks.end()) {
      looks.push_back({m, r->castShadows, {}});
      // The push may have moved the vector's storage, so the iterator is taken afresh.
      look = looks.end() - 1;
    }
    const Matrix4& world = r->GetObject()->LocalToWorld();
    // Measured in world space from the centre of the part's bounds, so sortFrom is a world
    // position, though the vertices are baked in the root's frame.
    const float d = glm::length(Vector3(world * glm::vec4(r->mesh->GetBounds().Center(), 1.0f)) - sortFrom);
    look->pieces.push_back({r, toRoot * world, d});
  }

  for (Look& look : looks) {
    // A lone part keeps its renderer and counts in neither merged nor draws.
    if (look.pieces.size() < 2) continue;  // one part draws once either way
    if (look.material.IsTransparent())
      std::stable_sort(look.pieces.begin(), look.pieces.end(), [](const Piece& a, const Piece& b) { return a.distance > b.distance; });
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    for (const Piece& p : look.pieces) {
      const Mesh& s = *p.renderer->mesh;
      const Material& m = p.renderer->material ? *p.renderer->material : kPlain;
      const auto base = static_cast<std::uint32_t>(positions.size());
      // The inverse transpose keeps normals square to the surface under uneven scaling: with x
      // doubled, the normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalized.
      const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(p.transform)));
      for (std::size_t v = 0; v < s.VertexCount(); ++v) {
        positions.push_back(Vector3(p.transform * glm::vec4(s.Positions()[v], 1.0f)));
        const Vector3 n = v < s.Normals().size() ? nm * s.Normals()[v] : Vector3(0, 1, 0);
        // A zero normal is kept as it is, since normalizing it would divide by zero.
        normals.push_back(glm::length(n) > 0 ? glm::normalize(n) : n);
        const Vector2 uv = v < s.Uvs().size() ? s.Uvs()[v] : Vector2(0);
        // Each part's own tiling goes in here: uv 0.5 with scale 2 and offset 0.25 becomes 1.25.
        uvs.push_back(uv * m.uvScale + m.uvOffset);
        const Color c = v < s.Colors().size() ? s.Colors()[v] : Color::White();
        colors.push_back(Color(c.r * m.color.r, c.g * m.color.g, c.b * m.color.b, c.a * m.color.a));
      }
      // A mirrored part runs its triangles the other way round: turned back, they face out.
      const bool mirrored = glm::determinant(glm::mat3(p.transform)) < 0;
      const auto& idx = s.Indices();
      for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        // With base 10, the triangle 0, 1, 2 becomes 10, 11, 12, or 10, 12, 11 when mirrored.
        indices.push_back(base + idx[i]);
        indices.push_back(base + idx[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + idx[mirrored ? i + 1 : i + 2]);
      }
      // Comes after the last read of the part's vertices and indices, as dropping the pointer may
      // free the mesh.
      p.renderer->mesh = nullptr;
      p.renderer->SetEnabled(false);
      ++out.merged;
    }
    auto mesh = std::make_shared<Mesh>("merged");
    mesh->SetPositions(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUvs(std::move(uvs));
    mesh->SetColors(std::move(colors));
    mesh->SetIndices(std::move(indices));
    // A copy, so resetting colour and tiling doesn't touch a material other renderers may share.
    // Left as they were, both would apply a second time over the values already in the vertices.
    auto material = std::make_shared<Material>(look.material);
    material->color = Color::White();
    material->uvScale = Vector2(1);
    material->uvOffset = Vector2(0);
    auto* drawn = root->CreateChild("Merged")->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    drawn->castShadows = look.castShadows;
    ++out.draws;
  }
  return out;
}

}  // namespace engine::render
