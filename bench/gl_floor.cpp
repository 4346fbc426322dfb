// The floor under the start benchmark's "exec to first frame": a program that opens a window
// with a GL context the way the game's renderer does (GL 3.3 core, no depth in the window) and
// shows one cleared frame, nothing else. With --framebuffer it also draws that frame the
// renderer's way: into a 4x multisampled framebuffer, resolved, then blitted to the window.
// Prints the start-times line of the game (HOOPFLICK_START_TIMES, the wall clock at exec).
//   build/release/bench/gl_floor [--framebuffer]
#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {
double MsSince(long long execNs, clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  const long long ns = static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
  return static_cast<double>(ns - execNs) / 1e6;
}

// The few framebuffer entry points, looked up as the renderer does.
using GenFn = void (*)(GLsizei, GLuint*);
using BindFn = void (*)(GLenum, GLuint);
using StorageFn = void (*)(GLenum, GLsizei, GLenum, GLsizei, GLsizei);
using AttachFn = void (*)(GLenum, GLenum, GLenum, GLuint);
using BlitFn = void (*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum);
template <class F>
F Get(const char* name) {
  return reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}

void DrawTheRenderersWay(int w, int h) {
  auto genFramebuffers = Get<GenFn>("glGenFramebuffers");
  auto bindFramebuffer = Get<BindFn>("glBindFramebuffer");
  auto genRenderbuffers = Get<GenFn>("glGenRenderbuffers");
  auto bindRenderbuffer = Get<BindFn>("glBindRenderbuffer");
  auto storage = Get<StorageFn>("glRenderbufferStorageMultisample");
  auto attach = Get<AttachFn>("glFramebufferRenderbuffer");
  auto blit = Get<BlitFn>("glBlitFramebuffer");
  GLuint fbo[2] = {}, rb[3] = {};
  genFramebuffers(2, fbo);
  genRenderbuffers(3, rb);
  bindFramebuffer(GL_FRAMEBUFFER, fbo[0]);
  bindRenderbuffer(GL_RENDERBUFFER, rb[0]);
  storage(GL_RENDERBUFFER, 4, GL_RGBA8, w, h);
  attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[0]);
  bindRenderbuffer(GL_RENDERBUFFER, rb[1]);
  storage(GL_RENDERBUFFER, 4, GL_DEPTH_COMPONENT24, w, h);
  attach(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb[1]);
  bindFramebuffer(GL_FRAMEBUFFER, fbo[1]);
  bindRenderbuffer(GL_RENDERBUFFER, rb[2]);
  storage(GL_RENDERBUFFER, 0, GL_RGBA8, w, h);
  attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[2]);
  bindFramebuffer(GL_FRAMEBUFFER, fbo[0]);
  glViewport(0, 0, w, h);
  glClearColor(0.1f, 0.16f, 0.29f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  bindFramebuffer(GL_READ_FRAMEBUFFER, fbo[0]);
  bindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo[1]);
  blit(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  bindFramebuffer(GL_READ_FRAMEBUFFER, fbo[1]);
  bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  blit(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  bindFramebuffer(GL_FRAMEBUFFER, 0);
}
}  // namespace

int main(int argc, char** argv) {
  const char* exec = std::getenv("HOOPFLICK_START_TIMES");
  const long long execNs = exec ? std::atoll(exec) : 0;
  const bool framebuffer = argc > 1 && std::strcmp(argv[1], "--framebuffer") == 0;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "gl_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  const int w = 540, h = 960;
  SDL_Window* window = SDL_CreateWindow("gl_floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "gl_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetSwapInterval(1);
  if (framebuffer) {
    DrawTheRenderersWay(w, h);
  } else {
    glClearColor(0.1f, 0.16f, 0.29f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  SDL_GL_SwapWindow(window);
  glFinish();
  if (execNs)
    std::fprintf(stderr, "start-times first-frame wall-ms %.1f cpu-ms %.1f\n", MsSince(execNs, CLOCK_REALTIME),
                 MsSince(0, CLOCK_PROCESS_CPUTIME_ID));
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
