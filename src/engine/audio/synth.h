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
  explicit Osc(float phase = 0, int rate = kRate) : phase_(phase), rate_(rate) {}
  float Sine(float hz);
  float Triangle(float hz);
  /// Band-limited (PolyBLEP) sawtooth and square.
  float Saw(float hz);
  float Square(float hz, float duty = 0.5f);
  float Phase() const { return phase_; }

 private:
  float Advance(float hz);
  float phase_;  // 0..1
  int rate_;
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
  /// the tail length. With `wrap` the tail is computed over two passes so it is continuous
  /// across a loop's seam.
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

}  // namespace engine::synth
