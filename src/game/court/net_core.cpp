#include "game/court/net_core.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"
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

void NetCore::Ripple() { _rippleLeft = kRippleSeconds; }

engine::Vector3 NetCore::RippleOffset(const engine::Vector3& local) const {
  if (_rippleLeft <= 0) return engine::Vector3(0);
  // A wave running down the net from the rim: each knot swings out from the axis and back as
  // the wave passes its depth, the swing dying away over the ripple's time.
  const float t = kRippleSeconds - _rippleLeft;
  const float depth = -local.y;  // metres below the rim
  const float fade = _rippleLeft / kRippleSeconds;
  const float wave = std::sin((t * 5.5f - depth * 9.0f) * 2 * engine::math::kPi) * std::min(1.0f, depth * 6.0f);
  const float out = 0.035f * fade * fade * wave;
  const engine::Vector2 flat(local.x, local.z);
  const float r = glm::length(flat);
  if (r < 1e-4f) return engine::Vector3(0);
  return engine::Vector3(flat.x / r * out, 0.25f * std::abs(out), flat.y / r * out);
}

void NetCore::LateUpdate() {
  engine::Cloth* cloth = _net.Get();
  engine::render::MeshRenderer* renderer = _netRenderer.Get();
  if (!cloth || !renderer || !renderer->mesh) return;
  const bool rippling = _rippleLeft > 0 || _rippleDrawn;
  if (_rippleLeft > 0) _rippleLeft = std::max(0.0f, _rippleLeft - engine::Time::DeltaTime());
  // A net at rest keeps its mesh: nothing to transform, nothing to upload again.
  if (!rippling && cloth->NodesVersion() == _drawnVersion && renderer->mesh.get() == _drawnMesh) return;
  _rippleDrawn = _rippleLeft > 0;
  engine::render::Mesh& mesh = *renderer->mesh;
  if (cloth->NodeCount() <= 0 || static_cast<std::size_t>(cloth->NodeCount()) != mesh.VertexCount()) return;
  _drawnVersion = cloth->NodesVersion();
  _drawnMesh = renderer->mesh.get();
  const engine::Object* frame = renderer->GetObject();
  std::vector<engine::Vector3>& positions = mesh.MutablePositions();
  // The mesh is drawn in its renderer's frame: the cloth's own frame as the court builds it.
  if (frame == cloth->GetObject()) {
    positions = cloth->LocalNodePositions();
    if (_rippleLeft > 0)
      for (auto& p : positions) p += RippleOffset(p);
    return;
  }
  const engine::Matrix4 toFrame = frame->WorldToLocal();
  const std::vector<engine::Vector3>& nodes = cloth->NodePositions();
  for (std::size_t i = 0; i < nodes.size(); ++i) positions[i] = engine::Vector3(toFrame * engine::Vector4(nodes[i], 1));
}

}  // namespace game
