/*
 * Forwards static physics calls to the active scene's world, looked up afresh on each call, so
 * nothing is held across scene changes. With no engine or active scene, ray casts miss, gravity
 * reads as the default and setting it does nothing.
 */
#include "engine/physics/physics.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"

namespace engine {

PhysicsWorld* Physics::ActiveWorld() {
  Engine* engine = Engine::Current();
  Scene* scene = engine ? engine->Scenes().ActiveScene() : nullptr;
  // Service makes the world on first use, so even reading gravity can create one.
  return scene ? &scene->Service<PhysicsWorld>() : nullptr;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      RaycastHit& out, QueryTriggers triggers) {
  PhysicsWorld* world = ActiveWorld();
  return world && world->Raycast(origin, direction, maxDistance, layerMask, out, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& out, float maxDistance,
                      int layerMask) {
  return Raycast(origin, direction, maxDistance, layerMask, out);
}

Vector3 Physics::Gravity() {
  PhysicsWorld* world = ActiveWorld();
  return world ? world->Gravity() : Vector3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vector3& gravity) {
  if (PhysicsWorld* world = ActiveWorld()) world->SetGravity(gravity);
}

}  // namespace engine
