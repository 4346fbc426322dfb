#pragma once
// Private to the physics module: the Bullet side of the world. Never included by a public
// header, so no code outside this folder sees Bullet.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {

class Collider;
class Object;
class Rigidbody;

namespace physics_detail {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) {
  Quaternion r;
  r.x = q.x();
  r.y = q.y();
  r.z = q.z();
  r.w = q.w();
  return r;
}
inline btTransform ToBt(const Vector3& p, const Quaternion& r) { return btTransform(ToBt(r), ToBt(p)); }

// Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms, about 4 MiB
// written through when a world is made: a scene's worlds (the scene's, the persistent one's) and
// every look-ahead paid that before their first step. A scene of a few dozen colliders has no more
// than a few dozen pairs; past the pools Bullet takes each one from the heap as it comes.
inline btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

// Broadphase groups: which kinds of bodies may meet at all. Static solids never meet
// kinematic ones or static triggers, so those pairs cost nothing.
enum Group : int {
  kDynamic = 1,
  kStatic = 2,
  kKinematic = 4,
  kStaticTrigger = 16,
  kMovingTrigger = 32,  // a trigger on a Rigidbody's object
  kEverything = -1,
};

// One Bullet collision object in the world: a Rigidbody's body (with the non-trigger colliders
// of its object), or one static or trigger collider.
struct Built {
  enum class Kind { Rigid, Static, Trigger };
  Kind kind = Kind::Static;
  Object* object = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body itself (Rigid) or the body a trigger rides on
  bool dynamic = false;            // a non-kinematic Rigid
  std::unique_ptr<btCollisionObject> body;  // a btRigidBody for Rigid
  std::unique_ptr<btCollisionShape> shape;
  std::vector<std::unique_ptr<btCollisionShape>> parts;  // children of a compound shape
  std::vector<Collider*> colliders;  // by child index of a compound; one for a single shape
  btTransform offset = btTransform::getIdentity();  // body pose = object pose * offset
  btVector3 velocityBefore{0, 0, 0};                // at the start of the step
  btScalar sweptRadius = 0;  // a single convex Rigid's largest inner sphere, for swept tests

  Collider* ColliderFor(int childIndex) const {
    if (colliders.size() == 1 || childIndex < 0 ||
        childIndex >= static_cast<int>(colliders.size()))
      return colliders.empty() ? nullptr : colliders.front();
    return colliders[static_cast<std::size_t>(childIndex)];
  }
  btRigidBody* Rigid() const { return kind == Kind::Rigid ? static_cast<btRigidBody*>(body.get()) : nullptr; }
};

// The broadphase's test of a pair: the groups above, then the world's layer table (the layers
// of the two bodies' objects; a body of no object meets everything).
struct LayerFilter final : btOverlapFilterCallback {
  const std::array<std::uint32_t, 32>* apart = nullptr;
  static int LayerOf(const btBroadphaseProxy* p);
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
      return false;
    if (!apart) return true;
    const int la = LayerOf(a), lb = LayerOf(b);
    return la < 0 || lb < 0 || !(((*apart)[static_cast<std::size_t>(la)] >> lb) & 1u);
  }
};

inline int LayerFilter::LayerOf(const btBroadphaseProxy* p) {
  const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
  const auto* b = o ? static_cast<const Built*>(o->getUserPointer()) : nullptr;
  const int layer = b && b->object ? b->object->Layer() : -1;
  return layer >= 0 && layer < 32 ? layer : -1;
}

}  // namespace physics_detail
}  // namespace engine
