// The GL renderer's window, context and framebuffers, and the order of one frame (see
// internal/gl_renderer.h for the passes).
#include "engine/render/internal/gl_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/app_identity.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/input/screen.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/internal/gl_shaders.h"
#include "engine/render/procedural_texture.h"

namespace engine::render {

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
  pictures_ = o.pictures;
  requestedSamples_ = std::max(0, o.msaa);
  const char* forceEs = AppIdentity::Env("GLES");
  struct Attempt {
    int profile, major, minor;
    bool es;
  };
  std::vector<Attempt> attempts = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
  if (forceEs && *forceEs == '1') std::swap(attempts[0], attempts[1]);
#ifdef __EMSCRIPTEN__
  // The browser's WebGL 2 is GL ES 3.0, and nothing else.
  attempts = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
#endif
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
  countCalls_ = [] {
    const char* v = AppIdentity::Env("GL_CALLS");
    return v && *v == '1';
  }();
  gl::CountCalls(countCalls_);
  gl::TimeCalls([] {
    const char* v = AppIdentity::Env("FRAME_TIMES");
    return v && *v == '1';
  }());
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
  // A first frame that may go straight to the window makes them when a frame first needs them.
  if ((pictures_ || !visible_) && !EnsureTargets()) return fail("cannot make the offscreen framebuffer");
  const auto* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
  Log::Line(Str("GL ", version ? version : "?", " on ", name, ", ", width_, "x", height_, ", ", requestedSamples_,
                "x MSAA"));
  return true;
}

bool GlRenderer::BuildPrograms(std::string* error) {
  return overlayProgram_.Build(gldev::ShaderHeader(es_), shaders::kOverlayVertex, shaders::kOverlayFragment, error);
}

bool GlRenderer::EnsureScenePrograms() {
  if (scenePrograms_ || sceneProgramsFailed_) return scenePrograms_;
  const std::string header = gldev::ShaderHeader(es_);
  std::string error;
  scenePrograms_ = meshProgram_.Build(header, shaders::kMeshVertex, shaders::kMeshFragment, &error) &&
                   quadProgram_.Build(header, shaders::kQuadVertex, shaders::kQuadFragment, &error) &&
                   depthProgram_.Build(header, shaders::kDepthVertex, shaders::kDepthFragment, &error);
  if (!scenePrograms_) {
    sceneProgramsFailed_ = true;
    Log::Line(Str("the 3D scene cannot be drawn: ", error));
  }
  return scenePrograms_;
}

void GlRenderer::Close() {
  if (context_) {
    SDL_GL_MakeCurrent(window_, context_);
    scene_.Release();
    resolve_.Release();
    meshProgram_.Release();
    quadProgram_.Release();
    depthProgram_.Release();
    ReleaseShadowTarget();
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
  // A window of another shape than the request (a desktop window resized, turned landscape)
  // keeps its own shape inside the request, so the picture is never stretched.
  const int resW = Screen::ResolutionWidth(), resH = Screen::ResolutionHeight();
  if (resW > 0 && resH > 0) {
    const double s = std::min({1.0, static_cast<double>(resW) / w, static_cast<double>(resH) / h});
    w = std::clamp(static_cast<int>(std::lround(w * s)), 1, std::min(w, resW));
    h = std::clamp(static_cast<int>(std::lround(h * s)), 1, std::min(h, resH));
  }
  width_ = w;
  height_ = h;
  Screen::SetSize(w, h);
}

bool GlRenderer::NeedsResolveTarget() const {
  return pictures_ || !visible_ || es_ || directResolveFailed_ || drawableW_ != width_ || drawableH_ != height_;
}

bool GlRenderer::EnsureTargets() {
  const bool sceneReady = scene_.fbo && scene_.width == width_ && scene_.height == height_;
  const bool needResolve = requestedSamples_ > 0 && NeedsResolveTarget();
  const bool resolveReady = resolve_.fbo && resolve_.width == width_ && resolve_.height == height_;
  if (sceneReady && needResolve == resolveReady && (needResolve || !resolve_.fbo)) return true;
  const bool made = [&] {
    if (!sceneReady && !scene_.Make(width_, height_, requestedSamples_)) {
      // Some drivers refuse multisampling on some formats: fall back to plain.
      requestedSamples_ = 0;
      if (!scene_.Make(width_, height_, 0)) return false;
    }
    if (requestedSamples_ > 0 && NeedsResolveTarget())
      return resolveReady || resolve_.Make(width_, height_, 0, /*withDepth=*/false);
    resolve_.Release();
    return true;
  }();
  if (!made) {
    scene_.Release();
    resolve_.Release();
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!targetsFailed_) Log::Line(Str("cannot make the offscreen framebuffer at ", width_, "x", height_, ": nothing is drawn"));
    targetsFailed_ = true;
  }
  return made;
}

bool GlRenderer::DrawsDirect(bool clearsColour, const std::unordered_set<const Scene*>& live) const {
#ifdef __EMSCRIPTEN__
  // The page's canvas is composited by the browser, and its copies cost no compile.
  constexpr bool kBrowser = true;
#else
  constexpr bool kBrowser = false;
#endif
  // Only the first frames, while the usual way is warmed, so frames that are read back or
  // scaled up, or that keep the last frame's colour, are never drawn here; the default
  // framebuffer has no depth either.
  if (kBrowser || !visible_ || pictures_ || warmStep_ >= kWarmSteps || !clearsColour) return false;
  if (width_ != drawableW_ || height_ != drawableH_) return false;
  for (const MeshRenderer* r : MeshRenderer::All())
    if (r->mesh && r->IsActiveAndEnabled() && live.count(r->GetScene())) return false;
  for (const BlobShadow* b : BlobShadow::All())
    if (b->IsActiveAndEnabled() && live.count(b->GetScene())) return false;
  for (const ParticleSystem* ps : ParticleSystem::All())
    if (ps->simulationSpace != ParticleSimulationSpace::Screen && ps->IsActiveAndEnabled() && live.count(ps->GetScene()))
      return false;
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
      gldev::State().Set(GL_BLEND, false);
      break;
    case BlendMode::Alpha:
      gldev::State().Set(GL_BLEND, true);
      gldev::State().BlendFunc(premultiplied ? GL_ONE : GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      gldev::State().Set(GL_BLEND, true);
      gldev::State().BlendFunc(premultiplied ? GL_ONE : GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
  }
}

// ---- the frame ----

void GlRenderer::RenderFrame(SceneManager& scenes) {
  SDL_GL_MakeCurrent(window_, context_);
  // The developer overlay draws between frames with its own state.
  gldev::State().Invalidate();
  SyncSize();
  std::unordered_set<const Scene*> live;
  for (Scene* s : scenes.Scenes())
    if (s) live.insert(s);
  const Camera* cam = nullptr;
  for (const Camera* c : Camera::AllCameras())
    if (c->IsActiveAndEnabled() && live.count(c->GetScene()) && (!cam || c->depth > cam->depth)) cam = c;
  const bool clearColour = !cam || cam->clearFlags == CameraClearFlags::SolidColor;

  const bool direct = DrawsDirect(clearColour, live);
  if (direct && frames_ > 0) WarmStep(live);
  if (!direct) {
    warmStep_ = kWarmSteps;  // once the usual way, always
    if (!EnsureTargets()) return;
  }
  gl::BindFramebuffer(GL_FRAMEBUFFER, direct ? 0 : scene_.fbo);
  gl::Viewport(0, 0, width_, height_);
  gldev::State().Set(GL_SCISSOR_TEST, false);
  gldev::State().DepthMask(true);

  const Color bg = cam ? cam->backgroundColor : Color::Black();
  gl::ClearColor(bg.r, bg.g, bg.b, 1.0f);
  gl::Clear((clearColour ? GL_COLOR_BUFFER_BIT : 0) | GL_DEPTH_BUFFER_BIT);

  if (cam && !direct && EnsureScenePrograms()) DrawScene(*cam, live);

  DrawOverlayPass(live);
  if (direct)
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  else
    ResolveFrame();
  lastDirect_ = direct;
  hasFrame_ = true;
  if (++frames_ % 300 == 0) {
    textures_.Sweep();
    meshes_.Sweep();
  }
  if (countCalls_) ReportCalls();
}

// <PROGRAM>_GL_CALLS=1: one log line every 300 frames with the GL calls a frame took (the frame's
// drawing, not the present) and the most frequent of them, to compare builds.
void GlRenderer::ReportCalls() {
  constexpr int kFrames = 300;
  if (frames_ % kFrames != 0) return;
  const auto counts = gl::CallCounts();
  std::string most;
  std::uint64_t draws = 0;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (counts[i].first == "glDrawElements") draws = counts[i].second;
    if (i < 12) most += Str(i ? ", " : "", counts[i].first, " ", static_cast<double>(counts[i].second) / kFrames);
  }
  Log::Line(Str("GL calls: ", static_cast<double>(gl::CallCount()) / kFrames, " a frame, ",
                static_cast<double>(draws) / kFrames, " draws (mean of ", kFrames, " frames): ", most));
  gl::ResetCallCounts();
}

// One piece of the usual way a frame: a software rasteriser compiles each piece at its first use
// at the frame's size (the targets' first clear and the overlay in the multisampled format, the
// resolve, the copy to the window), 20-40 ms each on Mesa's, so the logo's frames after the
// first take one each rather than one frame all three. What they draw is covered: the targets
// by the first frame that uses them, the window's back buffer by this frame.
void GlRenderer::WarmStep(const std::unordered_set<const Scene*>& live) {
  const int step = warmStep_++;
  if (step == 0) {
    if (!EnsureTargets()) {
      warmStep_ = kWarmSteps;
      return;
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
    gl::Viewport(0, 0, width_, height_);
    gldev::State().Set(GL_SCISSOR_TEST, false);
    gldev::State().DepthMask(true);
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawOverlayPass(live);
  } else if (step == 1) {
    ResolveTarget();
  } else if (scene_.fbo) {
    CopyToWindow();
  }
  gl::Finish();
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::unique_ptr<Renderer> Renderer::CreateGL(const WindowOptions& options, std::string* error) {
  auto r = std::make_unique<GlRenderer>();
  if (!r->Open(options, error)) return nullptr;
  return r;
}

}  // namespace engine::render
