/*
 * Exercises the developer overlay at three levels: its registry of entries, the F1 key, and its
 * drawing over a real OpenGL window. The overlay is reached through static functions with one
 * shared state, so the fixture empties and closes it before and after each test. The drawing test
 * clears the window to black, draws, and counts the pixels that are no longer black, first with
 * the overlay closed and then open.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/dev_overlay.h"
#include "engine/render/renderer.h"

using engine::DevOverlay;

namespace {
struct DevOverlayTest : ::testing::Test {
  void SetUp() override { DevOverlay::Clear(); DevOverlay::Open(false); }
  void TearDown() override { DevOverlay::Clear(); DevOverlay::Open(false); }
};

// For looking at it: HF_OVERLAY_PICTURE=overlay.ppm writes what the window holds.
void WritePicture(const char* path, int w, int h) {
  using ReadPixels = void (*)(int, int, int, int, unsigned, unsigned, void*);
  // The function is looked up through SDL and works on the current OpenGL context, so call this
  // only once the renderer exists.
  auto read = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"));
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 3);
  read(0, 0, w, h, 0x1907 /* RGB */, 0x1401, px.data());
  if (FILE* f = std::fopen(path, "wb")) {
    std::fprintf(f, "P6 %d %d 255\n", w, h);
    // OpenGL gives the bottom row first and PPM wants the top row first, so rows are written from
    // h - 1 down to 0.
    for (int y = h - 1; y >= 0; --y) std::fwrite(&px[static_cast<std::size_t>(y) * w * 3], 1, static_cast<std::size_t>(w) * 3, f);
    std::fclose(f);
  }
}

SDL_Event Key(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  return e;
}
}  // namespace

TEST_F(DevOverlayTest, TheRegistryKeepsSectionsAndDrivesItsEntries) {
  float value = 1;
  int presses = 0;
  DevOverlay::AddText("Shot", [] { return std::string("planned"); });
  // These functions hold references to the test's locals; the Clear in TearDown drops them before
  // another test can call them.
  DevOverlay::AddSlider("Feel", "force", [&] { return value; }, [&](float v) { value = v; }, 0.5f, 4);
  DevOverlay::AddButton("Feel", "print", [&] { ++presses; });
  EXPECT_EQ(DevOverlay::EntryCount("Shot"), 1);
  EXPECT_EQ(DevOverlay::EntryCount("Feel"), 2);
  EXPECT_EQ(DevOverlay::EntryCount("Nothing"), 0);
  EXPECT_TRUE(DevOverlay::SetSlider("Feel", "force", 2.5f));
  EXPECT_FLOAT_EQ(value, 2.5f);
  // Out of range still succeeds: 99 reaches the setter as the maximum, 4.
  EXPECT_TRUE(DevOverlay::SetSlider("Feel", "force", 99));
  EXPECT_FLOAT_EQ(value, 4) << "a slider keeps to its range";
  EXPECT_FALSE(DevOverlay::SetSlider("Feel", "print", 1)) << "a button is no slider";
  // The slider exists, but under Feel: an entry is found by section and name together.
  EXPECT_FALSE(DevOverlay::SetSlider("Shot", "force", 1));
  EXPECT_TRUE(DevOverlay::Press("Feel", "print"));
  EXPECT_EQ(presses, 1);
}

// The expectations compare with Available(), so the test holds in both builds: without the
// overlay, F1 is not taken and nothing opens.
TEST_F(DevOverlayTest, F1OpensAndClosesItOnlyWhereItIsBuilt) {
  const SDL_Event f1 = Key(SDLK_F1), other = Key(SDLK_a);
  EXPECT_FALSE(DevOverlay::HandleEvent(other));
  EXPECT_FALSE(DevOverlay::IsOpen());
  EXPECT_EQ(DevOverlay::HandleEvent(f1), DevOverlay::Available()) << "F1 is the overlay's when it is built";
  EXPECT_EQ(DevOverlay::IsOpen(), DevOverlay::Available());
  DevOverlay::HandleEvent(f1);
  EXPECT_FALSE(DevOverlay::IsOpen());
}

// Drawn over whatever the window holds; nothing at all while closed.
TEST_F(DevOverlayTest, OpenItDrawsOverTheWindowClosedItDrawsNothing) {
  if (!DevOverlay::Available()) GTEST_SKIP() << "built without the overlay";
  // The 0 keeps a driver already set in the environment. The call has to come before CreateGL
  // makes the window.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::render::WindowOptions o;
  o.width = 540;
  o.height = 960;
  o.visible = false;
  o.vsync = false;
  std::string error;
  std::unique_ptr<engine::render::Renderer> renderer = engine::render::Renderer::CreateGL(o, &error);
  ASSERT_TRUE(renderer) << error;
  using ClearColor = void (*)(float, float, float, float);
  using Clear = void (*)(unsigned);
  using BindFramebuffer = void (*)(unsigned, unsigned);
  using ReadPixels = void (*)(int, int, int, int, unsigned, unsigned, void*);
  auto clearColor = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
  auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
  auto bind = reinterpret_cast<BindFramebuffer>(SDL_GL_GetProcAddress("glBindFramebuffer"));
  auto read = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"));
  ASSERT_TRUE(clearColor && clear && bind && read);
  int w = 0, h = 0;
  // On a high-density screen the drawable can be larger than the 540 x 960 asked for, so the
  // pixels are read by its real size.
  SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &w, &h);
  ASSERT_GT(w, 0);
  auto changed = [&] {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    bind(0x8CA8 /* READ_FRAMEBUFFER */, 0);
    read(0, 0, w, h, 0x1908 /* RGBA */, 0x1401 /* UNSIGNED_BYTE */, px.data());
    int n = 0;
    // A pixel counts once if its red, green or blue is above 8 of 255; anything darker passes as
    // black.
    for (std::size_t i = 0; i < px.size(); i += 4) n += px[i] > 8 || px[i + 1] > 8 || px[i + 2] > 8;
    return n;
  };
  DevOverlay::AddText("Shot", [] { return std::string("planned 7.10 m/s over 1.30 s"); });
  float v = 2;
  DevOverlay::AddSlider("Feel", "force factor", [&] { return v; }, [&](float x) { v = x; }, 0.5f, 4);
  DevOverlay::AddButton("Feel", "print feel.json", [] {});
  for (bool open : {false, true}) {
    DevOverlay::Open(open);
    bind(0x8D40, 0);
    clearColor(0, 0, 0, 1);
    clear(0x4000 /* COLOR_BUFFER_BIT */);
    DevOverlay::RecordFrame(1.0 / 60, 0.0004);
    DevOverlay::Draw();
    // ImGui lays a new window out on its first frame and shows it from the second.
    if (open) DevOverlay::Draw();
    if (open) {
      if (const char* picture = std::getenv("HF_OVERLAY_PICTURE")) WritePicture(picture, w, h);
      // Of the 518400 pixels of a 540 x 960 window this asks for just under 4 percent.
      EXPECT_GT(changed(), 20000) << "a window of text and sliders";
    } else {
      EXPECT_EQ(changed(), 0);
    }
  }
  // This comes while the renderer still exists; it is destroyed when the test's scope ends, after
  // this call.
  DevOverlay::Shutdown();
}
