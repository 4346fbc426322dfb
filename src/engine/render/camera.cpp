/*
 * Converts points between world, viewport and screen space and builds the matrices the renderer
 * draws with. The screen versions only scale pixels to 0..1 or back and leave the projection to
 * the viewport versions. Both directions share the same half-angle tangent and aspect, so a point
 * taken to the viewport and back returns to its place. Enabling and disabling keep the list from
 * which the main camera is picked.
 */
#include "engine/render/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"
#include "engine/input/screen.h"
#include "engine/render/internal/component_list.h"

namespace engine::render {
namespace {
std::vector<Camera*> g_cameras;

float TanHalf(float fovDegrees) {
  // The clamp keeps the tangent positive and finite: 0 degrees would make the projection divide by
  // zero, and 180 would send the tangent towards infinity.
  const float fov = math::Clamp(fovDegrees, 1.0f, 179.0f);
  return std::tan(fov * 0.5f * math::kDeg2Rad);
}
}  // namespace

Camera* Camera::Main() {
  Camera* best = nullptr;
  // The strict comparison leaves the earlier camera in place when depths are equal.
  for (Camera* c : g_cameras)
    if (c->IsActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
  return best;
}

const std::vector<Camera*>& Camera::AllCameras() { return g_cameras; }
void Camera::OnEnable() { detail::Join(g_cameras, this); }
void Camera::OnDisable() { detail::Leave(g_cameras, this); }

// A screen without a size counts as one pixel, so the aspect and the divisions by width and height
// stay finite.
int Camera::PixelWidth() const { return Screen::Width() > 0 ? Screen::Width() : 1; }
int Camera::PixelHeight() const { return Screen::Height() > 0 ? Screen::Height() : 1; }
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Object* o = GetObject();
  const Vector3 local = glm::inverse(o->Rotation()) * (world - o->Position());
  const float t = TanHalf(fieldOfView);
  // A point exactly in the camera's plane has no projection; keep the numbers finite.
  const float z = std::fabs(local.z) < 1e-6f ? (local.z < 0 ? -1e-6f : 1e-6f) : local.z;
  const float ndcX = local.x / (z * t * Aspect());
  const float ndcY = local.y / (z * t);
  // The z returned is the true distance, not the nudged one. For a point behind the camera it is
  // negative and x and y come out mirrored, so test z before using them.
  return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const Object* o = GetObject();
  const float t = TanHalf(fieldOfView);
  const float ndcX = viewport.x * 2.0f - 1.0f;
  const float ndcY = viewport.y * 2.0f - 1.0f;
  // Undoes the perspective divide by multiplying by z. The viewport centre (0.5, 0.5) gives zero x
  // and y, so the result lies z metres straight ahead.
  const Vector3 local(ndcX * t * Aspect() * viewport.z, ndcY * t * viewport.z, viewport.z);
  return o->Position() + o->Rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  const Object* o = GetObject();
  const float t = TanHalf(fieldOfView);
  const Vector3 local((viewport.x * 2.0f - 1.0f) * t * Aspect(), (viewport.y * 2.0f - 1.0f) * t, 1.0f);
  Ray ray;
  // local has z = 1, so scaling it by the near distance lands on the near plane.
  ray.origin = o->Position() + o->Rotation() * (local * nearClipPlane);
  // Distances along the ray count from the near plane, not from the camera's position.
  ray.direction = glm::normalize(o->Rotation() * local);
  return ray;
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  return {s.x / static_cast<float>(PixelWidth()), s.y / static_cast<float>(PixelHeight()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

Matrix4 Camera::ViewMatrix() const {
  const Object* o = GetObject();
  const Matrix4 pose = math::Trs(o->Position(), o->Rotation(), Vector3(1));
  // Eye space of GL looks down -Z: flipping Z turns our left-handed frame into GL's.
  const Matrix4 flip = glm::scale(Matrix4(1), Vector3(1, 1, -1));
  // The inverse pose acts first: a point 5 m ahead has local z = 5, and the flip makes it -5 in
  // eye space.
  return flip * glm::inverse(pose);
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
  const float n = std::max(nearClipPlane, 1e-4f);
  // The far plane must stay beyond the near one, or the depth terms divide by zero. A near plane
  // of 0.1 forces at least 0.1001.
  const float f = std::max(farClipPlane, n * 1.001f);
  return glm::perspective(math::Clamp(fieldOfView, 1.0f, 179.0f) * math::kDeg2Rad, aspect, n, f);
}

Matrix4 Camera::ProjectionMatrix() const { return ProjectionMatrix(Aspect()); }

}  // namespace engine::render
