// The GL renderer's overlay pass: the 2D draw list of the UI canvases in order, clipped by
// their masks, then the screen-space particles, over the scene without depth.
#include <algorithm>
#include <cmath>

#include "engine/render/internal/gl_renderer.h"
#include "engine/render/particle_system.h"

namespace engine::render {

// Draws into whichever framebuffer is bound, so WarmStep can run it too. Particles go in a second
// list after the canvases and therefore land on top.
void GlRenderer::DrawOverlayPass(const std::unordered_set<const Scene*>& live) {
  gldev::State().Set(GL_DEPTH_TEST, false);
  gldev::State().Set(GL_CULL_FACE, false);
  gldev::State().DepthMask(false);
  Overlay2D::Collect(overlayList_);
  DrawOverlay(overlayList_);
  screenParticles_.Clear();
  for (const ParticleSystem* ps : ParticleSystem::All())
    if (ps->simulationSpace == ParticleSimulationSpace::Screen && ps->IsActiveAndEnabled() && live.count(ps->GetScene()))
      ps->AppendTo(screenParticles_);
  DrawOverlay(screenParticles_);
  // The depth mask also governs clears, so it is not left off.
  gldev::State().DepthMask(true);
}

// Flattens each vertex to 8 floats, the layout overlay_ was given in Open, and uploads the list
// once; commands then draw ranges of it.
void GlRenderer::DrawOverlay(const DrawList2D& list) {
  if (list.commands.empty() || list.vertices.empty()) return;
  overlayVerts_.clear();
  overlayVerts_.reserve(list.vertices.size() * 8);
  for (const Vertex2D& v : list.vertices)
    overlayVerts_.insert(overlayVerts_.end(), {v.position.x, v.position.y, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b, v.color.a});
  overlayIdx_.assign(list.indices.begin(), list.indices.end());
  const auto vertexCount = static_cast<std::uint32_t>(list.vertices.size());
  for (std::uint32_t& i : overlayIdx_)
    if (i >= vertexCount) i = 0;  // a bad index draws a degenerate triangle, never reads past the end
  overlayProgram_.Use();
  gl::Uniform2f(overlayProgram_.U("uScreen"), static_cast<float>(width_), static_cast<float>(height_));
  gl::Uniform1i(overlayProgram_.U("uTex"), 0);
  gl::ActiveTexture(GL_TEXTURE0);
  SetBlend(BlendMode::Alpha, false);
  overlay_.Upload(overlayVerts_, overlayIdx_);
  const auto total = static_cast<std::uint32_t>(overlayIdx_.size());
  // Matches neither 0 nor 1, so the first command drawn sets the uniform.
  int coverage = -1;
  for (const DrawCommand2D& cmd : list.commands) {
    if (cmd.indexCount == 0 || cmd.firstIndex >= total) continue;
    // With 90 indices, a command for 12 from index 84 is cut to 6.
    const std::uint32_t count = std::min(cmd.indexCount, total - cmd.firstIndex);
    // A width of 0 means no clipping. Edges round outwards: x = 10.4 and w = 20.2 cover pixels 10
    // to 31, so partly covered ones are kept.
    if (cmd.clip.w > 0) {
      const int x0 = std::max(0, static_cast<int>(std::floor(cmd.clip.x)));
      const int y0 = std::max(0, static_cast<int>(std::floor(cmd.clip.y)));
      const int x1 = std::min(width_, static_cast<int>(std::ceil(cmd.clip.x + cmd.clip.w)));
      const int y1 = std::min(height_, static_cast<int>(std::ceil(cmd.clip.y + cmd.clip.h)));
      // Skipped because nothing would show, and GL rejects a negative scissor size.
      if (x1 <= x0 || y1 <= y0) continue;
      gldev::State().Set(GL_SCISSOR_TEST, true);
      gl::Scissor(x0, y0, x1 - x0, y1 - y0);
    } else {
      gldev::State().Set(GL_SCISSOR_TEST, false);
    }
    // Get may bind a texture while uploading, so the bind for this draw follows it.
    gldev::State().BindTexture(textures_.Get(cmd.texture));
    const int isCoverage = cmd.texture && cmd.texture->Channels() == 1 ? 1 : 0;
    if (isCoverage != coverage) gl::Uniform1i(overlayProgram_.U("uCoverage"), coverage = isCoverage);
    // Whole triangles only: 8 indices draw 6.
    overlay_.DrawRange(cmd.firstIndex, count - count % 3, GL_TRIANGLES);
  }
  // A scissor left on would also cut later clears and the blit to the window.
  gldev::State().Set(GL_SCISSOR_TEST, false);
}

}  // namespace engine::render
