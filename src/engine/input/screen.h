#pragma once
// Screen: the drawable size in pixels and the resolution the game asks for.
namespace engine {

enum class ScreenOrientation { Portrait, Landscape };

class Screen {
 public:
  static int Width();
  static int Height();
  static ScreenOrientation Orientation();
  /// Set by the window (or the headless runner) when the drawable size changes.
  static void SetSize(int width, int height);
  /// The game's request for a rendering resolution (0 x 0: the window's own size).
  static void SetResolution(int width, int height, bool fullscreen);
  static int ResolutionWidth();
  static int ResolutionHeight();
  static bool FullScreen();
  static void SetFullScreen(bool on);
  /// Bumped whenever the size or the requested resolution changes.
  static int Version();
};

}  // namespace engine
