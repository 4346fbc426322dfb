// "render-demo": a lit indoor hall for looking at the renderer: a tiled floor under painted
// markings, a wall of coloured panels, a white board on a post with a ring and a swaying net, a
// ball resting with its soft shadow, a burning ball circling above (fire trail), sparkles
// bursting from the ring, and a small 2D overlay drawn over it all. Its pictures are painted
// here with the engine's paint helpers: a repeating mipmapped floor, markings on transparency, a
// sideways-tiling wall, sphere maps for the balls and a lit sphere for the overlay's icon.
//
//   hoopflick --scene render-demo
//   SDL_VIDEODRIVER=offscreen hoopflick --scene render-demo --headless --screenshot out.png --at 1
#include <algorithm>
#include <cmath>
#include <utility>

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
#include "engine/render/paint.h"
#include "engine/render/particle_system.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/procedural_texture.h"

namespace engine::demos {
namespace {
using namespace engine::render;

// Layout, metres.
constexpr float kRingHeight = 3.05f;
constexpr float kRingZ = 6.0f;
constexpr float kRingRadius = 0.23f;
constexpr float kBoardZ = kRingZ + 0.375f;
constexpr float kBallRadius = 0.12f;
constexpr Color kBallColour = Color::Hex(0xe8742a), kGoreColour = Color::Hex(0xf4f4f4);

// ---- the demo's pictures ----

// Square tiles in warm clay colours with a mottled glaze and dark grout; tiles when repeated.
TexturePtr Tiles(int size) {
  Image img(size, size);
  constexpr int kTiles = 8;
  paint::Fill(img, [&](float u, float v, int, int) {
    const float tu = u * kTiles, tv = v * kTiles;
    const int ix = static_cast<int>(tu), iy = static_cast<int>(tv);
    const float fu = tu - static_cast<float>(ix), fv = tv - static_cast<float>(iy);
    Color c = paint::Mix(Color::Hex(0xe0a36a), Color::Hex(0xa45f34), paint::Hash01(ix, iy, 0, 31u));
    c = paint::Scale(c, 0.85f + 0.3f * paint::Fbm2(u * 16, v * 16, 32u, 16, 4));
    const float texel = static_cast<float>(kTiles) / static_cast<float>(size);
    const float grout = 1.0f - paint::Smooth(texel, texel * 2.5f, std::min({fu, 1 - fu, fv, 1 - fv}));
    c = paint::Mix(c, Color::Hex(0x4a3020), grout * 0.9f);
    c.a = 1;
    return c;
  });
  return paint::ToTexture(std::move(img), "DemoTiles", TextureWrap::Repeat, true);
}

// White markings on transparency for a 15 x 15 m plane: a frame, a centre line and two circles.
TexturePtr Markings(int size) {
  Image img(size, size, Color::Clear());
  constexpr float kMetres = 15.0f, kLine = 0.05f;
  const float aa = kMetres / static_cast<float>(size);
  paint::Fill(img, [&](float u, float v, int, int) {
    const Vector2 p((u - 0.5f) * kMetres, (0.5f - v) * kMetres);  // metres from the centre
    const float frame = std::fabs(std::max(std::fabs(p.x), std::fabs(p.y)) - 7.2f);
    const float line = std::fabs(p.y);
    const float circles = std::min(std::fabs(glm::length(p) - 1.8f), std::fabs(glm::length(p) - 4.5f));
    const float d = std::min({frame, line, circles});
    const float a = 1.0f - paint::Smooth(kLine * 0.5f - aa * 0.5f, kLine * 0.5f + aa * 0.7f, d);
    return Color(1, 1, 1, a * 0.92f);
  });
  return paint::ToTexture(std::move(img), "DemoMarkings", TextureWrap::Clamp, true);
}

// A wall of panels in muted colours, lighter towards the top; tiles sideways.
TexturePtr Panels(int width, int height) {
  Image img(width, height);
  static const Color palette[] = {Color::Hex(0x5a4a6e), Color::Hex(0x3e5a78), Color::Hex(0x6e4a4a),
                                  Color::Hex(0x4a6a5a), Color::Hex(0x6a5e44), Color::Hex(0x44465e)};
  constexpr int kColumns = 32, kRows = 8;
  paint::Fill(img, [&](float u, float v, int, int) {
    const int row = static_cast<int>(v * kRows);
    const float offset = (row % 2) ? 0.5f : 0.0f;
    const float cu = u * kColumns + offset;
    const int column = paint::Wrap(static_cast<int>(std::floor(cu)), kColumns);
    const float fu = cu - std::floor(cu), fv = v * kRows - static_cast<float>(row);
    Color c = palette[paint::Hash(column, row, 0, 41u) % 6];
    c = paint::Scale(c, (0.7f + 0.5f * (1 - v)) * (0.85f + 0.3f * paint::Fbm2(u * 32, v * 12, 42u, 32, 3)));
    const float edge = 1.0f - paint::Smooth(0.0f, 0.06f, std::min({fu, 1 - fu, fv * 0.5f, (1 - fv) * 0.5f}));
    c = paint::Mix(c, Color::Hex(0x14101a), edge * 0.8f);
    c.a = 1;
    return c;
  });
  return paint::ToTexture(std::move(img), "DemoPanels", TextureWrap::Repeat, true);
}

// A white board, 1.8 by 1.05, with a faint sheen, a red border and a red bar along its foot.
TexturePtr Board(int width) {
  const int height = static_cast<int>(static_cast<float>(width) * 1.05f / 1.8f);
  Image img(width, height);
  const float px = 1.8f / static_cast<float>(width);
  paint::Fill(img, [&](float u, float v, int, int) {
    const float x = (u - 0.5f) * 1.8f, y = (1.0f - v) * 1.05f;  // metres from the centre line, above the foot
    const float sheen = 0.5f + 0.5f * std::sin((x * 1.2f + y * 1.8f) * 2.2f);
    Color c = paint::Scale(Color::Hex(0xf7f9fb), 0.94f + 0.06f * sheen);
    const float border = std::min({0.9f - std::fabs(x), y, 1.05f - y});
    float ink = 1.0f - paint::Smooth(0.05f - px, 0.05f + px, border);
    ink = std::max(ink, 1.0f - paint::Smooth(0.03f - px, 0.03f + px, std::fabs(y - 0.16f)));
    c = paint::Mix(c, Color::Hex(0xd2322d), ink);
    c.a = 1;
    return c;
  });
  return paint::ToTexture(std::move(img), "DemoBoard", TextureWrap::Clamp, true);
}

// A beach ball: eight gores round the Y axis in two colours, white caps at the poles.
paint::SurfaceFn Gores(Color a, Color b) {
  return [a, b](const Vector3& d) {
    if (std::fabs(d.y) > 0.93f) return Color::Hex(0xf4f4f4);
    const float around = std::atan2(d.x, -d.z) / (2 * math::kPi) + 0.5f;
    const Color c = static_cast<int>(around * 8) % 2 ? b : a;
    return paint::Scale(c, 0.95f + 0.1f * paint::Noise3(d * 40.0f, 5u));
  };
}

TexturePtr BallTexture(const paint::SurfaceFn& surface, int width) {
  return paint::ToTexture(paint::SphereMap(width, surface), "DemoBall", TextureWrap::Repeat, true);
}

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
  TexturePtr icon = paint::ToTexture(paint::LitSphere(96, Gores(kBallColour, kGoreColour), math::Euler(-20, 35, 0)),
                                     "DemoIcon", TextureWrap::Clamp, false);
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

void BuildHall(Scene& scene) {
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

  // ---- floor, markings, walls ----
  auto wood = Material::Make(Color::White(), Tiles(512));
  wood->uvScale = {5, 6};
  wood->specular = 0.35f;
  wood->shininess = 48;
  Object* floor = AddMesh(scene, "Floor", meshes::Plane(20, 24, 8), wood, {0, 0, 4});
  floor->SetTag("Floor");
  auto lines = Material::MakeTransparent(Color::White(), Markings(1024), true);
  lines->specular = 0.1f;
  AddMesh(scene, "Markings", meshes::Plane(15, 15, 1), lines, {0, 0.004f, kRingZ + 1.575f - 7.5f});

  auto wall = Material::MakeUnlit(Color::White(), Panels(1024, 384));
  wall->uvScale = {1.25f, 1};  // keeps the picture's aspect on the 30 x 9 m wall
  AddMesh(scene, "Wall", meshes::Quad(30, 9), wall, {0, 4.9f, 15});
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

  // ---- post, arm, board, ring, net ----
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

  auto boardMat = Material::Make(Color::White(), Board(512));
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
  auto ballMat = Material::Make(Color::White(), BallTexture(Gores(kBallColour, kGoreColour), 512));
  ballMat->specular = 0.18f;
  ballMat->shininess = 20;
  MeshPtr sphere = meshes::Sphere(kBallRadius, 40, 20);
  Object* ball = AddMesh(scene, "Ball", sphere, ballMat, {0.55f, kBallRadius, 3.2f});
  ball->SetRotation(math::Euler(15, 40, 10));
  ball->AddComponent<BlobShadow>()->radius = kBallRadius * 1.25f;

  auto fireMat = Material::Make(Color::White(), BallTexture(Gores(Color::Hex(0xd8401e), Color::Hex(0xffc93c)), 512));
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

HF_REGISTER_SCENE("render-demo", BuildHall);

}  // namespace engine::demos
