#pragma once
// NetCore: the hoop's net, a cloth pinned to the ring that the balls push as they drop through.
// The cloth only feels the sphere colliders listed in its ten slots; every new ball of any
// shooter registers its collider once, when it is made. A slot frees itself when its ball is
// destroyed. With ten live balls registered, an eleventh is not taken and passes through the net
// without moving it.
//
// The net's line mesh follows the cloth's node positions, redrawn in a frame only when the cloth
// has moved since.
#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"

namespace engine {
class Cloth;
class SphereCollider;
namespace render {
class Mesh;
class MeshRenderer;
}  // namespace render
}  // namespace engine

namespace game {

class NetCore : public engine::Component {
 public:
  static constexpr int kSlotCount = 10;

  /// The net of the running scene (set when created, cleared when destroyed).
  static inline NetCore* share = nullptr;
  engine::Share<NetCore> _shareSlot{this};

  // ---- scene data ----
  /// The cloth of the net.
  engine::Ref<engine::Cloth> _net;
  /// Draws the net; its mesh's vertices follow the cloth's nodes, node for node.
  engine::Ref<engine::render::MeshRenderer> _netRenderer;

  // ---- state ----
  /// The colliders the cloth reacts to; an empty or destroyed entry is a free slot.
  std::array<engine::Ref<engine::SphereCollider>, kSlotCount> _colPair{};

  /// Lets the net react to this ball: takes the first free slot and hands the whole slot list
  /// to the cloth again. Nothing when every slot holds a live ball, or for a null collider, or
  /// for a collider already listed.
  void addBallCollider2Net(engine::SphereCollider* collider);
  /// Live balls the net reacts to now.
  int LiveSlotCount() const;

  /// A goal's ripple: a wave runs down the drawn net from the rim and dies away in
  /// kRippleSeconds. Only the drawing moves; the cloth and what it does to the balls do not.
  void Ripple();
  bool IsRippling() const { return _rippleLeft > 0; }
  static constexpr float kRippleSeconds = 0.9f;
  /// How far the ripple moves a knot at `local` (the net's frame) now.
  engine::Vector3 RippleOffset(const engine::Vector3& local) const;

  void LateUpdate() override;

 private:
  void HandSlotsToCloth();

  std::uint64_t _drawnVersion = 0;  // the cloth's nodes the mesh holds
  const engine::render::Mesh* _drawnMesh = nullptr;
  float _rippleLeft = 0;
  bool _rippleDrawn = false;  // the mesh holds a rippled net
};

}  // namespace game
