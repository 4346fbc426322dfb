#pragma once
// PhysicsWorld: the rigid-body simulation of one scene, over Bullet.
//
// Made on first use by `scene.Service<PhysicsWorld>()` (the colliders, bodies and cloths of a
// scene register with it themselves). The frame loop calls FixedStep once per fixed step, after
// every FixedUpdate. One step:
//   1. sync: bodies of colliders/rigidbodies that were added, removed, disabled, deactivated,
//      destroyed or changed are rebuilt; transforms that code moved since the last step are
//      pushed in (static and kinematic ones follow their objects);
//   2. Bullet steps once by dt;
//   3. dynamic bodies' poses are written back to their objects;
//   4. cloths step (their pinned rings follow their objects, their listed spheres push them);
//   5. contact callbacks are delivered, in a stable order (by the registration order of the
//      two colliders), to every active, enabled component of both objects:
//        OnCollisionEnter, OnCollisionStay (each later step while touching), OnCollisionExit;
//        OnTriggerEnter, OnTriggerExit.
// Collision events need a dynamic body on one side; trigger events need a Rigidbody (dynamic or
// kinematic) on one side. A pair whose collider leaves the world (disabled, deactivated,
// destroyed) ends silently: neither side hears an exit. A callback that disables or destroys
// an object stops that object's remaining callbacks of the step.
//
// Identical scenes stepped identically give bit-identical results.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/math/math.h"

namespace engine {

class Cloth;
class Collider;
class Object;
class Rigidbody;

/// Layer masks are bit sets of Object::Layer() values.
inline constexpr int kAllLayers = ~0;
/// Every layer except kIgnoreRaycastLayer.
inline constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

/// Whether a query sees trigger colliders.
enum class QueryTriggers { UseWorldSetting, Collide, Ignore };

struct RaycastHit {
  Vector3 point{0};
  Vector3 normal{0};   // surface normal at the hit, facing the ray's origin side
  float distance = 0;  // from the origin, world units
  Collider* collider = nullptr;
  Object* object = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body, if any
};

/// Where a body would go: the look-ahead of PhysicsWorld::SimulateAhead.
struct AheadPath {
  struct Touch {
    Object* object = nullptr;
    int step = 0;  ///< the step of the first contact (points[step] is the body there)
  };
  std::vector<Vector3> points;  ///< the body's position at the start and after each step
  std::vector<Touch> touched;   ///< each object it touched, once, in the order first touched
};

class PhysicsWorld final : public SceneService {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Metres per second squared (default (0, -9.81, 0)).
  Vector3 Gravity() const { return gravity_; }
  void SetGravity(const Vector3& gravity);

  /// Whether bodies on layers `a` and `b` (Object::Layer, 0 to 31) meet at all: contacts,
  /// triggers and look-aheads. Every pair meets until told otherwise; a pair told not to that
  /// is touching now parts at the next step. Layers outside 0 to 31 always meet.
  void SetLayersCollide(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  /// Whether ray casts hit triggers when the caller does not say (default true).
  bool QueriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

  /// The nearest collider along the ray within maxDistance whose object's layer is in
  /// layerMask. Direction need not be unit length (a zero direction hits nothing).
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
               RaycastHit& out, QueryTriggers triggers = QueryTriggers::UseWorldSetting);
  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& out,
               float maxDistance = std::numeric_limits<float>::infinity(),
               int layerMask = kDefaultRaycastLayers) {
    return Raycast(origin, direction, maxDistance, layerMask, out);
  }

  /// Asked after each step of a look-ahead with the path so far: true ends it there (the answer
  /// is known: the body came to rest, left the place of interest, touched what it was meant to).
  using AheadDone = std::function<bool(const AheadPath&)>;
  /// What `body` would do if it were let go now with `velocity` (m/s) and `angularVelocity`
  /// (rad/s): the same simulation (its own colliders, mass, surface, drag and sweep, gravity,
  /// the same step) run alone for `seconds` in steps of `dt` against every static collider and
  /// kinematic body as they stand, or until `done` says so. Nothing in the world moves or hears
  /// of it; other dynamic bodies, triggers and cloths are left out. Typically 1.5 s at 0.01 s:
  /// 150 steps, well under a millisecond in a scene of a few dozen colliders. An empty path when
  /// the body is not in this world.
  ///
  /// Every look-ahead of a world runs in one scratch world, made at the first, kept with a copy
  /// of the solid colliders (moved to where they stand at each use) and cleared of the body
  /// after each; a body of this world built anew or removed drops it, to be made again.
  AheadPath SimulateAhead(const Rigidbody& body, const Vector3& velocity, const Vector3& angularVelocity,
                          float seconds, float dt, const AheadDone& done = {});
  /// The same, for the body let go from `from` (world) instead of where it stands.
  AheadPath SimulateAhead(const Rigidbody& body, const Vector3& from, const Vector3& velocity,
                          const Vector3& angularVelocity, float seconds, float dt, const AheadDone& done = {});
  /// Scratch worlds made for look-aheads so far (one, until a body is rebuilt or removed).
  std::int64_t AheadWorldsMade() const { return aheadWorldsMade_; }

  /// One step of dt seconds (called by the frame loop).
  void FixedStep(float dt) override;
  /// Steps taken so far.
  std::int64_t StepCount() const { return steps_; }
  /// Wall seconds the last FixedStep took (the developer overlay shows it).
  double LastStepSeconds() const { return lastStepSeconds_; }
  Scene& GetScene() const { return scene_; }

  // ---- used by the physics components ----
  void Register(Collider* c);
  void Unregister(Collider* c);
  void Register(Rigidbody* rb);
  void Unregister(Rigidbody* rb);
  void Register(Cloth* cloth);
  void Unregister(Cloth* cloth);
  /// Something about this object's body changed: rebuild it before the next step.
  void MarkDirty(Object* o);

  struct Impl;

 private:
  Scene& scene_;
  Vector3 gravity_{0, -9.81f, 0};
  bool queriesHitTriggers_ = true;
  std::array<std::uint32_t, 32> apart_{};  // bit b of apart_[a]: layers a and b do not meet
  std::int64_t steps_ = 0;
  double lastStepSeconds_ = 0;
  std::int64_t aheadWorldsMade_ = 0;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
