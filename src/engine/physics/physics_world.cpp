// PhysicsWorld: the world, its registry of objects and the order of one step. The rest of
// the class lives beside it by concern (see internal/world_impl.h).
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <chrono>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/cloth.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/rigidbody.h"

namespace engine {

using namespace physics_detail;

namespace {

// Bullet multiplies the two surfaces' values; averaging keeps a bouncy sphere bouncy on a floor
// that was never given a material.
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  if (!a || !b) return 0;
  return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  if (!a || !b) return 0;
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}

}  // namespace

namespace physics_detail {

std::vector<PhysicsWorld::Impl*>& Worlds() {
  static std::vector<PhysicsWorld::Impl*> worlds;
  return worlds;
}

void MigrateAll() {
  auto& worlds = Worlds();
  for (std::size_t i = 0; i < worlds.size(); ++i) worlds[i]->Migrate();
}

}  // namespace physics_detail

// ============================================================================================
// Impl: the world and its registry
// ============================================================================================

PhysicsWorld::Impl::Impl(PhysicsWorld& owner)
    : self(owner),
      dispatcher(&config),
      world(&dispatcher, &broadphase, &solver, &config) {
  gCalculateCombinedRestitutionCallback = &AverageRestitution;
  gCalculateCombinedFrictionCallback = &AverageFriction;
  world.setGravity(ToBt(owner.gravity_));
  world.setForceUpdateAllAabbs(false);
  filter.apart = &owner.apart_;
  world.getPairCache()->setOverlapFilterCallback(&filter);
  // Push sunk bodies out without adding speed (split impulses) at any depth: Bullet's default
  // leaves the first 4 cm to a velocity bias that makes bounces come back faster than they
  // went in.
  world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
  Worlds().push_back(this);
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32 || LayersCollide(a, b) == collide) return;
  const std::uint32_t ba = 1u << b, bb = 1u << a;
  apart_[static_cast<std::size_t>(a)] = collide ? apart_[static_cast<std::size_t>(a)] & ~ba : apart_[static_cast<std::size_t>(a)] | ba;
  apart_[static_cast<std::size_t>(b)] = collide ? apart_[static_cast<std::size_t>(b)] & ~bb : apart_[static_cast<std::size_t>(b)] | bb;
  if (collide) return;
  // Pairs already found stay in Bullet's cache until their boxes part: drop those now apart.
  btOverlappingPairCache* cache = impl_->world.getPairCache();
  struct Drop final : btOverlapCallback {
    const physics_detail::LayerFilter* filter;
    bool processOverlap(btBroadphasePair& pair) override { return !filter->needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1); }
  } drop;
  drop.filter = &impl_->filter;
  cache->processAllOverlappingPairs(&drop, &impl_->dispatcher);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
  return !((apart_[static_cast<std::size_t>(a)] >> b) & 1u);
}

PhysicsWorld::Impl::~Impl() {
  std::erase(Worlds(), this);
  ahead.reset();
  for (Entry* e : order) {
    RemoveBuilt(*e);
    if (e->rigidbody) e->rigidbody->world_ = nullptr;
    for (Collider* c : e->colliders) c->world_ = nullptr;
  }
  for (Cloth* c : cloths) c->world_ = nullptr;
}

PhysicsWorld::Impl::Entry& PhysicsWorld::Impl::EntryFor(Object* o) {
  auto& slot = entries[o];
  if (!slot) {
    slot = std::make_unique<Entry>();
    slot->object = o;
    slot->serial = nextSerial++;
    order.push_back(slot.get());
  }
  return *slot;
}

PhysicsWorld::Impl::Entry* PhysicsWorld::Impl::Find(Object* o) {
  auto it = entries.find(o);
  return it == entries.end() ? nullptr : it->second.get();
}

void PhysicsWorld::Impl::DropIfEmpty(Entry& e) {
  if (e.rigidbody || !e.colliders.empty()) return;
  RemoveBuilt(e);
  std::erase(order, &e);
  entries.erase(e.object);
}

void PhysicsWorld::Impl::ForgetPairs(std::uint64_t serial) {
  std::erase_if(pairs, [serial](const auto& kv) { return kv.first.a == serial || kv.first.b == serial; });
}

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
  const auto began = std::chrono::steady_clock::now();
  struct Timed {
    const std::chrono::steady_clock::time_point& began;
    double& out;
    ~Timed() { out = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(); }
  } timed{began, lastStepSeconds_};
  impl_->Sync(true);
  impl_->world.stepSimulation(dt, 0, dt);
  impl_->WriteBack();
  ++steps_;
  for (std::size_t i = 0; i < impl_->cloths.size(); ++i) {
    Cloth* c = impl_->cloths[i];
    if (c->IsActiveAndEnabled()) c->Step(*this, dt);
  }
  impl_->Gather();
  // The events' room is borrowed for the delivery and given back: a step made from a callback
  // finds none and makes its own.
  std::vector<Impl::Event> events;
  events.swap(impl_->spareEvents);
  impl_->MakeEvents(events);
  impl_->Deliver(events);
  events.clear();
  if (impl_->spareEvents.capacity() < events.capacity()) impl_->spareEvents.swap(events);
}


}  // namespace engine
