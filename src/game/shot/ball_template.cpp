#include "game/shot/ball_template.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/procedural_texture.h"
#include "game/court/court_builder.h"
#include "game/common/feel/shot_feel.h"
#include "game/court/ball_pictures.h"
#include "game/shot/ball_core.h"

namespace game {
namespace {
namespace render = engine::render;

void AddFire(engine::Object* ball) {
  engine::Object* fire = ball->CreateChild("Fire");
  auto* flames = fire->AddComponent<render::ParticleSystem>();
  flames->looping = true;
  flames->playOnAwake = true;
  flames->duration = 1;
  flames->startLifetime = {0.3f, 0.5f};
  flames->startSpeed = {0.05f, 0.25f};
  flames->startSize = {0.12f, 0.24f};
  flames->startRotation = {0, 360};
  flames->angularVelocity = {-90, 90};
  flames->startColor = engine::Color::Hex(0xffd23a);
  flames->startColorB = engine::Color::Hex(0xff5a12);
  flames->randomBetweenTwoColors = true;
  // Flames rise: a strong upward pull, and most of the ball's speed so they stay with it in
  // flight instead of hanging in the air under its path.
  flames->gravityModifier = -0.7f;
  flames->drag = 2.0f;
  flames->inheritVelocity = 0.8f;
  flames->simulationSpace = render::ParticleSimulationSpace::World;
  flames->rateOverTime = 80;
  flames->rateOverDistance = 4;
  // Born on the skin, not inside it: billboards from within the ball wash it out and it looks
  // like glass.
  flames->shape = render::ParticleShape::Sphere;
  flames->shapeRadius = BallTemplate::kRadius * 1.05f;
  flames->emitFromShell = true;
  flames->colorOverLifetimeStart = engine::Color::Hex(0xffffff, 0.9f);
  flames->colorOverLifetimeMid = engine::Color::Hex(0xff8a2a, 0.7f);
  flames->colorOverLifetimeEnd = engine::Color::Hex(0x801000, 0.0f);
  flames->sizeOverLifetimeStart = 0.7f;
  flames->sizeOverLifetimeEnd = 0.25f;
  flames->blend = render::BlendMode::Additive;
  flames->texture = render::textures::Flame();
  fire->SetActive(false);
  ball->GetComponent<BallCore>()->fire = fire;
}
}  // namespace

engine::Object* BallTemplate::Make(engine::Scene& scene, engine::Object* parent,
                                   const engine::render::MaterialPtr& look) {
  engine::Object* ball = scene.CreateObject("BasketBall", parent);
  ball->SetTag("BasketBall");
  // Out of the aiming ray's way: the finger aims at the court behind the ball.
  ball->SetLayer(kBallLayer);
  auto* collider = ball->AddComponent<engine::SphereCollider>();
  collider->SetRadius(kRadius);
  collider->SetMaterial(ShotFeel::Current().ball);
  auto* body = ball->AddComponent<engine::Rigidbody>();
  body->SetMass(kMass);
  body->SetCollisionDetection(engine::CollisionDetectionMode::Continuous);
  body->SetIsKinematic(true);
  ball->AddComponent<engine::AudioSource>();
  ball->AddComponent<BallCore>();
  engine::Object* mesh = ball->CreateChild("Mesh");
  mesh->SetLayer(engine::kIgnoreRaycastLayer);
  mesh->AddComponent<render::MeshRenderer>(render::meshes::Sphere(kRadius, 32, 16), look);
  // A soft shadow on the floor (y = 0) tells the eye how high the ball flies.
  auto* shadow = ball->AddComponent<render::BlobShadow>();
  shadow->radius = kRadius * 1.1f;
  shadow->groundHeight = 0;
  AddFire(ball);
  return ball;
}

engine::render::MaterialPtr BallTemplate::Material(const BallLook& look, std::string name) {
  auto m = render::Material::Make(engine::Color::White(), ball_pictures::Surface(look));
  m->name = std::move(name);
  m->specular = 0.2f;
  m->shininess = 16;
  return m;
}

}  // namespace game
