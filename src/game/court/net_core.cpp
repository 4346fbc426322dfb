#include "game/court/net_core.h"

#include <vector>

#include "engine/core/object.h"
#include "engine/physics/cloth.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace game {

void NetCore::addBallCollider2Net(engine::SphereCollider* collider) {
  if (!collider) return;
  for (const auto& slot : _colPair)
    if (slot.Get() == collider) return;
  for (auto& slot : _colPair) {
    if (slot.Get()) continue;  // a live ball holds it
    slot = collider;
    HandSlotsToCloth();
    return;
  }
}

int NetCore::LiveSlotCount() const {
  int n = 0;
  for (const auto& slot : _colPair) n += slot.Get() ? 1 : 0;
  return n;
}

void NetCore::HandSlotsToCloth() {
  engine::Cloth* cloth = _net.Get();
  if (!cloth) return;
  std::vector<engine::SphereCollider*> list;
  list.reserve(kSlotCount);
  for (const auto& slot : _colPair) list.push_back(slot.Get());
  cloth->SetSphereColliders(list);
}

void NetCore::LateUpdate() {
  engine::Cloth* cloth = _net.Get();
  engine::render::MeshRenderer* renderer = _netRenderer.Get();
  if (!cloth || !renderer || !renderer->mesh) return;
  // A net at rest keeps its mesh: nothing to transform, nothing to upload again.
  if (cloth->NodesVersion() == _drawnVersion && renderer->mesh.get() == _drawnMesh) return;
  engine::render::Mesh& mesh = *renderer->mesh;
  if (cloth->NodeCount() <= 0 || static_cast<std::size_t>(cloth->NodeCount()) != mesh.VertexCount()) return;
  _drawnVersion = cloth->NodesVersion();
  _drawnMesh = renderer->mesh.get();
  const engine::Object* frame = renderer->GetObject();
  std::vector<engine::Vector3>& positions = mesh.MutablePositions();
  // The mesh is drawn in its renderer's frame: the cloth's own frame as the court builds it.
  if (frame == cloth->GetObject()) {
    positions = cloth->LocalNodePositions();
    return;
  }
  const engine::Matrix4 toFrame = frame->WorldToLocal();
  const std::vector<engine::Vector3>& nodes = cloth->NodePositions();
  for (std::size_t i = 0; i < nodes.size(); ++i) positions[i] = engine::Vector3(toFrame * engine::Vector4(nodes[i], 1));
}

}  // namespace game
