#pragma once
// Private to the physics module: PhysicsWorld's Bullet side, shared by the files it is split
// into by concern:
//   physics_world.cpp           registration, the world itself and the order of one step;
//   physics_world_bodies.cpp    building Bullet bodies from colliders and rigidbodies;
//   physics_world_sync.cpp      poses pushed in before a step or query, written back after;
//   physics_world_contacts.cpp  gathering a step's contacts and delivering them as callbacks;
//   physics_world_queries.cpp   ray casts.
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/collision.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/bullet.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Cloth;

namespace physics_detail {

// Bullet stops a fast body in two ways: a speculative contact solved before the move, and a
// clamp of the move at the time of impact. The speculative one bounces the body back by an
// amount that depends on how far short of the surface it happened to be, so a 15 m/s sphere came
// off a wall anywhere between dead and lively. With the clamp alone the sphere arrives
// just inside the surface (kCcdSink) at full speed, and the next step's ordinary contact
// bounces it by exactly its bounciness.
class SteppedWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
};

// A body moving more than this share of its radius in one step is swept: a sphere of radius
// 0.13 at steps of 0.01 s from about 3 m/s on. Slower ones sink less than 3 cm before the solver acts.
inline constexpr btScalar kCcdThreshold = 0.25f;
// How deep a swept body is let into what it hits (see physics_world_bodies.cpp).
inline constexpr btScalar kCcdSink = 0.002f;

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

inline bool Alive(const Collider* c) { return c && c->IsActiveAndEnabled(); }

// Every live world, oldest first: an object moved to another scene (kept across loads) must
// join its new world before either steps, whichever steps first.
std::vector<PhysicsWorld::Impl*>& Worlds();
/// Moves every registered object that changed scenes into its new scene's world.
void MigrateAll();

// The look-ahead's scratch world (physics_world_ahead.cpp): a copy of every static collider and
// kinematic body of the real world but the one body looked ahead for, kept between look-aheads.
// The copies share the real bodies' shapes, so the real world drops it before any of its bodies
// is rebuilt or removed.
struct AheadWorld {
  AheadWorld() : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
    world.getPairCache()->setOverlapFilterCallback(&filter);
  }
  ~AheadWorld() {
    for (auto& c : copies) world.removeRigidBody(c.body.get());
  }
  AheadWorld(const AheadWorld&) = delete;
  AheadWorld& operator=(const AheadWorld&) = delete;

  btDefaultCollisionConfiguration config{SmallPools()};
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  SteppedWorld world;
  LayerFilter filter;
  struct Copy {
    const Built* source = nullptr;
    std::unique_ptr<btRigidBody> body;
  };
  std::vector<Copy> copies;
  const Object* without = nullptr;  // the object whose bodies the copies leave out
};

}  // namespace physics_detail

struct PhysicsWorld::Impl {
  using Built = physics_detail::Built;
  using PairKey = physics_detail::PairKey;
  using PairState = physics_detail::PairState;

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

  explicit Impl(PhysicsWorld& owner);
  ~Impl();

  PhysicsWorld& self;
  btDefaultCollisionConfiguration config{physics_detail::SmallPools()};
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  physics_detail::SteppedWorld world;
  physics_detail::LayerFilter filter;

  std::uint64_t nextSerial = 1;
  std::unordered_map<Object*, std::unique_ptr<Entry>> entries;  // lookup only, never iterated
  std::vector<Entry*> order;                                    // by serial: the stable order
  // The touching pairs of the last step, sorted by key; `nextPairs` and `spareEvents` keep
  // their room between steps, so a step allocates nothing for them.
  std::vector<std::pair<PairKey, PairState>> pairs, nextPairs;
  std::vector<Event> spareEvents;
  std::vector<Cloth*> cloths;
  std::vector<Contact> contacts;  // reused between steps
  std::vector<const btCollisionObject*> movedStatics;
  bool delivering = false;
  // Last, so it goes before the bodies whose shapes its copies share.
  std::unique_ptr<physics_detail::AheadWorld> ahead;

  // ---- registration (physics_world.cpp) ----
  Entry& EntryFor(Object* o);
  Entry* Find(Object* o);
  void DropIfEmpty(Entry& e);
  void ForgetPairs(std::uint64_t serial);

  // ---- building (physics_world_bodies.cpp) ----
  /// Drops its bodies (and the look-ahead's scratch world, which shares their shapes).
  void RemoveBuilt(Entry& e);
  static bool Wanted(const Component* c) { return c->IsActiveAndEnabled(); }
  bool MembershipChanged(const Entry& e) const;
  void Build(Entry& e);
  void BuildRigid(Entry& e, const btTransform& pose);
  void BuildPart(Entry& e, Collider& c, const btTransform& pose, bool trigger);

  // ---- sync before a step or query, write-back after a step (physics_world_sync.cpp) ----
  void Migrate();
  void SetPose(btCollisionObject* body, const btTransform& t);
  /// `step`: a physics step follows (forces and move targets are used up).
  void Sync(bool step);
  /// Bodies asleep on a static collider that code moved must notice it is gone.
  void WakeWhatTouches(std::vector<const btCollisionObject*>& moved);
  void WriteBack();

  // ---- contacts after a step (physics_world_contacts.cpp) ----
  void Gather();
  void MakeEvents(std::vector<Event>& events);
  static void Send(Object* to, const Collision& col, EventType type, const Ref<Collider>& a,
                   const Ref<Collider>& b);
  void Deliver(std::vector<Event>& events);
};

}  // namespace engine
