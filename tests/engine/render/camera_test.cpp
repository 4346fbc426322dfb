/*
 * Checks the camera's conversions between world, screen and viewport space, its rays, its GL
 * matrices and the choice of the main camera. The fixture sets a 540 by 960 screen, loads an empty
 * scene and makes one unrotated camera at the origin, so expected pixels can be worked out by
 * hand. Tests then move, turn or outrank that camera. The screen size is static state shared
 * between tests, so SetUp sets it afresh for each one.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"

using namespace engine;
using engine::render::Camera;

namespace {
struct CameraTest : ::testing::Test {
  Engine engine;
  Camera* cam = nullptr;
  void SetUp() override {
    Screen::SetSize(540, 960);
    // LoadSceneNow finds the scene by name, so it has to be registered first. The builder adds
    // nothing: the cameras in the scene are those made through Make.
    SceneManager::Register("CameraTest", [](Scene&) {});
    engine.Scenes().LoadSceneNow("CameraTest");
    cam = Make("Cam", {0, 0, 0}, math::Identity());
  }
  Camera* Make(const char* name, Vector3 pos, Quaternion rot) {
    Object* o = engine.Scenes().ActiveScene()->CreateObject(name);
    o->SetPosition(pos);
    o->SetRotation(rot);
    return o->AddComponent<Camera>();
  }
};

// Compares each axis on its own with an absolute tolerance. A failure is reported at these lines
// and not at the caller's, so `what` has to tell which check it was.
void ExpectNear(const Vector3& a, const Vector3& b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}
}  // namespace

TEST_F(CameraTest, KnownPointsLandWhereTheConventionsSay) {
  const float h = 960, w = 540;
  // Looking along +Z from the origin: +X is to the right of the picture, +Y up.
  ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {w / 2, h / 2, 10}, 1e-3f, "ahead");
  EXPECT_GT(cam->WorldToScreenPoint({1, 0, 10}).x, w / 2);
  EXPECT_GT(cam->WorldToScreenPoint({0, 1, 10}).y, h / 2);
  // The top edge of a 60-degree vertical field of view.
  EXPECT_NEAR(cam->WorldToScreenPoint({0, std::tan(30 * math::kDeg2Rad) * 10, 10}).y, h, 0.05f);
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0) << "behind the camera has negative depth";
  // A positive yaw turns the view from +Z towards +X.
  cam->GetObject()->SetRotation(math::Euler(0, 90, 0));
  ExpectNear(cam->WorldToScreenPoint({7, 0, 0}), {w / 2, h / 2, 7}, 1e-3f, "yawed");
  // A narrower field of view magnifies.
  cam->GetObject()->SetRotation(math::Identity());
  // With 60 degrees this lands near 480 + 480 * 0.1 / tan(30) = 563; with 30 degrees the divisor
  // is tan(15) and the same point rises to about 659.
  const float wide = cam->WorldToScreenPoint({0, 1, 10}).y;
  cam->fieldOfView = 30;
  EXPECT_GT(cam->WorldToScreenPoint({0, 1, 10}).y, wide);
}

TEST_F(CameraTest, ScreenAndWorldRoundTripAtCornersAndCentre) {
  cam->GetObject()->SetPosition({0.5f, 1.7f, -2});
  cam->GetObject()->SetRotation(math::Euler(-12, 25, 3));
  const Vector2 points[] = {{0, 0}, {540, 0}, {0, 960}, {540, 960}, {270, 480}, {13, 901}};
  for (const Vector2& p : points) {
    for (float depth : {0.3f, 4.0f, 55.0f}) {
      const Vector3 world = cam->ScreenToWorldPoint({p.x, p.y, depth});
      // Rounding error grows with distance, so the tolerance does too: about 0.0016 at depth 0.3
      // and 0.111 at depth 55.
      ExpectNear(cam->WorldToScreenPoint(world), {p.x, p.y, depth}, 2e-3f * depth + 1e-3f, "screen round trip");
      const Vector3 vp = cam->WorldToViewportPoint(world);
      ExpectNear(cam->ViewportToWorldPoint(vp), world, 1e-3f * depth, "viewport round trip");
    }
    const render::Ray ray = cam->ScreenPointToRay(p);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    EXPECT_NEAR(cam->WorldToScreenPoint(ray.origin).z, cam->nearClipPlane, 1e-4f) << "the ray starts on the near plane";
    // Points at different distances along one ray must project back to the pixel it was cast
    // through.
    for (float t : {1.0f, 12.0f}) {
      const Vector3 s = cam->WorldToScreenPoint(ray.GetPoint(t));
      EXPECT_NEAR(s.x, p.x, 0.02f);
      EXPECT_NEAR(s.y, p.y, 0.02f);
    }
    const render::Ray vray = cam->ViewportPointToRay(Vector2(p.x / 540, p.y / 960));
    ExpectNear(vray.direction, ray.direction, 1e-5f, "viewport ray");
  }
}

TEST_F(CameraTest, ViewportConversions) {
  // x and y are divided by the screen's size, 270 / 540 and 240 / 960, while z is a depth and
  // passes through unchanged, even when negative as below.
  ExpectNear(cam->ScreenToViewportPoint({270, 240, 3}), {0.5f, 0.25f, 3}, 1e-6f, "to viewport");
  ExpectNear(cam->ViewportToScreenPoint({1, 1, -2}), {540, 960, -2}, 1e-4f, "to screen");
  const Vector3 world(0.3f, 0.9f, 6);
  ExpectNear(cam->WorldToViewportPoint(world), cam->ScreenToViewportPoint(cam->WorldToScreenPoint(world)), 1e-5f,
             "world to viewport");
  // They follow the screen's size.
  Screen::SetSize(1080, 1920);
  ExpectNear(cam->ViewportToScreenPoint({0.5f, 0.5f, 0}), {540, 960, 0}, 1e-4f, "resized");
  Screen::SetSize(540, 960);
}

TEST_F(CameraTest, GlMatricesAgreeWithTheConversions) {
  // The renderer draws with these matrices; the game aims with WorldToScreenPoint. They must
  // put every point on the same pixel, or taps and pictures disagree.
  cam->GetObject()->SetPosition({-1, 2, -3});
  cam->GetObject()->SetRotation(math::Euler(10, -35, 0));
  const Matrix4 vp = cam->ProjectionMatrix() * cam->ViewMatrix();
  for (const Vector3& world : {Vector3(0, 0, 5), Vector3(-2.5f, 3, 2), Vector3(1, 0.2f, 9)}) {
    const Vector4 clip = vp * Vector4(world, 1);
    ASSERT_GT(clip.w, 0);
    const Vector3 ndc = Vector3(clip) / clip.w;
    const Vector3 s = cam->WorldToScreenPoint(world);
    // Maps -1..1 onto pixels: an ndc.x of 0 becomes 270, the middle of the width.
    EXPECT_NEAR((ndc.x + 1) * 0.5f * 540, s.x, 0.01f);
    EXPECT_NEAR((ndc.y + 1) * 0.5f * 960, s.y, 0.01f);
    EXPECT_GT(ndc.z, -1);
    EXPECT_LT(ndc.z, 1);
  }
}

TEST_F(CameraTest, MainIsTheEnabledCameraWithTheHighestDepth) {
  Camera* high = Make("High", {0, 0, 0}, math::Identity());
  high->depth = 5;
  Camera* low = Make("Low", {0, 0, 0}, math::Identity());
  low->depth = -1;
  EXPECT_EQ(Camera::Main(), high);
  high->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), cam);
  cam->GetObject()->SetActive(false);
  EXPECT_EQ(Camera::Main(), low);
  low->GetObject()->Destroy();
  // Main is asked again only after a frame has run, so the test does not demand that a camera
  // vanish at the very moment of Destroy.
  engine.Frame(1.0 / 60);
  EXPECT_EQ(Camera::Main(), nullptr);
}
