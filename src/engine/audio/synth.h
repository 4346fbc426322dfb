#pragma once
// Building blocks for sounds made by code: a sample buffer that mixes and wraps, band-limited
// oscillators, biquad filters, envelopes, a seeded noise source and a small reverb.
//
// Everything here is deterministic: the same calls give the same samples on every run (the
// noise has its own seed and never touches engine::Random). Recipes write their own per-sample
// loops with these parts:
//
//   synth::Buffer b(0.2f);                      // 0.2 s, mono, 44100 Hz
//   synth::Osc osc;
//   for (int i = 0; i < b.Frames(); ++i) {
//     const float t = b.TimeAt(i);
//     b[i] = osc.Sine(880) * synth::Adsr(t, 0.005f, 0.05f, 0.6f, 0.05f, 0.2f);
//   }
//   AudioClipPtr beep = b.ToClip("beep");
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

inline constexpr int kRate = 44100;
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTau = 6.28318530717959f;

/// Hz of a MIDI note number (69 = A4 = 440 Hz).
float NoteHz(float midi);

/// e^x to about 1e-5 relative for x in [-87, 0] and small positive x, several times faster than
/// std::exp: envelopes evaluate it every sample. 0 below -87.
inline float FastExp(float x) {
  if (x < -87.0f) return 0.0f;
  const float y = x * 1.44269504f;  // log2(e)
  const float fl = static_cast<float>(static_cast<int>(y) - (y < 0 ? 1 : 0));
  const float f = y - fl;  // 0..1
  // 2^f on [0, 1): degree-5 minimax polynomial.
  const float p = 1.0f + f * (0.693147182f + f * (0.240226507f + f * (0.0555041087f +
                  f * (0.00961812911f + f * 0.00133335581f))));
  const int e = static_cast<int>(fl) + 127;
  if (e <= 0) return 0.0f;
  union {
    std::uint32_t u;
    float v;
  } bits{static_cast<std::uint32_t>(e) << 23};
  return p * bits.v;
}

/// xorshift32: a seeded, platform-independent noise and choice source.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  std::uint32_t NextU32();
  /// Uniform in [-1, 1): white noise.
  float Noise() { return Uniform(-1.0f, 1.0f); }
  /// Uniform in [lo, hi).
  float Uniform(float lo, float hi);

 private:
  std::uint32_t state_;
};

/// Pink-ish noise (Paul Kellet's economy filter over white noise), roughly -3 dB per octave.
class PinkNoise {
 public:
  explicit PinkNoise(std::uint32_t seed) : rng_(seed) {}
  float Next();

 private:
  Rng rng_;
  float b0_ = 0, b1_ = 0, b2_ = 0;
};

/// A phase-accumulating oscillator; call one wave function per sample with the frequency of
/// that sample (Hz), so sweeps and vibrato need no extra state.
class Osc {
 public:
  /// `phase` in cycles (any value; only its fraction counts).
  explicit Osc(float phase = 0, int rate = kRate);
  inline float Sine(float hz);
  inline float Triangle(float hz);
  /// Band-limited (PolyBLEP) sawtooth and square.
  inline float Saw(float hz);
  inline float Square(float hz, float duty = 0.5f);
  float Phase() const { return phase_; }

 private:
  inline float Advance(float hz);
  float phase_;  // 0..1
  int rate_;
  const float* sine_;
};

/// A second-order filter (RBJ cookbook), transposed direct form II. Re-tune per sample or per
/// block for sweeps; the state carries over.
class Biquad {
 public:
  enum class Type { LowPass, HighPass, BandPass, Peak };
  Biquad() = default;
  Biquad(Type type, float hz, float q, float gainDb = 0, int rate = kRate);
  void Set(Type type, float hz, float q, float gainDb = 0, int rate = kRate);
  float Process(float x);

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float z1_ = 0, z2_ = 0;
};

/// 0..1 envelope: linear attack, exponential-ish decay to `sustain`, release ending at `length`
/// seconds. Zero outside [0, length].
float Adsr(float t, float attack, float decay, float sustain, float release, float length);
/// e^(-t / tau) after a linear attack of `attack` seconds; 0 before t = 0.
float Perc(float t, float attack, float tau);

/// Interleaved float samples being assembled into a clip.
class Buffer {
 public:
  explicit Buffer(float seconds, int channels = 1, int rate = kRate);
  static Buffer OfFrames(int frames, int channels = 1, int rate = kRate);

  int Frames() const { return frames_; }
  int Channels() const { return channels_; }
  int Rate() const { return rate_; }
  float Seconds() const { return static_cast<float>(frames_) / static_cast<float>(rate_); }
  /// Seconds at frame i.
  float TimeAt(int frame) const { return static_cast<float>(frame) / static_cast<float>(rate_); }
  /// Mono access (channel 0).
  float& operator[](int frame) { return data_[static_cast<std::size_t>(frame) * channels_]; }
  float& At(int frame, int channel) {
    return data_[static_cast<std::size_t>(frame) * channels_ + channel];
  }
  std::vector<float>& Data() { return data_; }
  const std::vector<float>& Data() const { return data_; }

  /// Adds `src` (mono or same channel count) starting at `atSeconds`, scaled by `gain`; a mono
  /// source into a stereo buffer is panned by `pan` (-1 left .. 1 right, equal power). With
  /// `wrap`, samples past the end continue from the start, so a loop's tails flow into its
  /// beginning and the seam never clicks; otherwise they are dropped.
  void Mix(const Buffer& src, float atSeconds, float gain = 1, float pan = 0, bool wrap = false);
  void Scale(float gain);
  float Peak() const;
  /// Scales so the largest magnitude is `peak` (nothing for silence).
  void Normalize(float peak);
  /// Linear ramps over the first and last seconds (effects start and end at exactly 0).
  void FadeIn(float seconds);
  void FadeOut(float seconds);
  /// tanh saturation: `drive` > 1 adds grit, output stays within (-1, 1).
  void Saturate(float drive);
  /// A Schroeder-Moorer room (4 combs, 2 allpasses per channel) added at `wet`; `room` 0..1 sets
  /// the tail length. With `wrap` the room is first filled with the loop's end, so the tail is
  /// continuous across the loop's seam.
  void Reverb(float wet, float room, bool wrap = false);

  AudioClipPtr ToClip(std::string name) const;

 private:
  struct FramesTag {};
  Buffer(FramesTag, int frames, int channels, int rate);

  int frames_;
  int channels_;
  int rate_;
  std::vector<float> data_;
};

// ---- inline definitions: oscillators run once per sample and must inline ----

namespace detail {
inline constexpr int kSineSize = 4096;
/// One period of sin, kSineSize + 1 entries (the last repeats the first).
const float* SineTable();
// Smooths the jump of a naive saw or square at phase 0 over one sample either side.
inline float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}
}  // namespace detail

inline Osc::Osc(float phase, int rate)
    : phase_(phase - std::floor(phase)), rate_(rate), sine_(detail::SineTable()) {}

inline float Osc::Advance(float hz) {
  const float p = phase_;
  phase_ += hz / static_cast<float>(rate_);
  if (phase_ >= 1.0f || phase_ < 0.0f) {
    phase_ -= static_cast<float>(static_cast<int>(phase_) - (phase_ < 0.0f ? 1 : 0));
    if (phase_ >= 1.0f) phase_ = 0.0f;  // -1e-9 + 1 rounds to 1
  }
  return p;
}

inline float Osc::Sine(float hz) {
  const float p = Advance(hz) * detail::kSineSize;
  const int i = static_cast<int>(p);
  const float frac = p - static_cast<float>(i);
  const float* t = sine_;
  return t[i] + (t[i + 1] - t[i]) * frac;
}

inline float Osc::Triangle(float hz) {
  const float p = Advance(hz);
  return 1.0f - 4.0f * (p > 0.5f ? p - 0.5f : 0.5f - p);
}

inline float Osc::Saw(float hz) {
  const float a = hz < 0 ? -hz : hz;
  const float dt = a / static_cast<float>(rate_) < 0.5f ? a / static_cast<float>(rate_) : 0.5f;
  const float p = Advance(hz);
  return 2.0f * p - 1.0f - detail::PolyBlep(p, dt);
}

inline float Osc::Square(float hz, float duty) {
  const float a = hz < 0 ? -hz : hz;
  const float dt = a / static_cast<float>(rate_) < 0.5f ? a / static_cast<float>(rate_) : 0.5f;
  const float p = Advance(hz);
  float v = p < duty ? 1.0f : -1.0f;
  v += detail::PolyBlep(p, dt);
  float q = p - duty;
  if (q < 0) q += 1.0f;
  v -= detail::PolyBlep(q, dt);
  return v;
}

}  // namespace engine::synth
