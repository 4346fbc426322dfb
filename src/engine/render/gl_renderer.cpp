// The OpenGL renderer: an SDL2 window with a GL 3.3 core context (GL ES 3.0 where that is what
// the platform offers), drawing every frame into a multisampled framebuffer that is resolved
// once and then shown (blitted to the window) or read back for a picture.
//
// One frame: clear with the main camera's colour -> opaque meshes (front to back) -> blob
// shadows -> transparent meshes and particle systems (back to front) -> the 2D overlay (in
// order, clipped) -> screen-space particles -> resolve.
#include <SDL.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/input/screen.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/internal/gl_device.h"
#include "engine/render/internal/gl_shaders.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/procedural_texture.h"
#include "engine/render/renderer.h"

namespace engine::render {
namespace {

struct Target {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0, samples = 0;

  bool Make(int w, int h, int s) {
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
    gl::GenRenderbuffers(1, &depth);
    gl::BindRenderbuffer(GL_RENDERBUFFER, depth);
    gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH_COMPONENT24, w, h);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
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

void PushVertex(std::vector<float>& v, const Vector3& p, float u, float t, const Color& c) {
  v.insert(v.end(), {p.x, p.y, p.z, u, t, c.r, c.g, c.b, c.a});
}

void PushQuadIndices(std::vector<std::uint32_t>& idx, std::uint32_t base) {
  idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

/// A textured quad centred at c with half-axes ax and ay (shadow discs and particles).
void PushQuad(std::vector<float>& verts, std::vector<std::uint32_t>& idx, const Vector3& c,
              const Vector3& ax, const Vector3& ay, const Color& col) {
  const auto base = static_cast<std::uint32_t>(verts.size() / 9);
  PushVertex(verts, c - ax - ay, 0, 1, col);
  PushVertex(verts, c + ax - ay, 1, 1, col);
  PushVertex(verts, c + ax + ay, 1, 0, col);
  PushVertex(verts, c - ax + ay, 0, 0, col);
  PushQuadIndices(idx, base);
}

class GlRenderer final : public Renderer {
 public:
  ~GlRenderer() override { Close(); }

  bool Open(const WindowOptions& o, std::string* error);
  void RenderFrame(SceneManager& scenes) override;
  void Present() override {
    if (!window_) return;
    if (visible_) {
      SDL_GL_SwapWindow(window_);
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

 private:
  void Close();
  bool BuildPrograms(std::string* error);
  void SyncSize();
  bool EnsureTargets();
  void DrawScene(const Camera& cam, const std::unordered_set<const Scene*>& scenes);
  void DrawMesh(MeshRenderer& r, const Material& m);
  void DrawParticles(const ParticleSystem& ps, const Camera& cam);
  void DrawShadows(const std::unordered_set<const Scene*>& scenes);
  void DrawOverlay(const DrawList2D& list);
  void SetBlend(BlendMode mode, bool premultiplied);

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool ownsVideo_ = false;
  bool visible_ = true;
  bool es_ = false;
  int requestedSamples_ = 4;
  int width_ = 0, height_ = 0;
  int windowedW_ = 0, windowedH_ = 0;
  int drawableW_ = 0, drawableH_ = 0;
  Target scene_, resolve_;
  bool hasFrame_ = false;
  long long frames_ = 0;

  gldev::Program meshProgram_, quadProgram_, overlayProgram_;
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

bool GlRenderer::Open(const WindowOptions& o, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    Close();
    return false;
  };
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(Str("SDL video: ", SDL_GetError()));
    ownsVideo_ = true;
  }
  visible_ = o.visible;
  requestedSamples_ = std::max(0, o.msaa);
  const char* forceEs = std::getenv("HOOPFLICK_GLES");
  struct Attempt {
    int profile, major, minor;
    bool es;
  };
  std::vector<Attempt> attempts = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
  if (forceEs && *forceEs == '1') std::swap(attempts[0], attempts[1]);
  std::string lastError;
  for (const Attempt& a : attempts) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // we draw into our own framebuffer
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= o.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!window_) {
      lastError = Str("cannot open a window: ", SDL_GetError());
      continue;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_) {
      es_ = a.es;
      break;
    }
    lastError = Str("no OpenGL ", a.es ? "ES " : "", a.major, ".", a.minor, " context: ", SDL_GetError());
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (!context_) return fail(lastError.empty() ? "no OpenGL context" : lastError);
  SDL_GL_MakeCurrent(window_, context_);
  std::string missing;
  if (!gl::Load(&missing)) return fail(Str("the OpenGL driver lacks ", missing));
  SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);

  GLint maxSamples = 0;
  gl::GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  requestedSamples_ = std::min(requestedSamples_, static_cast<int>(maxSamples));
  GLint extensions = 0;
  gl::GetIntegerv(GL_NUM_EXTENSIONS, &extensions);
  GLfloat aniso = 0;
  gl::GetFloatv(0x84FF /* MAX_TEXTURE_MAX_ANISOTROPY */, &aniso);
  if (gl::GetError() == GL_NO_ERROR) textures_.maxAnisotropy = aniso;
  // Anisotropic filtering is nearly free on a GPU but costs a software rasteriser several
  // times the frame (measured: 3 ms -> 20 ms at 540x960 on llvmpipe).
  const auto* rendererName = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
  const std::string name = rendererName ? rendererName : "";
  if (name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
      name.find("SwiftShader") != std::string::npos)
    textures_.maxAnisotropy = 0;
  while (gl::GetError() != GL_NO_ERROR) {
  }

  std::string why;
  if (!BuildPrograms(&why)) return fail(why);
  quads_.Init({{0, 3}, {2, 2}, {3, 4}});
  overlay_.Init({{0, 2}, {2, 2}, {3, 4}});
  dot_ = textures::SoftDot(64);
  SyncSize();
  if (!EnsureTargets()) return fail("cannot make the offscreen framebuffer");
  const auto* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
  Log::Line(Str("GL ", version ? version : "?", " on ", name, ", ", width_, "x", height_, ", ", requestedSamples_,
                "x MSAA"));
  return true;
}

bool GlRenderer::BuildPrograms(std::string* error) {
  const std::string header = gldev::ShaderHeader(es_);
  return meshProgram_.Build(header, shaders::kMeshVertex, shaders::kMeshFragment, error) &&
         quadProgram_.Build(header, shaders::kQuadVertex, shaders::kQuadFragment, error) &&
         overlayProgram_.Build(header, shaders::kOverlayVertex, shaders::kOverlayFragment, error);
}

void GlRenderer::Close() {
  if (context_) {
    SDL_GL_MakeCurrent(window_, context_);
    scene_.Release();
    resolve_.Release();
    meshProgram_.Release();
    quadProgram_.Release();
    overlayProgram_.Release();
    textures_.ReleaseAll();
    meshes_.ReleaseAll();
    quads_.Release();
    overlay_.Release();
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
  }
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  ownsVideo_ = false;
}

void GlRenderer::SyncSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
  if (w <= 0 || h <= 0) return;
  drawableW_ = w;
  drawableH_ = h;
  // A resolution the game asked for (Screen::SetResolution) is drawn at that size and scaled
  // up to the window, the way a phone lowers its rendering resolution; never above the window.
  if (Screen::ResolutionWidth() > 0 && Screen::ResolutionHeight() > 0) {
    w = std::min(w, Screen::ResolutionWidth());
    h = std::min(h, Screen::ResolutionHeight());
  }
  width_ = w;
  height_ = h;
  Screen::SetSize(w, h);
}

bool GlRenderer::EnsureTargets() {
  if (scene_.fbo && scene_.width == width_ && scene_.height == height_) return true;
  if (!scene_.Make(width_, height_, requestedSamples_)) {
    // Some drivers refuse multisampling on some formats: fall back to plain.
    requestedSamples_ = 0;
    if (!scene_.Make(width_, height_, 0)) return false;
  }
  if (requestedSamples_ > 0) {
    if (!resolve_.Make(width_, height_, 0)) return false;
  } else {
    resolve_.Release();
  }
  return true;
}

void GlRenderer::ToggleFullscreen() {
  if (!window_) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (!full) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Without a window manager to do it, the window would keep the screen's size.
  if (full && windowedW_ > 0) SDL_SetWindowSize(window_, windowedW_, windowedH_);
  Screen::SetFullScreen(!full);
  SyncSize();
}

void GlRenderer::SetBlend(BlendMode mode, bool premultiplied) {
  switch (mode) {
    case BlendMode::Opaque:
      gl::Disable(GL_BLEND);
      break;
    case BlendMode::Alpha:
      gl::Enable(GL_BLEND);
      gl::BlendFuncSeparate(premultiplied ? GL_ONE : GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      gl::Enable(GL_BLEND);
      gl::BlendFuncSeparate(premultiplied ? GL_ONE : GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
  }
}

// ---- the frame ----

void GlRenderer::RenderFrame(SceneManager& scenes) {
  SDL_GL_MakeCurrent(window_, context_);
  SyncSize();
  if (!EnsureTargets()) return;
  gl::BindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
  gl::Viewport(0, 0, width_, height_);
  gl::Disable(GL_SCISSOR_TEST);
  gl::DepthMask(GL_TRUE);

  std::unordered_set<const Scene*> live;
  for (Scene* s : scenes.Scenes())
    if (s) live.insert(s);
  const Camera* cam = nullptr;
  for (const Camera* c : Camera::AllCameras())
    if (c->IsActiveAndEnabled() && live.count(c->GetScene()) && (!cam || c->depth > cam->depth)) cam = c;

  const Color bg = cam ? cam->backgroundColor : Color::Black();
  gl::ClearColor(bg.r, bg.g, bg.b, 1.0f);
  const bool clearColour = !cam || cam->clearFlags == CameraClearFlags::SolidColor;
  gl::Clear((clearColour ? GL_COLOR_BUFFER_BIT : 0) | GL_DEPTH_BUFFER_BIT);

  if (cam) DrawScene(*cam, live);

  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::DepthMask(GL_FALSE);
  Overlay2D::Collect(overlayList_);
  DrawOverlay(overlayList_);
  screenParticles_.Clear();
  for (const ParticleSystem* ps : ParticleSystem::All())
    if (ps->simulationSpace == ParticleSimulationSpace::Screen && ps->IsActiveAndEnabled() && live.count(ps->GetScene()))
      ps->AppendTo(screenParticles_);
  DrawOverlay(screenParticles_);
  gl::DepthMask(GL_TRUE);

  if (resolve_.fbo) {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_.fbo);
    gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  if (visible_) {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, resolve_.fbo ? resolve_.fbo : scene_.fbo);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const bool scaled = drawableW_ != width_ || drawableH_ != height_;
    gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, drawableW_, drawableH_, GL_COLOR_BUFFER_BIT,
                        scaled ? GL_LINEAR : GL_NEAREST);
  }
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  hasFrame_ = true;
  if (++frames_ % 300 == 0) {
    textures_.Sweep();
    meshes_.Sweep();
  }
}

void GlRenderer::DrawScene(const Camera& cam, const std::unordered_set<const Scene*>& live) {
  const float aspect = static_cast<float>(width_) / static_cast<float>(height_);
  viewProj_ = cam.ProjectionMatrix(aspect) * cam.ViewMatrix();
  const Object* camObj = cam.GetObject();
  cameraPos_ = camObj->Position();
  const Vector3 camForward = camObj->Forward();

  const Light* light = nullptr;
  for (const Light* l : Light::All())
    if (l->IsActiveAndEnabled() && live.count(l->GetScene())) {
      light = l;
      break;
    }
  if (light) {
    lightDir_ = light->Direction();
    lightColor_ = Vector3(light->color.r, light->color.g, light->color.b) * light->intensity;
  } else {
    lightDir_ = RenderSettings::DefaultLightDirection();
    const Color c = RenderSettings::DefaultLightColor();
    lightColor_ = Vector3(c.r, c.g, c.b);
  }

  opaque_.clear();
  translucent_.clear();
  for (MeshRenderer* r : MeshRenderer::All()) {
    if (!r->mesh || !r->IsActiveAndEnabled() || !live.count(r->GetScene())) continue;
    const Material& m = r->material ? *r->material : defaultMaterial_;
    const Vector3 centre = r->GetObject()->TransformPoint(r->mesh->GetBounds().Center());
    const float d = glm::dot(centre - cameraPos_, camForward);
    if (m.IsTransparent())
      translucent_.push_back({d, m.renderQueue, r, nullptr});
    else
      opaque_.push_back({d, m.renderQueue, r});
  }
  for (ParticleSystem* ps : ParticleSystem::All()) {
    if (ps->simulationSpace == ParticleSimulationSpace::Screen || ps->ParticleCount() == 0) continue;
    if (!ps->IsActiveAndEnabled() || !live.count(ps->GetScene())) continue;
    const float d = glm::dot(ps->GetObject()->Position() - cameraPos_, camForward);
    translucent_.push_back({d, ps->sortingOrder, nullptr, ps});
  }
  std::stable_sort(opaque_.begin(), opaque_.end(), [](const Opaque& a, const Opaque& b) {
    return a.queue != b.queue ? a.queue < b.queue : a.distance < b.distance;
  });
  std::stable_sort(translucent_.begin(), translucent_.end(), [](const Translucent& a, const Translucent& b) {
    return a.order != b.order ? a.order < b.order : a.distance > b.distance;
  });

  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  // Our world is left-handed: a face seen from its front runs clockwise on screen.
  gl::FrontFace(GL_CW);
  gl::CullFace(GL_BACK);

  meshProgram_.Use();
  gl::UniformMatrix4fv(meshProgram_.U("uViewProj"), 1, GL_FALSE, &viewProj_[0][0]);
  gl::Uniform3f(meshProgram_.U("uLightDir"), lightDir_.x, lightDir_.y, lightDir_.z);
  gl::Uniform3f(meshProgram_.U("uLightColor"), lightColor_.x, lightColor_.y, lightColor_.z);
  const Color amb = RenderSettings::AmbientColor();
  gl::Uniform3f(meshProgram_.U("uAmbient"), amb.r, amb.g, amb.b);
  gl::Uniform3f(meshProgram_.U("uCameraPos"), cameraPos_.x, cameraPos_.y, cameraPos_.z);
  const Color fog = RenderSettings::FogColor();
  gl::Uniform4f(meshProgram_.U("uFog"), fog.r, fog.g, fog.b, RenderSettings::FogDensity());
  gl::Uniform1i(meshProgram_.U("uTex"), 0);
  gl::ActiveTexture(GL_TEXTURE0);

  gl::Disable(GL_BLEND);
  for (const Opaque& o : opaque_) DrawMesh(*o.mesh, o.mesh->material ? *o.mesh->material : defaultMaterial_);

  DrawShadows(live);

  for (const Translucent& t : translucent_) {
    if (t.mesh) {
      meshProgram_.Use();
      DrawMesh(*t.mesh, t.mesh->material ? *t.mesh->material : defaultMaterial_);
    } else {
      DrawParticles(*t.particles, cam);
    }
  }
  gl::Disable(GL_BLEND);
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_CULL_FACE);
}

void GlRenderer::DrawMesh(MeshRenderer& r, const Material& m) {
  const gldev::GpuMesh* g = meshes_.Get(r.mesh);
  if (!g) return;
  const Matrix4& model = r.GetObject()->LocalToWorld();
  const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(model)));
  gl::UniformMatrix4fv(meshProgram_.U("uModel"), 1, GL_FALSE, &model[0][0]);
  gl::UniformMatrix3fv(meshProgram_.U("uNormalMat"), 1, GL_FALSE, &normalMat[0][0]);
  gl::Uniform4f(meshProgram_.U("uUvST"), m.uvScale.x, m.uvScale.y, m.uvOffset.x, m.uvOffset.y);
  gl::Uniform4f(meshProgram_.U("uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
  gl::Uniform1i(meshProgram_.U("uLit"), m.shading == ShadingModel::Lit ? 1 : 0);
  gl::Uniform3f(meshProgram_.U("uEmission"), m.emission.r, m.emission.g, m.emission.b);
  gl::Uniform1f(meshProgram_.U("uSpecular"), m.specular);
  gl::Uniform1f(meshProgram_.U("uShininess"), std::max(1.0f, m.shininess));
  gl::BindTexture(GL_TEXTURE_2D, textures_.Get(m.texture));
  SetBlend(m.blend, false);
  gl::DepthMask(m.IsTransparent() ? (m.depthWrite ? GL_TRUE : GL_FALSE) : (m.depthWrite ? GL_TRUE : GL_FALSE));
  if (m.doubleSided || g->mode == GL_LINES) {
    gl::Disable(GL_CULL_FACE);
  } else {
    gl::Enable(GL_CULL_FACE);
    // A mirrored transform turns the winding over.
    gl::FrontFace(glm::determinant(glm::mat3(model)) < 0 ? GL_CCW : GL_CW);
  }
  gl::BindVertexArray(g->vao);
  gl::DrawElements(g->mode, g->indexCount, GL_UNSIGNED_INT, nullptr);
  gl::FrontFace(GL_CW);
}

void GlRenderer::DrawShadows(const std::unordered_set<const Scene*>& live) {
  quadVerts_.clear();
  quadIdx_.clear();
  for (const BlobShadow* s : BlobShadow::All()) {
    if (!s->IsActiveAndEnabled() || !live.count(s->GetScene())) continue;
    Vector3 c;
    float r = 0, a = 0;
    if (!s->Footprint(c, r, a)) continue;
    const float height = std::max(0.0f, s->GetObject()->Position().y - s->groundHeight);
    // The disc lies where the light would throw the shadow, stretched along the light's way
    // across the floor; a small dark core right underneath keeps a resting ball grounded.
    Vector3 along(0, 0, 1), across(1, 0, 0);
    float stretch = 1;
    const Vector2 flat(lightDir_.x, lightDir_.z);
    if (lightDir_.y < -0.15f && glm::length(flat) > 1e-3f) {
      const float down = -lightDir_.y;
      const Vector2 f = glm::normalize(flat);
      along = Vector3(f.x, 0, f.y);
      across = Vector3(f.y, 0, -f.x);
      stretch = std::min(1.0f / down, 2.0f);
      const Vector2 shift = flat * (height / down);
      c += Vector3(shift.x, 0, shift.y) * 0.85f;
    }
    c.y += 0.002f;
    auto disc = [&](const Vector3& centre, float radius, float lengthen, float alpha) {
      const Color col(0.02f, 0.02f, 0.03f, alpha);
      PushQuad(quadVerts_, quadIdx_, centre, across * radius, along * (radius * lengthen), col);
    };
    disc(c, r, stretch, a);
    const float contact = 1.0f - math::Clamp01(height / (s->radius * 4.0f));
    if (contact > 0) {
      Vector3 under = s->GetObject()->Position();
      under.y = s->groundHeight + 0.0025f;
      disc(under, s->radius * 1.5f, 1.0f, s->opacity * contact * 0.75f);
    }
  }
  if (quadIdx_.empty()) return;
  quadProgram_.Use();
  gl::UniformMatrix4fv(quadProgram_.U("uViewProj"), 1, GL_FALSE, &viewProj_[0][0]);
  gl::Uniform1i(quadProgram_.U("uTex"), 0);
  gl::BindTexture(GL_TEXTURE_2D, textures_.Get(dot_));
  gl::Disable(GL_CULL_FACE);
  gl::DepthMask(GL_FALSE);
  gl::Enable(GL_POLYGON_OFFSET_FILL);
  gl::PolygonOffset(-1.0f, -4.0f);
  SetBlend(BlendMode::Alpha, true);
  quads_.Draw(quadVerts_, quadIdx_, GL_TRIANGLES);
  gl::Disable(GL_POLYGON_OFFSET_FILL);
  gl::DepthMask(GL_TRUE);
  meshProgram_.Use();
}

void GlRenderer::DrawParticles(const ParticleSystem& ps, const Camera& cam) {
  const auto& particles = ps.Particles();
  if (particles.empty()) return;
  const Quaternion rot = cam.GetObject()->Rotation();
  const Vector3 right = rot * math::kRight, up = rot * math::kUp, forward = rot * math::kForward;
  quadVerts_.clear();
  quadIdx_.clear();
  // Alpha-blended particles must go back to front; additive ones add up in any order.
  std::vector<std::pair<float, const Particle*>> order;
  order.reserve(particles.size());
  std::vector<Vector3> world(particles.size());
  for (std::size_t i = 0; i < particles.size(); ++i) {
    world[i] = ps.WorldPosition(particles[i]);
    order.emplace_back(glm::dot(world[i] - cameraPos_, forward), &particles[i]);
  }
  std::vector<std::size_t> index(particles.size());
  for (std::size_t i = 0; i < index.size(); ++i) index[i] = i;
  if (ps.blend == BlendMode::Alpha)
    std::sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) { return order[a].first > order[b].first; });
  const bool localVelocity = ps.simulationSpace == ParticleSimulationSpace::Local;
  for (std::size_t i : index) {
    const Particle& p = particles[i];
    const Vector3 c = world[i];
    const float half = ps.SizeOf(p) * 0.5f;
    if (half <= 0) continue;
    const Color col = ps.ColorOf(p);
    Vector3 ax, ay;
    if (ps.renderMode == ParticleRenderMode::Stretched) {
      const Vector3 v = localVelocity ? ps.GetObject()->TransformDirection(p.velocity) : p.velocity;
      Vector3 along = v - forward * glm::dot(v, forward);
      const float speed = glm::length(along);
      along = speed > 1e-4f ? along / speed : up;
      const Vector3 side = glm::normalize(glm::cross(forward, along));
      ay = along * (half + 0.5f * glm::length(v) * ps.lengthScale);
      ax = side * half;
    } else {
      const float a = p.rotation * math::kDeg2Rad;
      const float cs = std::cos(a), sn = std::sin(a);
      ax = (right * cs + up * sn) * half;
      ay = (up * cs - right * sn) * half;
    }
    PushQuad(quadVerts_, quadIdx_, c, ax, ay, col);
  }
  quadProgram_.Use();
  gl::UniformMatrix4fv(quadProgram_.U("uViewProj"), 1, GL_FALSE, &viewProj_[0][0]);
  gl::Uniform1i(quadProgram_.U("uTex"), 0);
  gl::BindTexture(GL_TEXTURE_2D, textures_.Get(ps.texture ? ps.texture : dot_));
  gl::Disable(GL_CULL_FACE);
  gl::DepthMask(GL_FALSE);
  SetBlend(ps.blend == BlendMode::Opaque ? BlendMode::Alpha : ps.blend, true);
  quads_.Draw(quadVerts_, quadIdx_, GL_TRIANGLES);
  gl::DepthMask(GL_TRUE);
}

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
  for (const DrawCommand2D& cmd : list.commands) {
    if (cmd.indexCount == 0 || cmd.firstIndex >= total) continue;
    const std::uint32_t count = std::min(cmd.indexCount, total - cmd.firstIndex);
    if (cmd.clip.w > 0) {
      const int x0 = std::max(0, static_cast<int>(std::floor(cmd.clip.x)));
      const int y0 = std::max(0, static_cast<int>(std::floor(cmd.clip.y)));
      const int x1 = std::min(width_, static_cast<int>(std::ceil(cmd.clip.x + cmd.clip.w)));
      const int y1 = std::min(height_, static_cast<int>(std::ceil(cmd.clip.y + cmd.clip.h)));
      if (x1 <= x0 || y1 <= y0) continue;
      gl::Enable(GL_SCISSOR_TEST);
      gl::Scissor(x0, y0, x1 - x0, y1 - y0);
    } else {
      gl::Disable(GL_SCISSOR_TEST);
    }
    gl::BindTexture(GL_TEXTURE_2D, textures_.Get(cmd.texture));
    overlay_.DrawRange(cmd.firstIndex, count - count % 3, GL_TRIANGLES);
  }
  gl::Disable(GL_SCISSOR_TEST);
}

bool GlRenderer::SaveScreenshot(const std::string& path, std::string* error) {
  if (!hasFrame_) {
    if (error) *error = "no frame has been rendered yet";
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  const int w = width_, h = height_;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, resolve_.fbo ? resolve_.fbo : scene_.fbo);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL's rows start at the bottom, PNG's at the top; and a picture has no see-through pixels.
  std::vector<std::uint8_t> flipped(pixels.size());
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h; ++y) std::memcpy(&flipped[static_cast<std::size_t>(y) * row], &pixels[static_cast<std::size_t>(h - 1 - y) * row], row);
  for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  if (!stbi_write_png(path.c_str(), w, h, 4, flipped.data(), static_cast<int>(row))) {
    if (error) *error = Str("cannot write a PNG to '", path, "' (does the folder exist and is it writable?)");
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<Renderer> Renderer::CreateGL(const WindowOptions& options, std::string* error) {
  auto r = std::make_unique<GlRenderer>();
  if (!r->Open(options, error)) return nullptr;
  return r;
}

}  // namespace engine::render
