// The resource "Prefabs/Player": the player's shooter with its ball template and scene data.
// The court's ring and camera target are taken from the scene the shooter is made in, so a
// controller only has to move the shooter to the hoop's player position and call Init.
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
#include "game/shot/shoot_test.h"

namespace game {
namespace {

namespace render = engine::render;

/// The ball: a little livelier than the court's surfaces, so bounces off the ring look real.
constexpr engine::PhysicMaterial kBallSurface{0.7f, 0.6f};
constexpr float kBallRadius = 0.13f;
constexpr float kBallMass = 0.6f;

render::MaterialPtr DefaultBallMaterial() {
  static render::MaterialPtr material = [] {
    auto m = render::Material::Make(engine::Color::White(), render::textures::Ball());
    m->name = "Ball";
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
  // Out of the aiming ray's way: the finger aims at the court behind the ball.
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
  look->AddComponent<render::MeshRenderer>(render::meshes::Sphere(kBallRadius, 32, 16), DefaultBallMaterial());
  AddFire(ball);
  return ball;
}

engine::Object* MakePlayer(engine::Scene& scene, engine::Object* parent) {
  engine::Object* player = scene.CreateObject("Player", parent);
  auto* shooter = player->AddComponent<ShootTest>();
  shooter->_ballPrefab = MakeBall;
  shooter->_ballRadius = kBallRadius;
  shooter->_ringTrans = scene.FindWithTag("ring");
  engine::Object* look = scene.Find("Court/Hoop/CameraRestLook");
  shooter->_cameraDefaultLook = look ? look : scene.Find("Court/Hoop/CameraLook");
  shooter->_cameraDeltaPos = engine::Vector3(0, 0.55f, -2.6f);
  shooter->_forceFactor = 4;
  return player;
}

}  // namespace

HF_REGISTER_RESOURCE("Prefabs/Player", MakePlayer);

}  // namespace game
