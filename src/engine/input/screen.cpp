/*
 * Keeps the drawable size and the requested resolution apart, with one counter for both, so a
 * reader can compare Version() with the value it last saw to notice a change.
 */
#include "engine/input/screen.h"

namespace engine {
namespace {
int g_w = 540, g_h = 960, g_resW = 0, g_resH = 0, g_version = 0;
bool g_fullscreen = false;
}  // namespace

int Screen::Width() { return g_w; }
int Screen::Height() { return g_h; }
ScreenOrientation Screen::Orientation() {
  // A square counts as portrait.
  return g_h >= g_w ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
}
void Screen::SetSize(int w, int h) {
  // Non-positive or unchanged sizes leave the version alone, whereas the setters below raise it on
  // every call.
  if (w <= 0 || h <= 0 || (w == g_w && h == g_h)) return;
  g_w = w;
  g_h = h;
  ++g_version;
}
void Screen::SetResolution(int w, int h, bool fullscreen) {
  g_resW = w;
  g_resH = h;
  g_fullscreen = fullscreen;
  ++g_version;
}
int Screen::ResolutionWidth() { return g_resW; }
int Screen::ResolutionHeight() { return g_resH; }
bool Screen::FullScreen() { return g_fullscreen; }
void Screen::SetFullScreen(bool on) {
  g_fullscreen = on;
  ++g_version;
}
int Screen::Version() { return g_version; }

}  // namespace engine
