// Until the GL renderer lands: no window.
#include "engine/render/renderer.h"

namespace engine::render {
std::unique_ptr<Renderer> Renderer::CreateGL(const WindowOptions&, std::string* error) {
  if (error) *error = "this build has no GL renderer yet";
  return nullptr;
}
}  // namespace engine::render
