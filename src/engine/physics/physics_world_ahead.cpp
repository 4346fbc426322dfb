// PhysicsWorld, the look-ahead: one body simulated alone in a scratch Bullet world that shares
// the real world's shapes, poses and surfaces, so the path it draws is the path the real step
// would take (the same solver settings, sweep and contact rules) without touching the real one.
//
// The scratch world is made once and kept: its copies of the solid colliders are moved to
// where the real ones stand at each use, and the body looked ahead for joins it only for the
// look-ahead and leaves it after, taking its contacts with it.
#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/rigidbody.h"

namespace engine {

using namespace physics_detail;

namespace {

/// Makes the scratch world: a sleeping static copy of every static collider and kinematic body
/// of `impl` but `self`'s.
std::unique_ptr<AheadWorld> MakeAheadWorld(PhysicsWorld::Impl& impl, const PhysicsWorld::Impl::Entry* self) {
  auto ahead = std::make_unique<AheadWorld>();
  ahead->without = self->object;
  btDiscreteDynamicsWorld& world = ahead->world;
  world.setForceUpdateAllAabbs(false);
  world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
  for (const PhysicsWorld::Impl::Entry* e : impl.order) {
    if (e == self) continue;
    for (const auto& b : e->built) {
      const bool solid = b->kind == Built::Kind::Static || (b->kind == Built::Kind::Rigid && !b->dynamic);
      if (!solid || !b->shape || b->colliders.empty()) continue;
      btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b->shape.get());
      info.m_startWorldTransform = b->body->getWorldTransform();
      info.m_friction = b->body->getFriction();
      info.m_restitution = b->body->getRestitution();
      auto copy = std::make_unique<btRigidBody>(info);
      copy->setUserPointer(b.get());
      world.addRigidBody(copy.get(), kStatic, kDynamic);
      copy->forceActivationState(ISLAND_SLEEPING);
      ahead->copies.push_back({b.get(), std::move(copy)});
    }
  }
  return ahead;
}

/// Moves each copy to where its real body stands now (a kinematic body may have moved).
void MatchPoses(AheadWorld& ahead) {
  for (AheadWorld::Copy& c : ahead.copies) {
    const btTransform& now = c.source->body->getWorldTransform();
    btTransform& was = c.body->getWorldTransform();
    if (now.getOrigin() == was.getOrigin() && now.getBasis() == was.getBasis()) continue;
    c.body->setWorldTransform(now);
    c.body->setInterpolationWorldTransform(now);
    ahead.world.updateSingleAabb(c.body.get());
  }
}

}  // namespace

AheadPath PhysicsWorld::SimulateAhead(const Rigidbody& body, const Vector3& velocity,
                                      const Vector3& angularVelocity, float seconds, float dt,
                                      const AheadDone& done) {
  return SimulateAhead(body, body.GetObject()->Position(), velocity, angularVelocity, seconds, dt, done);
}

AheadPath PhysicsWorld::SimulateAhead(const Rigidbody& body, const Vector3& from, const Vector3& velocity,
                                      const Vector3& angularVelocity, float seconds, float dt,
                                      const AheadDone& done) {
  AheadPath path;
  if (!(dt > 0) || !(seconds > 0)) return path;
  impl_->Sync(false);
  Impl::Entry* self = impl_->Find(body.GetObject());
  if (!self || !self->rigid || !self->rigid->shape || self->rigid->colliders.empty()) return path;
  const Built& real = *self->rigid;

  if (!impl_->ahead || impl_->ahead->without != self->object) {
    impl_->ahead.reset();
    impl_->ahead = MakeAheadWorld(*impl_, self);
    ++aheadWorldsMade_;
  }
  AheadWorld& ahead = *impl_->ahead;
  ahead.filter.apart = &apart_;
  MatchPoses(ahead);
  SteppedWorld& world = ahead.world;
  world.setGravity(ToBt(gravity_));

  const btScalar mass = body.Mass();
  btVector3 inertia(0, 0, 0);
  real.shape->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, real.shape.get(), inertia);
  const btTransform start = ToBt(from, body.GetObject()->Rotation()) * real.offset;
  info.m_startWorldTransform = start;
  info.m_linearDamping = btScalar(1) - std::exp(-body.Drag());
  info.m_angularDamping = btScalar(1) - std::exp(-body.AngularDrag());
  info.m_friction = real.body->getFriction();
  info.m_restitution = real.body->getRestitution();
  info.m_linearSleepingThreshold = body.SleepThreshold();
  info.m_angularSleepingThreshold = body.SleepThreshold();
  btRigidBody probe(info);
  probe.setUserPointer(const_cast<Built*>(&real));  // its object's layer, for the layer table
  probe.setLinearVelocity(ToBt(velocity));
  probe.setAngularVelocity(ToBt(angularVelocity));
  if (body.CollisionDetection() == CollisionDetectionMode::Continuous && real.sweptRadius > 0) {
    probe.setCcdMotionThreshold(real.sweptRadius * kCcdThreshold);
    probe.setCcdSweptSphereRadius(std::max(real.sweptRadius - kCcdSink, real.sweptRadius * btScalar(0.5)));
  }
  world.addRigidBody(&probe, kDynamic, kEverything);
  if (!body.UseGravity()) probe.setGravity(btVector3(0, 0, 0));

  const btTransform back = real.offset.inverse();
  const int steps = static_cast<int>(std::ceil(seconds / dt));
  path.points.reserve(static_cast<std::size_t>(steps) + 1);
  path.points.push_back(from);
  btCollisionDispatcher& dispatcher = ahead.dispatcher;
  for (int step = 1; step <= steps; ++step) {
    world.stepSimulation(dt, 0, dt);
    path.points.push_back(FromBt((probe.getWorldTransform() * back).getOrigin()));
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
      if (manifold->getNumContacts() == 0) continue;
      const btCollisionObject* other = manifold->getBody0() == &probe ? manifold->getBody1()
                                       : manifold->getBody1() == &probe ? manifold->getBody0()
                                                                        : nullptr;
      if (!other) continue;
      bool touching = false;
      for (int c = 0; c < manifold->getNumContacts() && !touching; ++c)
        touching = manifold->getContactPoint(c).getDistance() <= btScalar(0.001);
      if (!touching) continue;
      Object* o = static_cast<const Built*>(other->getUserPointer())->object;
      bool seen = false;
      for (const AheadPath::Touch& t : path.touched) seen = seen || t.object == o;
      if (!seen) path.touched.push_back({o, step});
    }
    if (done && done(path)) break;
  }
  // Leaving takes the body's contacts and pairs with it: the next look-ahead starts clean.
  world.removeRigidBody(&probe);
  return path;
}

}  // namespace engine
