/*
 * Keeps a fixed set of ball colliders in step with the cloth and copies the cloth's shape onto the
 * drawn mesh after each frame's updates. Registering a ball is what sends the slot list to the
 * cloth; the drawing step only reads node positions back.
 */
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
  // The whole list is searched before a free slot is taken, since a collider may sit behind a gap
  // left by a destroyed ball and would otherwise be listed twice.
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
  // Free slots go in as null, so the list has kSlotCount entries whatever the number of live
  // balls.
  for (const auto& slot : _colPair) list.push_back(slot.Get());
  cloth->SetSphereColliders(list);
}

void NetCore::LateUpdate() {
  engine::Cloth* cloth = _net.Get();
  engine::render::MeshRenderer* renderer = _netRenderer.Get();
  if (!cloth || !renderer || !renderer->mesh) return;
  const std::vector<engine::Vector3>& nodes = cloth->NodePositions();
  engine::render::Mesh& mesh = *renderer->mesh;
  // The loop below indexes both arrays with one counter, so unequal sizes would run past the end
  // of positions or leave vertices behind.
  if (nodes.empty() || nodes.size() != mesh.VertexCount()) return;
  // The cloth answers in world space; the mesh is drawn in its renderer's frame.
  const engine::Object* frame = renderer->GetObject();
  std::vector<engine::Vector3>& positions = mesh.MutablePositions();
  for (std::size_t i = 0; i < nodes.size(); ++i) positions[i] = frame->InverseTransformPoint(nodes[i]);
}

}  // namespace game
