#pragma once
// Colliders: the shapes the physics world sees.
//
// A collider on an object without a Rigidbody is static: it never moves by itself, but it
// follows its object when code moves that object. A collider on an object with an enabled
// Rigidbody becomes part of that body (dynamic or kinematic). Only the Rigidbody on the
// collider's own object counts; a collider on a child of a body's object is static.
//
// Any collider can be a trigger: it reports OnTriggerEnter / OnTriggerExit instead of pushing
// anything. Trigger entry is decided by the narrow phase (the shapes really touch, penetration
// at or below zero), never by bounding boxes.
//
// Every size is in the object's local units and is multiplied by the object's world scale.
// Setters may be called at any time; the body is rebuilt before the next physics step (or ray
// cast). An inactive object, a disabled collider and an object being destroyed drop out of
// the world at once: no more contacts, callbacks or ray hits.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/physics/physic_material.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

enum class ColliderShape { Sphere, Box, Capsule, Plane, Ring };

class Collider : public Component {
 public:
  ~Collider() override;

  ColliderShape Shape() const { return shape_; }

  /// Offset of the shape's centre from the object's origin, in local units.
  const Vector3& Center() const { return center_; }
  void SetCenter(const Vector3& center);

  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);

  const PhysicMaterial& Material() const { return material_; }
  void SetMaterial(const PhysicMaterial& material);

  /// The enabled Rigidbody on this collider's object, or null (static collider).
  Rigidbody* AttachedRigidbody() const;

  /// The centre in world space.
  Vector3 WorldCenter() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit Collider(ColliderShape shape) : shape_(shape) {}
  /// Tells the world the shape changed (rebuilt before the next step).
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  ColliderShape shape_;
  Vector3 center_{0};
  bool isTrigger_ = false;
  PhysicMaterial material_;
  PhysicsWorld* world_ = nullptr;  // set while registered
  std::uint64_t serial_ = 0;       // registration order in its world: the stable contact order
};

/// A sphere. Radius in local units.
class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(ColliderShape::Sphere) {}
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  /// Radius times the largest axis of the object's world scale.
  float WorldRadius() const;

 private:
  float radius_ = 0.5f;
};

/// An axis-aligned box in the object's frame; Size is the full edge lengths.
class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(ColliderShape::Box) {}
  const Vector3& Size() const { return size_; }
  void SetSize(const Vector3& size);

 private:
  Vector3 size_{1};
};

/// A capsule along one local axis (0 = X, 1 = Y, 2 = Z). Height is the full length, caps
/// included; a height below twice the radius gives a sphere.
class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() : Collider(ColliderShape::Capsule) {}
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  int Direction() const { return direction_; }
  void SetDirection(int axis);

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

/// An infinite plane through Center with the object's local +Y as its normal; the half-space
/// below it is solid. Static and trigger use only: on a dynamic or kinematic body it is left
/// out of the body's shape (with a log line).
class PlaneCollider final : public Collider {
 public:
  PlaneCollider() : Collider(ColliderShape::Plane) {}
};

/// A torus lying in the object's local XZ plane around its local Y axis (a tyre, a handle),
/// built from `Segments` capsules whose end spheres meet on the circle of radius MajorRadius.
class RingCollider final : public Collider {
 public:
  RingCollider() : Collider(ColliderShape::Ring) {}
  /// Radius of the ring's centre line, local units (typically 0.1 to 0.5 m).
  float MajorRadius() const { return majorRadius_; }
  void SetMajorRadius(float radius);
  /// Radius of the ring's tube, local units (about 0.01 m).
  float MinorRadius() const { return minorRadius_; }
  void SetMinorRadius(float radius);
  /// Number of capsules, 3 to 256 (default 16).
  int Segments() const { return segments_; }
  void SetSegments(int segments);

 private:
  float majorRadius_ = 0.5f;
  float minorRadius_ = 0.05f;
  int segments_ = 16;
};

}  // namespace engine
