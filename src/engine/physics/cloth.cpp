#include "engine/physics/cloth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
// A sphere that moved further than this in one step was placed, not thrown: it must not sweep
// the net along the way.
constexpr float kTeleportDistance = 1.0f;
// The nodes are held this far outside a sphere's surface, world units.
constexpr float kNodeMargin = 0.01f;
// The share of a node's slip over a sphere's surface that the sphere takes away each pass: a
// sphere drags the net down with it as it drops through.
constexpr float kFriction = 0.15f;
// Two passes over the threads are enough for a net that only swings: the stretch a third and
// fourth pass would take out is under a millimetre, and nobody sees it.
constexpr int kSolverIterations = 2;
// The net sleeps once every node has moved slower than this for kStillSteps steps in a row, and
// no listed sphere is within kWakeDistance of it (beyond its own reach).
constexpr float kSleepSpeed = 0.02f;
constexpr int kStillSteps = 30;
constexpr float kWakeDistance = 0.6f;
}  // namespace

// Position-based threads: each step the free nodes fall and coast, then every pass pulls each
// thread back towards its rest length and pushes the nodes out of the spheres; a node's velocity
// is what the step moved it, less the damping. Everything is in the object's frame.
struct Cloth::Sim {
  struct Thread {
    int a, b;
    float c0;  // (1/mass a + 1/mass b) / stiffness
    float c1;  // rest length squared
  };
  struct Pusher {
    Vector3 centre;  // in the net's frame
    float radius;    // plus the margin, in the net's frame
    Vector3 moved;   // how far it went this step
  };
  struct Slot {
    Vector3 last{0};
    bool hasLast = false;
  };

  std::vector<Vector3> before;  // where each node began the step
  std::vector<Vector3> velocity;
  std::vector<float> inverseMass;
  std::vector<Thread> threads;
  std::array<Slot, kMaxSphereColliders> slots{};
  std::array<Pusher, kMaxSphereColliders> pushers{};
  int pusherCount = 0;
  Matrix4 frame{1};    // the object's local-to-world matrix the nodes were last placed with
  Matrix4 toLocal{1};
  float scale = 1;     // local units per world unit
  bool hasFrame = false;
  Vector3 middle{0};   // the net's reach: a sphere around its nodes
  float radius = 0;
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
  local_ = rest_;
  nodes_.resize(rest_.size());
  Object* o = GetObject();
  const Matrix4 frame = o ? o->LocalToWorld() : Matrix4(1);
  for (std::size_t i = 0; i < rest_.size(); ++i) nodes_[i] = Vector3(frame * Vector4(rest_[i], 1));
  ++version_;
}

void Cloth::Step(PhysicsWorld& world, float dt) {
  Object* o = GetObject();
  if (!sim_) {
    sim_ = std::make_unique<Sim>();
    Sim& sim = *sim_;
    const std::size_t n = rest_.size();
    local_ = rest_;
    sim.before = rest_;
    sim.velocity.assign(n, Vector3(0));
    const float nodeMass = mass_ / static_cast<float>(columns_ * (rows_ - 1));
    sim.inverseMass.assign(n, 1.0f / nodeMass);
    for (int c = 0; c < columns_; ++c) sim.inverseMass[static_cast<std::size_t>(c)] = 0;  // the pinned ring
    auto thread = [&](int a, int b) {
      const float c0 = (sim.inverseMass[static_cast<std::size_t>(a)] + sim.inverseMass[static_cast<std::size_t>(b)]) / stiffness_;
      const Vector3 d = rest_[static_cast<std::size_t>(b)] - rest_[static_cast<std::size_t>(a)];
      sim.threads.push_back({a, b, c0, glm::dot(d, d)});
    };
    for (int r = 0; r + 1 < rows_; ++r)
      for (int c = 0; c < columns_; ++c) {
        const int i00 = r * columns_ + c;
        const int i01 = r * columns_ + (c + 1) % columns_;
        const int i10 = i00 + columns_;
        const int i11 = i01 + columns_;
        if (r > 0) thread(i00, i01);  // the pinned ring needs no threads
        thread(i00, i10);
        thread(i00, i11);  // across the cell, both ways, so the net keeps its width
        thread(i01, i10);
        if (r + 2 == rows_) thread(i10, i11);
      }
    Vector3 lo = rest_[0], hi = lo;
    for (const Vector3& p : rest_) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    sim.middle = (lo + hi) * 0.5f;
    sim.radius = glm::length(hi - lo) * 0.5f;
  }
  Sim& sim = *sim_;

  // The frame, its inverse and its scale are worked out only when the object has moved.
  const Matrix4& frame = o->LocalToWorld();
  const bool moved = !sim.hasFrame || frame != sim.frame;
  if (moved) {
    sim.frame = frame;
    sim.toLocal = glm::inverse(frame);
    sim.scale = std::cbrt(std::abs(glm::determinant(glm::mat3(sim.toLocal))));
    sim.hasFrame = true;
  }
  const Vector3 gravity = Vector3(sim.toLocal * Vector4(world.Gravity(), 0));

  // The listed spheres in the net's frame; those within reach push it this step.
  const float reach = sim.radius + kWakeDistance * sim.scale;
  bool near = false;
  sim.pusherCount = 0;
  for (int slot = 0; slot < kMaxSphereColliders; ++slot) {
    Sim::Slot& last = sim.slots[static_cast<std::size_t>(slot)];
    SphereCollider* s = slot < static_cast<int>(spheres_.size()) ? spheres_[static_cast<std::size_t>(slot)].Get() : nullptr;
    if (!s || !s->IsActiveAndEnabled()) {
      last.hasLast = false;
      continue;
    }
    const Vector3 centre = Vector3(sim.toLocal * Vector4(s->WorldCenter(), 1));
    const float radius = s->WorldRadius() * sim.scale;
    const Vector3 step = centre - last.last;
    const bool placed = !last.hasLast || glm::length(step) > kTeleportDistance * sim.scale;
    last.last = centre;
    last.hasLast = true;
    if (glm::length(centre - sim.middle) >= reach + radius) continue;
    near = true;
    // Only a sphere that overlaps the net's bounds this step can touch a node.
    if (glm::length(centre - sim.middle) >= sim.radius + radius + kNodeMargin * sim.scale) continue;
    sim.pushers[static_cast<std::size_t>(sim.pusherCount++)] = {centre, radius + kNodeMargin * sim.scale,
                                                                placed ? Vector3(0) : step};
  }

  // A still net with no sphere about costs nothing: it stays as it hangs until one comes near
  // or its object moves.
  if (near || moved) {
    sim.asleep = false;
    sim.stillSteps = 0;
  }
  if (sim.asleep) return;

  const std::size_t n = local_.size();
  for (std::size_t i = 0; i < n; ++i) {
    sim.before[i] = local_[i];
    if (sim.inverseMass[i] == 0) continue;
    sim.velocity[i] += gravity * dt;
    local_[i] += sim.velocity[i] * dt;
  }
  for (int pass = 0; pass < kSolverIterations; ++pass) {
    for (const Sim::Thread& t : sim.threads) {
      Vector3& a = local_[static_cast<std::size_t>(t.a)];
      Vector3& b = local_[static_cast<std::size_t>(t.b)];
      const Vector3 d = b - a;
      const float len2 = glm::dot(d, d);
      if (t.c1 + len2 <= 1e-12f) continue;
      // The thread's error in squared length, shared by the ends' inverse masses: no square root.
      const float k = (t.c1 - len2) / (t.c0 * (t.c1 + len2));
      a -= d * (k * sim.inverseMass[static_cast<std::size_t>(t.a)]);
      b += d * (k * sim.inverseMass[static_cast<std::size_t>(t.b)]);
    }
    for (int p = 0; p < sim.pusherCount; ++p) {
      const Sim::Pusher& s = sim.pushers[static_cast<std::size_t>(p)];
      const float r2 = s.radius * s.radius;
      for (std::size_t i = static_cast<std::size_t>(columns_); i < n; ++i) {
        Vector3& x = local_[i];
        const Vector3 d = x - s.centre;
        const float d2 = glm::dot(d, d);
        if (d2 >= r2 || d2 <= 1e-12f) continue;
        const float dist = std::sqrt(d2);
        const Vector3 normal = d / dist;
        x += normal * (s.radius - dist);
        const Vector3 slip = (x - sim.before[i]) - s.moved;
        x -= (slip - normal * glm::dot(slip, normal)) * kFriction;
      }
    }
  }
  const float keep = (1 - damping_) / dt;
  float fastest = 0;
  Vector3 lo = local_[0], hi = lo;
  for (std::size_t i = 0; i < n; ++i) {
    sim.velocity[i] = (local_[i] - sim.before[i]) * keep;
    fastest = std::max(fastest, glm::dot(sim.velocity[i], sim.velocity[i]));
    lo = glm::min(lo, local_[i]);
    hi = glm::max(hi, local_[i]);
  }
  sim.middle = (lo + hi) * 0.5f;
  sim.radius = glm::length(hi - lo) * 0.5f;
  const float sleepSpeed = kSleepSpeed * sim.scale;
  sim.stillSteps = (!near && fastest < sleepSpeed * sleepSpeed) ? sim.stillSteps + 1 : 0;
  if (sim.stillSteps >= kStillSteps) {
    sim.asleep = true;
    std::fill(sim.velocity.begin(), sim.velocity.end(), Vector3(0));
  }
  for (std::size_t i = 0; i < n; ++i) nodes_[i] = Vector3(frame * Vector4(local_[i], 1));
  ++version_;
}

}  // namespace engine
