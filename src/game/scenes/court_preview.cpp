// Development scenes that show a court the way a player sees it: the camera behind a ball
// resting at a shooting spot, a hoop bonus on the board and a goal effect going off.
//
//   --scene court-preview        venue 1 from straight in front, 5 m out
//   --scene court-preview-N      venue N (1 to 5) from the same spot
//   --scene court-preview-side   venue 1 from 60 degrees to the right, 6.5 m out
//   --scene court-preview-near   venue 1 from 1.5 m, looking up at the ring
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_mesh.h"
#include "game/common/shot_types.h"
#include "game/court/ball_pictures.h"
#include "game/court/court_builder.h"
#include "game/court/hoop_core.h"

namespace game {
namespace {

class CourtPreviewShow : public engine::Component {
 public:
  void Start() override { StartRoutine(Show()); }

 private:
  engine::Routine Show() {
    co_await engine::WaitForSeconds(0.3);
    if (HoopCore* hoop = HoopCore::share) {
      hoop->SetPercent(75, 0, 25);
      hoop->ShowBonus();
      co_await engine::WaitForSeconds(0.4);
      hoop->PlayGoalEffect(static_cast<int>(GoalType::CLEAR));
    }
  }
};

void BuildPreview(engine::Scene& scene, int venue, float angle, float distance) {
  const Court court = BuildCourt(scene, venue);
  engine::Object* spot = court.root->CreateChild("Spot");
  spot->SetPosition(court.playerPos->Position());
  spot->SetLocalEulerAngles(engine::Vector3(0, angle, 0));

  engine::Object* ball = spot->CreateChild("Ball");
  ball->SetLocalPosition(engine::Vector3(0, 0, -distance));
  ball->AddComponent<engine::render::MeshRenderer>(engine::render::meshes::Sphere(0.13f, 32, 16),
                                                   engine::render::Material::Make(engine::Color::White(),
                                                                                  ball_pictures::Surface(BallLook{})));

  engine::Object* eye = spot->CreateChild("Main Camera");
  // Above and behind the ball, tilted so the ball sits low in the picture and the hoop high.
  eye->SetLocalPosition(engine::Vector3(0, 0.75f, -distance - 1.6f));
  const engine::Vector3 look = court.cameraLook->Position();
  eye->LookAt(engine::math::Lerp(look, ball->Position(), 0.45f));
  auto* camera = eye->AddComponent<engine::render::Camera>();
  camera->fieldOfView = 60;
  eye->AddComponent<CourtPreviewShow>();
}

}  // namespace

HF_REGISTER_SCENE("court-preview", [](engine::Scene& s) { BuildPreview(s, 1, 0, 5.0f); });
HF_REGISTER_SCENE("court-preview-1", [](engine::Scene& s) { BuildPreview(s, 1, 0, 5.0f); });
HF_REGISTER_SCENE("court-preview-2", [](engine::Scene& s) { BuildPreview(s, 2, 0, 5.0f); });
HF_REGISTER_SCENE("court-preview-3", [](engine::Scene& s) { BuildPreview(s, 3, 0, 5.0f); });
HF_REGISTER_SCENE("court-preview-4", [](engine::Scene& s) { BuildPreview(s, 4, 0, 5.0f); });
HF_REGISTER_SCENE("court-preview-5", [](engine::Scene& s) { BuildPreview(s, 5, 0, 5.0f); });
HF_REGISTER_SCENE("court-preview-side", [](engine::Scene& s) { BuildPreview(s, 1, 60, 6.5f); });
HF_REGISTER_SCENE("court-preview-near", [](engine::Scene& s) { BuildPreview(s, 1, -20, 1.5f); });

}  // namespace game
