/*
 * Each setter returns early when its value would not change; otherwise it stores the value and
 * calls ShapeChanged, which marks the object dirty in the physics world. OnEnable registers the
 * collider with the scene's PhysicsWorld, and world_ is the link back that later changes and
 * unregistering go through. While world_ is null, a setter only stores its value.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

constexpr float kMinSize = 1e-4f;

// Falls back to kMinSize for NaN, infinity and anything smaller, so -2 becomes 0.0001 and not 2.
float Positive(float v, const char* what) {
  if (std::isfinite(v) && v >= kMinSize) return v;
  Log::Line(Str("Collider: ", what, " must be a positive number of units, got ", v, "; using ",
                kMinSize));
  return kMinSize;
}

}  // namespace

Collider::~Collider() {
  // A collider destroyed while still registered would leave the world a dangling pointer.
  if (world_) world_->Unregister(this);
}

void Collider::SetCenter(const Vector3& center) {
  if (center == center_) return;
  center_ = center;
  ShapeChanged();
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetMaterial(const PhysicMaterial& material) {
  if (material == material_) return;
  material_ = material;
  // Limits the stored copy: bounciness 1.5 becomes 1 and friction -0.2 becomes 0, while friction
  // has no upper limit.
  material_.bounciness = std::clamp(material_.bounciness, 0.0f, 1.0f);
  material_.friction = std::max(material_.friction, 0.0f);
  ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
  // Looked up on each call, so disabling the Rigidbody shows at once.
  Rigidbody* rb = GetObject() ? GetObject()->GetComponent<Rigidbody>() : nullptr;
  return rb && rb->IsActiveAndEnabled() ? rb : nullptr;
}

Vector3 Collider::WorldCenter() const { return GetObject()->TransformPoint(center_); }

void Collider::OnEnable() { GetScene()->Service<PhysicsWorld>().Register(this); }

void Collider::OnDisable() {
  if (world_) world_->Unregister(this);
}

void Collider::ShapeChanged() {
  // Marks the whole object, because its colliders can share one body.
  if (world_) world_->MarkDirty(GetObject());
}

void SphereCollider::SetRadius(float radius) {
  radius = Positive(radius, "a sphere's radius");
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

float SphereCollider::WorldRadius() const {
  const Vector3 s = glm::abs(GetObject()->LossyScale());
  // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, -3, 2) gives 1.5.
  return radius_ * std::max({s.x, s.y, s.z});
}

void BoxCollider::SetSize(const Vector3& size) {
  // Axes are corrected separately: (2, 0, 1) becomes (2, 0.0001, 1).
  const Vector3 fixed(Positive(size.x, "a box's size"), Positive(size.y, "a box's size"),
                      Positive(size.z, "a box's size"));
  if (fixed == size_) return;
  size_ = fixed;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  radius = Positive(radius, "a capsule's radius");
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height = Positive(height, "a capsule's height");
  if (height == height_) return;
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  // A bad axis has no sensible nearest value, so the old direction stays.
  if (axis < 0 || axis > 2) {
    Log::Line(Str("CapsuleCollider: direction must be 0 (X), 1 (Y) or 2 (Z), got ", axis));
    return;
  }
  if (axis == direction_) return;
  direction_ = axis;
  ShapeChanged();
}

void RingCollider::SetMajorRadius(float radius) {
  radius = Positive(radius, "a ring's major radius");
  if (radius == majorRadius_) return;
  majorRadius_ = radius;
  ShapeChanged();
}

void RingCollider::SetMinorRadius(float radius) {
  radius = Positive(radius, "a ring's minor radius");
  if (radius == minorRadius_) return;
  minorRadius_ = radius;
  ShapeChanged();
}

void RingCollider::SetSegments(int segments) {
  if (segments < 3 || segments > 256) {
    Log::Line(Str("RingCollider: segments must be 3 to 256, got ", segments));
    // Clamped before the comparison, so asking for 2 when 3 is stored logs but triggers no
    // rebuild.
    segments = std::clamp(segments, 3, 256);
  }
  if (segments == segments_) return;
  segments_ = segments;
  ShapeChanged();
}

}  // namespace engine
