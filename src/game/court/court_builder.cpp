#include "game/court/court_builder.h"

#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/cloth.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/light.h"
#include "engine/render/instance_batch.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/procedural_texture.h"
#include "game/common/feel/shot_feel.h"
#include "game/court/court_pictures.h"
#include "game/court/crowd_bob.h"
#include "game/court/hoop_bonus_pictures.h"
#include "game/court/hoop_core.h"
#include "game/court/hoop_trigger.h"
#include "game/court/net_core.h"
#include "game/court/venue_dressing.h"

namespace game {
namespace {

using engine::Color;
using engine::Str;
using engine::Object;
using engine::Vector3;
using engine::render::MaterialPtr;
using engine::render::MeshRenderer;
using engine::render::ParticleSystem;
namespace meshes = engine::render::meshes;
namespace textures = engine::render::textures;
using L = CourtLayout;

// ---- the five looks ----

struct VenueLook {
  int venue;  // the number of the venue it dresses: its pictures are cached under it
  court_pictures::FloorStyle floor;
  float floorTile;  // metres one floor texture covers
  Color courtLines;
  court_pictures::BackdropStyle backdrop;
  Color backdropSky, backdropShapes;
  Color skyTop, skyBottom, skyGlow;
  Color haze;  // the colour at the scenery's top edge
  Color lightColor;
  float lightIntensity;
  Vector3 lightEuler;
  Color ambient;
  Color boardFace, boardLines, boardFrame;
  Color post, padding;
  Color ring;
  // White reads against wood, asphalt and the night; the beach's pale sand needs a darker cord.
  Color net = Color::Hex(0xf4f4f0);
};

const VenueLook& Look(int venue) {
  static const VenueLook looks[L::kVenueCount] = {
      // 1: a school gym, warm light on maple, the stands behind the hoop
      {1, court_pictures::FloorStyle::PolishedWood, 2.0f, Color::Hex(0xffffff, 0.85f),
       court_pictures::BackdropStyle::Crowd, Color::Hex(0x8a6e58), Color::Hex(0x3b2b24),
       Color::Hex(0x5c4a3f), Color::Hex(0xb79b80), Color::Hex(0xffe2b8, 0.4f), Color::Hex(0x3e3029),
       Color::Hex(0xfff1dc), 1.0f, Vector3(55, 20, 0), Color::Hex(0x6a5f58),
       Color::Hex(0xf7f9fb), Color::Hex(0xd2322d), Color::Hex(0x2b2f36),
       Color::Hex(0x2b3e66), Color::Hex(0x22355e), Color::Hex(0xff6a14)},
      // 2: a street court at dusk under a city skyline
      {2, court_pictures::FloorStyle::StreetAsphalt, 5.0f, Color::Hex(0xf2f2e8, 0.7f),
       court_pictures::BackdropStyle::City, Color::Hex(0xf08a5a), Color::Hex(0x2a2540),
       Color::Hex(0x3b3f78), Color::Hex(0xf29a6b), Color::Hex(0xffc27a, 0.6f), Color::Hex(0xffa070),
       Color::Hex(0xffd2a6), 0.95f, Vector3(35, -35, 0), Color::Hex(0x5d5470),
       Color::Hex(0xeef1f4), Color::Hex(0x1e66c8), Color::Hex(0x30333a),
       Color::Hex(0x35393f), Color::Hex(0x3a3f47), Color::Hex(0xff5a1f)},
      // 3: the beach at noon, sand and green hills
      {3, court_pictures::FloorStyle::Sand, 3.0f, Color::Hex(0xffffff, 0.75f),
       court_pictures::BackdropStyle::Hills, Color::Hex(0x8fd0f5), Color::Hex(0x5a9a5e),
       Color::Hex(0x3f9be8), Color::Hex(0xbfe6fb), Color::Hex(0xffffff, 0.35f), Color::Hex(0x9ae0ff),
       Color::Hex(0xfffbf0), 1.1f, Vector3(60, 40, 0), Color::Hex(0x8a96a0),
       Color::Hex(0xffffff), Color::Hex(0x1c9c8c), Color::Hex(0x23767a),
       Color::Hex(0xe9e4d8), Color::Hex(0x1f5f66), Color::Hex(0xff7a1a), Color::Hex(0x0f4c5c)},
      // 4: a rooftop at night, city lights all round
      {4, court_pictures::FloorStyle::Rooftop, 2.4f, Color::Hex(0xffd84a, 0.8f),
       court_pictures::BackdropStyle::City, Color::Hex(0x1c2550), Color::Hex(0x0c0f20),
       Color::Hex(0x070a1c), Color::Hex(0x2a3570), Color::Hex(0x8a7cff, 0.35f), Color::Hex(0x1e2856),
       Color::Hex(0xc8d4ff), 0.9f, Vector3(45, -30, 0), Color::Hex(0x40465e),
       Color::Hex(0xf2f4fa), Color::Hex(0xffb020), Color::Hex(0x1c1f2a),
       Color::Hex(0x262a36), Color::Hex(0x3a2d5e), Color::Hex(0xff6b1a)},
      // 5: a big arena, dark glossy wood under bright spotlights
      {5, court_pictures::FloorStyle::Arena, 2.0f, Color::Hex(0xffffff, 0.9f),
       court_pictures::BackdropStyle::Crowd, Color::Hex(0x1c2738), Color::Hex(0x0a0e16),
       Color::Hex(0x05070c), Color::Hex(0x1a2536), Color::Hex(0x9fc4ff, 0.45f), Color::Hex(0x0b0f16),
       Color::Hex(0xffffff), 1.15f, Vector3(62, 10, 0), Color::Hex(0x4a4f5c),
       Color::Hex(0xf7f9fb), Color::Hex(0xe23a2f), Color::Hex(0x111418),
       Color::Hex(0x1b1f26), Color::Hex(0x7c1a22), Color::Hex(0xff6414)},
  };
  return looks[std::clamp(venue, 1, L::kVenueCount) - 1];
}

// ---- surfaces the ball meets ----

// The board's and the rim's surfaces are the shot's feel (common/feel/shot_feel.h); the rest only
// has to catch the ball.
constexpr engine::PhysicMaterial kFloorSurface{0.55f, 0.7f};
constexpr engine::PhysicMaterial kFrameSurface{0.3f, 0.6f};

/// Heights in the hoop's frame, whose origin is the shooters' origin (ball height).
constexpr float HoopY(float worldHeight) { return worldHeight - L::kShooterHeight; }

// ---- small helpers ----

/// Painting a venue's pictures takes a tenth of a second; each is made once per process and
/// shared by every later load of the venue (the renderer uploads a texture once, too).
template <class Make>
engine::render::TexturePtr Cached(const std::string& key, Make make) {
  static std::map<std::string, engine::render::TexturePtr> cache;
  auto& slot = cache[key];
  if (!slot) slot = make();
  return slot;
}

Object* Node(Object* parent, const std::string& name, const Vector3& localPos) {
  Object* o = parent->CreateChild(name);
  o->SetLocalPosition(localPos);
  return o;
}

engine::BoxCollider* AddBox(Object* o, const Vector3& size, const engine::PhysicMaterial& surface,
                            bool trigger = false) {
  auto* box = o->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetMaterial(surface);
  box->SetIsTrigger(trigger);
  return box;
}

MeshRenderer* AddRenderer(Object* o, engine::render::MeshPtr mesh, MaterialPtr material, bool shadows = false) {
  auto* r = o->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  r->castShadows = shadows;
  return r;
}

/// A solid box that the ball meets, drawn as itself.
Object* SolidBox(Object* parent, const std::string& name, const Vector3& centre, const Vector3& size,
                 const engine::PhysicMaterial& surface, MaterialPtr look) {
  Object* o = Node(parent, name, centre);
  AddBox(o, size, surface);
  if (look) AddRenderer(o, meshes::Box(size), std::move(look));
  return o;
}

/// A burst of sparks that plays once when asked.
ParticleSystem* OneShotBurst(Object* at, int count, Color colour, Color colourB, float speed, float size) {
  auto* p = at->AddComponent<ParticleSystem>();
  p->looping = false;
  p->playOnAwake = false;
  p->duration = 0.6f;
  p->rateOverTime = 0;
  p->bursts = {engine::render::ParticleBurst{0.0f, count, 1, 0.1f}};
  p->startLifetime = {0.5f, 0.9f};
  p->startSpeed = {speed * 0.5f, speed};
  p->startSize = {size * 0.6f, size};
  p->startColor = colour;
  p->startColorB = colourB;
  p->randomBetweenTwoColors = true;
  p->gravityModifier = 0.35f;
  p->drag = 1.5f;
  p->shape = engine::render::ParticleShape::Sphere;
  p->shapeRadius = 0.12f;
  p->simulationSpace = engine::render::ParticleSimulationSpace::World;
  p->sizeOverLifetimeEnd = 0.2f;
  p->blend = engine::render::BlendMode::Additive;
  p->texture = Cached("sparkle", [] { return textures::Sparkle(); });
  return p;
}

// ---- the parts of the court ----

Object* BuildFloorAndWalls(Object* court, const VenueLook& look) {
  constexpr float kSlab = 60.0f;
  constexpr float kCentreZ = -3.0f;  // the slab reaches well past every wall
  Object* floor = Node(court, "Floor", Vector3(0, -0.5f, kCentreZ));
  floor->SetTag("Floor");
  AddBox(floor, Vector3(kSlab, 1.0f, kSlab), kFloorSurface);

  auto floorTex = Cached(Str("floor", look.venue), [&] { return court_pictures::Floor(look.floor); });
  // Sand in full sun glares: it is toned down a little.
  const Color floorTint = look.floor == court_pictures::FloorStyle::Sand ? Color::Hex(0xd9d2c4) : Color::White();
  auto floorMat = engine::render::Material::Make(floorTint, floorTex);
  floorMat->uvScale = engine::Vector2(kSlab / look.floorTile, kSlab / look.floorTile);
  floorMat->specular = look.floor == court_pictures::FloorStyle::Sand ? 0.05f : 0.35f;
  floorMat->shininess = look.floor == court_pictures::FloorStyle::Arena ? 64.0f : 24.0f;
  AddRenderer(Node(floor, "FloorSurface", Vector3(0, 0.5f, 0)), meshes::Plane(kSlab, kSlab, 8), floorMat);

  auto linesMat = engine::render::Material::MakeTransparent(look.courtLines, Cached("lines", [] { return court_pictures::CourtLines(); }));
  linesMat->depthWrite = false;
  // The picture is 15 m of half court with the baseline at its far edge, 1.575 m behind the
  // basket; the arc it draws at 6.75 m lies just inside the longest shots (7.17 m).
  constexpr float kLines = 15.0f;
  Object* lines = Node(court, "CourtLines", Vector3(0, 0.003f, 1.575f - kLines * 0.5f));
  AddRenderer(lines, meshes::Plane(kLines, kLines, 1), linesMat);

  // Walls catch whatever flies wide; the backdrop is drawn further out, so they stay unseen.
  Object* walls = Node(court, "Walls", Vector3(0));
  const float midZ = (L::kWallBack + L::kWallFront) * 0.5f;
  const float lengthZ = L::kWallBack - L::kWallFront;
  const float h = L::kWallHeight;
  SolidBox(walls, "WallLeft", Vector3(-L::kWallX - 0.5f, h * 0.5f, midZ), Vector3(1, h, lengthZ + 2), kFrameSurface, nullptr);
  SolidBox(walls, "WallRight", Vector3(L::kWallX + 0.5f, h * 0.5f, midZ), Vector3(1, h, lengthZ + 2), kFrameSurface, nullptr);
  SolidBox(walls, "WallBack", Vector3(0, h * 0.5f, L::kWallBack + 0.5f), Vector3(2 * L::kWallX + 2, h, 1), kFrameSurface, nullptr);
  SolidBox(walls, "WallFront", Vector3(0, h * 0.5f, L::kWallFront - 0.5f), Vector3(2 * L::kWallX + 2, h, 1), kFrameSurface, nullptr);
  return floor;
}

/// A second, farther skyline between the near roofs and the sky: the city gets depth.
void BuildFarSkyline(Object* court, const VenueLook& look) {
  const Color far = Color::Lerp(look.backdropShapes, look.skyBottom, 0.45f);
  auto tex = Cached(Str("far skyline", look.venue), [&] { return court_pictures::FarSkyline(far); });
  auto mat = engine::render::Material::MakeUnlit(Color::White(), tex);
  mat->doubleSided = true;
  mat->blend = engine::render::BlendMode::Alpha;
  mat->uvScale = engine::Vector2(4, 0.98f);
  mat->uvOffset = engine::Vector2(0.37f, 0.01f);
  mat->renderQueue = -60;
  AddRenderer(Node(court, "FarSkyline", Vector3(0, 12.0f, -3)), meshes::Cylinder(40.0f, 26.0f, 64, false), mat);
}

/// Under a roof: a ring of glowing lamps above the stands and a lit barrier strip at their foot.
void BuildArenaDressing(Object* court, const VenueLook& look) {
  auto glow = Cached("lamp glow", [] { return textures::SoftDot(); });
  auto lampMat = engine::render::Material::MakeUnlit(look.skyGlow.WithAlpha(1), glow);
  lampMat->blend = engine::render::BlendMode::Additive;
  lampMat->doubleSided = true;
  lampMat->depthWrite = false;
  lampMat->renderQueue = -30;
  Object* lamps = Node(court, "ArenaLights", Vector3(0, 0, -3));
  constexpr int kLamps = 14;
  for (int i = 0; i < kLamps; ++i) {
    const float a = (static_cast<float>(i) + 0.5f) / kLamps * 2 * engine::math::kPi;
    Object* lamp = Node(lamps, Str("Lamp", i), Vector3(std::sin(a) * 22.5f, 15.5f, std::cos(a) * 22.5f));
    lamp->SetLocalEulerAngles(Vector3(0, a * engine::math::kRad2Deg, 0));
    AddRenderer(lamp, meshes::Quad(3.2f, 3.2f), lampMat);
  }
  engine::render::MergeStatic(lamps);  // one draw for the ring of lamps (added light: any order)
  // The padded strip round the court's edge, lit from within like an advertising board.
  auto stripTex = Cached(Str("barrier", look.venue), [&] {
    return textures::Gradient(Color::Lerp(look.padding, Color::White(), 0.35f), Color::Lerp(look.padding, Color::Black(), 0.45f));
  });
  auto stripMat = engine::render::Material::MakeUnlit(Color::White(), stripTex);
  stripMat->doubleSided = true;
  stripMat->renderQueue = -45;
  AddRenderer(Node(court, "Barrier", Vector3(0, 0.6f, -3)), meshes::Cylinder(21.0f, 1.2f, 96, false), stripMat);
}

void BuildBackdrop(Object* court, const VenueLook& look) {
  // A sky dome and a ring of scenery around the court, both unlit.
  auto skyTex = Cached(Str("sky", look.venue), [&] { return textures::Gradient(look.skyTop, look.skyBottom, look.skyGlow); });
  auto skyMat = engine::render::Material::MakeUnlit(Color::White(), skyTex);
  skyMat->doubleSided = true;
  skyMat->renderQueue = -100;
  Object* sky = Node(court, "Sky", Vector3(0, 0, -3));
  AddRenderer(sky, meshes::Sphere(90.0f, 32, 16), skyMat);

  auto sceneryTex = Cached(Str("scenery", look.venue), [&] {
    auto tex = court_pictures::Backdrop(look.backdrop, look.backdropSky, look.backdropShapes);
    tex->wrap = engine::render::TextureWrap::Repeat;
    return tex;
  });
  auto sceneryMaterial = [&](float v0, float v1) {
    auto mat = engine::render::Material::MakeTransparent(Color::White(), sceneryTex);
    mat->doubleSided = true;
    // Repeating wraps both ways: keep a few texels off the top and bottom rows so the skyline's
    // top never blends with its own foot.
    mat->uvScale = engine::Vector2(5, 0.98f * (v1 - v0));
    mat->uvOffset = engine::Vector2(0, 0.01f + 0.98f * v0);
    mat->renderQueue = -50;
    return mat;
  };
  Object* scenery = Node(court, "Backdrop", Vector3(0, 7.0f, -3));
  if (look.backdrop == court_pictures::BackdropStyle::Crowd) {
    // The stands in bands of two rows of seats, each bobbing on its own (CrowdBob).
    constexpr int kBands = 7;
    constexpr float kHeight = 14.0f / kBands;
    auto* bob = scenery->AddComponent<CrowdBob>();
    auto band = meshes::Cylinder(24.0f, kHeight, 64, false);
    for (int i = 0; i < kBands; ++i) {
      const float v0 = static_cast<float>(i) / kBands, v1 = static_cast<float>(i + 1) / kBands;
      auto mat = sceneryMaterial(v0, v1);
      // Band 0 is the top of the picture (the cylinder's texture runs down from its top edge).
      AddRenderer(Node(scenery, Str("Band", i), Vector3(0, 7.0f - kHeight * (static_cast<float>(i) + 0.5f), 0)), band, mat);
      bob->bands.push_back({mat, mat->uvOffset.y});
    }
  } else {
    AddRenderer(scenery, meshes::Cylinder(24.0f, 14.0f, 64, false), sceneryMaterial(0, 1));
  }

  // A haze over the scenery's top edge melts it into the sky. It fades out at both of its own
  // edges: a haze opaque at either edge drew a hard curve across the sky.
  // Over hills it lies low instead, on the sea's horizon and the hills' feet, and fades up into
  // the open sky: the far shore seen through the air.
  const bool hills = look.backdrop == court_pictures::BackdropStyle::Hills;
  auto hazeTex = Cached(Str("haze", look.venue), [&] { return court_pictures::Haze(look.haze, 128, hills ? 0.75f : 0.7f); });
  auto hazeMat = engine::render::Material::MakeTransparent(Color::White(), hazeTex);
  hazeMat->doubleSided = true;
  hazeMat->depthWrite = false;
  hazeMat->renderQueue = -40;
  // It starts a little below that edge: an exact meeting leaves a hairline of sky between.
  Object* haze = Node(court, "Haze", hills ? Vector3(0, 3.5f, -3) : Vector3(0, 13.7f + 3.15f, -3));
  AddRenderer(haze, meshes::Cylinder(23.9f, hills ? 6.0f : 6.3f, 64, false), hazeMat);

  if (look.backdrop == court_pictures::BackdropStyle::City) BuildFarSkyline(court, look);
  if (look.backdrop == court_pictures::BackdropStyle::Crowd) BuildArenaDressing(court, look);
}

void BuildLights(Object* court, const VenueLook& look) {
  Object* sun = Node(court, "Light", Vector3(0, 10, -5));
  sun->SetLocalEulerAngles(look.lightEuler);
  auto* light = sun->AddComponent<engine::render::Light>();
  light->color = look.lightColor;
  light->intensity = look.lightIntensity;
  // The key light's shadows over the hoop, the stand and the ball's whole flight; a hall's
  // many lamps soften them more than the sun does.
  light->shadows = true;
  light->shadowCentre = Vector3(0, 1.5f, -2.0f);
  light->shadowRadius = 8.5f;
  light->shadowStrength = look.floor == court_pictures::FloorStyle::PolishedWood || look.floor == court_pictures::FloorStyle::Arena ? 0.55f : 0.7f;
  engine::render::RenderSettings::SetAmbientColor(look.ambient);
}

/// The board with its edge frame and bonus sign, the ring's bracket and the post behind.
Object* BuildBoard(Object* hoop, const VenueLook& look, HoopCore* core) {
  const float centreY = HoopY(L::kBoardBottom + L::kBoardHeight * 0.5f);
  const float centreZ = L::kBoardFront + L::kBoardThickness * 0.5f;
  Object* board = Node(hoop, "Board", Vector3(0, centreY, centreZ));
  board->SetTag("Board");
  AddBox(board, Vector3(L::kBoardWidth, L::kBoardHeight, L::kBoardThickness), ShotFeel::Current().board);
  AddRenderer(board, meshes::Box(Vector3(L::kBoardWidth, L::kBoardHeight, L::kBoardThickness)),
              engine::render::Material::Make(look.boardFrame), true);
  auto boardTex = Cached(Str("board", look.venue), [&] { return court_pictures::Backboard(look.boardFace, look.boardLines); });
  auto faceMat = engine::render::Material::Make(Color::White(), boardTex);
  faceMat->specular = 0.5f;
  faceMat->shininess = 48.0f;
  const float front = -L::kBoardThickness * 0.5f;
  AddRenderer(Node(board, "BoardFace", Vector3(0, 0, front - 0.002f)),
              meshes::Quad(L::kBoardWidth - 0.04f, L::kBoardHeight - 0.04f), faceMat);

  // The frame that lights up in the bonus colour, and the sign above the target square.
  auto edgeMat = engine::render::Material::MakeTransparent(Color::White().WithAlpha(0), HoopBonusPictures::Edge());
  edgeMat->depthWrite = false;
  edgeMat->shading = engine::render::ShadingModel::Unlit;
  Object* edge = Node(board, "HoopEdge", Vector3(0, 0, front - 0.006f));
  core->_hoopEdge = AddRenderer(edge, meshes::Quad(L::kBoardWidth, L::kBoardHeight), edgeMat);

  auto signMat = engine::render::Material::MakeTransparent(Color::White().WithAlpha(0), HoopBonusPictures::Signs()[0]);
  signMat->depthWrite = false;
  signMat->shading = engine::render::ShadingModel::Unlit;
  signMat->renderQueue = 1;
  // Big enough to read from the far spots; it may touch the square's top edge, never hide it.
  constexpr float kSign = 0.42f;
  Object* sign = Node(board, "BonusImage", Vector3(0, L::kBoardHeight * 0.5f - kSign * 0.5f - 0.025f, front - 0.01f));
  core->_bonusImage = AddRenderer(sign, meshes::Quad(kSign, kSign), signMat);
  return board;
}

Object* BuildRing(Object* hoop, const VenueLook& look) {
  const float aim = ShotFeel::Current().aimAboveRim;
  Object* ring = Node(hoop, "ring", Vector3(0, HoopY(L::kRingHeight + aim), 0));
  ring->SetTag("ring");
  auto* rim = ring->AddComponent<engine::RingCollider>();
  rim->SetCenter(Vector3(0, -aim, 0));
  rim->SetMajorRadius(L::kRingRadius);
  rim->SetMinorRadius(L::kRingTube);
  rim->SetSegments(32);
  rim->SetMaterial(ShotFeel::Current().rim);
  auto ringMat = engine::render::Material::Make(look.ring);
  ringMat->specular = 0.6f;
  ringMat->shininess = 40.0f;
  AddRenderer(Node(ring, "Rim", Vector3(0, -aim, 0)), meshes::Torus(L::kRingRadius, L::kRingTube, 48, 12),
              ringMat, true);
  return ring;
}

void BuildTriggers(Object* hoop) {
  // trigger1 sits just under the rim's plane and well inside it: a ball resting on the rim or
  // bouncing off its outside never reaches it. trigger2 sits in the lower net, where only a ball
  // that came down through the ring can be.
  // The names are the scenes' own; shooters go by the kind each trigger carries.
  Object* t1 = Node(hoop, "trigger1", Vector3(0, HoopY(L::kTrigger1Height), 0));
  AddBox(t1, Vector3(0.24f, 0.04f, 0.24f), {}, true);
  t1->SetLayer(engine::kIgnoreRaycastLayer);
  t1->AddComponent<HoopTrigger>(TriggerKind::Ring);
  Object* t2 = Node(hoop, "trigger2", Vector3(0, HoopY(L::kTrigger2Height), 0));
  AddBox(t2, Vector3(0.18f, 0.06f, 0.18f), {}, true);
  t2->SetLayer(engine::kIgnoreRaycastLayer);
  t2->AddComponent<HoopTrigger>(TriggerKind::Net);
}

/// The colour of a venue's shot clock digits and the stripe on its padding.
Color Accent(int venue) {
  static const Color accents[L::kVenueCount] = {Color::Hex(0xff3b2f), Color::Hex(0xff8a2a), Color::Hex(0xffd166),
                                                Color::Hex(0xffb020), Color::Hex(0xff2a36)};
  return accents[std::clamp(venue, 1, L::kVenueCount) - 1];
}

void BuildRestZones(Object* hoop, const VenueLook& look) {
  auto metal = engine::render::Material::Make(look.post);
  metal->specular = 0.55f;
  metal->shininess = 48.0f;
  auto padTex = Cached(Str("padding", look.venue), [&] { return court_pictures::Padding(look.padding); });
  auto pad = engine::render::Material::Make(Color::White(), padTex);
  pad->specular = 0.2f;
  pad->shininess = 16.0f;
  auto dark = engine::render::Material::Make(Color::Lerp(look.post, Color::Black(), 0.55f));

  // The bracket fills the gap between the rim and the board (0.153 m, narrower than a ball):
  // a ball wedged there sits on it rather than hanging on rim and board forever.
  const float rimBack = L::kRingRadius + L::kRingTube;
  const float bracketDepth = L::kBoardFront - rimBack;
  SolidBox(hoop, "PlayZone", Vector3(0, HoopY(L::kRingHeight), rimBack + bracketDepth * 0.5f),
           Vector3(0.46f, 2 * L::kRingTube, bracketDepth), kFrameSurface, metal);

  // The top of the board.
  const float boardTop = L::kBoardBottom + L::kBoardHeight;
  SolidBox(hoop, "PlayZone", Vector3(0, HoopY(boardTop + 0.015f), L::kBoardFront + L::kBoardThickness * 0.5f),
           Vector3(L::kBoardWidth + 0.02f, 0.03f, L::kBoardThickness + 0.02f), kFrameSurface, metal);

  // The post behind the board, its arm and its padded base. The colliders keep their simple
  // shapes; what is drawn is the stand's own: a padded sleeve over the pole's lower half, a
  // collar where the sleeve ends, a strut from the pole to the arm, a base in quilted padding on
  // a dark plinth with the venue's stripe across its front.
  constexpr float kPostZ = 1.5f;
  constexpr float kPostTop = 3.7f;
  Object* post = Node(hoop, "PlayZone", Vector3(0, HoopY(kPostTop * 0.5f), kPostZ));
  auto* capsule = post->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(0.1f);
  capsule->SetHeight(kPostTop);
  capsule->SetMaterial(kFrameSurface);
  AddRenderer(post, meshes::Cylinder(0.09f, kPostTop, 24, true), metal, true);
  constexpr float kSleeve = 1.9f;
  AddRenderer(Node(post, "Sleeve", Vector3(0, -kPostTop * 0.5f + 0.3f + kSleeve * 0.5f, 0)),
              meshes::Cylinder(0.16f, kSleeve, 20, true), pad, true);
  AddRenderer(Node(post, "Collar", Vector3(0, -kPostTop * 0.5f + 0.3f + kSleeve, 0)), meshes::Cylinder(0.12f, 0.08f, 20, true), dark);
  AddRenderer(Node(post, "Cap", Vector3(0, kPostTop * 0.5f + 0.03f, 0)), meshes::Sphere(0.095f, 12, 6), metal);
  const float armStart = L::kBoardFront + L::kBoardThickness;
  const float armLength = kPostZ - armStart;
  Object* arm = SolidBox(hoop, "PlayZone", Vector3(0, HoopY(3.35f), armStart + armLength * 0.5f), Vector3(0.16f, 0.16f, armLength),
                         kFrameSurface, metal);
  if (auto* r = arm->GetComponent<MeshRenderer>()) r->castShadows = true;
  // The strut: from the pole at 2.6 m up to the arm's middle, drawn only.
  {
    const Vector3 from(0, HoopY(2.6f), kPostZ), to(0, HoopY(3.3f), armStart + armLength * 0.35f);
    const Vector3 mid = (from + to) * 0.5f;
    const float len = glm::length(to - from);
    Object* strut = Node(hoop, "Strut", mid);
    strut->SetLocalEulerAngles(Vector3(std::atan2(to.z - from.z, to.y - from.y) * engine::math::kRad2Deg, 0, 0));
    AddRenderer(strut, meshes::Box(Vector3(0.07f, len, 0.07f)), metal, true);
  }
  Object* base = SolidBox(hoop, "PlayZone", Vector3(0, HoopY(0.15f), kPostZ), Vector3(0.9f, 0.3f, 0.9f), kFrameSurface, pad);
  if (auto* r = base->GetComponent<MeshRenderer>()) r->castShadows = true;
  AddRenderer(Node(base, "Plinth", Vector3(0, -0.13f, 0)), meshes::Box(Vector3(0.96f, 0.05f, 0.96f)), dark);
  AddRenderer(Node(base, "Stripe", Vector3(0, 0.04f, -0.452f)), meshes::Box(Vector3(0.9f, 0.05f, 0.01f)),
              engine::render::Material::Make(Accent(look.venue)));
}

/// The board's frame, the padding along its lower edge and the shot clock on top (drawn only:
/// the board's own box is what the ball meets).
void BuildBoardDressing(Object* board, const VenueLook& look) {
  auto frame = engine::render::Material::Make(look.boardFrame);
  frame->specular = 0.6f;
  frame->shininess = 56.0f;
  const float w = L::kBoardWidth, h = L::kBoardHeight, t = L::kBoardThickness;
  constexpr float kRail = 0.035f;
  Object* rails = Node(board, "Frame", Vector3(0));
  AddRenderer(Node(rails, "Left", Vector3(-w * 0.5f - kRail * 0.5f, 0, 0)), meshes::Box(Vector3(kRail, h + 2 * kRail, t + 0.02f)), frame);
  AddRenderer(Node(rails, "Right", Vector3(w * 0.5f + kRail * 0.5f, 0, 0)), meshes::Box(Vector3(kRail, h + 2 * kRail, t + 0.02f)), frame);
  AddRenderer(Node(rails, "Bottom", Vector3(0, -h * 0.5f - kRail * 0.5f, 0)), meshes::Box(Vector3(w, kRail, t + 0.02f)), frame);
  auto padTex = Cached(Str("padding", look.venue), [&] { return court_pictures::Padding(look.padding); });
  auto pad = engine::render::Material::Make(Color::White(), padTex);
  pad->uvScale = engine::Vector2(4, 0.3f);
  AddRenderer(Node(board, "EdgePad", Vector3(0, -h * 0.5f - kRail - 0.04f, 0.0f)), meshes::Box(Vector3(w + 0.08f, 0.08f, t + 0.07f)), pad, true);

  // The shot clock sits on the board's top edge, its face towards the court.
  Object* clock = Node(board, "ShotClock", Vector3(0, h * 0.5f + 0.03f + 0.11f, 0.01f));
  AddRenderer(clock, meshes::Box(Vector3(0.42f, 0.22f, 0.12f)), engine::render::Material::Make(Color::Hex(0x1a1c22)));
  auto faceTex = Cached(Str("shot clock", look.venue), [&] { return court_pictures::ShotClock(Accent(look.venue)); });
  AddRenderer(Node(clock, "Face", Vector3(0, 0, -0.062f)), meshes::Quad(0.38f, 0.19f), engine::render::Material::MakeUnlit(Color::White(), faceTex));
}

NetCore* BuildNet(Object* ring, const VenueLook& look) {
  Object* netObj = Node(ring, "Net", Vector3(0, -ShotFeel::Current().aimAboveRim, 0));
  auto* cloth = netObj->AddComponent<engine::Cloth>();
  // Twelve loops on the rim, as a real net has; six rings down keep the knots about as far apart
  // down as around, and each ring fewer is a tenth less cloth to step.
  cloth->SetColumns(12);
  cloth->SetRows(6);
  cloth->SetTopRadius(L::kRingRadius - 0.005f);
  cloth->SetBottomRadius(L::kNetBottomRadius);
  cloth->SetHeight(L::kNetLength);

  // A knotted net: the diagonals of every cell, plus the ring of loops on the rim.
  const int cols = cloth->Columns(), rows = cloth->Rows();
  std::vector<std::uint32_t> pairs;
  auto at = [cols](int r, int c) { return static_cast<std::uint32_t>(r * cols + (c % cols)); };
  for (int c = 0; c < cols; ++c) {
    pairs.insert(pairs.end(), {at(0, c), at(0, c + 1)});
    for (int r = 0; r + 1 < rows; ++r) {
      pairs.insert(pairs.end(), {at(r, c), at(r + 1, c + 1)});
      pairs.insert(pairs.end(), {at(r, c + 1), at(r + 1, c)});
    }
  }
  const auto rest = meshes::NetNodes(rows, cols, cloth->TopRadius(), cloth->BottomRadius(), cloth->Height());
  auto netMesh = meshes::Lines(rest, pairs);
  netMesh->dynamic = true;
  auto netMat = engine::render::Material::MakeUnlit(look.net);
  netMat->doubleSided = true;

  auto* net = netObj->AddComponent<NetCore>();
  net->_net = cloth;
  net->_netRenderer = AddRenderer(netObj, netMesh, netMat);
  return net;
}

void BuildEffects(Object* hoop, HoopCore* core, Color accent) {
  const Vector3 inNet(0, HoopY(L::kRingHeight) - 0.25f, 0);
  Object* fx = Node(hoop, "Effects", Vector3(0));
  // Indexed by GoalType: NORMAL, CLEAR, HOOP.
  Object* normal = Node(fx, "GoalNormal", inNet);
  Object* clear = Node(fx, "GoalClear", inNet);
  Object* bank = Node(fx, "GoalHoop", inNet);
  core->_goalEffects = {
      OneShotBurst(normal, 24, Color::Hex(0xffffff), Color::Hex(0xffb347), 2.0f, 0.09f),
      OneShotBurst(clear, 48, Color::Hex(0xfff3a0), Color::Hex(0xffc21a), 3.2f, 0.12f),
      OneShotBurst(bank, 32, Color::Hex(0xa8e4ff), Color::Hex(0x3aa8ff), 2.4f, 0.1f),
  };
  // Confetti over the hoop on every goal: paper bits in the venue's colours, drifting down.
  Object* confettiAt = Node(fx, "Confetti", Vector3(0, HoopY(L::kRingHeight) + 0.9f, -0.3f));
  auto* confetti = confettiAt->AddComponent<ParticleSystem>();
  confetti->looping = false;
  confetti->playOnAwake = false;
  confetti->duration = 0.5f;
  confetti->rateOverTime = 0;
  confetti->bursts = {engine::render::ParticleBurst{0.0f, 70, 1, 0.1f}};
  confetti->startLifetime = {1.6f, 2.4f};
  confetti->startSpeed = {1.5f, 3.2f};
  confetti->startSize = {0.05f, 0.085f};
  confetti->startColor = Color::Hex(0xffd23a);
  confetti->startColorB = accent;
  confetti->randomBetweenTwoColors = true;
  confetti->startRotation = {0.0f, 360.0f};
  confetti->randomDirection = true;
  confetti->angularVelocity = {-420.0f, 420.0f};
  confetti->texture = Cached("paper bit", [] { return court_pictures::PaperBit(); });
  confetti->gravityModifier = 0.18f;
  confetti->drag = 2.2f;
  confetti->shape = engine::render::ParticleShape::Sphere;
  confetti->shapeRadius = 0.35f;
  confetti->simulationSpace = engine::render::ParticleSimulationSpace::World;
  confetti->sizeOverLifetimeEnd = 0.8f;
  confetti->blend = engine::render::BlendMode::Alpha;
  core->_confetti = confetti;

  Object* hit = Node(fx, "BoardHit", Vector3(0, HoopY(L::kBoardBottom + L::kBoardHeight * 0.5f), L::kBoardFront - 0.05f));
  core->_hitEffect = OneShotBurst(hit, 30, Color::White(), Color::White(), 2.5f, 0.11f);
  if (auto* p = core->_hitEffect.Get()) {
    p->randomBetweenTwoColors = false;
    p->shape = engine::render::ParticleShape::Box;
    p->shapeBoxSize = Vector3(L::kBoardWidth * 0.8f, L::kBoardHeight * 0.7f, 0.02f);
  }
}

}  // namespace

const std::string& VenueName(int venue) { return VenueTable::Current().Of(std::clamp(venue, 1, L::kVenueCount)).name; }

Court BuildCourt(engine::Scene& scene, int venue) {
  // Fields first, then Awake: the effects must not play on waking, the hoop must see its parts.
  engine::BuildScope scope;
  Court court;
  court.venue = std::clamp(venue, 1, L::kVenueCount);
  const VenueLook& look = Look(court.venue);

  // A ghost's ball is a recording: it never meets the player's ball.
  scene.Service<engine::PhysicsWorld>().SetLayersCollide(kBallLayer, kGhostBallLayer, false);
  court.root = scene.CreateObject("Court");
  court.floor = BuildFloorAndWalls(court.root, look);
  BuildBackdrop(court.root, look);
  BuildLights(court.root, look);

  court.hoop = Node(court.root, "Hoop", Vector3(0, L::kShooterHeight, 0));
  court.hoopCore = court.hoop->AddComponent<HoopCore>();
  HoopCore* core = court.hoopCore;
  const auto tints = HoopBonusPictures::EdgeColors();
  core->_edgeColors.assign(tints.begin(), tints.end());
  core->_bonusSprites = HoopBonusPictures::Signs();

  court.playerPos = Node(court.hoop, "PlayerTargetPos", Vector3(0));
  core->_playerTargetPos = court.playerPos;
  court.cameraLook = Node(court.hoop, "CameraLook", Vector3(0, HoopY(L::kRingHeight) + 0.2f, 0.2f));

  court.board = BuildBoard(court.hoop, look, core);
  BuildBoardDressing(court.board, look);
  court.ring = BuildRing(court.hoop, look);
  BuildTriggers(court.hoop);
  BuildRestZones(court.hoop, look);
  court.net = BuildNet(court.ring, look);
  BuildEffects(court.hoop, core, Accent(court.venue));
  court.crowd = BuildVenueDressing(court.root, court.venue, Cached(Str("padding", look.venue), [&] { return court_pictures::Padding(look.padding); })).crowd;
  // The hoop's fixed parts draw as one mesh per look; the bonus frame and sign, tinted in play,
  // keep their own renderers.
  engine::render::MergeStatic(
      court.hoop, [core](const MeshRenderer& r) { return &r == core->_hoopEdge.Get() || &r == core->_bonusImage.Get(); },
      Vector3(0, 2.0f, -10.0f));
  return court;
}

}  // namespace game
