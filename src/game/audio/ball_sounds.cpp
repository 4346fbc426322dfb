// The ball's impacts and the crowd.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "game/audio/recipe_kit.h"
#include "game/audio/sound_recipes.h"

namespace game::sounds {
namespace {
using namespace kit;
using engine::synth::Perc;
using engine::synth::kTau;

int Variant(int v) { return std::clamp(v, 0, kImpactVariants - 1); }
std::string Named(const char* field, int index) { return engine::Str(field, "_", index); }
}  // namespace

engine::AudioClipPtr FloorImpact(int variant) {
  const int v = Variant(variant);
  const float f0[] = {98, 110, 90};
  const float shell[] = {640, 700, 590};
  Buffer b(0.4f);
  b.Mix(Thump(f0[v] * 1.8f, f0[v], 0.012f, 0.4f, 0.055f + 0.01f * v), 0, 1.0f);
  // The air inside the ball rings a little after the hit: the hollow part of the sound.
  b.Mix(Thump(shell[v] * 1.1f, shell[v], 0.01f, 0.2f, 0.035f), 0.002f, 0.32f);
  b.Mix(Thump(shell[v] * 1.9f, shell[v] * 1.73f, 0.01f, 0.12f, 0.018f), 0.002f, 0.12f);
  b.Mix(NoiseHit(101 + v, 0.05f, BQ::BandPass, 2600 + 300 * v, 0.8f, 0.0003f, 0.005f), 0, 0.7f);
  b.Mix(NoiseHit(111 + v, 0.1f, BQ::LowPass, 400, 0.7f, 0.0005f, 0.02f), 0, 0.5f);
  b.Saturate(1.4f);
  b.FadeOut(0.03f);
  b.Normalize(0.85f);
  return b.ToClip(Named("ballImpactFloor", v));
}

engine::AudioClipPtr NetSwish(int variant) {
  const int v = Variant(variant);
  const float length = 0.5f + 0.06f * v;
  Buffer b(length);
  Rng rng(201 + v);
  Biquad body, air, flutter(BQ::LowPass, 18 + 6 * v, 0.7f);
  Rng flutterNoise(211 + v);
  for (int i = 0; i < b.Frames(); ++i) {
    const float t = b.TimeAt(i);
    const float u = t / length;
    // The strings brush the ball top to bottom: the band slides down as it passes through.
    if (i % 64 == 0) {
      body.Set(BQ::BandPass, 5200 - 2400 * u, 0.9f);
      air.Set(BQ::BandPass, 1400 - 500 * u, 0.7f);
    }
    const float env = std::min(1.0f, t / 0.03f) * std::exp(-std::max(0.0f, t - 0.03f) / 0.13f);
    // Slow random flutter: the individual cords catching the ball.
    const float rustle = 0.55f + 0.45f * std::fabs(flutter.Process(flutterNoise.Noise()) * 30.0f);
    const float n = rng.Noise();
    b[i] = (body.Process(n) + 0.4f * air.Process(n)) * env * std::min(rustle, 1.4f);
  }
  b.FadeOut(0.05f);
  b.Normalize(0.7f);
  return b.ToClip(Named("ballImpactNet", v));
}

engine::AudioClipPtr RingClank(int variant) {
  const int v = Variant(variant);
  const float base[] = {470, 520, 440};
  // Partials of a struck bar/ring: inharmonic ratios, the higher ones dying first.
  const float ratio[] = {1.0f, 2.756f, 5.404f, 8.933f, 13.34f};
  const float gain[] = {1.0f, 0.7f, 0.45f, 0.25f, 0.12f};
  const float tau[] = {0.42f, 0.26f, 0.14f, 0.08f, 0.05f};
  Buffer b(1.0f);
  for (int k = 0; k < 5; ++k) {
    Buffer p(1.0f);
    Osc o(0.1f * k), beat(0.3f * k);
    const float hz = base[v] * ratio[k];
    for (int i = 0; i < p.Frames(); ++i) {
      const float t = p.TimeAt(i);
      // A slightly detuned twin makes the ring shimmer, as a real rim's modes split.
      p[i] = (o.Sine(hz) + 0.4f * beat.Sine(hz + 2.5f + k)) * Perc(t, 0.0004f, tau[k]);
    }
    b.Mix(p, 0, gain[k]);
  }
  b.Mix(Thump(260, 170, 0.01f, 0.15f, 0.03f), 0, 0.6f);  // the rim's bracket
  b.Mix(NoiseHit(301 + v, 0.03f, BQ::HighPass, 3500, 0.7f, 0.0002f, 0.003f), 0, 0.9f);
  b.FadeOut(0.1f);
  b.Normalize(0.8f);
  return b.ToClip(Named("ballImpactRing", v));
}

engine::AudioClipPtr BoardThud(int variant) {
  const int v = Variant(variant);
  Buffer b(0.45f);
  b.Mix(Thump(230 + 20 * v, 135 + 10 * v, 0.015f, 0.3f, 0.05f), 0, 1.0f);
  b.Mix(NoiseHit(401 + v, 0.12f, BQ::BandPass, 750 + 60 * v, 1.6f, 0.0005f, 0.022f), 0, 1.1f);
  // Panel modes of the board: short and glassy.
  b.Mix(Thump(1150 + 40 * v, 1100 + 40 * v, 0.01f, 0.12f, 0.025f), 0.001f, 0.18f);
  b.Mix(Thump(1930, 1900, 0.01f, 0.1f, 0.018f), 0.001f, 0.1f);
  // The hoop rattling on its bracket: noise gated at 26 Hz for a moment.
  {
    Buffer r(0.25f);
    Rng rng(411 + v);
    Biquad f(BQ::BandPass, 2200, 1.2f);
    Osc gate;
    for (int i = 0; i < r.Frames(); ++i) {
      const float t = r.TimeAt(i);
      const float g = gate.Sine(26.0f + 3 * v) > 0.3f ? 1.0f : 0.0f;
      r[i] = f.Process(rng.Noise()) * g * Perc(t, 0.01f, 0.06f);
    }
    b.Mix(r, 0.02f, 0.35f);
  }
  b.Saturate(1.3f);
  b.FadeOut(0.04f);
  b.Normalize(0.85f);
  return b.ToClip(Named("ballImpactHoop", v));
}

engine::AudioClipPtr Cheer(int level) {
  const int l = std::clamp(level, 0, kCheerLevels - 1);
  const float length[] = {1.3f, 1.7f, 2.1f, 2.7f};
  const int voices[] = {5, 9, 14, 20};
  const int claps[] = {6, 18, 36, 60};
  const float len = length[l];
  Buffer b(len);
  Rng rng(501 + 17 * l);

  // The bed: many distant voices, pink noise through two vowel bands, swelling and fading.
  {
    engine::synth::PinkNoise pink(511 + l);
    Biquad lo(BQ::BandPass, 650, 0.9f), hi(BQ::BandPass, 1300 + 150 * l, 0.8f);
    Osc m1(0.1f), m2(0.6f), m3(0.3f);
    for (int i = 0; i < b.Frames(); ++i) {
      const float t = b.TimeAt(i);
      const float swell = std::min(1.0f, t / 0.18f) * std::min(1.0f, (len - t) / (0.6f + 0.1f * l));
      const float motion = 0.75f + 0.1f * m1.Sine(3.1f) + 0.08f * m2.Sine(5.3f) + 0.07f * m3.Sine(7.9f);
      const float n = pink.Next();
      b[i] += (lo.Process(n) + 0.8f * hi.Process(n)) * swell * motion * 2.2f;
    }
  }
  // Single voices shouting "yeah!" and "ooh!": saw voices through a shared vowel filter.
  for (int group = 0; group < 2; ++group) {
    Buffer g(len);
    for (int n = group; n < voices[l]; n += 2) {
      const float start = rng.Uniform(0.0f, 0.25f);
      const float dur = rng.Uniform(0.5f, len - start - 0.05f);
      const float pitch = rng.Uniform(0, 1) < 0.5f ? rng.Uniform(170, 260) : rng.Uniform(280, 420);
      const float rise = rng.Uniform(1.15f, 1.45f);
      const float vib = rng.Uniform(4.5f, 6.5f);
      Osc o(rng.Uniform(0, 1)), lfo(rng.Uniform(0, 1));
      Buffer voice(dur);
      float hz = pitch, env = 0;
      for (int i = 0; i < voice.Frames(); ++i) {
        if (i % 16 == 0) {  // pitch and level move slowly: set them every 16 samples
          const float t = voice.TimeAt(i);
          const float u = t / dur;
          const float contour = 1.0f + (rise - 1.0f) * std::sin(engine::synth::kPi * std::min(1.0f, u * 1.6f)) * (1.0f - 0.5f * u);
          hz = pitch * contour * (1.0f + 0.012f * lfo.Sine(vib * 16));
          env = engine::synth::Adsr(t, 0.04f, 0.2f, 0.7f, 0.25f, dur);
        }
        voice[i] = o.Saw(hz) * env;
      }
      g.Mix(voice, start, rng.Uniform(0.5f, 1.0f));
    }
    Biquad f1(BQ::BandPass, group ? 500.0f : 780.0f, 4.0f);
    Biquad f2(BQ::BandPass, group ? 900.0f : 1250.0f, 5.0f);
    Biquad f3(BQ::BandPass, 2600, 6.0f);
    for (int i = 0; i < g.Frames(); ++i) {
      const float x = g[i];
      g[i] = f1.Process(x) + 0.7f * f2.Process(x) + 0.25f * f3.Process(x);
    }
    b.Mix(g, 0, 0.5f);
  }
  // Clapping hands spread over the cheer.
  for (int c = 0; c < claps[l]; ++c) {
    const float at = rng.Uniform(0.05f, len * 0.8f);
    b.Mix(NoiseHit(600 + c + 100 * l, 0.06f, BQ::BandPass, rng.Uniform(1100, 2200), 1.2f,
                   0.0005f, 0.008f),
          at, rng.Uniform(0.15f, 0.35f));
  }
  // Whistles from the stands at the loudest levels.
  for (int w = 0; w < l - 1; ++w) {
    const float at = 0.15f + 0.45f * w;
    Buffer s(0.55f);
    Osc o;
    const float f0 = rng.Uniform(2200, 2700);
    for (int i = 0; i < s.Frames(); ++i) {
      const float t = s.TimeAt(i);
      const float hz = t < 0.18f ? f0 * (0.8f + t / 0.18f * 0.45f) : f0 * (1.25f - (t - 0.18f) * 1.1f);
      s[i] = o.Sine(hz) * engine::synth::Adsr(t, 0.03f, 0.1f, 0.8f, 0.1f, 0.55f);
    }
    b.Mix(s, at, 0.12f);
  }
  b.Reverb(0.25f, 0.6f);
  b.FadeIn(0.01f);
  b.FadeOut(0.2f);
  b.Normalize(0.5f + 0.1f * l);
  return b.ToClip(Named("cheers", l));
}

}  // namespace game::sounds
