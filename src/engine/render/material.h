#pragma once
// Material: how a surface looks. Shared (MaterialPtr) so that recolouring one material recolours
// every renderer that uses it; give a renderer its own copy (Material::Clone) to tint it alone.
//
//   lit          Blinn-Phong with the scene's one directional light plus the ambient colour
//   unlit        colour × texture × vertex colour, no lighting (glows, backdrops, effects)
//   transparent  drawn after the opaque surfaces, back to front, alpha-blended (or added)
#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/render/image.h"

namespace engine::render {

enum class ShadingModel { Lit, Unlit };
enum class BlendMode { Opaque, Alpha, Additive };

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
 public:
  Material() = default;
  explicit Material(Color c, TexturePtr tex = nullptr) : color(c), texture(std::move(tex)) {}

  static MaterialPtr Make(Color c, TexturePtr tex = nullptr) { return std::make_shared<Material>(c, std::move(tex)); }
  static MaterialPtr MakeUnlit(Color c, TexturePtr tex = nullptr);
  static MaterialPtr MakeTransparent(Color c, TexturePtr tex = nullptr, bool lit = false);
  /// A copy that can be changed without touching the original.
  MaterialPtr Clone() const { return std::make_shared<Material>(*this); }

  std::string name;
  /// Multiplies the texture and the vertex colours; alpha counts for transparent materials.
  Color color = Color::White();
  /// nullptr: plain colour.
  TexturePtr texture;
  /// Texture coordinates are multiplied by this (tiling a floor) and then offset.
  Vector2 uvScale{1, 1};
  Vector2 uvOffset{0, 0};
  ShadingModel shading = ShadingModel::Lit;
  BlendMode blend = BlendMode::Opaque;
  /// Draw both faces (cloth, thin panels); one-sided surfaces cull their back faces.
  bool doubleSided = false;
  /// Specular strength 0..1 and Blinn-Phong exponent (8 dull, 64 polished).
  float specular = 0.25f;
  float shininess = 32.0f;
  /// Added after lighting: the surface glows by itself.
  Color emission = Color::Black();
  /// Transparent surfaces write no depth unless asked.
  bool depthWrite = true;
  /// Within one pass, lower queues draw first.
  int renderQueue = 0;

  bool IsTransparent() const { return blend != BlendMode::Opaque; }
  void SetColor(Color c) { color = c; }
  const Color& GetColor() const { return color; }
};

}  // namespace engine::render
