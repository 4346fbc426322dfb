#pragma once
// Rigidbody: makes its object move under the physics world.
//
// A dynamic body is moved by gravity, forces and contacts; after each physics step the world
// writes its pose back to the object. Code may still move the object (SetPosition...): the new
// pose is pushed into the simulation before the next step, and the velocity is kept.
//
// A kinematic body (IsKinematic) follows its object's transform instead: code and tweens move
// it, it pushes dynamic bodies out of its way and is never pushed itself. Making a body
// kinematic zeroes its velocity. A velocity set while kinematic (or at any time after switching
// back) is the one the body starts with when it turns dynamic again, so
//   rb->SetIsKinematic(false); rb->SetVelocity(v);
// and the reverse order both launch at v.
//
// The colliders of the same object form the body's shape. A Rigidbody without a collider
// falls under gravity and touches nothing.
//
// Units: metres, seconds, kilograms; angular velocity in radians per second (world axes).
#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/math.h"

class btRigidBody;

namespace engine {

class PhysicsWorld;

enum class ForceMode {
  Force,           // newtons, applied over the next step (scaled by the step)
  Acceleration,    // metres per second squared over the next step, mass ignored
  Impulse,         // newton seconds, at once
  VelocityChange,  // metres per second, at once, mass ignored
};

enum class CollisionDetectionMode {
  Discrete,    // overlap tests at each step only: fast bodies may pass through thin colliders
  Continuous,  // swept tests against everything solid: a small fast sphere never tunnels through a thin ring
};

class Rigidbody final : public Component {
 public:
  Rigidbody() = default;
  ~Rigidbody() override;

  // ---- motion ----
  /// Metres per second, world space.
  Vector3 Velocity() const;
  void SetVelocity(const Vector3& velocity);
  /// Radians per second about world axes.
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(const Vector3& radiansPerSecond);
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  /// Kinematic: moved there during the next step (pushing what is in the way), and the
  /// object's transform follows after the step. Dynamic: teleported before the next step.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  // ---- properties ----
  /// Kilograms, above 0 (default 1).
  float Mass() const { return mass_; }
  void SetMass(float kg);
  /// Linear drag per second (0: none, the default). Velocity decays as exp(-drag * t).
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  /// Angular drag per second (default 0.05), as Drag.
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool IsKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  /// Continuous by default, so small fast bodies do not tunnel.
  CollisionDetectionMode CollisionDetection() const { return collisionDetection_; }
  void SetCollisionDetection(CollisionDetectionMode mode);

  // ---- sleeping ----
  /// A dynamic body that stays slower than the sleep threshold for 2 s falls asleep: it stops
  /// moving until something touches it or code wakes it (velocity, force, MovePosition).
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();
  /// Metres per second (default 0.08); radians per second for the spin.
  float SleepThreshold() const { return sleepThreshold_; }
  void SetSleepThreshold(float metresPerSecond);

  /// The simulated pose (equals the object's after each step for a dynamic body).
  Vector3 Position() const;
  Quaternion Rotation() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void Changed();  // mass properties or flags changed: rebuilt before the next step

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  CollisionDetectionMode collisionDetection_ = CollisionDetectionMode::Continuous;
  float sleepThreshold_ = 0.08f;
  // What the body starts with when it is (re)built or turns dynamic.
  Vector3 velocity_{0};
  Vector3 angularVelocity_{0};
  bool hasMoveTarget_ = false;
  bool hasRotateTarget_ = false;
  Vector3 moveTarget_{0};
  Quaternion rotateTarget_{1, 0, 0, 0};
  Vector3 force_{0};   // newtons, applied at the next step
  Vector3 torque_{0};  // newton metres, applied at the next step
  Vector3 torqueImpulse_{0};  // newton metre seconds, waiting for the body to be built
  PhysicsWorld* world_ = nullptr;  // set while registered
  btRigidBody* body_ = nullptr;    // owned by the world; null until built
};

}  // namespace engine
