#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <map>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/cloth.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigidbody.h"

namespace engine {

using namespace physics_detail;

namespace {

// Bullet multiplies the two surfaces' values; averaging keeps a bouncy ball bouncy on a floor
// that was never given a material.
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  if (!a || !b) return 0;
  return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  if (!a || !b) return 0;
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}

// Bullet's box keeps its collision margin inside the box; a thin board needs a thin margin.
constexpr btScalar kDefaultMargin = 0.04f;
// Ray casts beyond this are cut to it (Bullet needs a finite segment).
constexpr float kMaxRayLength = 1e5f;
// A body moving more than this share of its radius in one step is swept: a ball of 0.13 at
// steps of 0.01 s from about 3 m/s on. Slower ones sink less than 3 cm before the solver acts.
constexpr btScalar kCcdThreshold = 0.25f;
// How deep a swept body is let into what it hits. Bullet's sweep stops the body when it is
// within 1 mm of the surface, and a gap that small is a contact for some pairs only: two spheres
// touch, and a child of a compound (the ring's capsules) is even looked at, only once they
// overlap. A body stopped just short of such a surface got no contact to take its speed away,
// so every later sweep stopped it again where it was, and it hung there while gravity added to
// a velocity it never used. Sweeping a sphere this much smaller lands the body 1 to 2 mm inside
// the surface, where every pair has its contact; the push-out lifts it clear without adding
// speed, so the bounce stays exact.
constexpr btScalar kCcdSink = 0.002f;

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

// Bullet stops a fast body in two ways: a speculative contact solved before the move, and a
// clamp of the move at the time of impact. The speculative one bounces the body back by an
// amount that depends on how far short of the surface it happened to be, so a 15 m/s ball came
// off the board anywhere between dead and lively. With the clamp alone the ball arrives
// just inside the surface (kCcdSink) at full speed, and the next step's ordinary contact
// bounces it by exactly its bounciness.
class SteppedWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
};

struct PairKey {
  std::uint64_t a = 0;  // the collider registered first
  std::uint64_t b = 0;
  auto operator<=>(const PairKey&) const = default;
};

struct PairState {
  Ref<Collider> a;
  Ref<Collider> b;
  bool trigger = false;
};

bool Alive(const Collider* c) { return c && c->IsActiveAndEnabled(); }

}  // namespace

namespace {
// Every live world, oldest first: an object moved to another scene (kept across loads) must
// join its new world before either steps, whichever steps first.
std::vector<PhysicsWorld::Impl*>& Worlds() {
  static std::vector<PhysicsWorld::Impl*> worlds;
  return worlds;
}
void MigrateAll();
}  // namespace

// ============================================================================================
// Impl
// ============================================================================================

struct PhysicsWorld::Impl {
  struct Entry {
    Object* object = nullptr;
    std::uint64_t serial = 0;
    Rigidbody* rigidbody = nullptr;
    std::vector<Collider*> colliders;
    bool dirty = true;
    // What is in the world now.
    std::vector<std::unique_ptr<Built>> built;
    Built* rigid = nullptr;
    bool rigidbodyIn = false;
    std::vector<Collider*> collidersIn;
    Vector3 lastPos{0};
    Quaternion lastRot{1, 0, 0, 0};
    Vector3 lastScale{1};
  };

  struct Contact {
    PairKey key;
    bool trigger;
    Collider* a;
    Collider* b;
    Built* ba;
    Built* bb;
    ContactPoint point;  // normal from b towards a
  };

  enum class EventType { CollisionEnter, CollisionStay, CollisionExit, TriggerEnter, TriggerExit };
  struct Event {
    EventType type;
    Ref<Collider> a;
    Ref<Collider> b;
    Vector3 relativeVelocity{0};  // a's minus b's
    std::vector<ContactPoint> points;
  };

  explicit Impl(PhysicsWorld& owner)
      : self(owner),
        dispatcher(&config),
        world(&dispatcher, &broadphase, &solver, &config) {
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    gCalculateCombinedFrictionCallback = &AverageFriction;
    world.setGravity(ToBt(owner.gravity_));
    world.setForceUpdateAllAabbs(false);
    // Push sunk bodies out without adding speed (split impulses) at any depth: Bullet's default
    // leaves the first 4 cm to a velocity bias that makes bounces come back faster than they
    // went in.
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    Worlds().push_back(this);
  }

  ~Impl() {
    std::erase(Worlds(), this);
    for (Entry* e : order) {
      RemoveBuilt(*e);
      if (e->rigidbody) e->rigidbody->world_ = nullptr;
      for (Collider* c : e->colliders) c->world_ = nullptr;
    }
    for (Cloth* c : cloths) c->world_ = nullptr;
  }

  PhysicsWorld& self;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  SteppedWorld world;

  std::uint64_t nextSerial = 1;
  std::unordered_map<Object*, std::unique_ptr<Entry>> entries;  // lookup only, never iterated
  std::vector<Entry*> order;                                    // by serial: the stable order
  std::map<PairKey, PairState> pairs;
  std::vector<Cloth*> cloths;
  std::vector<Contact> contacts;  // reused between steps
  std::vector<const btCollisionObject*> movedStatics;
  bool delivering = false;

  // ---- registration ----

  Entry& EntryFor(Object* o) {
    auto& slot = entries[o];
    if (!slot) {
      slot = std::make_unique<Entry>();
      slot->object = o;
      slot->serial = nextSerial++;
      order.push_back(slot.get());
    }
    return *slot;
  }

  Entry* Find(Object* o) {
    auto it = entries.find(o);
    return it == entries.end() ? nullptr : it->second.get();
  }

  void DropIfEmpty(Entry& e) {
    if (e.rigidbody || !e.colliders.empty()) return;
    RemoveBuilt(e);
    std::erase(order, &e);
    entries.erase(e.object);
  }

  void ForgetPairs(std::uint64_t serial) {
    std::erase_if(pairs, [serial](const auto& kv) { return kv.first.a == serial || kv.first.b == serial; });
  }

  // ---- building ----

  void RemoveBuilt(Entry& e) {
    for (auto& b : e.built) world.removeCollisionObject(b->body.get());
    e.built.clear();
    e.rigid = nullptr;
    if (e.rigidbody) e.rigidbody->body_ = nullptr;
  }

  static bool Wanted(const Component* c) { return c->IsActiveAndEnabled(); }

  bool MembershipChanged(const Entry& e) const {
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

  void Build(Entry& e) {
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

  void BuildRigid(Entry& e, const btTransform& pose) {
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

  void BuildPart(Entry& e, Collider& c, const btTransform& pose, bool trigger) {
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

  // ---- sync before a step or query ----

  void Migrate() {
    std::vector<Entry*> moved;
    for (Entry* e : order)
      if (e->object->GetScene() != &self.scene_) moved.push_back(e);
    for (Entry* e : moved) {
      Scene* to = e->object->GetScene();
      Rigidbody* rb = e->rigidbody;
      std::vector<Collider*> cs = e->colliders;
      if (rb) self.Unregister(rb);
      for (Collider* c : cs) self.Unregister(c);
      PhysicsWorld& other = to->Service<PhysicsWorld>();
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

  void SetPose(btCollisionObject* body, const btTransform& t) {
    body->setWorldTransform(t);
    world.updateSingleAabb(body);
  }

  // `step`: a physics step follows (forces and move targets are used up).
  void Sync(bool step) {
    MigrateAll();
    for (Entry* ep : order) {
      Entry& e = *ep;
      Object* o = e.object;
      if (e.dirty || MembershipChanged(e) || o->LossyScale() != e.lastScale) {
        Build(e);
        if (!e.rigid) continue;
      }
      if (e.built.empty()) continue;
      const Vector3 pos = o->Position();
      const Quaternion rot = o->Rotation();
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
            rb.force_ = rb.torque_ = Vector3(0);
          }
        }
        if (step) r->velocityBefore = body->getLinearVelocity();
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

  // Bodies asleep on a static collider that code moved must notice it is gone.
  void WakeWhatTouches(std::vector<const btCollisionObject*>& moved) {
    if (moved.empty()) return;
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
    moved.clear();
  }

  // ---- after a step ----

  void WriteBack() {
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
        rb.hasMoveTarget_ = rb.hasRotateTarget_ = false;
      } else {
        const btRigidBody* body = e.rigid->Rigid();
        if (!body->isActive() && o->Position() == e.lastPos && o->Rotation() == e.lastRot) continue;
        const btTransform pose = body->getWorldTransform() * e.rigid->offset.inverse();
        o->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
      }
      // What the object reads back (through its parents) is what the next sync compares with.
      e.lastPos = o->Position();
      e.lastRot = o->Rotation();
    }
  }

  void Gather() {
    contacts.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const int points = m->getNumContacts();
      if (points == 0) continue;
      auto* b0 = static_cast<Built*>(m->getBody0()->getUserPointer());
      auto* b1 = static_cast<Built*>(m->getBody1()->getUserPointer());
      if (!b0 || !b1 || b0->object == b1->object) continue;
      for (int p = 0; p < points; ++p) {
        const btManifoldPoint& pt = m->getContactPoint(p);
        Collider* c0 = b0->ColliderFor(pt.m_index0);
        Collider* c1 = b1->ColliderFor(pt.m_index1);
        if (!Alive(c0) || !Alive(c1)) continue;
        const bool trigger = c0->IsTrigger() || c1->IsTrigger();
        // A trigger is entered on a real touch only; a solid contact also counts when the
        // solver pushed on it (a speculative contact that stopped the body just short).
        const bool touching = pt.getDistance() <= 0 || (!trigger && pt.getAppliedImpulse() > 0);
        if (!touching) continue;
        if (trigger ? !(b0->rigidbody || b1->rigidbody) : !(b0->dynamic || b1->dynamic)) continue;
        const bool swap = c1->serial_ < c0->serial_;
        Contact c;
        c.key = swap ? PairKey{c1->serial_, c0->serial_} : PairKey{c0->serial_, c1->serial_};
        c.trigger = trigger;
        c.a = swap ? c1 : c0;
        c.b = swap ? c0 : c1;
        c.ba = swap ? b1 : b0;
        c.bb = swap ? b0 : b1;
        const btVector3 mid = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5);
        c.point.point = FromBt(mid);
        // Bullet's normal points from body 1 towards body 0.
        c.point.normal = FromBt(swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
        c.point.separation = pt.getDistance();
        contacts.push_back(c);
      }
    }
    // Bullet keeps a manifold's points from earlier steps and only re-measures them, so a ball
    // that passes straight through a trigger would keep a stale "inside" point until their
    // bounding boxes part. Emptying trigger manifolds makes each step's points the narrow
    // phase's own. A pair that Bullet skipped (both asleep) keeps its points, and its state.
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const btCollisionObject* o0 = m->getBody0();
      const btCollisionObject* o1 = m->getBody1();
      if ((o0->hasContactResponse() && o1->hasContactResponse()) || (!o0->isActive() && !o1->isActive())) continue;
      m->clearManifold();
    }
    std::stable_sort(contacts.begin(), contacts.end(),
                     [](const Contact& x, const Contact& y) { return x.key < y.key; });
  }

  std::vector<Event> MakeEvents() {
    std::vector<Event> events;
    std::map<PairKey, PairState> next;
    auto old = pairs.begin();
    auto exitOld = [&](const PairKey&, const PairState& s) {
      Collider* a = s.a.Get();
      Collider* b = s.b.Get();
      if (!Alive(a) || !Alive(b)) return;  // left the world: ends silently
      Event ev{s.trigger ? EventType::TriggerExit : EventType::CollisionExit, s.a, s.b, {}, {}};
      events.push_back(std::move(ev));
    };
    for (std::size_t i = 0; i < contacts.size();) {
      std::size_t j = i;
      while (j < contacts.size() && contacts[j].key == contacts[i].key) ++j;
      const Contact& first = contacts[i];
      for (; old != pairs.end() && old->first < first.key; ++old) exitOld(old->first, old->second);
      bool known = old != pairs.end() && old->first == first.key;
      if (known && old->second.trigger != first.trigger) {
        exitOld(old->first, old->second);
        known = false;
      }
      if (old != pairs.end() && old->first == first.key) ++old;
      Event ev;
      ev.a = first.a;
      ev.b = first.b;
      if (first.trigger) {
        ev.type = EventType::TriggerEnter;
      } else {
        ev.type = known ? EventType::CollisionStay : EventType::CollisionEnter;
        ev.relativeVelocity = FromBt(first.ba->velocityBefore - first.bb->velocityBefore);
        for (std::size_t k = i; k < j; ++k) ev.points.push_back(contacts[k].point);
      }
      if (!(first.trigger && known)) events.push_back(std::move(ev));
      next[first.key] = PairState{first.a, first.b, first.trigger};
      i = j;
    }
    for (; old != pairs.end(); ++old) exitOld(old->first, old->second);
    pairs = std::move(next);
    return events;
  }

  static void Send(Object* to, const Collision& col, EventType type, const Ref<Collider>& a,
                   const Ref<Collider>& b) {
    std::vector<Ref<Component>> comps;
    comps.reserve(to->Components().size());
    for (const auto& c : to->Components()) comps.emplace_back(c.get());
    for (const auto& ref : comps) {
      // A callback may have disabled or destroyed either side: stop at once.
      if (!Alive(a.Get()) || !Alive(b.Get())) return;
      Component* c = ref.Get();
      if (!c || !c->IsActiveAndEnabled()) continue;
      switch (type) {
        case EventType::CollisionEnter: c->OnCollisionEnter(col); break;
        case EventType::CollisionStay: c->OnCollisionStay(col); break;
        case EventType::CollisionExit: c->OnCollisionExit(col); break;
        case EventType::TriggerEnter: c->OnTriggerEnter(col); break;
        case EventType::TriggerExit: c->OnTriggerExit(col); break;
      }
    }
  }

  void Deliver(std::vector<Event>& events) {
    delivering = true;
    for (Event& ev : events) {
      Collider* a = ev.a.Get();
      Collider* b = ev.b.Get();
      if (!Alive(a) || !Alive(b)) continue;
      Collision toA;
      toA.other = b->GetObject();
      toA.otherCollider = b;
      toA.relativeVelocity = ev.relativeVelocity;
      toA.contacts = ev.points;
      Collision toB;
      toB.other = a->GetObject();
      toB.otherCollider = a;
      toB.relativeVelocity = -ev.relativeVelocity;
      toB.contacts = std::move(ev.points);
      for (ContactPoint& p : toB.contacts) p.normal = -p.normal;
      Send(a->GetObject(), toA, ev.type, ev.a, ev.b);
      if (Alive(a) && Alive(b)) Send(b->GetObject(), toB, ev.type, ev.a, ev.b);
    }
    delivering = false;
  }
};

namespace {
void MigrateAll() {
  auto& worlds = Worlds();
  for (std::size_t i = 0; i < worlds.size(); ++i) worlds[i]->Migrate();
}
}  // namespace

// ============================================================================================
// PhysicsWorld
// ============================================================================================

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>(*this)) {
  // The persistent scene gets a world too, stepped before this one each frame, so an object
  // kept across loads joins it without missing a step.
  if (Engine* engine = Engine::Current()) {
    Scene& persistent = engine->Scenes().PersistentScene();
    if (&persistent != &scene) persistent.Service<PhysicsWorld>();
  }
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  gravity_ = gravity;
  impl_->world.setGravity(ToBt(gravity));
  for (Impl::Entry* e : impl_->order)
    if (e->rigid && e->rigid->dynamic) e->rigid->Rigid()->activate(true);
}

void PhysicsWorld::Register(Collider* c) {
  if (c->world_ == this) return;
  if (c->world_) c->world_->Unregister(c);
  c->world_ = this;
  c->serial_ = impl_->nextSerial++;
  Impl::Entry& e = impl_->EntryFor(c->GetObject());
  e.colliders.push_back(c);
  e.dirty = true;
}

void PhysicsWorld::Unregister(Collider* c) {
  if (c->world_ != this) return;
  c->world_ = nullptr;
  impl_->ForgetPairs(c->serial_);
  if (Impl::Entry* e = impl_->Find(c->GetObject())) {
    std::erase(e->colliders, c);
    // Rebuilt at once so no Bullet body keeps pointing at a collider that may be freed.
    impl_->Build(*e);
    impl_->DropIfEmpty(*e);
  }
}

void PhysicsWorld::Register(Rigidbody* rb) {
  if (rb->world_ == this) return;
  if (rb->world_) rb->world_->Unregister(rb);
  rb->world_ = this;
  Impl::Entry& e = impl_->EntryFor(rb->GetObject());
  if (e.rigidbody && e.rigidbody != rb)
    Log::Line(Str("Object '", rb->GetObject()->Name(), "' has two Rigidbody components; the later one wins"));
  e.rigidbody = rb;
  e.dirty = true;
}

void PhysicsWorld::Unregister(Rigidbody* rb) {
  if (rb->world_ != this) return;
  rb->world_ = nullptr;
  if (Impl::Entry* e = impl_->Find(rb->GetObject()); e && e->rigidbody == rb) {
    impl_->Build(*e);  // keeps the velocity in the component
    rb->body_ = nullptr;
    e->rigidbody = nullptr;
    impl_->Build(*e);  // its colliders turn static
    for (Collider* c : e->colliders) impl_->ForgetPairs(c->serial_);
    impl_->DropIfEmpty(*e);
  }
  rb->body_ = nullptr;
}

void PhysicsWorld::Register(Cloth* cloth) {
  if (cloth->world_ == this) return;
  if (cloth->world_) cloth->world_->Unregister(cloth);
  cloth->world_ = this;
  impl_->cloths.push_back(cloth);
}

void PhysicsWorld::Unregister(Cloth* cloth) {
  if (cloth->world_ != this) return;
  cloth->world_ = nullptr;
  std::erase(impl_->cloths, cloth);
}

void PhysicsWorld::MarkDirty(Object* o) {
  if (Impl::Entry* e = impl_->Find(o)) e->dirty = true;
}

void PhysicsWorld::FixedStep(float dt) {
  if (!(dt > 0)) return;
  impl_->Sync(true);
  impl_->world.stepSimulation(dt, 0, dt);
  impl_->WriteBack();
  ++steps_;
  for (std::size_t i = 0; i < impl_->cloths.size(); ++i) {
    Cloth* c = impl_->cloths[i];
    if (c->IsActiveAndEnabled()) c->Step(*this, dt);
  }
  impl_->Gather();
  std::vector<Impl::Event> events = impl_->MakeEvents();
  impl_->Deliver(events);
}

namespace {

struct RayFilter : btCollisionWorld::ClosestRayResultCallback {
  RayFilter(const btVector3& from, const btVector3& to, int mask, bool triggers)
      : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}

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
  if (!(length > 1e-12f) || !std::isfinite(length) || !(maxDistance > 0)) return false;
  const float distance = std::min(maxDistance, kMaxRayLength);
  const Vector3 dir = direction / length;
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
  out.distance = filter.m_closestHitFraction * distance;
  out.collider = b->ColliderFor(filter.child);
  out.object = b->object;
  out.rigidbody = b->kind == Built::Kind::Rigid ? b->rigidbody : nullptr;
  return true;
}

}  // namespace engine
