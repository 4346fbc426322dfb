#pragma once
// Physics: queries and settings of the active scene's physics world, for code that has no
// scene at hand (a pointer handler casting a ray from the camera).
#include <limits>

#include "engine/physics/physics_world.h"

namespace engine {

class Physics {
 public:
  /// PhysicsWorld::Raycast on the active scene's world; false when no scene is active.
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, RaycastHit& out,
                      QueryTriggers triggers = QueryTriggers::UseWorldSetting);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& out,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = kDefaultRaycastLayers);
  /// The active scene's gravity, metres per second squared ((0, -9.81, 0) without a scene).
  static Vector3 Gravity();
  static void SetGravity(const Vector3& gravity);
  /// The active scene's world, or null without an active scene.
  static PhysicsWorld* ActiveWorld();
};

}  // namespace engine
