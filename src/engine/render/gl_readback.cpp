// The GL renderer's way out: the multisampled frame resolved once, blitted to the window when
// there is one, and read back as a PNG for a picture.
#include <stb/stb_image_write.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/render/internal/gl_renderer.h"

namespace engine::render {

void GlRenderer::ResolveFrame() {
  ResolveTarget();
  if (visible_) CopyToWindow();
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::ResolveTarget() {
  if (!resolve_.fbo) return;
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_.fbo);
  gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void GlRenderer::CopyToWindow() {
  const bool straight = !resolve_.fbo && scene_.samples > 0;
  if (straight && !directResolveChecked_)
    while (gl::GetError() != GL_NO_ERROR) {
    }
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, resolve_.fbo ? resolve_.fbo : scene_.fbo);
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  const bool scaled = drawableW_ != width_ || drawableH_ != height_;
  gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, drawableW_, drawableH_, GL_COLOR_BUFFER_BIT,
                      scaled ? GL_LINEAR : GL_NEAREST);
  if (!straight || directResolveChecked_) return;
  // The first frame resolved straight into the window tells whether the window takes it (its
  // format may differ from the frame's); if not, the frame is resolved through a copy of its own.
  directResolveChecked_ = true;
  if (gl::GetError() == GL_NO_ERROR) return;
  directResolveFailed_ = true;
  Log::Line("the window refuses the multisampled frame: it is resolved through a copy");
  if (!EnsureTargets()) return;
  ResolveTarget();
  CopyToWindow();
}

bool GlRenderer::SaveScreenshot(const std::string& path, std::string* error) {
  if (!hasFrame_) {
    if (error) *error = "no frame has been rendered yet";
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  const int w = width_, h = height_;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
  if (!lastDirect_ && scene_.samples > 0 && !resolve_.fbo) {
    // Resolved straight into the window, which may be shown already: resolve it once more.
    if (!resolve_.Make(w, h, 0, /*withDepth=*/false)) {
      if (error) *error = "cannot make a framebuffer to read the frame from";
      return false;
    }
    ResolveTarget();
  }
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, lastDirect_ ? 0 : resolve_.fbo ? resolve_.fbo : scene_.fbo);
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

}  // namespace engine::render
