#include "game/court/venue_dressing.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/instance_batch.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/procedural_texture.h"
#include "game/court/court_pictures.h"
#include "game/court/crowd_core.h"

namespace game {
namespace {

using engine::Color;
using engine::Object;
using engine::Str;
using engine::Vector3;
using engine::render::InstanceBatch;
using engine::render::Material;
using engine::render::MaterialPtr;
using engine::render::MeshPtr;
using engine::render::MeshRenderer;
namespace meshes = engine::render::meshes;
namespace textures = engine::render::textures;

template <class Make>
engine::render::TexturePtr Cached(const std::string& key, Make make) {
  static std::map<std::string, engine::render::TexturePtr> cache;
  auto& slot = cache[key];
  if (!slot) slot = make();
  return slot;
}

template <class Make>
MeshPtr CachedMesh(const std::string& key, Make make) {
  static std::map<std::string, MeshPtr> cache;
  auto& slot = cache[key];
  if (!slot) slot = make();
  return slot;
}

Object* Node(Object* parent, const std::string& name, const Vector3& localPos, const Vector3& euler = Vector3(0)) {
  Object* o = parent->CreateChild(name);
  o->SetLocalPosition(localPos);
  if (euler != Vector3(0)) o->SetLocalEulerAngles(euler);
  return o;
}

void Draw(Object* o, MeshPtr mesh, MaterialPtr material, bool shadows = false) {
  auto* r = o->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  r->castShadows = shadows;
}

/// A mesh made of parts: each part a shape moved into place and coloured through its vertices.
struct Part {
  MeshPtr shape;
  Vector3 at{0};
  Vector3 scale{1};
  Color color = Color::White();
  Vector3 euler{0};
};
MeshPtr Merge(const std::vector<Part>& parts) {
  std::vector<MeshPtr> shapes;
  std::vector<InstanceBatch::Instance> copies;
  for (const Part& p : parts) {
    shapes.push_back(p.shape);
    engine::Matrix4 m = glm::translate(engine::Matrix4(1), p.at) * glm::mat4_cast(engine::math::Euler(p.euler));
    copies.push_back({static_cast<int>(shapes.size()) - 1, glm::scale(m, p.scale), p.color});
  }
  InstanceBatch batch(shapes);
  batch.SetInstances(std::move(copies));
  auto mesh = batch.GetMesh();
  mesh->dynamic = false;
  return mesh;
}

// ---- what sets each venue's dressing apart ----

struct Dress {
  bool indoor;
  int rows;            // rows of seats on the stands behind the hoop
  float fill;          // share of seats taken
  float standsHalfWidth;
  std::vector<Color> shirts;
  Color seats, risers;
  bool lamps, palms, banners, scoreboard;
  Color poolColor;     // the lamps' light on the floor (alpha: its strength)
};

const Dress& DressOf(int venue) {
  static const Dress dresses[5] = {
      // 1: the school gym: full stands in the school's red and white, banners, a wall scoreboard
      {true, 7, 0.85f, 13.0f,
       {Color::Hex(0xc8282d), Color::Hex(0xf2f2f2), Color::Hex(0x22355e), Color::Hex(0xc8282d), Color::Hex(0xe8b23a),
        Color::Hex(0x5a6270)},
       Color::Hex(0x8a5a34), Color::Hex(0x5b3b24), false, false, true, true, Color::Hex(0xffe2b0, 0.22f)},
      // 2: the street court: a small aluminium bleacher, a bench, street lamps
      {false, 4, 0.55f, 6.0f,
       {Color::Hex(0x2f2f35), Color::Hex(0xd9d4c7), Color::Hex(0x3a6ea5), Color::Hex(0xc8522d), Color::Hex(0x6d8f3a),
        Color::Hex(0x8c2f5e)},
       Color::Hex(0x9aa0a8), Color::Hex(0x4e535b), true, false, false, false, Color::Hex(0xffc27a, 0.28f)},
      // 3: the beach: a bleacher in the sun, palms, bright summer shirts
      {false, 4, 0.6f, 6.0f,
       {Color::Hex(0xff6f61), Color::Hex(0xffd166), Color::Hex(0x06d6a0), Color::Hex(0x118ab2), Color::Hex(0xffffff),
        Color::Hex(0xef476f)},
       Color::Hex(0xd8cfc0), Color::Hex(0x8d8272), false, true, false, false, Color::Hex(0xffffff, 0.0f)},
      // 4: the rooftop at night: a bleacher, lamps, banners on the parapet
      {false, 4, 0.5f, 6.0f,
       {Color::Hex(0x2a2f45), Color::Hex(0x6b4bd6), Color::Hex(0xffb020), Color::Hex(0x20c5d8), Color::Hex(0xe8e8f0),
        Color::Hex(0x3a3a3a)},
       Color::Hex(0x6a6f80), Color::Hex(0x2c2f3a), true, false, true, false, Color::Hex(0xc8d4ff, 0.24f)},
      // 5: the arena: deep stands in the team's red and black, a hanging scoreboard, banners
      {true, 8, 0.9f, 15.0f,
       {Color::Hex(0xc8202a), Color::Hex(0x14161a), Color::Hex(0xf5f5f5), Color::Hex(0xc8202a), Color::Hex(0x9aa3b0),
        Color::Hex(0x14161a)},
       Color::Hex(0x3a1418), Color::Hex(0x16181d), false, false, true, true, Color::Hex(0xdce8ff, 0.26f)},
  };
  return dresses[std::clamp(venue, 1, 5) - 1];
}

// ---- the crowd ----

constexpr float kStandsFront = 9.0f;  // z of the first row, behind the court's back wall
constexpr float kRowDepth = 0.85f;
constexpr float kRowRise = 0.48f;
constexpr float kSeatSpacing = 0.62f;
constexpr float kWingNear = -1.0f;              // z where the side stands end towards the shooters
const Vector3 kShootersSide(0, 2.0f, -10.0f);  // where the court is seen from

/// The spectators' shapes: three bodies (slim, broad, in a hoodie) seated with their legs
/// forward, and two heads (with hair, with a cap). Bodies are white to take the shirt colour;
/// their legs are dark whatever the shirt.
std::vector<MeshPtr> SpectatorShapes() {
  auto box = CachedMesh("unit box", [] { return meshes::Box(Vector3(1)); });
  auto ball = CachedMesh("low sphere", [] { return meshes::Sphere(0.5f, 7, 5); });
  const Color legs = Color::Hex(0x3a3d48);
  // Three boxes a body (torso with the arms in its width, thighs, shins): a crowd of a few
  // hundred stays a few tens of thousands of vertices.
  auto body = [&](float width, float height, float hood) {
    std::vector<Part> parts = {
        {box, Vector3(0, 0.06f + height * 0.5f, 0), Vector3(width, height, 0.26f)},
        {box, Vector3(0, 0.06f, -0.22f), Vector3(width * 0.82f, 0.14f, 0.46f), legs},
        {box, Vector3(0, -0.2f, -0.42f), Vector3(width * 0.74f, 0.42f, 0.14f), legs},
    };
    if (hood > 0) parts[0].scale.z += hood;
    return Merge(parts);
  };
  const Color hair = Color::Hex(0x2a1d16);
  return {
      CachedMesh("spectator slim", [&] { return body(0.38f, 0.5f, 0); }),
      CachedMesh("spectator broad", [&] { return body(0.5f, 0.52f, 0); }),
      CachedMesh("spectator hoodie", [&] { return body(0.44f, 0.54f, 0.08f); }),
      CachedMesh("head hair", [&] {
        return Merge({{ball, Vector3(0, 0.12f, 0), Vector3(0.22f, 0.25f, 0.23f)},
                      {box, Vector3(0, 0.22f, 0.02f), Vector3(0.235f, 0.07f, 0.24f), hair}});
      }),
      CachedMesh("head cap", [&] {
        return Merge({{ball, Vector3(0, 0.12f, 0), Vector3(0.22f, 0.25f, 0.23f)},
                      {box, Vector3(0, 0.22f, -0.02f), Vector3(0.24f, 0.07f, 0.24f), Color::Hex(0x8a8f9a)},
                      {box, Vector3(0, 0.195f, -0.16f), Vector3(0.2f, 0.02f, 0.1f), Color::Hex(0x8a8f9a)}});
      }),
  };
}

/// One block of stands: `rows` steps along its own x from -halfWidth to halfWidth, the first at
/// its origin and each further one back along its own +z, facing -z.
struct Block {
  Vector3 origin;
  float yawDegrees;
  float halfWidth;
  bool endWalls;  // panels closing both ends (a bleacher standing alone)
};

/// The blocks a venue's stands are made of: the stands behind the hoop and, indoors, a wing
/// down each side towards the shooters, so that a wide window shows seats from side to side.
/// The back stands reach over the wings' depth so the corners are closed.
std::vector<Block> BlocksOf(const Dress& d) {
  if (!d.indoor) return {{Vector3(0, 0, kStandsFront), 0, d.standsHalfWidth, true}};
  const float depth = kRowDepth * static_cast<float>(d.rows);
  const float wingHalf = (kStandsFront - kWingNear) * 0.5f;
  const float wingZ = (kStandsFront + kWingNear) * 0.5f;
  return {{Vector3(0, 0, kStandsFront), 0, d.standsHalfWidth + depth, false},
          {Vector3(-d.standsHalfWidth, 0, wingZ), -90, wingHalf, false},
          {Vector3(d.standsHalfWidth, 0, wingZ), 90, wingHalf, false}};
}

CrowdCore* BuildStands(Object* court, int venue, const Dress& d, const engine::render::TexturePtr& padding) {
  Object* stands = Node(court, "Stands", Vector3(0));
  Object* crowdObj = Node(stands, "Crowd", Vector3(0));
  // The risers: one box a row, stepping up away from the court, each a seat-coloured tread on
  // a darker riser.
  auto riserMat = Material::Make(d.risers);
  riserMat->specular = 0.1f;
  auto seatMat = Material::Make(d.seats);
  seatMat->specular = 0.3f;
  auto barrierMat = Material::Make(Color::White(), padding);

  // The spectators: a seat every kSeatSpacing, some left empty, each with a shape, a shirt, a
  // skin tone, a size and a phase of their own drawn from the venue's number (the same crowd
  // every time).
  static const Color skins[] = {Color::Hex(0xf1c9a5), Color::Hex(0xe0ac82), Color::Hex(0xc68a5e), Color::Hex(0x8d5a3b),
                                Color::Hex(0x5c3a26)};
  std::uint32_t state = 2654435761u * static_cast<std::uint32_t>(venue) + 12345u;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state & 0xffffff) / static_cast<float>(0x1000000);
  };
  std::vector<InstanceBatch::Instance> copies;
  std::vector<CrowdCore::Spectator> people;
  const float depth = kRowDepth * static_cast<float>(d.rows);
  const float topRow = 0.45f + kRowRise * static_cast<float>(d.rows - 1);
  int b = 0;
  for (const Block& block : BlocksOf(d)) {
    Object* at = Node(stands, Str("Block", b++), block.origin);
    at->SetLocalRotation(glm::angleAxis(block.yawDegrees * engine::math::kDeg2Rad, Vector3(0, 1, 0)));
    const float width = block.halfWidth * 2;
    for (int r = 0; r < d.rows; ++r) {
      const float top = 0.45f + kRowRise * static_cast<float>(r);
      const float z = kRowDepth * static_cast<float>(r);
      Draw(Node(at, Str("Riser", r), Vector3(0, top * 0.5f, z + kRowDepth * 0.5f)), meshes::Box(Vector3(width, top, kRowDepth)), riserMat);
      Draw(Node(at, Str("Seats", r), Vector3(0, top + 0.03f, z + kRowDepth * 0.62f)),
           meshes::Box(Vector3(width, 0.06f, kRowDepth * 0.5f)), seatMat);
    }
    // The padded barrier along the front; a bleacher's ends closed by panels up to its top row.
    auto barrier = std::make_shared<Material>(*barrierMat);
    barrier->uvScale = engine::Vector2(width / 1.2f, 1);
    Draw(Node(at, "Barrier", Vector3(0, 0.5f, -0.15f)), meshes::Box(Vector3(width, 1.0f, 0.2f)), barrier);
    if (block.endWalls)
      for (float side : {-1.0f, 1.0f})
        Draw(Node(at, "EndWall", Vector3(side * (block.halfWidth + 0.06f), (topRow + 0.9f) * 0.5f, depth * 0.5f - 0.1f)),
             meshes::Box(Vector3(0.12f, topRow + 0.9f, depth + 0.2f)), riserMat);

    // Seats in the block's frame; the spectator's seat and facing in the crowd's.
    const int perRow = static_cast<int>(width / kSeatSpacing);
    const Vector3 facing = crowdObj->InverseTransformDirection(at->TransformDirection(Vector3(0, 0, -1)));
    const float blockYaw = std::atan2(-facing.x, -facing.z) * engine::math::kRad2Deg;
    for (int r = 0; r < d.rows; ++r) {
      const float seatY = 0.45f + kRowRise * static_cast<float>(r) + 0.06f;
      const float z = kRowDepth * static_cast<float>(r) + kRowDepth * 0.62f;
      for (int i = 0; i < perRow; ++i) {
        if (next() > d.fill) continue;
        CrowdCore::Spectator p;
        const float x = -block.halfWidth + kSeatSpacing * (static_cast<float>(i) + 0.5f) + (next() - 0.5f) * 0.12f;
        p.seat = crowdObj->InverseTransformPoint(at->TransformPoint(Vector3(x, seatY, z)));
        // Facing the court, turned a little towards the hoop.
        const float turn = block.yawDegrees == 0 ? std::clamp(-x * 2.0f, -20.0f, 20.0f) : 0.0f;
        p.yaw = blockYaw + turn + (next() - 0.5f) * 10.0f;
        p.phase = next();
        p.scale = 0.92f + 0.16f * next();
        p.body = static_cast<int>(copies.size());
        copies.push_back({static_cast<int>(next() * 2.999f), engine::Matrix4(1), d.shirts[static_cast<std::size_t>(next() * 5.999f)]});
        p.head = static_cast<int>(copies.size());
        copies.push_back({3 + static_cast<int>(next() * 1.999f), engine::Matrix4(1), skins[static_cast<int>(next() * 4.999f)]});
        people.push_back(p);
      }
    }
  }
  auto batch = std::make_shared<InstanceBatch>(SpectatorShapes());
  batch->SetInstances(std::move(copies));
  auto crowdMat = Material::Make(Color::White());
  crowdMat->specular = 0.08f;
  Draw(crowdObj, batch->GetMesh(), crowdMat);
  auto* crowd = crowdObj->AddComponent<CrowdCore>();
  crowd->batch = batch;
  crowd->spectators = std::move(people);
  crowd->headOffset = Vector3(0, 0.64f, 0);
  return crowd;
}

// ---- props ----

int BuildBenches(Object* court, int count, float x, float z0, Color wood, Color metal) {
  auto seat = Material::Make(wood);
  auto legs = Material::Make(metal);
  for (int i = 0; i < count; ++i) {
    Object* bench = Node(court, Str("Bench", i), Vector3(x, 0, z0 + static_cast<float>(i) * 3.2f), Vector3(0, 90, 0));
    Draw(Node(bench, "Seat", Vector3(0, 0.45f, 0)), meshes::Box(Vector3(2.4f, 0.06f, 0.42f)), seat);
    Draw(Node(bench, "Back", Vector3(0, 0.78f, 0.2f)), meshes::Box(Vector3(2.4f, 0.3f, 0.05f)), seat);
    for (float side : {-1.0f, 1.0f})
      Draw(Node(bench, "Leg", Vector3(side * 1.05f, 0.22f, 0)), meshes::Box(Vector3(0.06f, 0.45f, 0.4f)), legs);
  }
  return count;
}

int BuildLamps(Object* court, const std::vector<Vector3>& feet, Color glow) {
  auto pole = Material::Make(Color::Hex(0x2e3138));
  pole->specular = 0.5f;
  auto headMat = Material::MakeUnlit(Color::Lerp(glow, Color::White(), 0.6f));
  auto haloMat = Material::MakeUnlit(glow.WithAlpha(0.8f), Cached("lamp glow", [] { return textures::SoftDot(); }));
  haloMat->blend = engine::render::BlendMode::Additive;
  haloMat->depthWrite = false;
  haloMat->doubleSided = true;
  int n = 0;
  for (const Vector3& f : feet) {
    Object* lamp = Node(court, Str("Lamp", n++), f);
    Draw(Node(lamp, "Pole", Vector3(0, 3.0f, 0)), meshes::Cylinder(0.07f, 6.0f, 10, true), pole);
    Draw(Node(lamp, "Arm", Vector3(0, 5.95f, -0.45f)), meshes::Box(Vector3(0.08f, 0.08f, 0.9f)), pole);
    Draw(Node(lamp, "Head", Vector3(0, 5.85f, -0.85f)), meshes::Box(Vector3(0.32f, 0.1f, 0.5f)), headMat);
    Draw(Node(lamp, "Halo", Vector3(0, 5.75f, -0.95f)), meshes::Quad(1.6f, 1.6f), haloMat);
  }
  return n;
}

int BuildPalms(Object* court, const std::vector<Vector3>& feet) {
  auto bark = Material::Make(Color::Hex(0x8a6a48));
  bark->specular = 0.05f;
  auto leafMat = Material::MakeTransparent(Color::White(), Cached("palm leaf", [] { return court_pictures::PalmLeaf(Color::Hex(0x3f8a3a)); }), true);
  leafMat->doubleSided = true;
  leafMat->depthWrite = true;
  int n = 0;
  for (const Vector3& f : feet) {
    Object* palm = Node(court, Str("Palm", n), f, Vector3(0, static_cast<float>(n) * 67.0f, 0));
    // A trunk of rings leaning a little more with each, then a crown of fronds drooping out.
    Vector3 at(0);
    for (int i = 0; i < 8; ++i) {
      const float lean = 3.0f + static_cast<float>(i) * 1.6f;
      Object* ring = Node(palm, Str("Trunk", i), at + Vector3(0, 0.45f, 0), Vector3(0, 0, lean));
      Draw(ring, meshes::Cylinder(0.2f - 0.012f * static_cast<float>(i), 0.9f, 10, false), bark);
      at += Vector3(-std::sin(lean * engine::math::kDeg2Rad) * 0.9f, std::cos(lean * engine::math::kDeg2Rad) * 0.9f, 0);
    }
    for (int k = 0; k < 7; ++k) {
      Object* frond = Node(palm, Str("Frond", k), at, Vector3(0, static_cast<float>(k) * (360.0f / 7.0f), 0));
      Object* blade = Node(frond, "Blade", Vector3(0, -0.2f, -1.2f), Vector3(-62, 0, 0));
      Draw(blade, meshes::Quad(1.1f, 2.8f), leafMat);
    }
    ++n;
  }
  return n;
}

int BuildBanners(Object* court, int venue, const std::vector<Vector3>& at, Color field, Color stripe) {
  auto mat = Material::MakeTransparent(Color::White(), Cached(Str("banner", venue), [&] { return court_pictures::Banner(field, stripe); }), true);
  mat->doubleSided = true;
  mat->depthWrite = true;
  int n = 0;
  for (const Vector3& p : at) Draw(Node(court, Str("Banner", n++), p), meshes::Quad(1.4f, 2.8f), mat);
  return n;
}

int BuildScoreboard(Object* court, int venue, const Vector3& at, bool hanging, float scale = 1.0f) {
  auto face = Material::MakeUnlit(Color::White(), Cached(Str("scoreboard", venue), [&] {
    return court_pictures::Scoreboard(Color::Hex(0x2a2d34), Color::Hex(0xff3b2f));
  }));
  auto casing = Material::Make(Color::Hex(0x1c1e24));
  Object* board = Node(court, "Scoreboard", at);
  board->SetLocalScale(Vector3(scale));
  Draw(board, meshes::Box(Vector3(4.2f, 2.2f, 0.5f)), casing);
  Draw(Node(board, "Face", Vector3(0, 0, -0.26f)), meshes::Quad(4.0f, 2.0f), face);
  if (hanging) {
    auto cable = Material::Make(Color::Hex(0x50545c));
    for (float side : {-1.0f, 1.0f})
      Draw(Node(board, "Cable", Vector3(side * 1.8f, 4.1f, 0)), meshes::Cylinder(0.02f, 6.0f, 6, false), cable);
  }
  return 1;
}

/// Soft pools of lamp light on the floor, added over it.
int BuildLightPools(Object* court, const std::vector<Vector3>& at, float radius, Color light) {
  if (light.a <= 0) return 0;
  auto mat = Material::MakeUnlit(light, Cached("lamp glow", [] { return textures::SoftDot(); }));
  mat->blend = engine::render::BlendMode::Additive;
  mat->depthWrite = false;
  mat->renderQueue = -5;
  int n = 0;
  for (const Vector3& p : at) Draw(Node(court, Str("LightPool", n++), Vector3(p.x, 0.004f, p.z)), meshes::Plane(radius * 2, radius * 2, 1), mat);
  return n;
}

}  // namespace

VenueDressing BuildVenueDressing(Object* court, int venue, engine::render::TexturePtr padding) {
  venue = std::clamp(venue, 1, 5);
  const Dress& d = DressOf(venue);
  VenueDressing out;
  Object* dressing = Node(court, "Dressing", Vector3(0));
  out.crowd = BuildStands(dressing, venue, d, padding);
  const Color accent = d.shirts[0];
  // Benches by the side line, lamps behind the baseline's corners.
  out.props += BuildBenches(dressing, 2, venue == 3 ? -7.5f : 7.5f, -4.0f, d.indoor ? Color::Hex(0xb07a45) : Color::Hex(0x7a5a3a),
                            Color::Hex(0x3a3d44));
  if (d.lamps) out.props += BuildLamps(dressing, {Vector3(-8.5f, 0, 6.0f), Vector3(8.5f, 0, 6.0f), Vector3(-10.5f, 0, -6.0f), Vector3(10.5f, 0, -6.0f)}, d.poolColor.WithAlpha(1));
  if (d.palms) out.props += BuildPalms(dressing, {Vector3(-9.0f, 0, 7.0f), Vector3(10.0f, 0, 5.0f), Vector3(-12.0f, 0, -2.0f), Vector3(13.0f, 0, 9.5f)});
  if (d.banners) {
    const float y = d.indoor ? 0.45f + kRowRise * static_cast<float>(d.rows) + 2.2f : 2.4f;
    const float z = d.indoor ? kStandsFront + kRowDepth * static_cast<float>(d.rows) + 0.2f : 8.6f;
    out.props += BuildBanners(dressing, venue, {Vector3(-6.5f, y, z), Vector3(-3.2f, y, z), Vector3(3.2f, y, z), Vector3(6.5f, y, z)}, accent,
                              Color::Hex(0xf2f2f2));
  }
  if (d.scoreboard) {
    // The arena's hangs far back over the stands, in the strip between the board's top and the
    // top of the view that a landscape window still shows; portrait shows it under the
    // in-play boxes.
    if (venue == 5) out.props += BuildScoreboard(dressing, venue, Vector3(0, 7.5f, 13.0f), true, 0.6f);
    // Over the stands to one side: straight behind the hoop the board would hide it.
    else out.props += BuildScoreboard(dressing, venue, Vector3(-8.0f, 0.45f + kRowRise * static_cast<float>(d.rows) + 2.4f, kStandsFront + kRowDepth * static_cast<float>(d.rows) + 0.3f), false);
  }
  // The lamps' light on the floor: under the lamps outdoors, under the roof's lamps indoors.
  if (d.indoor)
    out.lightPools = BuildLightPools(dressing, {Vector3(0, 0, 1.5f), Vector3(-5.5f, 0, -4.0f), Vector3(5.5f, 0, -4.0f), Vector3(0, 0, -8.0f)}, 4.2f, d.poolColor);
  else if (d.lamps)
    out.lightPools = BuildLightPools(dressing, {Vector3(-8.5f, 0, 5.05f), Vector3(8.5f, 0, 5.05f), Vector3(-10.5f, 0, -6.95f), Vector3(10.5f, 0, -6.95f)}, 3.2f, d.poolColor);
  // Nothing of it moves but the crowd: the rest draws as one mesh per look, sorted for the
  // shooters' side of the court.
  engine::render::MergeStatic(dressing, {}, kShootersSide);
  return out;
}

}  // namespace game
