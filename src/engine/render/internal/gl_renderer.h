#pragma once
// Private to the render module: the OpenGL renderer, an SDL2 window with a GL 3.3 core context
// (GL ES 3.0 where that is what the platform offers), drawing every frame into a multisampled
// framebuffer that is resolved once and then shown (blitted to the window) or read back for a
// picture.
//
// The first frames of a start whose first scene has no 3D content (a logo) are drawn straight
// into the window instead: no offscreen target, no resolve, no copy. A software rasteriser
// compiles its resolve and copy anew on every start (70-100 ms on Mesa's), and a UI-only frame
// gains nothing from multisampling. The frames after the first warm the usual way a piece each
// (WarmStep), then the targets are made and every frame goes the usual way, so that cost is
// spread over the logo and the first 3D scene's first frame stays ordinary.
//
// One frame: clear with the main camera's colour -> the light's shadow map (when it asks for
// one) -> opaque meshes (front to back) -> blob
// shadows -> transparent meshes and particle systems (back to front) -> the 2D overlay (in
// order, clipped) -> screen-space particles -> resolve. The class is split by pass:
//   gl_renderer.cpp      the window, the context, the framebuffers and the frame's order;
//   gl_shadow_pass.cpp   the key light's shadow map, drawn before the scene pass;
//   gl_scene_pass.cpp    the 3D scene: meshes, blob shadows, particles;
//   gl_overlay_pass.cpp  the 2D overlay and screen-space particles;
//   gl_readback.cpp      the resolve, showing the frame and reading it back as a PNG.
#include <SDL.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/internal/gl_device.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace engine {
class Scene;
}

namespace engine::render {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;

namespace gldev {

/// A framebuffer with a colour renderbuffer and, unless told otherwise, a depth one
/// (multisampled when samples > 0). A target that only receives a resolved frame needs no depth.
struct Target {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0, samples = 0;

  bool Make(int w, int h, int s, bool withDepth = true) {
    Release();
    width = w;
    height = h;
    samples = s;
    gl::GenFramebuffers(1, &fbo);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo);
    gl::GenRenderbuffers(1, &color);
    gl::BindRenderbuffer(GL_RENDERBUFFER, color);
    gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, w, h);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (withDepth) {
      gl::GenRenderbuffers(1, &depth);
      gl::BindRenderbuffer(GL_RENDERBUFFER, depth);
      gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH_COMPONENT24, w, h);
      gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    return gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  void Release() {
    if (fbo) gl::DeleteFramebuffers(1, &fbo);
    if (color) gl::DeleteRenderbuffers(1, &color);
    if (depth) gl::DeleteRenderbuffers(1, &depth);
    fbo = color = depth = 0;
    width = height = 0;
  }
};

}  // namespace gldev

class GlRenderer final : public Renderer {
 public:
  ~GlRenderer() override { Close(); }

  bool Open(const WindowOptions& o, std::string* error);
  void RenderFrame(SceneManager& scenes) override;
  void Prewarm(const Scene& scene) override;
  void Present() override {
    if (!window_) return;
    if (visible_) {
      SDL_GL_SwapWindow(window_);
      // A frame drawn into the back buffer is gone from it once shown.
      if (lastDirect_) hasFrame_ = false;
    } else {
      // Nothing to show: wait for the frame instead, so an offscreen run paces like a real one.
      SDL_GL_MakeCurrent(window_, context_);
      gl::Finish();
    }
  }
  bool SaveScreenshot(const std::string& path, std::string* error) override;
  void Resize(int, int) override { SyncSize(); }
  void ToggleFullscreen() override;
  bool IsNull() const override { return false; }
  double DriverSeconds() const override { return gl::DriverSeconds(); }

 private:
  // What a transparent draw is: a mesh or a particle system, sorted together.
  struct Translucent {
    float distance = 0;
    int order = 0;
    MeshRenderer* mesh = nullptr;
    ParticleSystem* particles = nullptr;
  };

  struct Opaque {
    float distance = 0;
    int queue = 0;
    MeshRenderer* mesh = nullptr;
  };

  void Close();
  bool BuildPrograms(std::string* error);
  /// The 3D scene's programs, compiled the first time a frame or a prewarm needs them: a start
  /// whose first scene is all UI compiles only the overlay's. false (logged once) when the
  /// driver refuses them; the 3D scene then draws nothing.
  bool EnsureScenePrograms();
  /// The view of one camera and the light of its scene (nullptr: the default light).
  void SetView(const Camera& cam, const Light* light);
  /// The 3D pass's depth and face state and the mesh program with the view's uniforms.
  void BeginScenePass();
  void SyncSize();
  bool EnsureTargets();
  /// Whether this frame is drawn straight into the window (see the top of this file).
  bool DrawsDirect(bool clearsColour, const std::unordered_set<const Scene*>& live) const;
  void WarmStep(const std::unordered_set<const Scene*>& live);
  // The passes of one frame, in order (RenderFrame runs them).
  void DrawScene(const Camera& cam, const std::unordered_set<const Scene*>& scenes);
  void DrawMesh(MeshRenderer& r, const Material& m);
  void DrawParticles(const ParticleSystem& ps, const Camera& cam);
  void DrawShadows(const std::unordered_set<const Scene*>& scenes);
  /// The light's shadow map (gl_shadow_pass.cpp): drawn from the light over its shadow area
  /// with every caster among `casters`, then the frame's target (`fbo`, w x h) bound again and
  /// the mesh program told where to look. Switched off (strength 0) when the light asks for
  /// no shadows or the map cannot be made.
  void DrawShadowMap(const Light* light, const std::vector<MeshRenderer*>& casters, GLuint fbo, int w, int h);
  bool EnsureShadowTarget();
  void ReleaseShadowTarget();
  void DrawOverlayPass(const std::unordered_set<const Scene*>& live);
  void DrawOverlay(const DrawList2D& list);
  /// The multisampled frame resolved, then copied to the window when there is one.
  void ResolveFrame();
  /// Whether the frame needs a single-sampled copy of its own: for pictures read back, for a
  /// window of another size (a multisampled frame cannot be scaled as it is resolved), without a
  /// window, on GL ES (whose resolve wants the window's own format), or when the window refused
  /// the multisampled frame once. Otherwise the frame is resolved straight into the window.
  bool NeedsResolveTarget() const;
  void ResolveTarget();
  void CopyToWindow();
  void SetBlend(BlendMode mode, bool premultiplied);
  void ReportCalls();

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool ownsVideo_ = false;
  bool visible_ = true;
  bool pictures_ = false;
  bool es_ = false;
  int requestedSamples_ = 4;
  int width_ = 0, height_ = 0;
  int windowedW_ = 0, windowedH_ = 0;
  int drawableW_ = 0, drawableH_ = 0;
  gldev::Target scene_, resolve_;
  bool hasFrame_ = false;
  // The last frame went straight into the window's back buffer (read back from there until
  // it is shown).
  bool lastDirect_ = false;
  bool targetsFailed_ = false;
  bool directResolveChecked_ = false, directResolveFailed_ = false;
  static constexpr int kWarmSteps = 3;
  int warmStep_ = 0;
  long long frames_ = 0;
  bool countCalls_ = false;

  gldev::Program meshProgram_, quadProgram_, overlayProgram_, depthProgram_;
  static constexpr int kShadowSize = 1024;
  GLuint shadowFbo_ = 0, shadowTex_ = 0;
  bool shadowFailed_ = false;
  float shadowStrength_ = 0;  // this frame's (0: no map)
  float shadowOffset_ = 0.03f;  // the receivers' normal offset, metres
  Matrix4 lightViewProj_{1};
  std::vector<MeshRenderer*> casters_;
  bool scenePrograms_ = false, sceneProgramsFailed_ = false;
  int meshCoverage_ = 0;  // the mesh program's uCoverage, set again each scene pass
  gldev::TextureCache textures_;
  gldev::MeshCache meshes_;
  gldev::StreamBuffer quads_, overlay_;
  TexturePtr dot_;
  Material defaultMaterial_;
  DrawList2D overlayList_, screenParticles_;
  std::vector<float> quadVerts_;
  std::vector<std::uint32_t> quadIdx_;
  std::vector<float> overlayVerts_;
  std::vector<std::uint32_t> overlayIdx_;
  std::vector<Opaque> opaque_;
  std::vector<Translucent> translucent_;

  // Per-frame camera and light values.
  Matrix4 viewProj_{1};
  Vector3 cameraPos_{0};
  Vector3 lightDir_{0, -1, 0};
  Vector3 lightColor_{1};
};

}  // namespace engine::render
