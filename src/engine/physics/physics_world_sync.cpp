// PhysicsWorld, sync: before a step or a query, what code changed on the objects (moves,
// move targets, forces, scene changes) goes into Bullet; after a step, the dynamic bodies'
// poses come back to their objects.
#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/cloth.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/rigidbody.h"

namespace engine {

using namespace physics_detail;

// Moves entries and cloths whose object now belongs to another scene into that scene's world. Each
// list is scanned first and changed afterwards, since unregistering while walking it could disturb
// the loop.
void PhysicsWorld::Impl::Migrate() {
  std::vector<Entry*> moved;
  for (Entry* e : order)
    if (e->object->GetScene() != &self.scene_) moved.push_back(e);
  for (Entry* e : moved) {
    Scene* to = e->object->GetScene();
    Rigidbody* rb = e->rigidbody;
    // The body and the collider list are copied out because the entry may not survive the
    // Unregister calls below.
    std::vector<Collider*> cs = e->colliders;
    if (rb) self.Unregister(rb);
    for (Collider* c : cs) self.Unregister(c);
    PhysicsWorld& other = to->Service<PhysicsWorld>();
    // A component that is disabled by now is only taken out; its own OnEnable registers it later.
    if (rb && rb->IsActiveAndEnabled()) other.Register(rb);
    for (Collider* c : cs)
      if (c->IsActiveAndEnabled()) other.Register(c);
  }
  std::vector<Cloth*> movedCloths;
  for (Cloth* c : cloths)
    if (c->GetScene() != &self.scene_) movedCloths.push_back(c);
  for (Cloth* c : movedCloths) {
    self.Unregister(c);
    c->GetScene()->Service<PhysicsWorld>().Register(c);
  }
}

void PhysicsWorld::Impl::SetPose(btCollisionObject* body, const btTransform& t) {
  body->setWorldTransform(t);
  // Without a fresh bounding box the broadphase would go on looking for the body at its old place.
  world.updateSingleAabb(body);
}

// Brings Bullet in line with the objects. With step false, for a query, poses are pushed but
// forces and dynamic move targets stay queued, so a ray cast between steps doesn't use them up.
void PhysicsWorld::Impl::Sync(bool step) {
  MigrateAll();
  for (Entry* ep : order) {
    Entry& e = *ep;
    Object* o = e.object;
    if (e.dirty || MembershipChanged(e) || o->LossyScale() != e.lastScale) {
      Build(e);
      // A rebuilt rigid body carries on, so that its waiting targets and forces still reach it in
      // this same step.
      if (!e.rigid) continue;
    }
    if (e.built.empty()) continue;
    const Vector3 pos = o->Position();
    const Quaternion rot = o->Rotation();
    // WriteBack stores the pose it wrote as the last one, so only a change made by code counts as
    // moved here, not the simulation's own motion.
    const bool moved = pos != e.lastPos || rot != e.lastRot;
    e.lastPos = pos;
    e.lastRot = rot;
    btTransform pose = ToBt(pos, rot);
    if (Built* r = e.rigid) {
      Rigidbody& rb = *e.rigidbody;
      btRigidBody* body = r->Rigid();
      if (rb.IsKinematic()) {
        btTransform target = pose;
        if (rb.hasMoveTarget_) target.setOrigin(ToBt(rb.moveTarget_));
        if (rb.hasRotateTarget_) target.setRotation(ToBt(rb.rotateTarget_));
        // The body's pose is the object's pose times the offset, and the inverse offset leads
        // back. Unrotated, an object at x = 5 with an offset of 1 puts the body at 6, and 6 - 1
        // gives 5 again. The target flags stay set here because WriteBack still needs them to move
        // the object.
        SetPose(body, target * r->offset);
        // Bullet gives a kinematic body the velocity from its last pose to this one. A body
        // placed through its transform was teleported and must not strike what is there.
        if (moved && !rb.hasMoveTarget_ && !rb.hasRotateTarget_)
          body->setInterpolationWorldTransform(body->getWorldTransform());
      } else {
        if (moved) {
          // Code moved the object: teleport, keeping the velocity.
          SetPose(body, pose * r->offset);
          body->setInterpolationWorldTransform(body->getWorldTransform());
          body->activate(true);
        }
        if (step && (rb.hasMoveTarget_ || rb.hasRotateTarget_)) {
          // Starting from the body's current pose keeps the part that has no target: MovePosition
          // alone leaves the rotation as it is.
          btTransform target = body->getWorldTransform() * r->offset.inverse();
          if (rb.hasMoveTarget_) target.setOrigin(ToBt(rb.moveTarget_));
          if (rb.hasRotateTarget_) target.setRotation(ToBt(rb.rotateTarget_));
          SetPose(body, target * r->offset);
          body->setInterpolationWorldTransform(body->getWorldTransform());
          body->activate(true);
          rb.hasMoveTarget_ = rb.hasRotateTarget_ = false;
        }
        if (step && (rb.force_ != Vector3(0) || rb.torque_ != Vector3(0))) {
          body->applyCentralForce(ToBt(rb.force_));
          body->applyTorque(ToBt(rb.torque_));
          body->activate(true);
          // Cleared once handed over, so a force lasts for one step unless AddForce is called
          // again.
          rb.force_ = rb.torque_ = Vector3(0);
        }
      }
      // Taken before the solver changes it; collision events use it for the speed at which the two
      // sides met.
      if (step) r->velocityBefore = body->getLinearVelocity();
      // Read back from the body, since a move target may have put it somewhere other than the
      // object's transform.
      pose = body->getWorldTransform() * r->offset.inverse();
    }
    // Static and trigger parts follow the object (or the body they ride on).
    if (moved || e.rigid)
      for (auto& b : e.built) {
        if (b.get() == e.rigid) continue;
        SetPose(b->body.get(), pose * b->offset);
        if (e.rigid) b->velocityBefore = e.rigid->velocityBefore;
        else movedStatics.push_back(b->body.get());
      }
  }
  WakeWhatTouches(movedStatics);
}

// A sleeping body doesn't notice that the floor under it was moved, so whatever shares a manifold
// with a moved part is activated. The manifolds date from before the move, which is how a body
// that has just lost its support is still found.
void PhysicsWorld::Impl::WakeWhatTouches(std::vector<const btCollisionObject*>& moved) {
  if (moved.empty()) return;
  // Sorted by address for the binary search in isMoved.
  std::sort(moved.begin(), moved.end());
  auto isMoved = [&](const btCollisionObject* o) { return std::binary_search(moved.begin(), moved.end(), o); };
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    auto* o0 = const_cast<btCollisionObject*>(m->getBody0());
    auto* o1 = const_cast<btCollisionObject*>(m->getBody1());
    if (isMoved(o0) && !o1->isStaticObject()) o1->activate(true);
    if (isMoved(o1) && !o0->isStaticObject()) o0->activate(true);
  }
  // The list is a member that fills up during Sync, so it must be empty before the next one.
  moved.clear();
}

// Must follow the step. Dynamic objects take the pose Bullet computed; kinematic ones take their
// requested target, and without a target their transform already holds the right pose.
void PhysicsWorld::Impl::WriteBack() {
  for (Entry* ep : order) {
    Entry& e = *ep;
    if (!e.rigid) continue;
    Rigidbody& rb = *e.rigidbody;
    Object* o = e.object;
    if (rb.IsKinematic()) {
      if (!rb.hasMoveTarget_ && !rb.hasRotateTarget_) continue;
      if (rb.hasMoveTarget_ && rb.hasRotateTarget_) o->SetPositionAndRotation(rb.moveTarget_, rb.rotateTarget_);
      else if (rb.hasMoveTarget_) o->SetPosition(rb.moveTarget_);
      else o->SetRotation(rb.rotateTarget_);
      // Cleared only now, after both Sync and the lines above have used the targets; left set,
      // they would pull the object back at each later step.
      rb.hasMoveTarget_ = rb.hasRotateTarget_ = false;
    } else {
      const btRigidBody* body = e.rigid->Rigid();
      // A sleeping body whose object still has the last synced pose has nothing new to write.
      if (!body->isActive() && o->Position() == e.lastPos && o->Rotation() == e.lastRot) continue;
      const btTransform pose = body->getWorldTransform() * e.rigid->offset.inverse();
      o->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    }
    // What the object reads back (through its parents) is what the next sync compares with.
    e.lastPos = o->Position();
    e.lastRot = o->Rotation();
  }
}

}  // namespace engine
