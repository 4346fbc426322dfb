#include "engine/physics/cloth.h"

#include <BulletSoftBody/btSoftBody.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/bullet.h"
#include "engine/physics/physics_world.h"

namespace engine {

using namespace physics_detail;

namespace {
// A sphere that moved further than this in one step was placed, not thrown: it must not sweep
// the net along the way.
constexpr float kTeleportDistance = 1.0f;
// Contact margin of the net's nodes, world units.
constexpr btScalar kNodeMargin = 0.01f;
// Resolution of Bullet's distance field around the spheres (its default of 0.25 is wider than
// a small sphere).
constexpr btScalar kVoxelSize = 0.03f;
// Two passes over the threads are enough for a net that only swings: the stretch a third and
// fourth pass would take out is under a millimetre, and nobody sees it.
constexpr int kSolverIterations = 2;
// The net sleeps once every node has moved slower than this for kStillSteps steps in a row, and
// no listed sphere is within kWakeDistance of it (beyond its own reach).
constexpr btScalar kSleepSpeed = 0.02f;
constexpr int kStillSteps = 30;
constexpr float kWakeDistance = 0.6f;
}  // namespace

// The net lives in a small soft-body world of its own, with one kinematic sphere per listed
// sphere collider mirrored from the main world each step: only those spheres can touch it, and
// being kinematic they push the net without being pushed.
struct Cloth::Sim {
  struct Proxy {
    std::unique_ptr<btSphereShape> shape;
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;
    btVector3 last{0, 0, 0};
    bool hasLast = false;
  };

  Sim()
      : dispatcher(&config),
        world(&dispatcher, &broadphase, &solver, &config) {
    btSoftBodyWorldInfo& info = world.getWorldInfo();
    info.m_sparsesdf.Initialize();
    info.m_sparsesdf.setDefaultVoxelsz(kVoxelSize);
    info.m_sparsesdf.Reset();
    info.air_density = 0;
  }

  ~Sim() {
    for (Proxy& p : proxies) Drop(p);
    if (body) world.removeSoftBody(body.get());
  }

  void Drop(Proxy& p) {
    if (p.inWorld) world.removeRigidBody(p.body.get());
    p.inWorld = false;
    p.hasLast = false;
    if (p.shape) world.getWorldInfo().m_sparsesdf.RemoveReferences(p.shape.get());
    p.body.reset();
    p.shape.reset();
  }

  btSoftBodyRigidBodyCollisionConfiguration config{physics_detail::SmallPools()};
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btSoftRigidDynamicsWorld world;
  std::unique_ptr<btSoftBody> body;
  std::array<Proxy, kMaxSphereColliders> proxies;
  bool asleep = false;
  int stillSteps = 0;
};

Cloth::Cloth() { Rebuild(); }

Cloth::~Cloth() {
  if (world_) world_->Unregister(this);
}

void Cloth::SetColumns(int columns) {
  if (columns < 3) {
    Log::Line(Str("Cloth: columns must be 3 or more, got ", columns));
    return;
  }
  columns_ = columns;
  Rebuild();
}

void Cloth::SetRows(int rows) {
  if (rows < 2) {
    Log::Line(Str("Cloth: rows must be 2 or more, got ", rows));
    return;
  }
  rows_ = rows;
  Rebuild();
}

namespace {
bool CheckSize(float v, const char* what) {
  if (std::isfinite(v) && v > 0) return true;
  Log::Line(Str("Cloth: ", what, " must be a positive number of units, got ", v));
  return false;
}
}  // namespace

void Cloth::SetTopRadius(float radius) {
  if (!CheckSize(radius, "the top radius")) return;
  topRadius_ = radius;
  Rebuild();
}

void Cloth::SetBottomRadius(float radius) {
  if (!CheckSize(radius, "the bottom radius")) return;
  bottomRadius_ = radius;
  Rebuild();
}

void Cloth::SetHeight(float height) {
  if (!CheckSize(height, "the height")) return;
  height_ = height;
  Rebuild();
}

void Cloth::SetMass(float kg) {
  if (!CheckSize(kg, "the mass")) return;
  mass_ = kg;
  Rebuild();
}

void Cloth::SetStiffness(float stiffness) {
  stiffness_ = std::clamp(std::isfinite(stiffness) ? stiffness : 1.0f, 0.01f, 1.0f);
  Rebuild();
}

void Cloth::SetDamping(float damping) {
  damping_ = std::clamp(std::isfinite(damping) ? damping : 0.0f, 0.0f, 1.0f);
  Rebuild();
}

void Cloth::SetSphereColliders(const std::vector<SphereCollider*>& colliders) {
  if (colliders.size() > static_cast<std::size_t>(kMaxSphereColliders))
    Log::Line(Str("Cloth: ", colliders.size(), " sphere colliders given, only the first ",
                  kMaxSphereColliders, " push the net"));
  spheres_.clear();
  for (std::size_t i = 0; i < colliders.size() && i < static_cast<std::size_t>(kMaxSphereColliders); ++i)
    spheres_.emplace_back(colliders[i]);
}

void Cloth::OnEnable() {
  sim_.reset();
  Rebuild();
  GetScene()->Service<PhysicsWorld>().Register(this);
}

void Cloth::OnDisable() {
  if (world_) world_->Unregister(this);
  sim_.reset();
}

bool Cloth::IsAsleep() const { return sim_ && sim_->asleep; }

void Cloth::Rebuild() {
  sim_.reset();
  const int n = columns_ * rows_;
  rest_.assign(static_cast<std::size_t>(n), Vector3(0));
  for (int r = 0; r < rows_; ++r) {
    const float t = static_cast<float>(r) / static_cast<float>(rows_ - 1);
    const float radius = topRadius_ + (bottomRadius_ - topRadius_) * t;
    for (int c = 0; c < columns_; ++c) {
      const float a = 2.0f * math::kPi * static_cast<float>(c) / static_cast<float>(columns_);
      rest_[static_cast<std::size_t>(r * columns_ + c)] =
          Vector3(radius * std::cos(a), -height_ * t, radius * std::sin(a));
    }
  }
  triangles_.clear();
  lines_.clear();
  auto at = [this](int r, int c) { return r * columns_ + (c % columns_); };
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columns_; ++c) {
      lines_.insert(lines_.end(), {at(r, c), at(r, c + 1)});
      if (r + 1 == rows_) continue;
      lines_.insert(lines_.end(), {at(r, c), at(r + 1, c)});
      triangles_.insert(triangles_.end(), {at(r, c), at(r + 1, c), at(r + 1, c + 1)});
      triangles_.insert(triangles_.end(), {at(r, c), at(r + 1, c + 1), at(r, c + 1)});
    }
  nodes_.resize(rest_.size());
  Object* o = GetObject();
  for (std::size_t i = 0; i < rest_.size(); ++i) nodes_[i] = o ? o->TransformPoint(rest_[i]) : rest_[i];
}

void Cloth::Step(PhysicsWorld& world, float dt) {
  Object* o = GetObject();
  if (!sim_) {
    sim_ = std::make_unique<Sim>();
    std::vector<btVector3> x(rest_.size());
    std::vector<btScalar> m(rest_.size());
    const btScalar nodeMass = mass_ / static_cast<float>(columns_ * (rows_ - 1));
    for (std::size_t i = 0; i < rest_.size(); ++i) {
      x[i] = ToBt(o->TransformPoint(rest_[i]));
      m[i] = i < static_cast<std::size_t>(columns_) ? btScalar(0) : nodeMass;  // top ring pinned
    }
    sim_->body = std::make_unique<btSoftBody>(&sim_->world.getWorldInfo(), static_cast<int>(x.size()),
                                              x.data(), m.data());
    btSoftBody& sb = *sim_->body;
    sb.m_materials[0]->m_kLST = stiffness_;
    sb.m_materials[0]->m_kAST = 0;
    sb.m_materials[0]->m_kVST = 0;
    auto link = [&sb](int a, int b) { sb.appendLink(a, b); };
    for (int r = 0; r + 1 < rows_; ++r)
      for (int c = 0; c < columns_; ++c) {
        const int i00 = r * columns_ + c;
        const int i01 = r * columns_ + (c + 1) % columns_;
        const int i10 = i00 + columns_;
        const int i11 = i01 + columns_;
        if (r > 0) link(i00, i01);  // the pinned ring needs no threads
        link(i00, i10);
        link(i00, i11);  // across the cell, both ways, so the net keeps its width
        link(i01, i10);
        if (r + 2 == rows_) link(i10, i11);
      }
    sb.m_cfg.kDP = damping_;
    sb.m_cfg.kDF = 0.5f;
    sb.m_cfg.kCHR = 1.0f;
    sb.m_cfg.kKHR = 1.0f;
    sb.m_cfg.piterations = kSolverIterations;
    sb.m_cfg.collisions = btSoftBody::fCollision::SDF_RS;
    sb.getCollisionShape()->setMargin(kNodeMargin);
    sim_->world.addSoftBody(&sb);
  }
  Sim& sim = *sim_;
  btSoftBody& sb = *sim.body;
  sim.world.getWorldInfo().m_gravity = ToBt(world.Gravity());
  sim.world.setGravity(ToBt(world.Gravity()));

  bool moved = false;
  for (int c = 0; c < columns_; ++c) {
    btSoftBody::Node& node = sb.m_nodes[c];
    const btVector3 pin = ToBt(o->TransformPoint(rest_[static_cast<std::size_t>(c)]));
    moved = moved || (pin - node.m_x).length2() > btScalar(1e-12);
    node.m_x = node.m_q = pin;
    node.m_v.setZero();
  }

  // Where the net reaches now: a sphere around its nodes.
  btVector3 lo = sb.m_nodes[0].m_x, hi = lo;
  for (int i = 1; i < sb.m_nodes.size(); ++i) {
    lo.setMin(sb.m_nodes[i].m_x);
    hi.setMax(sb.m_nodes[i].m_x);
  }
  const btVector3 middle = (lo + hi) * btScalar(0.5);
  const btScalar reach = (hi - lo).length() * btScalar(0.5) + kWakeDistance;
  bool near = false;

  for (int slot = 0; slot < kMaxSphereColliders; ++slot) {
    Sim::Proxy& p = sim.proxies[static_cast<std::size_t>(slot)];
    SphereCollider* s = slot < static_cast<int>(spheres_.size()) ? spheres_[static_cast<std::size_t>(slot)].Get() : nullptr;
    if (!s || !s->IsActiveAndEnabled()) {
      if (p.body) sim.Drop(p);
      continue;
    }
    const btScalar radius = s->WorldRadius();
    if (!p.shape || p.shape->getRadius() != radius) {
      sim.Drop(p);
      p.shape = std::make_unique<btSphereShape>(radius);
      btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, p.shape.get());
      p.body = std::make_unique<btRigidBody>(info);
      p.body->setCollisionFlags((p.body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    const btVector3 centre = ToBt(s->WorldCenter());
    near = near || (centre - middle).length() < reach + radius;
    const btTransform pose(btQuaternion::getIdentity(), centre);
    // Bullet derives a kinematic body's velocity from its last pose; a placed sphere has none.
    if (!p.hasLast || (centre - p.last).length() > kTeleportDistance) p.body->setInterpolationWorldTransform(pose);
    p.body->setWorldTransform(pose);
    if (!p.inWorld) {
      sim.world.addRigidBody(p.body.get());
      p.body->setActivationState(DISABLE_DEACTIVATION);
      p.inWorld = true;
    }
    p.last = centre;
    p.hasLast = true;
  }

  // A still net with no listed sphere about costs nothing: it stays as it hangs until one comes near
  // or its ring moves.
  if (near || moved) {
    sim.asleep = false;
    sim.stillSteps = 0;
  }
  if (sim.asleep) return;
  sim.world.stepSimulation(dt, 0, dt);
  btScalar fastest = 0;
  for (int i = 0; i < sb.m_nodes.size(); ++i) fastest = std::max(fastest, sb.m_nodes[i].m_v.length2());
  sim.stillSteps = (!near && fastest < kSleepSpeed * kSleepSpeed) ? sim.stillSteps + 1 : 0;
  if (sim.stillSteps >= kStillSteps) {
    sim.asleep = true;
    for (int i = 0; i < sb.m_nodes.size(); ++i) sb.m_nodes[i].m_v.setZero();
  }
  for (std::size_t i = 0; i < nodes_.size(); ++i) nodes_[i] = FromBt(sb.m_nodes[static_cast<int>(i)].m_x);
}

}  // namespace engine
