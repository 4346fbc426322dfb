#pragma once
// Renderer: draws the loaded scenes (3D, then the UI canvases) once per frame. The GL renderer
// owns the SDL window (or an offscreen surface); the null renderer draws nothing and keeps the
// same screen size, for headless runs and tests.
#include <memory>
#include <string>

namespace engine {
class Scene;
class SceneManager;
}

namespace engine::render {

struct WindowOptions {
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  /// false: no window on screen (SDL's offscreen driver); pictures still work.
  bool visible = true;
  bool vsync = true;
  /// Multisample anti-aliasing samples per pixel (0: none); capped by what the driver offers.
  int msaa = 4;
  /// true when frames are read back as pictures: every frame then goes through the offscreen
  /// target, none is drawn straight into the window.
  bool pictures = false;
  std::string title;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  static std::unique_ptr<Renderer> CreateNull(int width, int height);
  /// Opens the window and its GL context. nullptr and a message in `error` when it can't.
  static std::unique_ptr<Renderer> CreateGL(const WindowOptions& options, std::string* error);

  /// Draws the active scenes into the back buffer.
  virtual void RenderFrame(SceneManager& scenes) = 0;
  /// Readies a scene that is not shown yet (a held background load) so that its first frame is
  /// an ordinary one: the pictures of its meshes and particles are made and uploaded, its meshes
  /// uploaded and every way it draws compiled, by drawing it once where nothing is shown. What
  /// is on screen does not change. The null renderer does nothing.
  virtual void Prewarm(const Scene& /*scene*/) {}
  /// Shows the back buffer (swaps); offscreen, waits until the frame is drawn.
  virtual void Present() = 0;
  /// Writes the last rendered frame as a PNG. false and a message on failure.
  virtual bool SaveScreenshot(const std::string& path, std::string* error) = 0;
  virtual void Resize(int width, int height) = 0;
  virtual void ToggleFullscreen() {}
  virtual bool IsNull() const = 0;
  /// Seconds the calling thread has spent inside the GL driver's functions so far when the frame
  /// times are asked for (<PROGRAM>_FRAME_TIMES=1); 0 otherwise and for the null renderer.
  virtual double DriverSeconds() const { return 0; }
};

}  // namespace engine::render
