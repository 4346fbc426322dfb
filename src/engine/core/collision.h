#pragma once
// What a contact callback receives. Filled by the physics module after each physics step.
#include <vector>

#include "engine/math/math.h"

namespace engine {

class Object;
class Component;

struct ContactPoint {
  Vector3 point{0};
  Vector3 normal{0};   // points from the other body towards this one
  float separation = 0;  // negative while penetrating
};

struct Collision {
  Object* other = nullptr;          // the other object
  Component* otherCollider = nullptr;
  Vector3 relativeVelocity{0};      // this body's velocity minus the other's
  std::vector<ContactPoint> contacts;  // empty for triggers and exits
};

}  // namespace engine
