/*
 * Holds a body's settings and pending motion in fields and passes them on to the Bullet body once
 * one exists. Velocities reach a simulated body at once, while forces, torques and move targets
 * are stored until the world's sync before a step picks them up. Changes to mass, drag, gravity,
 * kinematic state or collision mode only mark the object dirty, and the body is rebuilt at the
 * next sync. Until then the fields and the body can disagree, which is why motion calls check
 * both.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/internal/bullet.h"
#include "engine/physics/physics_world.h"

namespace engine {

using namespace physics_detail;

namespace {
// A built body that Bullet moves (not kinematic, and not about to become kinematic).
bool Simulated(const Rigidbody& rb, btRigidBody* body) {
  // Both flags count because SetIsKinematic changes the field at once but the body only at its
  // rebuild. In between, velocities are kept in the fields.
  return body && !rb.IsKinematic() && !body->isKinematicObject();
}
}  // namespace

Rigidbody::~Rigidbody() {
  // Covers destruction while still registered, so that the world doesn't keep a pointer to a dead
  // component.
  if (world_) world_->Unregister(this);
}

void Rigidbody::OnEnable() { GetScene()->Service<PhysicsWorld>().Register(this); }

void Rigidbody::OnDisable() {
  if (world_) world_->Unregister(this);
}

void Rigidbody::Changed() {
  if (world_) world_->MarkDirty(GetObject());
}

Vector3 Rigidbody::Velocity() const {
  return Simulated(*this, body_) ? FromBt(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
  // Stored even when the body takes it directly, so a later start has a value to use.
  velocity_ = velocity;
  if (Simulated(*this, body_)) {
    body_->setLinearVelocity(ToBt(velocity));
    body_->activate(true);
  }
}

Vector3 Rigidbody::AngularVelocity() const {
  return Simulated(*this, body_) ? FromBt(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& radiansPerSecond) {
  angularVelocity_ = radiansPerSecond;
  if (Simulated(*this, body_)) {
    body_->setAngularVelocity(ToBt(radiansPerSecond));
    body_->activate(true);
  }
}

// Force and Acceleration add up in force_ until the next step; the other two change the velocity
// right away. With a mass of 2, an acceleration of 3 is stored as force 6, and an impulse of 10
// adds 5 m/s. Kinematic bodies ignore all four.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic_) return;
  switch (mode) {
    case ForceMode::Force: force_ += force; break;
    case ForceMode::Acceleration: force_ += force * mass_; break;
    case ForceMode::Impulse: SetVelocity(Velocity() + force / mass_); break;
    case ForceMode::VelocityChange: SetVelocity(Velocity() + force); break;
  }
  if (Simulated(*this, body_)) body_->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (isKinematic_) return;
  switch (mode) {
    case ForceMode::Force: torque_ += torque; break;
    case ForceMode::Acceleration: torque_ += torque * mass_; break;
    // Turning this into spin takes the body's inertia, which only the Bullet body has, so it waits
    // here until there is one.
    case ForceMode::Impulse: torqueImpulse_ += torque; break;
    case ForceMode::VelocityChange: SetAngularVelocity(AngularVelocity() + torque); return;
  }
  if (Simulated(*this, body_)) {
    if (torqueImpulse_ != Vector3(0)) {
      body_->applyTorqueImpulse(ToBt(torqueImpulse_));
      // Read back so that the field matches the spin the impulse has just produced.
      angularVelocity_ = FromBt(body_->getAngularVelocity());
      torqueImpulse_ = Vector3(0);
    }
    body_->activate(true);
  }
}

// Only records the target; a second call before the step replaces the first. The body is woken so
// that it doesn't sleep through the move.
void Rigidbody::MovePosition(const Vector3& position) {
  moveTarget_ = position;
  hasMoveTarget_ = true;
  if (body_) body_->activate(true);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  rotateTarget_ = rotation;
  hasRotateTarget_ = true;
  if (body_) body_->activate(true);
}

void Rigidbody::SetMass(float kg) {
  // Zero must not get through: AddForce divides by the mass, and Bullet treats a body of zero mass
  // as static.
  if (!std::isfinite(kg) || kg <= 0) {
    Log::Line(Str("Rigidbody: mass must be above 0 kg, got ", kg, "; keeping ", mass_));
    return;
  }
  if (kg == mass_) return;
  mass_ = kg;
  Changed();
}

void Rigidbody::SetDrag(float drag) {
  // Negative values and NaN or infinity all become 0, meaning no drag, rather than being refused
  // as a bad mass is.
  drag = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
  if (drag == drag_) return;
  drag_ = drag;
  Changed();
}

void Rigidbody::SetAngularDrag(float drag) {
  drag = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
  if (drag == angularDrag_) return;
  angularDrag_ = drag;
  Changed();
}

void Rigidbody::SetUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  Changed();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  if (kinematic) {
    // A kinematic body has no velocity of its own; what is set from here on is kept for the
    // moment it turns dynamic again.
    velocity_ = Vector3(0);
    angularVelocity_ = Vector3(0);
    // Forces queued while dynamic are dropped too, or they would act when the body turns dynamic
    // again.
    force_ = torque_ = torqueImpulse_ = Vector3(0);
  }
  Changed();
}

void Rigidbody::SetCollisionDetection(CollisionDetectionMode mode) {
  if (mode == collisionDetection_) return;
  collisionDetection_ = mode;
  Changed();
}

bool Rigidbody::IsSleeping() const {
  // A body that Bullet merely considers ready to sleep still counts as awake.
  return body_ && !isKinematic_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  if (!Simulated(*this, body_)) return;
  // Velocities are cleared first, so that waking doesn't resume the old motion.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  velocity_ = angularVelocity_ = Vector3(0);
  body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (body_) body_->activate(true);
}

void Rigidbody::SetSleepThreshold(float metresPerSecond) {
  metresPerSecond = std::isfinite(metresPerSecond) ? std::max(metresPerSecond, 0.0f) : 0.0f;
  if (metresPerSecond == sleepThreshold_) return;
  sleepThreshold_ = metresPerSecond;
  // Goes straight to the body, with no rebuild; the same number limits linear and angular speed.
  if (body_) body_->setSleepingThresholds(sleepThreshold_, sleepThreshold_);
}

// Undoes the offset between body and object. During event callbacks or after a MovePosition this
// can differ from the object's transform, and with no body yet it is the object's own position.
Vector3 Rigidbody::Position() const {
  if (!body_) return GetObject()->Position();
  const auto* built = static_cast<const Built*>(body_->getUserPointer());
  const btTransform pose = body_->getWorldTransform() * built->offset.inverse();
  return FromBt(pose.getOrigin());
}

Quaternion Rigidbody::Rotation() const {
  if (!body_) return GetObject()->Rotation();
  const auto* built = static_cast<const Built*>(body_->getUserPointer());
  const btTransform pose = body_->getWorldTransform() * built->offset.inverse();
  return FromBt(pose.getRotation());
}

}  // namespace engine
