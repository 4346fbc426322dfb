// The real GL renderer, offscreen (SDL's offscreen video driver with EGL): pictures of small
// known scenes, read back and checked loosely, never pixel by pixel.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/image.h"
#include "engine/render/instance_batch.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/procedural_texture.h"
#include "engine/render/renderer.h"

using namespace engine;
using namespace engine::render;

namespace {
struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> px;
  // (x, y) with y up from the bottom, like screen pixels.
  Color At(int x, int y) const {
    const unsigned char* p = &px[(static_cast<std::size_t>(h - 1 - y) * w + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  }
  Color Mean(int cx, int cy, int r) const {
    Color sum(0, 0, 0, 0);
    int n = 0;
    for (int y = cy - r; y <= cy + r; ++y)
      for (int x = cx - r; x <= cx + r; ++x) {
        const Color c = At(x, y);
        sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
        ++n;
      }
    return {sum.r / n, sum.g / n, sum.b / n, 1};
  }
};

bool Load(const std::string& path, Picture& out) {
  int n = 0;
  unsigned char* data = stbi_load(path.c_str(), &out.w, &out.h, &n, 4);
  if (!data) return false;
  out.px.assign(data, data + static_cast<std::size_t>(out.w) * out.h * 4);
  stbi_image_free(data);
  return true;
}

bool Near(const Color& a, const Color& b, float tol) {
  return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol;
}

struct GlTest : ::testing::Test {
  Engine engine;
  std::unique_ptr<Renderer> renderer;
  std::filesystem::path dir;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RenderSettings::Reset();  // the ambient light and fog are the process's: a scene before may have set them
    WindowOptions o;
    o.width = 180;
    o.height = 320;
    o.visible = false;
    o.vsync = false;
    std::string error;
    renderer = Renderer::CreateGL(o, &error);
    ASSERT_TRUE(renderer) << error;
    engine.onRender = [this] { renderer->RenderFrame(engine.Scenes()); };
    dir = std::filesystem::temp_directory_path() / ("hf_render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    engine.Scenes().Clear();
    renderer.reset();
    std::filesystem::remove_all(dir);
  }
  void Load(const char* scene, SceneManager::Builder build) {
    SceneManager::Register(scene, std::move(build));
    ASSERT_TRUE(engine.Scenes().LoadSceneNow(scene));
  }
  Picture Shoot(const char* name) {
    const std::string path = (dir / name).string();
    std::string error;
    EXPECT_TRUE(renderer->SaveScreenshot(path, &error)) << error;
    Picture p;
    EXPECT_TRUE(::Load(path, p)) << path;
    return p;
  }
};

void AddCamera(Scene& s, Color bg) {
  Object* o = s.CreateObject("Main Camera");
  auto* cam = o->AddComponent<Camera>();
  cam->backgroundColor = bg;
}

Object* AddQuad(Scene& s, const char* name, Color c, Vector3 pos, float size, bool doubleSided = false) {
  Object* o = s.CreateObject(name);
  o->SetPosition(pos);
  auto mat = Material::MakeUnlit(c);
  mat->doubleSided = doubleSided;
  o->AddComponent<MeshRenderer>(meshes::Quad(size, size), mat);
  return o;
}
}  // namespace

TEST_F(GlTest, DrawsWhereTheCameraMathsSaysAndCullsBackFaces) {
  Load("GlTest.Known", [](Scene& s) {
    AddCamera(s, Color::Hex(0x000040));
    // A small white marker off centre, up and to the right, and a red quad facing away.
    Object* marker = s.CreateObject("Marker");
    marker->SetPosition({0.8f, 1.2f, 6});
    marker->AddComponent<MeshRenderer>(meshes::Box(Vector3(0.2f)), Material::MakeUnlit(Color::White()));
    AddQuad(s, "Away", Color::Red(), {-0.8f, -1.2f, 6}, 0.5f)->SetRotation(math::Euler(0, 180, 0));
    AddQuad(s, "AwayTwoSided", Color::Green(), {0.8f, -1.2f, 6}, 0.5f, true)->SetRotation(math::Euler(0, 180, 0));
  });
  engine.Frame(1.0 / 60);
  const Picture p = Shoot("known.png");
  ASSERT_EQ(p.w, 180);
  ASSERT_EQ(p.h, 320);
  EXPECT_EQ(Screen::Width(), 180);
  EXPECT_EQ(Screen::Height(), 320);
  // Centroid of the white pixels against WorldToScreenPoint: the picture is upright, not
  // mirrored, and the GL matrices agree with the conversions the game uses.
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x)
      if (Near(p.At(x, y), Color::White(), 0.1f)) sx += x + 0.5, sy += y + 0.5, ++n;
  ASSERT_GT(n, 20);
  const Vector3 expected = Camera::Main()->WorldToScreenPoint({0.8f, 1.2f, 6});
  EXPECT_NEAR(sx / n, expected.x, 2.0);
  EXPECT_NEAR(sy / n, expected.y, 2.0);
  // The one-sided quad seen from behind is culled; the double-sided one shows.
  const Vector3 away = Camera::Main()->WorldToScreenPoint({-0.8f, -1.2f, 6});
  EXPECT_TRUE(Near(p.At(static_cast<int>(away.x), static_cast<int>(away.y)), Color::Hex(0x000040), 0.05f));
  const Vector3 twoSided = Camera::Main()->WorldToScreenPoint({0.8f, -1.2f, 6});
  EXPECT_TRUE(Near(p.At(static_cast<int>(twoSided.x), static_cast<int>(twoSided.y)), Color::Green(), 0.05f));
}

TEST_F(GlTest, OverlayDrawsOverTheSceneInOrderClippedAndBlended) {
  Load("GlTest.Overlay", [](Scene& s) {
    AddCamera(s, Color::Black());
    AddQuad(s, "Back", Color::Blue(), {0, 0, 3}, 10);  // fills the view
  });
  struct Producer {
    static void Fill(DrawList2D& out, void*) {
      // Red over the left half, clipped to the lower half; then half-transparent white on top
      // of the right half.
      out.AddQuad(Rect{0, 0, 90, 320}, {0, 0}, {1, 1}, Color::Red(), nullptr, Rect{0, 0, 180, 160});
      out.AddQuad(Rect{90, 0, 90, 320}, {0, 0}, {1, 1}, Color::White().WithAlpha(0.5f), nullptr, Rect{});
    }
  };
  Overlay2D::AddProducer(&Producer::Fill, nullptr);
  engine.Frame(1.0 / 60);
  Overlay2D::RemoveProducer(&Producer::Fill, nullptr);
  const Picture p = Shoot("overlay.png");
  EXPECT_TRUE(Near(p.Mean(45, 80, 3), Color::Red(), 0.05f)) << "inside the clip";
  EXPECT_TRUE(Near(p.Mean(45, 240, 3), Color::Blue(), 0.05f)) << "clipped away";
  EXPECT_TRUE(Near(p.Mean(135, 160, 3), Color(0.5f, 0.5f, 1.0f), 0.06f)) << "alpha-blended over the scene";
}

TEST_F(GlTest, DemoCourtPictureIsWrittenWithTheBoardInTheMiddle) {
  ASSERT_TRUE(SceneManager::IsRegistered("render-demo")) << "the demos library is linked whole";
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("render-demo"));
  engine.Run(30);
  const Picture p = Shoot("demo.png");
  ASSERT_EQ(p.w, 180);
  // Loose: the middle of the demo court is the white backboard.
  const Color mid = p.Mean(p.w / 2, p.h / 2 + 12, 2);
  EXPECT_GT(mid.r, 0.6f);
  EXPECT_GT(mid.g, 0.6f);
  EXPECT_GT(mid.b, 0.6f);
  // The floor (lower part of the picture) is warm wood: more red than blue.
  const Color floor = p.Mean(p.w / 4, p.h / 8, 3);
  EXPECT_GT(floor.r, floor.b + 0.1f);
}

TEST_F(GlTest, ScreenshotFailuresAreReported) {
  std::string error;
  EXPECT_FALSE(renderer->SaveScreenshot((dir / "early.png").string(), &error));
  EXPECT_NE(error.find("no frame"), std::string::npos) << error;
  Load("GlTest.Empty", [](Scene&) {});
  engine.Frame(1.0 / 60);
  error.clear();
  EXPECT_FALSE(renderer->SaveScreenshot((dir / "missing-folder" / "x.png").string(), &error));
  EXPECT_NE(error.find("missing-folder"), std::string::npos) << error;
  EXPECT_TRUE(renderer->SaveScreenshot((dir / "empty.png").string(), &error)) << "no camera still makes a picture";
}

TEST(NullRenderer, KeepsTheScreenSizeAndRefusesPictures) {
  auto r = Renderer::CreateNull(300, 500);
  EXPECT_TRUE(r->IsNull());
  EXPECT_EQ(Screen::Width(), 300);
  EXPECT_EQ(Screen::Height(), 500);
  std::string error;
  EXPECT_FALSE(r->SaveScreenshot("/tmp/never.png", &error));
  EXPECT_FALSE(error.empty());
  Screen::SetSize(540, 960);
}

TEST_F(GlTest, RequestedResolutionIsDrawnAtThatSizeAndNeverAboveTheWindow) {
  Load("GlTest.Resolution", [](Scene& s) { AddCamera(s, Color::Red()); });
  Screen::SetResolution(90, 160, true);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(Screen::Width(), 90);
  EXPECT_EQ(Screen::Height(), 160);
  Picture p = Shoot("low.png");
  EXPECT_EQ(p.w, 90);
  EXPECT_EQ(p.h, 160);
  EXPECT_TRUE(Near(p.At(45, 80), Color::Red(), 0.02f));
  Screen::SetResolution(4000, 4000, true);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(Screen::Width(), 180) << "clamped to the window";
  // A square request on a portrait window keeps the window's shape inside it.
  Screen::SetResolution(120, 120, true);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(Screen::Width(), 68);
  EXPECT_EQ(Screen::Height(), 120);
  Screen::SetResolution(0, 0, false);
  engine.Frame(1.0 / 60);
  p = Shoot("back.png");
  EXPECT_EQ(p.w, 180);
  EXPECT_EQ(p.h, 320);
}

namespace {
// A court in miniature: a light, a lit box with a painted mipmapped picture, an opaque quad and
// a see-through one in front of the camera.
render::TexturePtr g_checker;
void BuildWarmCourt(Scene& s) {
  AddCamera(s, Color::Hex(0x203040));
  Object* sun = s.CreateObject("Sun");
  sun->SetRotation(math::Euler(50, 30, 0));
  sun->AddComponent<Light>();
  g_checker = Texture::Painted(8, 8, [] {
    Image img(8, 8, Color::White());
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if ((x + y) % 2) img.Set(x, y, Color::Hex(0xd04020));
    return img;
  }, "checker");
  g_checker->mipmaps = true;
  Object* box = s.CreateObject("Box");
  box->SetPosition({0, 0.3f, 5});
  box->SetRotation(math::Euler(20, 35, 0));
  box->AddComponent<MeshRenderer>(meshes::Box(Vector3(1.2f)), Material::Make(Color::White(), g_checker));
  AddQuad(s, "Floor", Color::Hex(0x3a7d44), {0, -1.4f, 6}, 4)->SetRotation(math::Euler(90, 0, 0));
  Object* glass = AddQuad(s, "Glass", Color::White(), {0.4f, 0.2f, 3}, 1.0f);
  glass->GetComponent<MeshRenderer>()->SetMaterial(Material::MakeTransparent(Color::Hex(0x80c0ff).WithAlpha(0.5f)));
}
}  // namespace

// A scene held by a background load is readied off screen: the loading frames show what they
// showed, the picture is made before the scene comes in, and the scene's first frame draws the
// same pixels as the same scene shown without it. Both pictures come from this run, on this
// driver, so they are compared exactly.
TEST_F(GlTest, APrewarmedSceneDrawsItsFirstFrameAsWithoutAndLeavesTheScreenAlone) {
  SceneManager::Register("GlTest.Court", BuildWarmCourt);
  Load("GlTest.Loading", [](Scene& s) {
    AddCamera(s, Color::Hex(0x101010));
    AddQuad(s, "Bar", Color::Hex(0xffd34d), {0, 0, 4}, 1.5f);
  });
  engine.Frame(1.0 / 60);
  const Picture loadingBefore = Shoot("loading_before.png");

  auto op = engine.Scenes().LoadSceneAsync("GlTest.Court");
  ASSERT_TRUE(op);
  op->SetAllowSceneActivation(false);
  for (int i = 0; i < 10 && !engine.Scenes().HeldScene(); ++i) engine.Frame(1.0 / 60);
  const Scene* held = engine.Scenes().HeldScene();
  ASSERT_TRUE(held);
  ASSERT_FALSE(g_checker->HasPixels());
  ASSERT_EQ(g_checker->backendId, 0u);
  renderer->Prewarm(*held);
  // Made and uploaded; its pixels are freed once the GPU holds them.
  EXPECT_NE(g_checker->backendId, 0u) << "the held scene's picture is made while the loading screen shows";
  engine.Frame(1.0 / 60);
  const Picture loadingAfter = Shoot("loading_after.png");
  EXPECT_TRUE(loadingAfter.px == loadingBefore.px) << "the prewarm drew where it shows";

  op->SetAllowSceneActivation(true);
  engine.Frame(1.0 / 60);
  ASSERT_EQ(engine.Scenes().ActiveScene()->Name(), "GlTest.Court");
  engine.Frame(1.0 / 60);
  const Picture warmed = Shoot("court_warmed.png");

  ASSERT_TRUE(engine.Scenes().LoadSceneNow("GlTest.Loading"));
  engine.Frame(1.0 / 60);
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("GlTest.Court"));
  engine.Frame(1.0 / 60);
  const Picture plain = Shoot("court_plain.png");
  g_checker.reset();

  ASSERT_EQ(warmed.px.size(), plain.px.size());
  EXPECT_TRUE(warmed.px == plain.px) << "the first frame after a prewarm differs from one without";
  const Vector3 box = Camera::Main()->WorldToScreenPoint({0, 0.3f, 5});
  EXPECT_FALSE(Near(warmed.At(static_cast<int>(box.x), static_cast<int>(box.y)), Color::Hex(0x203040), 0.05f))
      << "the court drew its box";
}

namespace {
// A logo's first frame: a background colour, a flat panel on whole pixels, a round sprite with
// a see-through border at a fractional place and size (a widget mid-tween) and a half-faded
// strip over both.
TexturePtr g_disc;
void FillLogo(DrawList2D& out, void*) {
  out.AddQuad(Rect{10, 20, 160, 60}, {0, 0}, {1, 1}, Color::Hex(0x1b2a49), nullptr, Rect{});
  out.AddQuad(Rect{40.37f, 120.6f, 97.3f, 97.3f}, {0, 0}, {1, 1}, Color::White(), g_disc, Rect{});
  out.AddQuad(Rect{0, 150, 180, 30}, {0, 0}, {1, 1}, Color::Hex(0xffd34d).WithAlpha(0.4f), nullptr, Rect{0, 0, 180, 170});
}
TexturePtr Disc() {
  return Texture::Painted(32, 32, [] {
    Image img(32, 32, Color::White().WithAlpha(0));
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const float d = std::hypot(x + 0.5f - 16, y + 0.5f - 16);
        if (d < 13) img.Set(x, y, Color::Hex(0xe07020).WithAlpha(std::clamp(13 - d, 0.0f, 1.0f)));
      }
    return img;
  }, "disc");
}

std::unique_ptr<Renderer> OpenWindow(bool pictures) {
  WindowOptions o;
  o.width = 180;
  o.height = 320;
  o.visible = true;
  o.pictures = pictures;
  o.vsync = false;
  std::string error;
  auto r = Renderer::CreateGL(o, &error);
  EXPECT_TRUE(r) << error;
  return r;
}
}  // namespace

// A shown window's first frames of UI only go straight into the window, without the
// multisampled target, while the usual way is warmed behind them: each must look exactly like
// the frame through the target that follows them, and each can be read back only until shown.
TEST_F(GlTest, TheFirstFramesOfUiOnlyDrawnStraightToTheWindowLookAsThroughTheTarget) {
  renderer.reset();
  renderer = OpenWindow(false);
  ASSERT_TRUE(renderer);
  g_disc = Disc();
  Load("GlTest.Logo", [](Scene& s) { AddCamera(s, Color::Hex(0x0d1524)); });
  Overlay2D::AddProducer(&FillLogo, nullptr);
  std::vector<Picture> direct;
  Picture through;
  std::string error;
  for (int frame = 0; frame < 10 && through.px.empty(); ++frame) {
    engine.Frame(1.0 / 60);
    Picture p = Shoot("frame.png");
    renderer->Present();
    if (renderer->SaveScreenshot((dir / "after.png").string(), &error))
      through = std::move(p);
    else
      direct.push_back(std::move(p));
  }
  Overlay2D::RemoveProducer(&FillLogo, nullptr);
  g_disc.reset();

  ASSERT_FALSE(direct.empty()) << "the first frame went through the target";
  ASSERT_FALSE(through.px.empty()) << "the frames never went the usual way";
  for (std::size_t f = 0; f < direct.size(); ++f) {
    ASSERT_EQ(direct[f].px.size(), through.px.size());
    int differing = 0;
    for (std::size_t i = 0; i < through.px.size(); ++i) differing += direct[f].px[i] != through.px[i];
    EXPECT_EQ(differing, 0) << "bytes that differ between direct frame " << f << " and the one through the target";
  }
  EXPECT_TRUE(Near(through.Mean(90, 50, 3), Color::Hex(0x1b2a49), 0.02f)) << "the panel drew";
  EXPECT_TRUE(Near(through.Mean(89, 140, 2), Color::Hex(0xe07020), 0.05f)) << "the sprite drew";
}

// Which first frames may skip the target: a shown window's UI only. One with 3D content, a run
// that takes pictures and a hidden window draw through it (and can read it back after showing);
// a frame of UI after one with 3D goes through it too.
TEST_F(GlTest, OnlyAShownWindowsFirstFrameOfUiGoesStraightToTheWindow) {
  struct Case {
    const char* what;
    bool visible, pictures, mesh, direct;
  };
  const Case cases[] = {
      {"UI only", true, false, false, true},
      {"a mesh", true, false, true, false},
      {"pictures taken", true, true, false, false},
      {"a hidden window", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.Scenes().Clear();
    renderer.reset();
    WindowOptions o;
    o.width = 180;
    o.height = 320;
    o.visible = c.visible;
    o.pictures = c.pictures;
    o.vsync = false;
    std::string error;
    renderer = Renderer::CreateGL(o, &error);
    ASSERT_TRUE(renderer) << error;
    const std::string name = std::string("GlTest.First.") + c.what;
    const bool mesh = c.mesh;
    Load(name.c_str(), [mesh](Scene& s) {
      AddCamera(s, Color::Hex(0x203040));
      if (mesh) AddQuad(s, "Quad", Color::Red(), {0, 0, 3}, 10);
    });
    engine.Frame(1.0 / 60);
    const Picture first = Shoot("first.png");
    EXPECT_TRUE(Near(first.Mean(90, 160, 2), mesh ? Color::Red() : Color::Hex(0x203040), 0.02f));
    renderer->Present();
    EXPECT_EQ(renderer->SaveScreenshot((dir / "after.png").string(), &error), !c.direct) << error;
    if (!mesh) continue;
    engine.Scenes().Clear();
    Load((name + ".ui").c_str(), [](Scene& s) { AddCamera(s, Color::Hex(0x203040)); });
    engine.Frame(1.0 / 60);
    renderer->Present();
    EXPECT_TRUE(renderer->SaveScreenshot((dir / "later.png").string(), &error)) << error;
  }
}

// A shown window that takes no pictures resolves the multisampled frame straight into itself,
// without a copy of its own; a picture asked of it all the same is the frame a window taking
// pictures reads back, byte for byte, its smoothed edges included, frame after frame.
TEST_F(GlTest, AWindowWithoutPicturesResolvesStraightIntoItselfAndStillReadsTheFrameBack) {
  std::vector<Picture> shots[2];
  for (const bool pictures : {true, false}) {
    SCOPED_TRACE(pictures ? "taking pictures" : "no pictures");
    engine.Scenes().Clear();
    renderer.reset();
    renderer = OpenWindow(pictures);
    ASSERT_TRUE(renderer);
    const std::string name = std::string("GlTest.Resolve.") + (pictures ? "pictures" : "window");
    Load(name.c_str(), [](Scene& s) {
      AddCamera(s, Color::Hex(0x203040));
      Object* q = AddQuad(s, "Quad", Color::Red(), {0, 0, 4}, 1.5f);
      q->SetRotation(math::Euler(0, 0, 25));
    });
    for (int frame = 0; frame < 3; ++frame) {
      engine.Frame(1.0 / 60);
      shots[pictures].push_back(Shoot("frame.png"));
      renderer->Present();
    }
  }
  ASSERT_EQ(shots[0].size(), shots[1].size());
  for (std::size_t f = 0; f < shots[0].size(); ++f) {
    ASSERT_EQ(shots[0][f].px.size(), shots[1][f].px.size());
    int differing = 0, blended = 0;
    for (std::size_t i = 0; i < shots[1][f].px.size(); ++i) differing += shots[0][f].px[i] != shots[1][f].px[i];
    for (std::size_t i = 0; i + 3 < shots[1][f].px.size(); i += 4)
      blended += shots[1][f].px[i] != 0xff && shots[1][f].px[i] != 0x20;  // neither the quad's red nor the sky's
    EXPECT_EQ(differing, 0) << "bytes that differ in frame " << f;
    EXPECT_GT(blended, 0) << "the quad's edges are smoothed in frame " << f;
  }
  EXPECT_TRUE(Near(shots[0][0].Mean(90, 160, 2), Color::Red(), 0.02f));
}

// A mesh's coverage texture (one byte a texel) draws as a white picture of that alpha would:
// the material's tint over the scene where it has ink, the scene where it has none, the same
// bytes with its mipmaps, and a coloured picture drawn after it is not read as coverage.
TEST_F(GlTest, AMeshsCoverageTextureDrawsAsTheWhitePictureOfItsInk) {
  auto ink = [](int x, int y) { return (x / 8 + y / 8) % 2 ? 1.0f : x / 63.0f * 0.5f; };
  Image cov = Image::Coverage(64, 64), white(64, 64, Color::White().WithAlpha(0));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      cov.Set(x, y, Color(1, 1, 1, ink(x, y)));
      white.Set(x, y, Color(1, 1, 1, ink(x, y)));
    }
  auto green = std::make_shared<Texture>(Image(4, 4, Color::Green()), "green");
  std::vector<Picture> shots;
  for (Image* img : {&white, &cov}) {
    engine.Scenes().Clear();
    auto tex = std::make_shared<Texture>(*img, "ink");
    tex->mipmaps = true;
    const std::string name = std::string("GlTest.Ink.") + (img->channels == 1 ? "coverage" : "rgba");
    Load(name.c_str(), [tex, green](Scene& s) {
      AddCamera(s, Color::Hex(0x203040));
      Object* q = AddQuad(s, "Ink", Color::White(), {0, 0.5f, 5}, 2);
      auto mat = Material::MakeTransparent(Color(1, 0.6f, 0.2f, 1), tex);
      q->GetComponent<MeshRenderer>()->material = mat;
      // Nearer, so drawn after the ink among the see-through meshes.
      Object* g = AddQuad(s, "Green", Color::White(), {0, -1.2f, 4}, 1);
      g->GetComponent<MeshRenderer>()->material = Material::MakeTransparent(Color::White(), green);
    });
    engine.Frame(1.0 / 60);
    shots.push_back(Shoot("ink.png"));
  }
  ASSERT_EQ(shots[0].px.size(), shots[1].px.size());
  int differing = 0;
  for (std::size_t i = 0; i < shots[0].px.size(); ++i) differing += shots[0].px[i] != shots[1].px[i];
  EXPECT_EQ(differing, 0) << "bytes that differ between the RGBA and the coverage picture";
  EXPECT_TRUE(Near(shots[1].Mean(90, 80, 2), Color::Green(), 0.02f)) << "the green quad after the ink";
  int inked = 0;
  for (int y = 135; y < 245; ++y)
    for (int x = 40; x < 140; ++x) inked += shots[1].Mean(x, y, 0).r > 0.4f;
  EXPECT_GT(inked, 4000) << "the tint shows where the ink is";
}

// A coverage page (one byte a pixel, as glyph pages are) drawn tinted over the scene: what it
// covers shows the tint, the rest the scene; a rectangle added after the first upload (as a new
// glyph is) shows too, at its place, and the first one stays.
TEST_F(GlTest, ACoveragePageDrawsTintedAndARectangleAddedLaterShowsWhereItWasAdded) {
  Load("GlTest.Coverage", [](Scene& s) { AddCamera(s, Color::Blue()); });
  static TexturePtr page;
  page = std::make_shared<Texture>(Image::Coverage(180, 320), "coverage");
  page->filter = TextureFilter::Nearest;
  auto fill = [](PixelRect r) {
    Image& img = page->MutableImage(r);
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) img.Set(x, y, Color(1, 1, 1, 1));
  };
  fill({10, 10, 40, 40});  // rows from the top: the picture's upper left
  struct Producer {
    static void Fill(DrawList2D& out, void*) {
      out.AddQuad(Rect{0, 0, 180, 320}, {0, 0}, {1, 1}, Color::Red(), page, Rect{});
    }
  };
  Overlay2D::AddProducer(&Producer::Fill, nullptr);
  engine.Frame(1.0 / 60);
  const Picture first = Shoot("coverage_first.png");
  fill({120, 200, 30, 50});
  EXPECT_EQ(page->DirtyRect().w, 30) << "only the added rectangle goes up";
  engine.Frame(1.0 / 60);
  Overlay2D::RemoveProducer(&Producer::Fill, nullptr);
  const Picture second = Shoot("coverage_second.png");
  page.reset();
  // Screen y is up from the bottom: image row y is screen row 319 - y.
  EXPECT_TRUE(Near(first.Mean(30, 289, 3), Color::Red(), 0.05f)) << "covered: the tint";
  EXPECT_TRUE(Near(first.Mean(135, 94, 3), Color::Blue(), 0.05f)) << "not yet covered: the scene";
  EXPECT_TRUE(Near(second.Mean(30, 289, 3), Color::Red(), 0.05f)) << "the first rectangle stays";
  EXPECT_TRUE(Near(second.Mean(135, 94, 3), Color::Red(), 0.05f)) << "the added rectangle, at its place";
  EXPECT_TRUE(Near(second.Mean(90, 160, 3), Color::Blue(), 0.05f)) << "and nothing between them";
}

TEST_F(GlTest, TheShadowMapDarkensTheFloorUnderABodyAndNothingElse) {
  Light* light = nullptr;
  Load("GlTest.Shadow", [&light](Scene& s) {
    Object* camObj = s.CreateObject("Main Camera");
    camObj->SetPosition({0, 3, 0});
    camObj->SetRotation(math::Euler(45, 0, 0));
    camObj->AddComponent<Camera>()->backgroundColor = Color::Black();
    Object* sun = s.CreateObject("Sun");
    sun->SetRotation(math::Euler(90, 0, 0));  // straight down
    light = sun->AddComponent<Light>();
    light->shadows = true;
    light->shadowCentre = {0, 0.5f, 3.5f};
    light->shadowRadius = 3;
    light->shadowStrength = 0.8f;
    auto floorMat = Material::Make(Color::Gray());
    floorMat->specular = 0;
    s.CreateObject("Floor")->AddComponent<MeshRenderer>(meshes::Plane(12, 12, 1), floorMat)->castShadows = false;
    Object* ball = s.CreateObject("Ball");
    ball->SetPosition({0, 1, 4});
    ball->AddComponent<MeshRenderer>(meshes::Sphere(0.3f, 16, 8), Material::Make(Color::White()));
  });
  const Vector3 under = Camera::Main()->WorldToScreenPoint({0, 0, 4});
  const Vector3 aside = Camera::Main()->WorldToScreenPoint({1.2f, 0, 4});
  const Vector3 near = Camera::Main()->WorldToScreenPoint({0, 0, 2.5f});
  auto at = [](const Picture& p, const Vector3& s) { return p.Mean(static_cast<int>(s.x), static_cast<int>(s.y), 1); };

  engine.Frame(1.0 / 60);
  const Picture shadowed = Shoot("shadow-on.png");
  light->shadows = false;
  engine.Frame(1.0 / 60);
  const Picture plain = Shoot("shadow-off.png");

  // Under the ball the floor loses most of the light; beside it and nearer the camera (inside
  // the area, lit) it is as bright as with no shadow map: no acne, no shadow where none falls.
  EXPECT_LT(at(shadowed, under).r, at(plain, under).r - 0.15f);
  EXPECT_NEAR(at(shadowed, aside).r, at(plain, aside).r, 0.03f);
  EXPECT_NEAR(at(shadowed, near).r, at(plain, near).r, 0.03f);
  EXPECT_GT(at(plain, under).r, 0.2f) << "the floor is lit at all";
}

TEST_F(GlTest, AMergedSetDrawsThePictureOfItsPartsInAFewDraws) {
  Object* set = nullptr;
  Load("GlTest.Merge", [&set](Scene& s) {
    Object* camObj = s.CreateObject("Main Camera");
    camObj->SetPosition({0, 1.5f, -1});
    camObj->SetRotation(math::Euler(15, 0, 0));
    camObj->AddComponent<Camera>()->backgroundColor = Color::Hex(0x101018);
    Object* sun = s.CreateObject("Sun");
    sun->SetRotation(math::Euler(50, 30, 0));
    sun->AddComponent<Light>();
    set = s.CreateObject("Set");
    set->SetPosition({0, 0, 5});
    set->SetRotation(math::Euler(0, 20, 0));
    // Two boxes alike but for their colours, one of them mirrored and turned; a tiled
    // gradient; a caster of the same look as the boxes; a quad given its own renderer.
    auto red = Material::Make(Color::Hex(0xd03030));
    auto blue = Material::Make(Color::Hex(0x3050d0));
    Object* a = set->CreateChild("A");
    a->SetLocalPosition({-1.2f, 0.5f, 0});
    a->AddComponent<MeshRenderer>(meshes::Box(Vector3(0.8f)), red)->castShadows = false;
    Object* b = set->CreateChild("B");
    b->SetLocalPosition({0, 0.6f, 0.5f});
    b->SetLocalRotation(math::Euler(10, 35, 0));
    b->SetLocalScale({-1, 1, 1.2f});
    b->AddComponent<MeshRenderer>(meshes::Box(Vector3(0.7f)), blue)->castShadows = false;
    auto tex = textures::Gradient(Color::White(), Color::Hex(0x208020));
    tex->wrap = TextureWrap::Repeat;
    auto tiled = Material::MakeUnlit(Color::White(), tex);
    tiled->uvScale = {1, 2};
    tiled->uvOffset = {0, 0.25f};
    for (float x : {0.9f, 1.8f}) {
      Object* q = set->CreateChild("Tile");
      q->SetLocalPosition({x, 0.8f, -0.2f});
      q->AddComponent<MeshRenderer>(meshes::Quad(0.8f, 1.4f), tiled)->castShadows = false;
    }
    // Two casters of the boxes' look: a look of their own, so what casts stays what cast.
    for (float x : {-0.3f, 0.5f}) {
      Object* c = set->CreateChild("Caster");
      c->SetLocalPosition({x, 1.6f, 1.0f});
      c->AddComponent<MeshRenderer>(meshes::Sphere(0.3f, 12, 8), Material::Make(Color::Hex(0xe0c020)));
    }
    set->CreateChild("Kept")->AddComponent<MeshRenderer>(meshes::Quad(0.4f, 0.4f), Material::MakeUnlit(Color::Green()))->castShadows = false;
  });
  engine.Frame(1.0 / 60);
  const Picture parts = Shoot("parts.png");
  MeshRenderer* kept = set->Find("Kept")->GetComponent<MeshRenderer>();
  const StaticMerge merge = MergeStatic(set, [kept](const MeshRenderer& r) { return &r == kept; });
  // The boxes fold into one look, the tiles into another, the casters into a third; the kept
  // quad stays as it was.
  EXPECT_EQ(merge.merged, 6);
  EXPECT_EQ(merge.draws, 3);
  EXPECT_TRUE(kept->mesh && kept->Enabled());
  int casting = 0;
  for (const MeshRenderer* r : set->GetComponentsInChildren<MeshRenderer>())
    if (r->Enabled() && r->mesh && r->castShadows) casting += static_cast<int>(r->mesh->VertexCount());
  EXPECT_EQ(casting, 2 * static_cast<int>(meshes::Sphere(0.3f, 12, 8)->VertexCount()));
  const MeshRenderer* a = set->Find("A")->GetComponent<MeshRenderer>();
  EXPECT_FALSE(a->mesh || a->Enabled()) << "a folded part draws no more";
  engine.Frame(1.0 / 60);
  const Picture merged = Shoot("merged.png");

  // The same picture: colours, shading, the mirrored box's faces and the tiling all carried over.
  ASSERT_EQ(parts.px.size(), merged.px.size());
  int lit = 0, differ = 0;
  for (int y = 0; y < parts.h; ++y)
    for (int x = 0; x < parts.w; ++x) {
      if (!Near(parts.At(x, y), Color::Hex(0x101018), 0.02f)) ++lit;
      if (!Near(parts.At(x, y), merged.At(x, y), 0.04f)) ++differ;
    }
  EXPECT_GT(lit, parts.w * parts.h / 10) << "the set fills the picture";
  EXPECT_LT(differ, parts.w * parts.h / 200) << differ << " pixels differ";
}
