// The resource "Prefabs/Competitor": the computer's shooter with its ball template and scene
// data. The court's ring is taken from the scene the shooter is made in, so a versus controller
// only has to move it to the hoop's player position and call Init.
//
// The computer's ball is the player's ball in feel (the same size, weight and bounce, so the two
// shooters play the same game) and in another look (white and blue stripes), so the two balls
// at one hoop are told apart at a glance.
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/common/feel/shot_feel.h"
#include "game/shot/ball_template.h"
#include "game/shot/shoot_ai.h"

namespace game {
namespace {

engine::Object* MakeBall(engine::Scene& scene, engine::Object* parent) {
  static const engine::render::MaterialPtr look = [] {
    BallLook look;
    look.baseColor = engine::Color::Hex(0xf2f2ee);
    look.accentColor = engine::Color::Hex(0x2f6fd8);
    look.seamColor = engine::Color::Hex(0x14203a);
    look.pattern = BallPattern::Stripes;
    return BallTemplate::Material(look, "CompetitorBall");
  }();
  return BallTemplate::Make(scene, parent, look);
}

engine::Object* MakeCompetitor(engine::Scene& scene, engine::Object* parent) {
  engine::Object* competitor = scene.CreateObject("Competitor", parent);
  auto* shooter = competitor->AddComponent<ShootAI>();
  shooter->_ballPrefab = MakeBall;
  shooter->_ballRadius = BallTemplate::kRadius;
  shooter->_ringTrans = scene.FindWithTag("ring");
  // The same flight as the player's, so the two shooters play one game.
  const ShotFeel& feel = ShotFeel::Current();
  shooter->_flyTimeMin = feel.flyTimeMin;
  shooter->_flyTimeMax = feel.flyTimeMax;
  shooter->_aimDepth = feel.aimDepth;
  shooter->_aimDepthSide = feel.aimDepthSide;
  shooter->_yVelocity = feel.spin;
  return competitor;
}

}  // namespace

HF_REGISTER_RESOURCE("Prefabs/Competitor", MakeCompetitor);

}  // namespace game
