/*
 * Emits, moves and draws particles on the CPU. Each Update passes its time step to Simulate, which
 * first advances and removes live particles, then walks the emission clock and calls EmitOne for
 * every birth due in the step. Fractions of particles, fired bursts and the emitter's last
 * position carry over between steps, and Play resets them. AppendTo turns the survivors into
 * textured quads.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/internal/component_list.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/procedural_texture.h"

namespace engine::render {
namespace {
std::vector<ParticleSystem*> g_systems;
std::uint32_t g_seedCounter = 0;

constexpr float kGravity = 9.81f;
// Screen-space systems move in pixels: a metre counts as 100 pixels for gravity.
constexpr float kPixelsPerMetre = 100.0f;

// Advances the state by a constant and scrambles a copy, so a seed of 0 still gives a varied
// sequence.
std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

// ---- generator ----

void ParticleSystem::SetRandomSeed(std::uint32_t seed) {
  randomSeed = seed;
  rng_ = seed;
  seeded_ = true;
}

float ParticleSystem::Rand01() {
  // Seeds on first use. The chosen seed is written back to randomSeed; the first system without
  // one gets 0x51ed2701 + 7919.
  if (!seeded_) SetRandomSeed(randomSeed != 0 ? randomSeed : 0x51ed2701u + 7919u * ++g_seedCounter);
  // Keeps the top 24 bits, which a float holds exactly, so the result cannot round up to 1.
  return static_cast<float>(SplitMix(rng_) >> 40) / static_cast<float>(1ull << 24);
}

// ---- lifecycle ----

void ParticleSystem::Awake() {
  if (!seeded_) Rand01();  // takes the seed in creation order, so runs repeat
}

void ParticleSystem::OnEnable() {
  detail::Join(g_systems, this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  detail::Leave(g_systems, this);
  Stop(true);
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

const std::vector<ParticleSystem*>& ParticleSystem::All() { return g_systems; }

// ---- control ----

void ParticleSystem::Play() {
  // A second call during emission leaves the cycle clock alone. Once emission is over, a new cycle
  // starts even if old particles are still alive.
  if (IsEmitting()) return;
  playing_ = true;
  emissionDone_ = false;
  cycleTime_ = 0;
  delayLeft_ = std::max(0.0f, startDelay);
  emitAccumulator_ = 0;
  distanceAccumulator_ = 0;
  // Forgets the old position, so a move made between two plays does not count as travel.
  hasLastPosition_ = false;
  burstFired_.assign(bursts.size(), 0);
}

void ParticleSystem::Stop(bool clear) {
  // Simulate does not check this flag when moving particles, so those left alive carry on to the
  // end of their lives.
  playing_ = false;
  emissionDone_ = true;
  if (clear) particles_.clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne(0, Vector3(0));
}

void ParticleSystem::SetStartColor(Color c, bool recolorLive) {
  startColor = c;
  if (!randomBetweenTwoColors) startColorB = c;
  if (recolorLive)
    for (Particle& p : particles_) p.startColor = c;
}

// ---- simulation ----

Vector3 ParticleSystem::Gravity() const {
  if (gravityModifier == 0) return Vector3(0);
  switch (simulationSpace) {
    case ParticleSimulationSpace::World:
      return Vector3(0, -kGravity * gravityModifier, 0);
    case ParticleSimulationSpace::Screen:
      // With a modifier of 1 this is 981 pixels per second squared.
      return Vector3(0, -kGravity * kPixelsPerMetre * gravityModifier, 0);
    case ParticleSimulationSpace::Local:
      break;
  }
  // Local particles live in the object's frame: world down as seen from it.
  return GetObject()->InverseTransformDirection(Vector3(0, -kGravity * gravityModifier, 0));
}

void ParticleSystem::Simulate(float dt) {
  // Written this way round to reject NaN as well as zero and negative steps; dt is a divisor
  // further down.
  if (!(dt > 0)) return;
  const Vector3 g = Gravity();
  // Drag 2 over 0.1 s keeps 0.8 of the velocity. The clamp stops a long step from reversing it.
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += g * dt;
    p.velocity *= keep;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
  }
  // Done before emission, so the dead free their places under maxParticles and newborns are not
  // advanced twice.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());

  if (IsEmitting()) {
    float left = dt;
    // The delay uses up part of the step: with 0.03 s left and dt 0.05, emission still gets 0.02
    // s.
    if (delayLeft_ > 0) {
      const float used = std::min(delayLeft_, left);
      delayLeft_ -= used;
      left -= used;
    }
    const Vector3 here = GetObject()->Position();
    // Where the emitter was at the start of the step, so particles born during it spread along
    // the path a fast emitter travelled instead of clumping at its end.
    const Vector3 travelled = hasLastPosition_ ? here - lastPosition_ : Vector3(0);
    const bool spread = simulationSpace != ParticleSimulationSpace::Local;
    emitterVelocity_ = spread ? travelled / dt : Vector3(0);
    // Splits the step at cycle ends. With duration 1, cycleTime_ 0.9 and 0.25 s left, a looping
    // system runs a slice of 0.1, restarts the cycle, then runs 0.15.
    while (left > 0 && !emissionDone_) {
      const float cycleLeft = std::max(0.0f, duration - cycleTime_);
      const float step = std::min(left, cycleLeft > 0 ? cycleLeft : left);
      const float t0 = cycleTime_;
      cycleTime_ += step;
      left -= step;

      // The fraction is carried over: 10 per second at 60 steps per second adds about 0.17 each
      // time, giving one particle roughly every sixth step.
      emitAccumulator_ += std::max(0.0f, rateOverTime) * step;
      if (rateOverDistance > 0 && spread) {
        distanceAccumulator_ += rateOverDistance * glm::length(travelled) * (step / dt);
      }
      int n = static_cast<int>(emitAccumulator_);
      emitAccumulator_ -= static_cast<float>(n);
      const int fromDistance = static_cast<int>(distanceAccumulator_);
      distanceAccumulator_ -= static_cast<float>(fromDistance);
      n += fromDistance;
      for (int i = 0; i < n; ++i) {
        // Spread births evenly over the step; the newest sits at the emitter.
        const float frac = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        // Age at the end of the whole step, including time left after this slice. Two births in a
        // final 0.1 s slice get ages 0.075 and 0.025, and the shift moves each back by the same
        // share of the path.
        const float preAge = (1.0f - frac) * step + left;
        const Vector3 shift = spread ? -travelled * ((1.0f - frac) * step + left) / dt : Vector3(0);
        EmitOne(preAge, shift);
      }
      for (std::size_t b = 0; b < bursts.size(); ++b) {
        const ParticleBurst& burst = bursts[b];
        // The list can be edited after Play, so the counters must match its size before they are
        // indexed.
        if (burstFired_.size() != bursts.size()) burstFired_.assign(bursts.size(), 0);
        int& fired = burstFired_[b];
        // The floor makes the due time advance with each firing; with unlimited cycles and an
        // interval of 0 the loop below would not end.
        const float interval = std::max(burst.interval, 1e-3f);
        while ((burst.cycles <= 0 || fired < burst.cycles) &&
               burst.time + static_cast<float>(fired) * interval <= cycleTime_ &&
               burst.time + static_cast<float>(fired) * interval < duration + 1e-6f) {
          const float at = burst.time + static_cast<float>(fired) * interval;
          // A burst due at 0.2 in a slice from 0.15 to 0.25 gives age 0.05 plus the time left. A
          // due time before the slice counts from its start.
          const float preAge = std::max(0.0f, cycleTime_ - std::max(at, t0)) + left;
          for (int k = 0; k < burst.count; ++k) EmitOne(preAge, Vector3(0));
          ++fired;
        }
      }
      // The tolerance absorbs rounding from adding up the slices.
      if (cycleTime_ >= duration - 1e-6f) {
        if (looping && duration > 0) {
          cycleTime_ = 0;
          // Arms the bursts again for the new cycle. The accumulators are left as they are, so the
          // steady rate runs on across the boundary.
          burstFired_.assign(bursts.size(), 0);
        } else {
          emissionDone_ = true;
        }
      }
      if (step <= 0) break;
    }
    // Also recorded while the start delay runs, so movement during earlier steps of the delay is
    // not counted as travel later.
    lastPosition_ = here;
    hasLastPosition_ = true;
  }
  // Ends a one-shot system once nothing is left alive.
  if (playing_ && emissionDone_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::EmitOne(float preAge, const Vector3& shift) {
  // At the limit the new particle is dropped; older ones are not replaced.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Vector3 pos(0), dir(0, 0, 1);
  auto randomUnit = [this] {
    // A uniform height plus a uniform angle spreads directions evenly over the sphere, without
    // bunching at the poles.
    const float z = Rand01() * 2.0f - 1.0f;
    const float a = Rand01() * 2.0f * math::kPi;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vector3(r * std::cos(a), r * std::sin(a), z);
  };
  auto diskPoint = [this] {
    const float a = Rand01() * 2.0f * math::kPi;
    // The square root evens out density by area: a quarter of the draws fall within half the
    // radius, which holds a quarter of the disc. The cube root used for spheres does the same by
    // volume.
    const float r = std::sqrt(Rand01());
    return Vector2(r * std::cos(a), r * std::sin(a));
  };
  switch (shape) {
    case ParticleShape::Point:
      dir = randomUnit();
      break;
    case ParticleShape::Sphere:
    case ParticleShape::Hemisphere: {
      dir = randomUnit();
      if (shape == ParticleShape::Hemisphere) dir.z = std::fabs(dir.z);
      const float r = emitFromShell ? 1.0f : std::cbrt(Rand01());
      pos = dir * (shapeRadius * r);
      break;
    }
    case ParticleShape::Cone: {
      // The tiny offset keeps normalize from dividing by zero when the point lands on the centre.
      const Vector2 d = emitFromShell ? glm::normalize(diskPoint() + Vector2(1e-6f, 0)) : diskPoint();
      // Stops at 89 degrees because the tangent grows without bound towards 90.
      const float t = std::tan(math::Clamp(shapeAngle, 0.0f, 89.0f) * math::kDeg2Rad);
      pos = Vector3(d * shapeRadius, 0);
      if (shapeRadius <= 0) {
        const Vector2 e = diskPoint();
        dir = glm::normalize(Vector3(e * t, 1.0f));
      } else {
        // The lean grows with distance from the axis: straight along +Z at the centre, the full
        // shapeAngle at the rim. With no radius, a separate disc point supplies the lean.
        dir = glm::normalize(Vector3(d * t, 1.0f));
      }
      break;
    }
    case ParticleShape::Circle: {
      const float a = Rand01() * 2.0f * math::kPi;
      const float r = emitFromShell ? 1.0f : std::sqrt(Rand01());
      dir = Vector3(std::cos(a), std::sin(a), 0);
      pos = dir * (shapeRadius * r);
      break;
    }
    case ParticleShape::Box:
      // Centred on the object; the direction keeps its default, +Z.
      pos = Vector3(Rand01() - 0.5f, Rand01() - 0.5f, Rand01() - 0.5f) * shapeBoxSize;
      break;
  }
  if (randomDirection) dir = randomUnit();

  Particle p;
  p.lifetime = std::max(1e-3f, RandRange(startLifetime));
  const float speed = RandRange(startSpeed);
  p.startSize = std::max(0.0f, RandRange(startSize));
  p.rotation = RandRange(startRotation);
  p.angularVelocity = RandRange(angularVelocity);
  p.startColor = randomBetweenTwoColors ? Color::Lerp(startColor, startColorB, Rand01()) : startColor;
  if (simulationSpace == ParticleSimulationSpace::Local) {
    p.position = pos;
    p.velocity = dir * speed;
  } else {
    const Object* o = GetObject();
    p.position = o->TransformPoint(pos) + shift;
    p.velocity = o->TransformDirection(dir) * speed + emitterVelocity_ * inheritVelocity;
  }
  if (preAge > 0) {
    // The cap keeps a newborn just short of its lifetime, so it is not born expired. The catch-up
    // below is a straight line, without gravity or drag.
    p.age = std::min(preAge, p.lifetime * 0.999f);
    p.position += p.velocity * p.age;
  }
  particles_.push_back(p);
}

// ---- looks ----

Color ParticleSystem::ColorOf(const Particle& p) const {
  if (!colorOverLifetime) return p.startColor;
  const float t = math::Clamp01(p.Progress());
  // Two blends meet at half life: progress 0.25 is halfway from start to mid, 0.75 halfway from
  // mid to end.
  const Color over = t < 0.5f ? Color::Lerp(colorOverLifetimeStart, colorOverLifetimeMid, t * 2.0f)
                              : Color::Lerp(colorOverLifetimeMid, colorOverLifetimeEnd, t * 2.0f - 1.0f);
  return Mul(p.startColor, over);
}

float ParticleSystem::SizeOf(const Particle& p) const {
  const float t = math::Clamp01(p.Progress());
  return p.startSize * math::LerpUnclamped(sizeOverLifetimeStart, sizeOverLifetimeEnd, t);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  if (simulationSpace == ParticleSimulationSpace::Local) return GetObject()->TransformPoint(p.position);
  return p.position;
}

void ParticleSystem::AppendTo(DrawList2D& out) const {
  if (particles_.empty()) return;
  // Created on the first call that has particles to draw, then shared by all systems without a
  // texture.
  static const TexturePtr dot = textures::SoftDot();
  const TexturePtr& tex = texture ? texture : dot;
  std::vector<Vertex2D> verts;
  std::vector<unsigned> idx;
  verts.reserve(particles_.size() * 4);
  idx.reserve(particles_.size() * 6);
  for (const Particle& p : particles_) {
    const Vector3 c = WorldPosition(p);
    const float h = SizeOf(p) * 0.5f;
    const float a = p.rotation * math::kDeg2Rad;
    const Vector2 ax(std::cos(a) * h, std::sin(a) * h);
    // The first axis turned by 90 degrees; both are half the size long, so the quad's side equals
    // the particle's size.
    const Vector2 ay(-ax.y, ax.x);
    const Color col = ColorOf(p);
    // Taken before the corners are added, so the six indices form two triangles within this
    // particle's own quad.
    const auto base = static_cast<unsigned>(verts.size());
    const Vector2 centre(c.x, c.y);
    verts.push_back({centre - ax - ay, {0, 1}, col});
    verts.push_back({centre + ax - ay, {1, 1}, col});
    verts.push_back({centre + ax + ay, {1, 0}, col});
    verts.push_back({centre - ax + ay, {0, 0}, col});
    for (unsigned k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + k);
  }
  out.AddTriangles(verts, idx, tex, Rect{});
}

}  // namespace engine::render
