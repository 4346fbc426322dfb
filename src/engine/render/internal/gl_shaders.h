/*
 * Holds the GLSL bodies of four vertex and fragment pairs: lit or unlit meshes, depth from the
 * light, world-space quads and the 2D overlay. The depth pair fills the map that the mesh fragment
 * stage samples, so both need the same uLightViewProj or the shadows land in the wrong place.
 * Attribute locations mean the same in every pair (0 position, 1 normal, 2 uv, 3 colour), and a
 * pair that has no use for one leaves its number free. The quad pair outputs premultiplied colour,
 * while the mesh and overlay pairs output straight alpha, so the blend factors must follow the
 * program in use.
 */
#pragma once
// Private to the GL backend: the shader sources. Each is written once for both GLSL 3.30 core
// and GLSL ES 3.00; the version line (gldev::ShaderHeader) is put in front at start-up.

namespace engine::render::shaders {

// Lit (Blinn-Phong, one directional light, hemispheric ambient) or unlit surfaces.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uViewProj;
uniform vec4 uUvST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = uNormalMat * aNormal;
  vUv = aUv * uUvST.xy + uUvST.zw;
  vColor = aColor;
  gl_Position = uViewProj * w;
}
)";

// Shadow strength scales only the sun's diffuse and specular terms: at strength 0.7 with the four
// taps summing to 2, Lit gives 1 - 0.7 * 0.5 = 0.65, and the ambient stays whole. Points outside
// the map count as lit. The tone map takes 1.0 to 0.8 + 0.2 / 1.5, about 0.93, and can never pass
// 1.2. Emission and fog come after it, so they are not compressed, and unlit surfaces still get
// both. uLightDir must be unit length, since it is not normalised here.
inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
// 1: the texture holds coverage in its red channel (a one-byte picture), read as white with that alpha.
uniform int uCoverage;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uEmission;
uniform float uSpecular;
uniform float uShininess;
uniform vec4 uFog;
// The shadow map: depth from the light, compared in hardware; uShadow.x the strength (0: no
// map), .y one texel of the map, .z the normal offset in metres.
uniform highp sampler2DShadow uShadowMap;
uniform mat4 uLightViewProj;
uniform vec3 uShadow;
out vec4 fragColor;
float Lit(vec3 n) {
  if (uShadow.x <= 0.0) return 1.0;
  // Pushed off the surface along its normal, so a face never shadows itself (no acne).
  vec4 p = uLightViewProj * vec4(vWorld + n * uShadow.z, 1.0);
  vec3 c = p.xyz / p.w * 0.5 + 0.5;
  if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
  // Four filtered taps a texel and a half apart: a soft edge a few centimetres wide.
  float t = uShadow.y * 1.5;
  float s = texture(uShadowMap, vec3(c.xy + vec2(-t, -t), c.z)) + texture(uShadowMap, vec3(c.xy + vec2(t, -t), c.z)) +
            texture(uShadowMap, vec3(c.xy + vec2(-t, t), c.z)) + texture(uShadowMap, vec3(c.xy + vec2(t, t), c.z));
  return 1.0 - uShadow.x * (1.0 - s * 0.25);
}
void main() {
  vec4 tex = texture(uTex, vUv);
  if (uCoverage == 1) tex = vec4(1.0, 1.0, 1.0, tex.r);
  vec4 albedo = uColor * vColor * tex;
  vec3 rgb = albedo.rgb;
  if (uLit != 0) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -uLightDir;
    float diffuse = max(dot(n, l), 0.0);
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 h = normalize(l + v);
    float spec = diffuse > 0.0 ? pow(max(dot(n, h), 0.0), uShininess) * uSpecular : 0.0;
    // Sky light from above, a little less from below.
    float hemi = 0.78 + 0.22 * n.y;
    float lit = diffuse > 0.0 ? Lit(n) : 1.0;
    rgb = albedo.rgb * (uAmbient * hemi + uLightColor * diffuse * lit) + uLightColor * spec * lit;
    // A mild tone map: untouched up to 0.8, then a soft shoulder instead of a hard clip.
    vec3 over = max(rgb - 0.8, 0.0);
    rgb = min(rgb, 0.8) + over / (1.0 + over * 2.5);
  }
  rgb += uEmission;
  if (uFog.a > 0.0) {
    float d = length(uCameraPos - vWorld);
    float f = 1.0 - exp(-d * uFog.a);
    rgb = mix(rgb, uFog.rgb, clamp(f, 0.0, 1.0));
  }
  fragColor = vec4(rgb, albedo.a);
}
)";

// The shadow map's depth pass: only depth is written.
inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() {
  gl_Position = uLightViewProj * (uModel * vec4(aPos, 1.0));
}
)";

// The colour is a constant because the depth comes from gl_Position alone. No texture is read and
// nothing is discarded, so a caster's shadow follows its triangles, not its texture's alpha.
inline constexpr const char* kDepthFragment = R"(
out vec4 fragColor;
void main() {
  fragColor = vec4(1.0);
}
)";

// World-space quads built on the CPU (particles, blob shadows); premultiplied output so one
// shader serves both additive and alpha blending.
inline constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Colour is multiplied by alpha here, so the blend's source factor must be one, or alpha would
// count twice: (1, 0.5, 0) at alpha 0.5 leaves as (0.5, 0.25, 0, 0.5).
inline constexpr const char* kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  vec4 c = vColor * texture(uTex, vUv);
  fragColor = vec4(c.rgb * c.a, c.a);
}
)";

// The 2D overlay: screen pixels, origin bottom-left.
inline constexpr const char* kOverlayVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A one-channel texture samples as (r, 0, 0, 1), which would draw solid red boxes without the
// uCoverage switch. With it, coverage 0.25 under a vertex alpha of 0.8 gives alpha 0.2 in the
// vertex colour. The uniform keeps its value between draws, so it must be set back to 0 before a
// colour picture.
inline constexpr const char* kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
// 1: the texture holds coverage in its red channel (a glyph page), drawn as white with that alpha.
uniform int uCoverage;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTex, vUv);
  if (uCoverage == 1) t = vec4(1.0, 1.0, 1.0, t.r);
  fragColor = vColor * t;
}
)";

}  // namespace engine::render::shaders
