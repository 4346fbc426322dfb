// PhysicsWorld, queries: ray casts against the bodies as they stand (synced first, so a
// collider added or moved this frame is seen).
#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/world_impl.h"

namespace engine {

using namespace physics_detail;

namespace {

// Ray casts beyond this are cut to it (Bullet needs a finite segment).
constexpr float kMaxRayLength = 1e5f;

// The callback keeps the closest hit and, beside it, which child of the body's shape was struck,
// because one body can carry several colliders.
struct RayFilter : btCollisionWorld::ClosestRayResultCallback {
  RayFilter(const btVector3& from, const btVector3& to, int mask, bool triggers)
      : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}

  // Runs before any exact shape test, so a rejected body can't hide one behind it. The layer is
  // tested as a bit: with layerMask 9 (bits 0 and 3), an object on layer 3 gives 1 << 3 = 8 and
  // passes, while layer 2 gives 4 and is skipped. Layers outside 0 to 31 have no bit and are
  // refused before the shift.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* b = static_cast<const Built*>(obj->getUserPointer());
    if (!b || b->colliders.empty()) return false;
    if (b->kind == Built::Kind::Trigger && !hitTriggers) return false;
    const int layer = b->object->Layer();
    if (layer < 0 || layer > 31 || !(layerMask & (1 << layer))) return false;
    return Alive(b->colliders.front());
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Bullet reports only hits nearer than the best so far, so the last child stored belongs to
    // the final closest hit. With no shape info it must go back to -1, or a farther hit's child
    // would stay.
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }

  int layerMask;
  bool hitTriggers;
  int child = -1;
};

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           int layerMask, RaycastHit& out, QueryTriggers triggers) {
  const float length = glm::length(direction);
  // Written as negated comparisons so that NaN fails too. On every false return, out is left
  // untouched.
  if (!(length > 1e-12f) || !std::isfinite(length) || !(maxDistance > 0)) return false;
  const float distance = std::min(maxDistance, kMaxRayLength);
  const Vector3 dir = direction / length;
  // Passing false leaves pending forces and dynamic move targets for the real step.
  impl_->Sync(false);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * distance);
  const bool hitTriggers = triggers == QueryTriggers::UseWorldSetting ? queriesHitTriggers_
                                                                       : triggers == QueryTriggers::Collide;
  RayFilter filter(from, to, layerMask, hitTriggers);
  impl_->world.rayTest(from, to, filter);
  if (!filter.hasHit()) return false;
  const auto* b = static_cast<const Built*>(filter.m_collisionObject->getUserPointer());
  out.point = FromBt(filter.m_hitPointWorld);
  out.normal = math::Normalized(FromBt(filter.m_hitNormalWorld));
  // The fraction is of the cut segment, not of maxDistance: a hit at 0.25 of a 40 m ray lies at 10
  // m.
  out.distance = filter.m_closestHitFraction * distance;
  out.collider = b->ColliderFor(filter.child);
  out.object = b->object;
  out.rigidbody = b->kind == Built::Kind::Rigid ? b->rigidbody : nullptr;
  return true;
}

}  // namespace engine

