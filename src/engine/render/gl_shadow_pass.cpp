// The GL renderer's shadow pass: the light's depth over its shadow area, drawn before the scene
// pass into a depth texture, then read by the mesh program through a comparing sampler.
//
// The area is the light's fixed sphere (Light::shadowCentre, shadowRadius): an orthographic
// view along the light that covers it, its texels snapped to whole texels of the map so that a
// light turning or an area moving never makes the edges crawl. Casters are drawn with their
// back faces only, which keeps the depth a thickness behind every lit face; together with the
// receiver's normal offset (in the mesh program) no face shadows itself.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/internal/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace engine::render {

bool GlRenderer::EnsureShadowTarget() {
  if (shadowFbo_) return true;
  if (shadowFailed_) return false;
  // Made on unit 1, where the mesh program reads it: unit 0's binding (and the state cache's
  // idea of it) stays as it was.
  gl::ActiveTexture(GL_TEXTURE1);
  gl::GenTextures(1, &shadowTex_);
  gl::BindTexture(GL_TEXTURE_2D, shadowTex_);
  // 16 bits over the area's depth are a fraction of a millimetre, at half the memory of 24.
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl::ActiveTexture(GL_TEXTURE0);
  GLint bound = 0;
  gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  gl::GenFramebuffers(1, &shadowFbo_);
  gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  const GLenum none = GL_NONE;
  gl::DrawBuffers(1, &none);
  gl::ReadBuffer(GL_NONE);
  const bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
  if (!complete) {
    Log::Line("shadows are off: the driver cannot draw into a depth texture");
    ReleaseShadowTarget();
    shadowFailed_ = true;
    return false;
  }
  return true;
}

void GlRenderer::ReleaseShadowTarget() {
  if (shadowFbo_) gl::DeleteFramebuffers(1, &shadowFbo_);
  if (shadowTex_) gl::DeleteTextures(1, &shadowTex_);
  shadowFbo_ = shadowTex_ = 0;
}

void GlRenderer::DrawShadowMap(const Light* light, const std::vector<MeshRenderer*>& casters, GLuint fbo, int w, int h) {
  shadowStrength_ = 0;
  if (!light || !light->shadows || light->shadowRadius <= 0 || light->shadowStrength <= 0) return;
  if (!EnsureShadowTarget()) {
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo);
    gl::Viewport(0, 0, w, h);
    return;
  }
  const Vector3 dir = light->Direction();
  const float r = light->shadowRadius;
  const Vector3 up = std::fabs(dir.y) > 0.95f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  Matrix4 view = glm::lookAt(light->shadowCentre - dir * (r * 2), light->shadowCentre, up);
  // Snap the area's centre to whole texels in the light's view.
  const float texel = 2 * r / static_cast<float>(kShadowSize);
  const glm::vec4 c = view * glm::vec4(light->shadowCentre, 1);
  const Vector3 snap(std::round(c.x / texel) * texel - c.x, std::round(c.y / texel) * texel - c.y, 0);
  view = glm::translate(Matrix4(1), snap) * view;
  lightViewProj_ = glm::ortho(-r, r, -r, r, 0.01f, r * 4) * view;
  shadowOffset_ = texel * 2.0f;

  gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  gl::Viewport(0, 0, kShadowSize, kShadowSize);
  gldev::State().Set(GL_SCISSOR_TEST, false);
  gldev::State().Set(GL_BLEND, false);
  gldev::State().Set(GL_DEPTH_TEST, true);
  gldev::State().DepthMask(true);
  gl::Clear(GL_DEPTH_BUFFER_BIT);
  depthProgram_.Use();
  gl::UniformMatrix4fv(depthProgram_.U("uLightViewProj"), 1, GL_FALSE, &lightViewProj_[0][0]);
  gl::CullFace(GL_FRONT);
  gldev::State().Set(GL_POLYGON_OFFSET_FILL, true);
  gl::PolygonOffset(1.5f, 2.0f);
  for (MeshRenderer* m : casters) {
    const gldev::GpuMesh* g = meshes_.Get(m->mesh);
    if (!g || g->mode != GL_TRIANGLES) continue;
    const Matrix4& model = m->GetObject()->LocalToWorld();
    gl::UniformMatrix4fv(depthProgram_.U("uModel"), 1, GL_FALSE, &model[0][0]);
    const bool open = m->material && m->material->doubleSided;
    gldev::State().Set(GL_CULL_FACE, !open);
    if (!open) gldev::State().FrontFace(glm::determinant(glm::mat3(model)) < 0 ? GL_CCW : GL_CW);
    gldev::State().BindVertexArray(g->vao);
    gl::DrawElements(g->mode, g->indexCount, GL_UNSIGNED_INT, nullptr);
  }
  gldev::State().Set(GL_POLYGON_OFFSET_FILL, false);
  gl::CullFace(GL_BACK);
  gldev::State().FrontFace(GL_CW);
  gl::BindFramebuffer(GL_FRAMEBUFFER, fbo);
  gl::Viewport(0, 0, w, h);
  gl::ActiveTexture(GL_TEXTURE1);
  gl::BindTexture(GL_TEXTURE_2D, shadowTex_);
  gl::ActiveTexture(GL_TEXTURE0);
  shadowStrength_ = std::clamp(light->shadowStrength, 0.0f, 1.0f);
}

}  // namespace engine::render
