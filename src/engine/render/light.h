#pragma once
// Light: the scene's directional light, shining along its object's +Z (rotate the object to aim
// it), with a shadow map over an area of the scene when asked. The renderer uses the first enabled one; with none, a soft default light from above.
// RenderSettings: the ambient colour and the other scene-wide looks.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/math.h"

namespace engine::render {

enum class LightType { Directional };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::White();
  /// 1 is full strength; above 1 overexposes.
  float intensity = 1.0f;

  // ---- the shadow map ----
  /// Lit surfaces inside the shadow area are darkened where an opaque, lit caster
  /// (MeshRenderer::castShadows) stands between them and the light. The area is a fixed sphere
  /// in the world (not following the camera), so the shadows never crawl as the view moves.
  bool shadows = false;
  Vector3 shadowCentre{0};
  float shadowRadius = 8.0f;
  /// How much of the light a shadow takes away (0: none, 1: all but the ambient).
  float shadowStrength = 0.7f;

  /// World direction the light travels (unit), from the object's rotation.
  Vector3 Direction() const;

  /// The light the renderer uses: the first enabled one, or nullptr.
  static Light* Main();
  static const std::vector<Light*>& All();

  void OnEnable() override;
  void OnDisable() override;
};

class RenderSettings {
 public:
  /// Added to every lit surface (colour × ambient). Default a cool grey.
  static Color AmbientColor();
  static void SetAmbientColor(Color c);
  /// The direction (unit) and colour the renderer uses when no Light is enabled.
  static Vector3 DefaultLightDirection();
  static Color DefaultLightColor();
  /// Exponential distance fog: colour and density per metre (0: none, 0.02 a light haze).
  static void SetFog(Color color, float density);
  static Color FogColor();
  static float FogDensity();
  /// Back to the defaults (tests, scene changes).
  static void Reset();
};

}  // namespace engine::render
