// PhysicsWorld, building: the Bullet bodies and shapes made from an object's colliders and
// rigidbody, rebuilt whenever what the object carries changes.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/rigidbody.h"

namespace engine {

using namespace physics_detail;

namespace {
// Bullet's box keeps its collision margin inside the box; a thin plate needs a thin margin.
constexpr btScalar kDefaultMargin = 0.04f;
// kCcdThreshold (world_impl.h): a body moving more than that share of its radius in one step
// is swept.
// kCcdSink (world_impl.h): how deep a swept body is let into what it hits. Bullet's sweep stops
// the body when it is within 1 mm of the surface, and a gap that small is a contact for some
// pairs only: two spheres touch, and a child of a compound (a ring's capsules) is even looked at,
// only once they overlap. A body stopped just short of such a surface got no contact to take its
// speed away, so every later sweep stopped it again where it was, and it hung there while gravity
// added to a velocity it never used. Sweeping a sphere this much smaller lands the body 1 to 2 mm
// inside the surface, where every pair has its contact; the push-out lifts it clear without
// adding speed, so the bounce stays exact.

float MaxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// Damping per second as Bullet's per-step factor base: v *= (1 - d)^dt == exp(-drag * dt).
btScalar BulletDamping(float drag) { return btScalar(1) - std::exp(-drag); }

struct ShapePiece {
  btCollisionShape* shape;  // owned by the Built's shape list
  btTransform local;        // in the object's frame (scale already applied)
  Collider* collider;
  btScalar sweptRadius;     // the largest sphere inside the shape, for swept tests
};

// Makes the Bullet shapes of one collider, scaled by the object's world scale.
void MakePieces(Collider& c, const Vector3& scaleIn, std::vector<std::unique_ptr<btCollisionShape>>& owned,
                std::vector<ShapePiece>& out) {
  const Vector3 scale = glm::abs(scaleIn);
  const btTransform at(btQuaternion::getIdentity(), ToBt(c.Center() * scale));
  switch (c.Shape()) {
    case ColliderShape::Sphere: {
      const auto& s = static_cast<SphereCollider&>(c);
      const btScalar r = s.Radius() * MaxAbs(scale);
      owned.push_back(std::make_unique<btSphereShape>(r));
      out.push_back({owned.back().get(), at, &c, r});
      break;
    }
    case ColliderShape::Box: {
      const auto& b = static_cast<BoxCollider&>(c);
      const btVector3 half = ToBt(b.Size() * scale * 0.5f);
      auto box = std::make_unique<btBoxShape>(half);
      const btScalar smallest = std::min({half.x(), half.y(), half.z()});
      box->setMargin(std::min(kDefaultMargin, smallest * btScalar(0.5)));
      owned.push_back(std::move(box));
      out.push_back({owned.back().get(), at, &c, smallest});
      break;
    }
    case ColliderShape::Capsule: {
      const auto& k = static_cast<CapsuleCollider&>(c);
      const int axis = k.Direction();
      const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      const btScalar r = k.Radius() * across;
      const btScalar cylinder = std::max(btScalar(0), k.Height() * scale[axis] - 2 * r);
      if (axis == 0) owned.push_back(std::make_unique<btCapsuleShapeX>(r, cylinder));
      else if (axis == 1) owned.push_back(std::make_unique<btCapsuleShape>(r, cylinder));
      else owned.push_back(std::make_unique<btCapsuleShapeZ>(r, cylinder));
      out.push_back({owned.back().get(), at, &c, r});
      break;
    }
    case ColliderShape::Plane: {
      owned.push_back(std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), btScalar(0)));
      out.push_back({owned.back().get(), at, &c, 0});
      break;
    }
    case ColliderShape::Ring: {
      const auto& ring = static_cast<RingCollider&>(c);
      const btScalar major = ring.MajorRadius() * std::max(scale.x, scale.z);
      const btScalar minor = ring.MinorRadius() * MaxAbs(scale);
      const int n = ring.Segments();
      // Every segment has the same chord, so one capsule shape serves them all; the end
      // spheres of neighbours meet exactly on the circle.
      const btScalar chord = 2 * major * std::sin(SIMD_PI / n);
      owned.push_back(std::make_unique<btCapsuleShapeZ>(minor, chord));
      btCollisionShape* capsule = owned.back().get();
      for (int i = 0; i < n; ++i) {
        const btScalar a0 = SIMD_2_PI * i / n;
        const btScalar a1 = SIMD_2_PI * (i + 1) / n;
        const btVector3 p0(major * std::cos(a0), 0, major * std::sin(a0));
        const btVector3 p1(major * std::cos(a1), 0, major * std::sin(a1));
        const btVector3 d = p1 - p0;
        const btQuaternion turn(btVector3(0, 1, 0), std::atan2(d.x(), d.z()));
        out.push_back({capsule, at * btTransform(turn, (p0 + p1) * btScalar(0.5)), &c, minor});
      }
      break;
    }
  }
}

}  // namespace

void PhysicsWorld::Impl::RemoveBuilt(Entry& e) {
  if (!e.built.empty()) ahead.reset();
  for (auto& b : e.built) world.removeCollisionObject(b->body.get());
  e.built.clear();
  e.rigid = nullptr;
  if (e.rigidbody) e.rigidbody->body_ = nullptr;
}

bool PhysicsWorld::Impl::MembershipChanged(const Entry& e) const {
  const bool rbWanted = e.rigidbody && Wanted(e.rigidbody);
  if (rbWanted != e.rigidbodyIn) return true;
  std::size_t n = 0;
  for (Collider* c : e.colliders) {
    if (!Wanted(c)) continue;
    if (n >= e.collidersIn.size() || e.collidersIn[n] != c) return true;
    ++n;
  }
  return n != e.collidersIn.size();
}

void PhysicsWorld::Impl::Build(Entry& e) {
  Rigidbody* rb = e.rigidbody;
  // Keep what the old body was doing.
  if (e.rigid && rb) {
    btRigidBody* old = e.rigid->Rigid();
    if (!old->isKinematicObject() && !rb->IsKinematic()) {
      rb->velocity_ = FromBt(old->getLinearVelocity());
      rb->angularVelocity_ = FromBt(old->getAngularVelocity());
    }
  }
  RemoveBuilt(e);
  // A body more (or another) in the real world: the scratch world is made again with it.
  ahead.reset();
  e.dirty = false;
  e.rigidbodyIn = rb && Wanted(rb);
  e.collidersIn.clear();
  for (Collider* c : e.colliders)
    if (Wanted(c)) e.collidersIn.push_back(c);
  if (!e.rigidbodyIn && e.collidersIn.empty()) return;

  Object* o = e.object;
  e.lastPos = o->Position();
  e.lastRot = o->Rotation();
  e.lastScale = o->LossyScale();
  const btTransform pose = ToBt(e.lastPos, e.lastRot);

  if (e.rigidbodyIn) BuildRigid(e, pose);
  for (Collider* c : e.collidersIn) {
    if (c->IsTrigger()) BuildPart(e, *c, pose, true);
    else if (!e.rigidbodyIn) BuildPart(e, *c, pose, false);
  }
}

void PhysicsWorld::Impl::BuildRigid(Entry& e, const btTransform& pose) {
  Rigidbody& rb = *e.rigidbody;
  auto built = std::make_unique<Built>();
  built->kind = Built::Kind::Rigid;
  built->object = e.object;
  built->rigidbody = &rb;
  built->dynamic = !rb.IsKinematic();

  std::vector<ShapePiece> pieces;
  for (Collider* c : e.collidersIn) {
    if (c->IsTrigger()) continue;
    if (c->Shape() == ColliderShape::Plane) {
      Log::Line(Str("PlaneCollider on '", e.object->Name(),
                    "' is left out of its Rigidbody: a plane can only be static"));
      continue;
    }
    MakePieces(*c, e.lastScale, built->parts, pieces);
  }
  const bool solid = !pieces.empty();
  btScalar sweptRadius = 0;
  if (pieces.size() == 1) {
    // A single convex shape stays itself (offset by its centre), so swept tests apply.
    built->shape = std::move(built->parts.front());
    built->parts.clear();
    built->offset = pieces[0].local;
    built->colliders.push_back(pieces[0].collider);
    sweptRadius = pieces[0].sweptRadius;
    if (built->shape->isConvex()) built->sweptRadius = sweptRadius;
  } else if (solid) {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(pieces.size()));
    for (const ShapePiece& p : pieces) {
      compound->addChildShape(p.local, p.shape);
      built->colliders.push_back(p.collider);
    }
    built->shape = std::move(compound);
  } else {
    built->shape = std::make_unique<btSphereShape>(btScalar(0.01));
  }

  const bool kinematic = rb.IsKinematic();
  const btScalar mass = kinematic ? btScalar(0) : rb.Mass();
  btVector3 inertia(0, 0, 0);
  if (!kinematic) built->shape->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, built->shape.get(), inertia);
  info.m_startWorldTransform = pose * built->offset;
  info.m_linearDamping = BulletDamping(rb.Drag());
  info.m_angularDamping = BulletDamping(rb.AngularDrag());
  if (!built->colliders.empty()) {
    info.m_friction = built->colliders.front()->Material().friction;
    info.m_restitution = built->colliders.front()->Material().bounciness;
  }
  info.m_linearSleepingThreshold = rb.SleepThreshold();
  info.m_angularSleepingThreshold = rb.SleepThreshold();
  auto body = std::make_unique<btRigidBody>(info);
  body->setUserPointer(built.get());
  if (!rb.UseGravity()) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);

  int group = kDynamic;
  int mask = kEverything;
  if (kinematic) {
    body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
    group = kKinematic;
    mask = kDynamic | kStaticTrigger | kMovingTrigger;
  } else {
    body->setLinearVelocity(ToBt(rb.velocity_));
    body->setAngularVelocity(ToBt(rb.angularVelocity_));
    if (rb.torqueImpulse_ != Vector3(0)) {
      body->applyTorqueImpulse(ToBt(rb.torqueImpulse_));
      rb.torqueImpulse_ = Vector3(0);
    }
    if (rb.CollisionDetection() == CollisionDetectionMode::Continuous && sweptRadius > 0 &&
        built->shape->isConvex()) {
      body->setCcdMotionThreshold(sweptRadius * kCcdThreshold);
      body->setCcdSweptSphereRadius(std::max(sweptRadius - kCcdSink, sweptRadius * btScalar(0.5)));
    }
  }
  if (!solid) mask = 0;  // falls, touches nothing
  world.addRigidBody(body.get(), group, mask);
  if (!rb.UseGravity()) body->setGravity(btVector3(0, 0, 0));
  if (kinematic) body->setActivationState(DISABLE_DEACTIVATION);
  rb.body_ = body.get();
  built->velocityBefore = body->getLinearVelocity();
  built->body = std::move(body);
  e.rigid = built.get();
  e.built.push_back(std::move(built));
}

void PhysicsWorld::Impl::BuildPart(Entry& e, Collider& c, const btTransform& pose, bool trigger) {
  auto built = std::make_unique<Built>();
  built->kind = trigger ? Built::Kind::Trigger : Built::Kind::Static;
  built->object = e.object;
  built->rigidbody = e.rigidbodyIn ? e.rigidbody : nullptr;
  built->colliders.push_back(&c);
  std::vector<ShapePiece> pieces;
  MakePieces(c, e.lastScale, built->parts, pieces);
  if (pieces.size() == 1) {
    built->shape = std::move(built->parts.front());
    built->parts.clear();
    built->offset = pieces[0].local;
  } else {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(pieces.size()));
    for (const ShapePiece& p : pieces) compound->addChildShape(p.local, p.shape);
    built->shape = std::move(compound);
  }
  // A static rigid body rather than a bare collision object: Bullet's swept contacts expect
  // rigid bodies on both sides.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, built->shape.get());
  info.m_startWorldTransform = pose * built->offset;
  info.m_friction = c.Material().friction;
  info.m_restitution = c.Material().bounciness;
  auto body = std::make_unique<btRigidBody>(info);
  body->setUserPointer(built.get());
  int group = kStatic;
  int mask = kDynamic | kMovingTrigger;
  if (trigger) {
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (e.rigidbodyIn) {
      group = kMovingTrigger;
      mask = kEverything;
    } else {
      group = kStaticTrigger;
      mask = kDynamic | kKinematic | kMovingTrigger;
    }
  }
  world.addRigidBody(body.get(), group, mask);
  // Static parts sleep, like Bullet's own static bodies, so two resting things cost nothing;
  // a trigger riding on a body stays awake to meet other sleeping things.
  body->forceActivationState(built->kind == Built::Kind::Trigger && e.rigidbodyIn ? DISABLE_DEACTIVATION
                                                                                : ISLAND_SLEEPING);
  built->body = std::move(body);
  e.built.push_back(std::move(built));
}

}  // namespace engine
