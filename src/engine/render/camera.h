#pragma once
// Camera: a perspective view of the scene from its object's position and rotation (scale is
// ignored). The camera looks along its object's +Z with +Y up and +X to the right of the picture.
//
// Coordinate spaces the conversions use:
//   world     metres, Y up, +Z forward, left-handed
//   screen    pixels of engine::Screen, origin bottom-left, y up; z is the distance in metres
//             in front of the camera (along its forward axis)
//   viewport  the screen normalised to 0..1 (bottom-left (0, 0), top-right (1, 1)); z as above
//
// The main camera is the active, enabled camera with the highest depth (the first one enabled
// wins a tie). The conversions are pure maths: the null renderer gives the same answers.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/math.h"

namespace engine::render {

/// A half-line: origin plus a unit direction.
struct Ray {
  Vector3 origin{0};
  Vector3 direction{0, 0, 1};
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
 public:
  /// The active camera with the highest depth, or nullptr when none is enabled.
  static Camera* Main();
  /// Every enabled camera, in the order they were enabled.
  static const std::vector<Camera*>& AllCameras();

  // ---- settings (public fields, like scene data) ----
  /// Vertical field of view in degrees, typically 40 to 70.
  float fieldOfView = 60.0f;
  /// Metres; the near plane must stay above 0.
  float nearClipPlane = 0.1f;
  float farClipPlane = 200.0f;
  Color backgroundColor = Color::Hex(0x1f2a3a);
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  /// Higher depth wins Main() and draws later.
  float depth = 0.0f;

  // Setters for code that prefers them; same effect as writing the fields.
  float FieldOfView() const { return fieldOfView; }
  void SetFieldOfView(float degrees) { fieldOfView = degrees; }

  /// Pixel size of the target (engine::Screen) and its aspect ratio (width / height).
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  // ---- conversions ----
  /// World point to screen pixels; z = metres in front of the camera (negative: behind it).
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  /// World point to the viewport (0..1); z = metres in front of the camera.
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  /// Screen pixels plus a distance z in front of the camera (metres) to a world point.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  /// The ray from the near plane through a screen pixel (z of the argument is ignored).
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ScreenPointToRay(const Vector2& screen) const { return ScreenPointToRay(Vector3(screen, 0)); }
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ViewportPointToRay(const Vector2& viewport) const { return ViewportPointToRay(Vector3(viewport, 0)); }
  /// Pixels to 0..1 and back; z passes through unchanged.
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

  // ---- for the renderer (GL conventions: right-handed eye space looking down -Z) ----
  /// World to eye space: the camera's inverse pose with Z flipped.
  Matrix4 ViewMatrix() const;
  /// Eye space to GL clip space for this camera's aspect.
  Matrix4 ProjectionMatrix() const;
  Matrix4 ProjectionMatrix(float aspect) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::render
