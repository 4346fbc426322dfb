#pragma once
// ParticleSystem: camera-facing billboards emitted from a shape at the object, simulated on the
// CPU every frame in game time (a time scale of 0 freezes them), drawn additively or
// alpha-blended after the opaque scene.
//
// Emission: a steady rate per second while playing, plus bursts at set times of each cycle. A
// looping system starts a new cycle every `duration` seconds; a one-shot system emits for one
// cycle and then stops by itself once its last particle has died.
//
//   Play()   starts emitting (a new cycle unless it is emitting already); live particles keep
//            living, so a one-shot effect played twice in quick succession shows both
//   Stop()   stops emitting; live particles finish their lives (Stop(true) also clears them)
//   Clear()  removes every live particle at once
// Enabling the object plays the system when playOnAwake is set; disabling it stops and clears.
//
// Each system draws its random numbers from its own seeded generator, never from
// engine::Random, so effects never change the game's sequence and the same seed gives the same
// particles. Screen-space systems simulate in pixels and are drawn over the UI.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/render/image.h"
#include "engine/render/material.h"

namespace engine::render {

class DrawList2D;

/// A value drawn uniformly from [min, max] for each new particle.
struct FloatRange {
  float min = 0;
  float max = 0;
  FloatRange() = default;
  FloatRange(float v) : min(v), max(v) {}  // NOLINT: a constant converts implicitly
  FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

enum class ParticleSimulationSpace { Local, World, Screen };
enum class ParticleShape { Point, Sphere, Hemisphere, Cone, Circle, Box };
enum class ParticleRenderMode { Billboard, Stretched };

struct ParticleBurst {
  float time = 0;    // seconds into the cycle
  int count = 10;
  int cycles = 1;    // how many times it fires (0: every interval for the whole cycle)
  float interval = 0.1f;
};

struct Particle {
  Vector3 position{0};  // in the simulation space
  Vector3 velocity{0};  // metres (or pixels) per second
  Color startColor;
  float startSize = 1;
  float rotation = 0;        // degrees, around the view axis
  float angularVelocity = 0; // degrees per second
  float age = 0;
  float lifetime = 1;
  float Progress() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

class ParticleSystem : public Component {
 public:
  // ---- main ----
  /// Seconds of one emission cycle.
  float duration = 1.0f;
  bool looping = true;
  bool playOnAwake = true;
  /// Seconds between Play and the first emission.
  float startDelay = 0;
  FloatRange startLifetime{1.0f};
  /// Metres per second along the shape's emission direction.
  FloatRange startSpeed{2.0f};
  /// Diameter in metres (pixels in screen space).
  FloatRange startSize{0.2f};
  FloatRange startRotation{0.0f};
  FloatRange angularVelocity{0.0f};
  /// New particles take a colour between these two (the same colour twice: no variation).
  Color startColor = Color::White();
  Color startColorB = Color::White();
  bool randomBetweenTwoColors = false;
  /// Multiples of 9.81 m/s² downwards (negative floats upwards, like flames).
  float gravityModifier = 0;
  /// Fraction of the speed lost per second (air drag), 0 = none.
  float drag = 0;
  /// Share of the emitter's own velocity a new world-space particle starts with: flames on a
  /// thrown body keep up with it and rise from it instead of hanging where it was.
  float inheritVelocity = 0;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  int maxParticles = 500;
  /// 0: a seed from the creation order (deterministic per run).
  std::uint32_t randomSeed = 0;
  bool useUnscaledTime = false;

  // ---- emission ----
  /// Particles per second while playing.
  float rateOverTime = 10.0f;
  /// Particles per metre the emitter travels (world space; trails behind a moving object).
  float rateOverDistance = 0;
  std::vector<ParticleBurst> bursts;

  // ---- shape (in the object's frame; emission direction is the shape's outward normal) ----
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 0.1f;
  /// Cone half-angle in degrees (0: a straight jet along +Z of the object).
  float shapeAngle = 25.0f;
  Vector3 shapeBoxSize{1, 1, 1};
  /// Emit from the surface only (spheres, circles).
  bool emitFromShell = false;
  /// Random directions instead of the shape's own.
  bool randomDirection = false;

  // ---- over lifetime ----
  /// The colour is multiplied by a blend from colorStart to colorMid to colorEnd over a life.
  Color colorOverLifetimeStart = Color::White();
  Color colorOverLifetimeMid = Color::White();
  Color colorOverLifetimeEnd = Color::White().WithAlpha(0);
  bool colorOverLifetime = true;
  /// Size multiplier at birth and at death (linear in between, with an ease-out bulge).
  float sizeOverLifetimeStart = 1.0f;
  float sizeOverLifetimeEnd = 1.0f;

  // ---- rendering ----
  ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
  /// Stretched billboards: length = size + speed × this (seconds).
  float lengthScale = 0.05f;
  BlendMode blend = BlendMode::Additive;
  /// nullptr: a soft round dot.
  TexturePtr texture;
  /// Sorting among transparent things; higher draws later (on top).
  int sortingOrder = 0;

  // ---- control ----
  void Play();
  /// Stops emitting; with clear, removes live particles too.
  void Stop(bool clear = false);
  void Clear();
  /// Emits `count` particles now, whether playing or not.
  void Emit(int count);
  /// Playing: from Play until Stop, or until a one-shot cycle is over and its last particle died.
  bool IsPlaying() const { return playing_; }
  /// Playing and still in its emission cycle (or waiting out startDelay).
  bool IsEmitting() const { return playing_ && !emissionDone_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  /// Recolours new particles (existing ones keep theirs unless `recolorLive`).
  void SetStartColor(Color c, bool recolorLive = false);
  Color StartColor() const { return startColor; }
  /// Sets the seed and restarts the generator (same seed, same particles).
  void SetRandomSeed(std::uint32_t seed);

  /// Advances the simulation by dt seconds (Update calls it; tests may drive it directly).
  void Simulate(float dt);
  /// Seconds into the current cycle.
  float Time() const { return cycleTime_; }
  std::size_t ParticleCount() const { return particles_.size(); }
  const std::vector<Particle>& Particles() const { return particles_; }

  /// A live particle's colour and size now (over-lifetime modules applied).
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;
  /// Where the particles are, in world space (local-space systems follow their object).
  Vector3 WorldPosition(const Particle& p) const;

  /// Appends this system's particles as screen quads (screen-space systems; the UI may call it
  /// to draw an effect within its own order, otherwise the renderer draws them over the UI).
  void AppendTo(DrawList2D& out) const;

  /// Every enabled system, in the order they were enabled.
  static const std::vector<ParticleSystem*>& All();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void EmitOne(float preAge, const Vector3& shift);
  Vector3 Gravity() const;
  float Rand01();
  float RandRange(const FloatRange& r) { return r.min + (r.max - r.min) * Rand01(); }

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emissionDone_ = false;
  bool seeded_ = false;
  float cycleTime_ = 0;
  float delayLeft_ = 0;
  float emitAccumulator_ = 0;
  float distanceAccumulator_ = 0;
  bool hasLastPosition_ = false;
  Vector3 lastPosition_{0};
  Vector3 emitterVelocity_{0};
  std::vector<int> burstFired_;
  std::uint64_t rng_ = 0;
};

}  // namespace engine::render
