// The five match scenes "S1" to "S5": the court of that venue, the main camera with its shot
// path, and (until the match controllers take over) the practice court.
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/math/animation_curve.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/boot/global_scene.h"
#include "game/common/game_options.h"
#include "game/court/court_builder.h"
#include "game/modes/practice_court.h"
#include "game/modes/practice_scoring.h"
#include "game/shot/main_camera_core.h"

namespace game {
namespace {

/// Share of the path covered over the seconds since launch: the camera trails the ball, about
/// three quarters of the way when the ball reaches the ring (1.1 to 1.5 s), settled at 1.9 s.
engine::AnimationCurve ShotPathProgress() {
  return engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.8f}, {1.3f, 0.78f, 0.45f, 0.45f}, {1.9f, 1.0f, 0.0f, 0.0f}});
}

/// Height share over the progress: the camera lifts early, then glides in towards the ring.
engine::AnimationCurve ShotPathHeight() {
  return engine::AnimationCurve({{0.0f, 0.0f, 2.2f, 2.2f}, {1.0f, 1.0f, 0.2f, 0.2f}});
}

/// Height above the ring's parent origin (ball height) the resting camera looks at: about a
/// metre under the ring, so the hoop sits in the upper third of the picture and the ball low.
constexpr float kRestLookHeight = 1.2f;

void BuildMatchScene(engine::Scene& scene, int venue) {
  // Started straight at a venue (development, tests): the player data, the sounds and the
  // ball catalogue come from the persistent object the global scene would have made.
  EnsureGlobalObject();
  const Court court = BuildCourt(scene, venue);
  if (court.hoop) court.hoop->CreateChild("CameraRestLook")->SetLocalPosition({0, kRestLookHeight, 0});

  engine::Object* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->SetPosition({0, 1.75f, -6.2f});
  cameraObject->LookAt(court.cameraLook ? court.cameraLook->Position() : engine::Vector3(0, 3, 0));
  auto* camera = cameraObject->AddComponent<engine::render::Camera>();
  camera->fieldOfView = 60;
  camera->nearClipPlane = 0.05f;
  auto* core = cameraObject->AddComponent<MainCameraCore>();
  core->_curve = ShotPathProgress();
  core->_movePath = ShotPathHeight();
  core->_moveSpeed = 4;

  // The screen: the practice score (made by PracticeScoring in this canvas) and the way back to
  // the menus.
  engine::ui::CreateEventSystem(scene);
  engine::Object* canvas = engine::ui::CreateCanvas(scene, "Canvas")->GetObject();
  engine::ui::Button* home = engine::ui::CreateButton(canvas, "HomeBtn", "HOME", {130, 56},
                                                      engine::Color::Hex(0x3a8ee6), 26);
  engine::ui::RectTransform::Of(home->GetObject())->Place({1, 1}, {130, 56}, {-20, -20});
  auto* practice = scene.CreateObject("PracticeCourt")->AddComponent<PracticeCourt>();
  engine::Ref<PracticeCourt> courtRef(practice);
  home->onClick.Subscribe([courtRef] {
    if (PracticeCourt* c = courtRef.Get()) c->HomeBtnCallback();
  });
  practice->bot = GameOptions::Bot();
  practice->GetObject()->AddComponent<PracticeScoring>();
}

void BuildS1(engine::Scene& scene) { BuildMatchScene(scene, 1); }
void BuildS2(engine::Scene& scene) { BuildMatchScene(scene, 2); }
void BuildS3(engine::Scene& scene) { BuildMatchScene(scene, 3); }
void BuildS4(engine::Scene& scene) { BuildMatchScene(scene, 4); }
void BuildS5(engine::Scene& scene) { BuildMatchScene(scene, 5); }

}  // namespace

HF_REGISTER_SCENE("S1", BuildS1);
HF_REGISTER_SCENE("S2", BuildS2);
HF_REGISTER_SCENE("S3", BuildS3);
HF_REGISTER_SCENE("S4", BuildS4);
HF_REGISTER_SCENE("S5", BuildS5);

}  // namespace game
