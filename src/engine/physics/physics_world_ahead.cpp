// PhysicsWorld, the look-ahead: one body simulated alone in a scratch Bullet world that shares
// the real world's shapes, poses and surfaces, so the path it draws is the path the real step
// would take (the same solver settings, sweep and contact rules) without touching the real one.
#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/rigidbody.h"

namespace engine {

using namespace physics_detail;

// Rebuilds the body as a probe in a throwaway world, among immovable copies of the static and
// kinematic bodies, then steps it and records positions and first touches. Shapes are borrowed
// from the real bodies, so those must outlive the run.
AheadPath PhysicsWorld::SimulateAhead(const Rigidbody& body, const Vector3& velocity,
                                      const Vector3& angularVelocity, float seconds, float dt) {
  AheadPath path;
  if (!(dt > 0) || !(seconds > 0)) return path;
  // Brings bodies and poses up to date; false leaves pending forces and move targets for the next
  // real step.
  impl_->Sync(false);
  Impl::Entry* self = impl_->Find(body.GetObject());
  // A rigidbody without solid colliders has only a placeholder sphere and an empty collider list,
  // so it gets an empty path too.
  if (!self || !self->rigid || !self->rigid->shape || self->rigid->colliders.empty()) return path;
  const Built& real = *self->rigid;

  btDefaultCollisionConfiguration config(physics_detail::SmallPools());
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  SteppedWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(ToBt(gravity_));
  world.setForceUpdateAllAabbs(false);
  // Has to match Impl's constructor, or bounces would differ. Averaged friction and bounciness
  // need no setup here: those callbacks are Bullet globals.
  world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;

  std::vector<std::unique_ptr<btRigidBody>> copies;
  for (Impl::Entry* e : impl_->order) {
    if (e == self) continue;
    for (const auto& b : e->built) {
      const bool solid = b->kind == Built::Kind::Static || (b->kind == Built::Kind::Rigid && !b->dynamic);
      if (!solid || !b->shape || b->colliders.empty()) continue;
      btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b->shape.get());
      info.m_startWorldTransform = b->body->getWorldTransform();
      info.m_friction = b->body->getFriction();
      info.m_restitution = b->body->getRestitution();
      auto copy = std::make_unique<btRigidBody>(info);
      // Points at the real Built, so a contact with the copy leads back to the real object.
      copy->setUserPointer(b.get());
      world.addRigidBody(copy.get(), kStatic, kDynamic);
      copy->forceActivationState(ISLAND_SLEEPING);
      copies.push_back(std::move(copy));
    }
  }

  const btScalar mass = body.Mass();
  btVector3 inertia(0, 0, 0);
  real.shape->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, real.shape.get(), inertia);
  // Bullet's body sits at the collider's centre, not the object's origin; offset goes from one to
  // the other and its inverse below undoes it.
  const btTransform start = ToBt(body.GetObject()->Position(), body.GetObject()->Rotation()) * real.offset;
  info.m_startWorldTransform = start;
  info.m_linearDamping = btScalar(1) - std::exp(-body.Drag());
  info.m_angularDamping = btScalar(1) - std::exp(-body.AngularDrag());
  info.m_friction = real.body->getFriction();
  info.m_restitution = real.body->getRestitution();
  info.m_linearSleepingThreshold = body.SleepThreshold();
  info.m_angularSleepingThreshold = body.SleepThreshold();
  btRigidBody probe(info);
  probe.setLinearVelocity(ToBt(velocity));
  probe.setAngularVelocity(ToBt(angularVelocity));
  if (body.CollisionDetection() == CollisionDetectionMode::Continuous && real.sweptRadius > 0) {
    probe.setCcdMotionThreshold(real.sweptRadius * kCcdThreshold);
    // Radius 0.13 sweeps a 0.128 sphere once a step moves it over 0.0325. The half-radius floor
    // takes over below 0.004, where subtracting the sink would leave too little or go negative.
    probe.setCcdSweptSphereRadius(std::max(real.sweptRadius - kCcdSink, real.sweptRadius * btScalar(0.5)));
  }
  world.addRigidBody(&probe, kDynamic, kEverything);
  // Must follow addRigidBody, which gives the body the world's gravity.
  if (!body.UseGravity()) probe.setGravity(btVector3(0, 0, 0));

  const btTransform back = real.offset.inverse();
  // A partial last step is run whole: 0.25 s at 0.1 s makes 3 steps and 4 points.
  const int steps = static_cast<int>(std::ceil(seconds / dt));
  path.points.reserve(static_cast<std::size_t>(steps) + 1);
  path.points.push_back(body.GetObject()->Position());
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
      // Manifolds also keep points that are still apart, so only a gap of 1 mm or less counts as a
      // touch.
      for (int c = 0; c < manifold->getNumContacts() && !touching; ++c)
        touching = manifold->getContactPoint(c).getDistance() <= btScalar(0.001);
      if (!touching) continue;
      Object* o = static_cast<const Built*>(other->getUserPointer())->object;
      bool seen = false;
      for (const AheadPath::Touch& t : path.touched) seen = seen || t.object == o;
      if (!seen) path.touched.push_back({o, step});
    }
  }
  // The probe and copies are destroyed before the world, which must not be left holding pointers
  // to them.
  world.removeRigidBody(&probe);
  for (auto& copy : copies) world.removeRigidBody(copy.get());
  return path;
}

}  // namespace engine
