/*
 * Keeps the list of enabled lights and the ambient and fog settings in file-level variables,
 * shared by all scenes and without locking.
 */
#include "engine/render/light.h"

#include "engine/core/object.h"
#include "engine/render/internal/component_list.h"

namespace engine::render {
namespace {
std::vector<Light*> g_lights;
const Color kDefaultAmbient = Color(0.36f, 0.38f, 0.44f);
Color g_ambient = kDefaultAmbient;
Color g_fog = Color::Gray();
float g_fogDensity = 0;
}  // namespace

Vector3 Light::Direction() const { return math::Normalized(GetObject()->Forward()); }

// Lights are tried in the order they were enabled; one that is disabled and enabled again moves to
// the back.
Light* Light::Main() {
  for (Light* l : g_lights)
    if (l->IsActiveAndEnabled()) return l;
  return nullptr;
}

const std::vector<Light*>& Light::All() { return g_lights; }
void Light::OnEnable() { detail::Join(g_lights, this); }
void Light::OnDisable() { detail::Leave(g_lights, this); }

Color RenderSettings::AmbientColor() { return g_ambient; }
void RenderSettings::SetAmbientColor(Color c) { g_ambient = c; }
Vector3 RenderSettings::DefaultLightDirection() { return math::Normalized(Vector3(0.3f, -1.0f, 0.5f)); }
Color RenderSettings::DefaultLightColor() { return Color(1.0f, 0.97f, 0.92f); }
void RenderSettings::SetFog(Color color, float density) {
  g_fog = color;
  // Negative densities become 0, which means no fog.
  g_fogDensity = density > 0 ? density : 0;
}
Color RenderSettings::FogColor() { return g_fog; }
float RenderSettings::FogDensity() { return g_fogDensity; }
void RenderSettings::Reset() {
  // The fog colour is kept, as it has no effect at zero density.
  g_ambient = kDefaultAmbient;
  g_fogDensity = 0;
}

}  // namespace engine::render
