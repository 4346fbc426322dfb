// The resource "Prefabs/Competitor": the computer's shooter with its ball template and scene
// data. The court's ring is taken from the scene the shooter is made in, so a versus controller
// only has to move it to the hoop's player position and call Init.
//
// The computer's ball is the player's ball in feel (the same size, weight and bounce, so the two
// shooters play the same game) and in another look (white and blue stripes), so the two balls
// at one hoop are told apart at a glance.
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/procedural_texture.h"
#include "game/shot/ball_core.h"
#include "game/shot/shoot_ai.h"

namespace game {
namespace {

namespace render = engine::render;

constexpr engine::PhysicMaterial kBallSurface{0.7f, 0.6f};
constexpr float kBallRadius = 0.13f;
constexpr float kBallMass = 0.6f;

render::MaterialPtr CompetitorBallMaterial() {
  static render::MaterialPtr material = [] {
    render::textures::BallStyle style;
    style.base = engine::Color::Hex(0xf2f2ee);
    style.stripe = engine::Color::Hex(0x2f6fd8);
    style.seam = engine::Color::Hex(0x14203a);
    style.pattern = render::textures::BallPattern::Stripes;
    auto m = render::Material::Make(engine::Color::White(), render::textures::Ball(style));
    m->name = "CompetitorBall";
    m->specular = 0.2f;
    m->shininess = 16;
    return m;
  }();
  return material;
}

void AddFire(engine::Object* ball) {
  engine::Object* fire = ball->CreateChild("Fire");
  auto* flames = fire->AddComponent<render::ParticleSystem>();
  flames->looping = true;
  flames->playOnAwake = true;
  flames->duration = 1;
  flames->startLifetime = {0.25f, 0.45f};
  flames->startSpeed = {0.2f, 0.6f};
  flames->startSize = {0.18f, 0.32f};
  flames->startRotation = {0, 360};
  flames->startColor = engine::Color::Hex(0xffd23a);
  flames->startColorB = engine::Color::Hex(0xff5a12);
  flames->randomBetweenTwoColors = true;
  flames->gravityModifier = -0.15f;
  flames->simulationSpace = render::ParticleSimulationSpace::World;
  flames->rateOverTime = 70;
  flames->rateOverDistance = 12;
  flames->shape = render::ParticleShape::Sphere;
  flames->shapeRadius = kBallRadius * 0.9f;
  flames->colorOverLifetimeMid = engine::Color::Hex(0xff8a2a, 0.8f);
  flames->colorOverLifetimeEnd = engine::Color::Hex(0x801000, 0.0f);
  flames->sizeOverLifetimeEnd = 0.3f;
  flames->blend = render::BlendMode::Additive;
  flames->texture = render::textures::Flame();
  fire->SetActive(false);
  ball->GetComponent<BallCore>()->fire = fire;
}

engine::Object* MakeBall(engine::Scene& scene, engine::Object* parent) {
  engine::Object* ball = scene.CreateObject("BasketBall", parent);
  ball->SetTag("BasketBall");
  ball->SetLayer(engine::kIgnoreRaycastLayer);
  auto* collider = ball->AddComponent<engine::SphereCollider>();
  collider->SetRadius(kBallRadius);
  collider->SetMaterial(kBallSurface);
  auto* body = ball->AddComponent<engine::Rigidbody>();
  body->SetMass(kBallMass);
  body->SetCollisionDetection(engine::CollisionDetectionMode::Continuous);
  body->SetIsKinematic(true);
  ball->AddComponent<engine::AudioSource>();
  ball->AddComponent<BallCore>();
  engine::Object* look = ball->CreateChild("Mesh");
  look->SetLayer(engine::kIgnoreRaycastLayer);
  look->AddComponent<render::MeshRenderer>(render::meshes::Sphere(kBallRadius, 32, 16), CompetitorBallMaterial());
  AddFire(ball);
  return ball;
}

engine::Object* MakeCompetitor(engine::Scene& scene, engine::Object* parent) {
  engine::Object* competitor = scene.CreateObject("Competitor", parent);
  auto* shooter = competitor->AddComponent<ShootAI>();
  shooter->_ballPrefab = MakeBall;
  shooter->_ballRadius = kBallRadius;
  shooter->_ringTrans = scene.FindWithTag("ring");
  return competitor;
}

}  // namespace

HF_REGISTER_RESOURCE("Prefabs/Competitor", MakeCompetitor);

}  // namespace game
