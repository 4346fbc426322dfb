// The resource "Prefabs/Player": the player's shooter with its ball template and scene data.
// The court's ring and camera target are taken from the scene the shooter is made in, so a
// controller only has to move the shooter to the hoop's player position and call Init.
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/common/feel/shot_feel.h"
#include "game/shot/ball_template.h"
#include "game/shot/player_shooter.h"

namespace game {
namespace {

engine::Object* MakeBall(engine::Scene& scene, engine::Object* parent) {
  static const engine::render::MaterialPtr look = BallTemplate::Material({}, "Ball");
  return BallTemplate::Make(scene, parent, look);
}

engine::Object* MakePlayer(engine::Scene& scene, engine::Object* parent) {
  engine::Object* player = scene.CreateObject("Player", parent);
  auto* shooter = player->AddComponent<ShootTest>();
  shooter->_ballPrefab = MakeBall;
  shooter->_ballRadius = BallTemplate::kRadius;
  shooter->_ringTrans = scene.FindWithTag("ring");
  engine::Object* look = scene.Find("Court/Hoop/CameraRestLook");
  shooter->_cameraDefaultLook = look ? look : scene.Find("Court/Hoop/CameraLook");
  shooter->_cameraDeltaPos = engine::Vector3(0, 0.55f, -2.6f);
  const ShotFeel& feel = ShotFeel::Current();
  shooter->_forceFactor = feel.forceFactor;
  shooter->_swipeReach = feel.swipe;
  shooter->_flyTimeMin = feel.flyTimeMin;
  shooter->_flyTimeMax = feel.flyTimeMax;
  shooter->_aimDepth = feel.aimDepth;
  shooter->_aimDepthSide = feel.aimDepthSide;
  shooter->_yVelocity = feel.spin;
  return player;
}

}  // namespace

HF_REGISTER_RESOURCE("Prefabs/Player", MakePlayer);

}  // namespace game
