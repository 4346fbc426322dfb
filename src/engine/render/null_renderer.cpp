/*
 * A renderer that draws nothing: frames and presents are no-ops and screenshots fail with a
 * message, but creating or resizing it still sets the Screen size, so code that reads the size
 * sees the requested dimensions.
 */
#include "engine/input/screen.h"
#include "engine/render/renderer.h"

namespace engine::render {
namespace {
class NullRenderer final : public Renderer {
 public:
  NullRenderer(int w, int h) { Screen::SetSize(w, h); }
  void RenderFrame(SceneManager&) override {}
  void Present() override {}
  bool SaveScreenshot(const std::string&, std::string* error) override {
    if (error) *error = "the null renderer draws nothing; pictures need the GL renderer";
    return false;
  }
  void Resize(int w, int h) override { Screen::SetSize(w, h); }
  bool IsNull() const override { return true; }
};
}  // namespace

std::unique_ptr<Renderer> Renderer::CreateNull(int width, int height) {
  return std::make_unique<NullRenderer>(width, height);
}

}  // namespace engine::render
