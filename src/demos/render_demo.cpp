// "render-demo": a lit indoor court for looking at the renderer: wooden floor with its lines, a
// backboard with its target square, the ring and a swaying net, a ball resting with its soft
// shadow, a burning ball circling above (fire trail), sparkles bursting from the ring, and a
// small 2D overlay drawn over it all.
//
//   hoopflick --scene render-demo
//   SDL_VIDEODRIVER=offscreen hoopflick --scene render-demo --headless --screenshot out.png --at 1
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/screen.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/procedural_texture.h"

namespace engine::demos {
namespace {
using namespace engine::render;

// Court layout, metres.
constexpr float kRingHeight = 3.05f;
constexpr float kRingZ = 6.0f;
constexpr float kRingRadius = 0.23f;
constexpr float kBoardZ = kRingZ + 0.375f;
constexpr float kBallRadius = 0.12f;

Object* AddMesh(Scene& scene, const char* name, MeshPtr mesh, MaterialPtr mat, Vector3 pos, Object* parent = nullptr) {
  Object* o = scene.CreateObject(name, parent);
  o->SetLocalPosition(pos);
  o->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
  return o;
}

// Sways the net's nodes a little, as the cloth would, to show a dynamic mesh at work.
class NetSway : public Component {
 public:
  MeshPtr mesh;
  std::vector<Vector3> rest;
  int columns = 12;
  void Update() override {
    const float t = static_cast<float>(Time::GameTime());
    std::vector<Vector3> p = rest;
    for (std::size_t i = 0; i < p.size(); ++i) {
      const float depth = static_cast<float>(i / static_cast<std::size_t>(columns));
      const float k = depth * 0.012f;
      p[i].x += k * std::sin(t * 2.1f + depth * 0.7f);
      p[i].z += k * std::cos(t * 1.7f + depth * 0.5f);
    }
    mesh->SetPositions(p.data(), p.size());
  }
};

// Carries the burning ball round a loop above the court and spins it.
class Orbit : public Component {
 public:
  Vector3 centre{0};
  float radius = 1;
  float speed = 1;  // radians per second
  void Update() override {
    const float a = static_cast<float>(Time::GameTime()) * speed + 2.2f;
    Object* o = GetObject();
    o->SetPosition(centre + Vector3(std::cos(a) * radius, std::sin(a * 2.0f) * 0.25f, std::sin(a) * radius * 0.6f));
    o->SetRotation(math::Euler(a * 200.0f, a * 90.0f, 0));
  }
};

// A top bar and a ball icon over the 3D picture, through the same overlay pass the UI uses.
class DemoOverlay : public Component {
 public:
  TexturePtr icon = textures::BallIcon({}, 96);
  void OnEnable() override { Overlay2D::AddProducer(&Produce, this); }
  void OnDisable() override { Overlay2D::RemoveProducer(&Produce, this); }
  static void Produce(DrawList2D& out, void* user) {
    auto* self = static_cast<DemoOverlay*>(user);
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    const float bar = h * 0.07f;
    out.AddQuad(Rect{0, h - bar, w, bar}, {0, 0}, {1, 1}, Color(0.05f, 0.07f, 0.12f, 0.55f), nullptr, Rect{});
    out.AddQuad(Rect{0, h - bar, w, 3}, {0, 0}, {1, 1}, Color::Hex(0xffb347, 0.9f), nullptr, Rect{});
    const float s = bar * 0.8f;
    out.AddQuad(Rect{bar * 0.2f, h - bar + (bar - s) * 0.5f, s, s}, {0, 0}, {1, 1}, Color::White(), self->icon, Rect{});
  }
};

void BuildCourt(Scene& scene) {
  RenderSettings::Reset();
  RenderSettings::SetAmbientColor(Color(0.42f, 0.40f, 0.42f));
  RenderSettings::SetFog(Color::Hex(0x2a2430), 0.012f);

  // ---- camera and light ----
  Object* camObj = scene.CreateObject("Main Camera");
  camObj->SetPosition({0, 1.75f, -2.2f});
  camObj->SetRotation(math::LookRotation(Vector3(0, 2.55f, kRingZ) - camObj->Position()));
  auto* cam = camObj->AddComponent<Camera>();
  cam->fieldOfView = 60;
  cam->backgroundColor = Color::Hex(0x1c1822);
  cam->farClipPlane = 80;

  Object* sun = scene.CreateObject("Light");
  // High over the player's shoulder: the board and the balls face it, and a flying ball's
  // shadow runs ahead of it towards the hoop.
  sun->SetRotation(math::Euler(58, 20, 0));
  auto* light = sun->AddComponent<Light>();
  light->color = Color(1.0f, 0.95f, 0.86f);
  light->intensity = 0.95f;

  // ---- floor, lines, walls ----
  auto wood = Material::Make(Color::White(), textures::Floor(textures::FloorStyle::PolishedWood, 512));
  wood->uvScale = {5, 6};
  wood->specular = 0.35f;
  wood->shininess = 48;
  Object* floor = AddMesh(scene, "Floor", meshes::Plane(20, 24, 8), wood, {0, 0, 4});
  floor->SetTag("Floor");
  auto lines = Material::MakeTransparent(Color::White(), textures::CourtLines(Color::White(), 1024), true);
  lines->specular = 0.1f;
  AddMesh(scene, "CourtLines", meshes::Plane(15, 15, 1), lines, {0, 0.004f, kRingZ + 1.575f - 7.5f});

  auto wall = Material::MakeUnlit(Color::White(),
                                  textures::Backdrop(textures::BackdropStyle::Crowd, Color::Hex(0x3a3048), Color::Hex(0x1e1a26), 1024, 384));
  wall->uvScale = {1.25f, 1};  // keeps the picture's aspect on the 30 x 9 m wall
  AddMesh(scene, "Stands", meshes::Quad(30, 9), wall, {0, 4.9f, 15});
  // Glowing advertising boards along the foot of the stands.
  auto boards = Material::MakeUnlit(Color::White(), textures::Gradient(Color::Hex(0x2f7bff), Color::Hex(0x0b1f5c), Color(1, 0.6f, 0.2f, 0.6f), 64));
  AddMesh(scene, "AdBoards", meshes::Box({30, 0.9f, 0.2f}), boards, {0, 0.45f, 14.6f});
  // Roof lights: additive glows.
  auto glow = Material::MakeUnlit(Color(1.0f, 0.9f, 0.7f, 0.9f), textures::SoftDot(64));
  glow->blend = BlendMode::Additive;
  glow->depthWrite = false;
  for (int i = -3; i <= 3; ++i)
    AddMesh(scene, "RoofLight", meshes::Quad(1.6f, 1.6f), glow, {static_cast<float>(i) * 3.2f, 10.5f, 14.8f});
  auto sky = Material::MakeUnlit(Color::White(), textures::Gradient(Color::Hex(0x0d0b12), Color::Hex(0x2e2638), Color(1.0f, 0.75f, 0.45f, 0.25f)));
  AddMesh(scene, "Roof", meshes::Quad(40, 12), sky, {0, 14.0f, 15.2f});

  // ---- hoop: post, arm, board, square, ring, net ----
  auto steel = Material::Make(Color::Hex(0x2b3442));
  steel->specular = 0.6f;
  steel->shininess = 64;
  // The post stands behind the baseline (1.575 m behind the ring's centre), the arm reaching
  // forward to the board.
  const float postZ = kRingZ + 1.575f + 0.9f;
  AddMesh(scene, "Post", meshes::Cylinder(0.1f, 3.6f, 24), steel, {0, 1.8f, postZ});
  const float armFrom = kBoardZ + 0.05f;  // the board's back face
  AddMesh(scene, "Arm", meshes::Box({0.12f, 0.12f, postZ - armFrom}), steel, {0, 3.3f, (postZ + armFrom) * 0.5f});
  auto padBase = Material::Make(Color::Hex(0x173a78));
  AddMesh(scene, "PostPad", meshes::Box({0.36f, 1.1f, 0.36f}), padBase, {0, 0.55f, postZ});
  auto padMat = Material::Make(Color::Hex(0x1d4e9e));
  AddMesh(scene, "BoardPad", meshes::Box({1.84f, 0.08f, 0.08f}), padMat, {0, 2.87f, kBoardZ + 0.03f});

  auto boardMat = Material::Make(Color::White(), textures::Backboard());
  boardMat->specular = 0.5f;
  boardMat->shininess = 80;
  Object* board = AddMesh(scene, "Board", meshes::Box({1.8f, 1.05f, 0.05f}), boardMat, {0, 2.9f + 0.525f, kBoardZ + 0.025f});
  board->SetTag("Board");

  auto ringMat = Material::Make(Color::Hex(0xe2461c));
  ringMat->specular = 0.7f;
  ringMat->shininess = 60;
  Object* ring = AddMesh(scene, "ring", meshes::Torus(kRingRadius, 0.012f, 48, 12), ringMat, {0, kRingHeight, kRingZ});
  ring->SetTag("ring");
  AddMesh(scene, "RingMount", meshes::Box({0.16f, 0.02f, 0.16f}), ringMat, {0, kRingHeight, kBoardZ - 0.07f});

  const int rows = 7, columns = 14;
  MeshPtr net = meshes::Net(rows, columns, kRingRadius, 0.14f, 0.42f);
  auto netMat = Material::MakeUnlit(Color(0.96f, 0.96f, 0.98f));
  Object* netObj = AddMesh(scene, "Net", net, netMat, {0, kRingHeight - 0.01f, kRingZ});
  auto* sway = netObj->AddComponent<NetSway>();
  sway->mesh = net;
  sway->rest = net->Positions();
  sway->columns = columns;

  // Goal sparkles: bursts of gold from the ring, looping so a picture always shows some.
  Object* sparkObj = scene.CreateObject("GoalEffect");
  sparkObj->SetPosition({0, kRingHeight, kRingZ});
  sparkObj->SetRotation(math::Euler(-90, 0, 0));  // the cone opens upwards
  auto* sparks = sparkObj->AddComponent<ParticleSystem>();
  sparks->duration = 1.2f;
  sparks->rateOverTime = 0;
  sparks->bursts = {{0.0f, 40, 1, 0.1f}, {0.6f, 25, 1, 0.1f}};
  sparks->shape = ParticleShape::Cone;
  sparks->shapeRadius = kRingRadius;
  sparks->shapeAngle = 35;
  sparks->startSpeed = {1.5f, 3.2f};
  sparks->startLifetime = {0.7f, 1.3f};
  sparks->startSize = {0.05f, 0.11f};
  sparks->gravityModifier = 0.35f;
  sparks->drag = 0.8f;
  sparks->startColor = Color::Hex(0xffd35a);
  sparks->startColorB = Color::Hex(0xff8a3d);
  sparks->randomBetweenTwoColors = true;
  sparks->simulationSpace = ParticleSimulationSpace::World;
  sparks->texture = textures::Sparkle(64);
  sparks->angularVelocity = {-180, 180};
  sparks->sizeOverLifetimeEnd = 0.3f;
  sparks->randomSeed = 7;

  // ---- balls ----
  auto ballMat = Material::Make(Color::White(), textures::Ball());
  ballMat->specular = 0.18f;
  ballMat->shininess = 20;
  MeshPtr sphere = meshes::Sphere(kBallRadius, 40, 20);
  Object* ball = AddMesh(scene, "BasketBall", sphere, ballMat, {0.55f, kBallRadius, 3.2f});
  ball->SetTag("BasketBall");
  ball->SetRotation(math::Euler(15, 40, 10));
  ball->AddComponent<BlobShadow>()->radius = kBallRadius * 1.25f;

  textures::BallStyle fireStyle;
  fireStyle.base = Color::Hex(0xd8401e);
  fireStyle.stripe = Color::Hex(0xffc93c);
  fireStyle.pattern = textures::BallPattern::Stripes;
  auto fireMat = Material::Make(Color::White(), textures::Ball(fireStyle));
  fireMat->emission = Color(0.25f, 0.08f, 0.0f);
  Object* flying = AddMesh(scene, "FireBall", sphere, fireMat, {0, 2.2f, 4.0f});
  auto* orbit = flying->AddComponent<Orbit>();
  orbit->centre = {-0.2f, 2.1f, 4.2f};
  orbit->radius = 0.9f;
  orbit->speed = 1.4f;
  flying->AddComponent<BlobShadow>()->radius = kBallRadius * 1.25f;

  Object* fireObj = scene.CreateObject("fire", flying);
  auto* fire = fireObj->AddComponent<ParticleSystem>();
  fire->shape = ParticleShape::Sphere;
  fire->shapeRadius = kBallRadius * 0.8f;
  fire->randomDirection = true;
  fire->startSpeed = {0.1f, 0.4f};
  fire->startLifetime = {0.25f, 0.55f};
  fire->startSize = {0.18f, 0.32f};
  fire->rateOverTime = 120;
  fire->rateOverDistance = 30;
  fire->gravityModifier = -0.25f;
  fire->simulationSpace = ParticleSimulationSpace::World;
  fire->startColor = Color::Hex(0xffb040);
  fire->colorOverLifetimeStart = Color(1, 1, 0.8f, 1);
  fire->colorOverLifetimeMid = Color(1, 0.55f, 0.2f, 0.8f);
  fire->colorOverLifetimeEnd = Color(0.6f, 0.1f, 0.05f, 0);
  fire->sizeOverLifetimeEnd = 0.35f;
  fire->texture = textures::Flame(64);
  fire->maxParticles = 400;
  fire->randomSeed = 11;

  scene.CreateObject("Overlay")->AddComponent<DemoOverlay>();
}

}  // namespace

HF_REGISTER_SCENE("render-demo", BuildCourt);

}  // namespace engine::demos
