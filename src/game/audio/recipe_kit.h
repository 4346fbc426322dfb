#pragma once
// Small instruments shared by the sound recipes (private to game/audio).
#include <algorithm>
#include <cmath>

#include "engine/audio/synth.h"

namespace game::sounds::kit {

using engine::synth::Biquad;
using engine::synth::Buffer;
using engine::synth::Osc;
using engine::synth::Rng;
using BQ = engine::synth::Biquad::Type;

/// An FM bell or chime: carrier `hz`, modulator at `ratio` × hz whose index decays twice as
/// fast as the note, so the strike is bright and the tail pure.
inline Buffer Bell(float hz, float seconds, float ratio, float index, float tau,
                   float attack = 0.002f) {
  Buffer b(seconds);
  Osc car, mod;
  for (int i = 0; i < b.Frames(); ++i) {
    const float t = b.TimeAt(i);
    const float env = engine::synth::Perc(t, attack, tau);
    const float m = mod.Sine(hz * ratio) * index * std::exp(-t / (tau * 0.5f));
    b[i] = car.Sine(hz * (1.0f + m * 0.5f)) * env;
  }
  b.FadeOut(0.01f);
  return b;
}

/// Filtered white noise with a percussive envelope.
inline Buffer NoiseHit(std::uint32_t seed, float seconds, BQ type, float hz, float q, float attack,
                       float tau) {
  Buffer b(seconds);
  Rng rng(seed);
  Biquad f(type, hz, q);
  for (int i = 0; i < b.Frames(); ++i)
    b[i] = f.Process(rng.Noise()) * engine::synth::Perc(b.TimeAt(i), attack, tau);
  b.FadeOut(std::min(0.005f, seconds * 0.2f));  // whatever is left must not stop with a click
  return b;
}

/// A sine whose pitch glides exponentially from `fromHz` to `toHz` with time constant `glide`.
inline Buffer Thump(float fromHz, float toHz, float glide, float seconds, float tau) {
  Buffer b(seconds);
  Osc o;
  for (int i = 0; i < b.Frames(); ++i) {
    const float t = b.TimeAt(i);
    const float hz = toHz + (fromHz - toHz) * std::exp(-t / glide);
    b[i] = o.Sine(hz) * engine::synth::Perc(t, 0.0008f, tau);
  }
  b.FadeOut(std::min(0.005f, seconds * 0.2f));
  return b;
}

}  // namespace game::sounds::kit
