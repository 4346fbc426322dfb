// The clean goal's swish, the crowd's bed and sigh, and the three stings of a result.
#include <algorithm>
#include <cmath>

#include "game/audio/recipe_kit.h"
#include "game/audio/sound_recipes.h"

namespace game::sounds {
namespace {
using namespace kit;
using engine::synth::Adsr;
using engine::synth::NoteHz;
using engine::synth::Perc;

std::string Named(const char* field, int i) { return std::string(field) + "_" + std::to_string(i); }

// A bright saw chord voice for the stings: two detuned saws through a low-pass that opens with
// the attack and closes as the note dies.
Buffer Horn(float hz, float seconds, float brightness) {
  Buffer b(seconds);
  Osc a, c(0.31f);
  Biquad f;
  for (int i = 0; i < b.Frames(); ++i) {
    const float t = b.TimeAt(i);
    const float env = Adsr(t, 0.012f, 0.2f, 0.65f, std::min(0.25f, seconds * 0.4f), seconds);
    if (i % 32 == 0) f.Set(BQ::LowPass, hz * (1.2f + brightness * env), 0.8f);
    b[i] = f.Process(a.Saw(hz) + 0.6f * c.Saw(hz * 1.005f)) * env;
  }
  return b;
}

engine::AudioClipPtr Finish(Buffer& b, float peak, std::string name) {
  b.FadeIn(0.002f);
  b.FadeOut(std::min(0.03f, b.Seconds() * 0.2f));
  b.Normalize(peak);
  return b.ToClip(std::move(name));
}

}  // namespace

engine::AudioClipPtr CleanSwish(int variant) {
  const int v = std::clamp(variant, 0, kImpactVariants - 1);
  // Nothing but cords: a fast, high, airy "tshh" that snaps at its start and slides down, with
  // none of the rim's rattle the ordinary net sound carries.
  const float length = 0.42f + 0.04f * v;
  Buffer b(length);
  Rng rng(2501 + v);
  Biquad hiss, snap(BQ::HighPass, 6000, 0.7f);
  for (int i = 0; i < b.Frames(); ++i) {
    const float t = b.TimeAt(i);
    const float u = t / length;
    if (i % 32 == 0) hiss.Set(BQ::BandPass, 8200 - 3800 * u, 1.4f);
    const float n = rng.Noise();
    const float body = hiss.Process(n) * std::min(1.0f, t / 0.012f) * std::exp(-t / (0.09f + 0.01f * v));
    const float flick = snap.Process(n) * Perc(t, 0.0005f, 0.012f);
    b[i] = body + 0.6f * flick;
  }
  b.Reverb(0.12f, 0.3f);
  return Finish(b, 0.7f, Named("ballSwish", v));
}

engine::AudioClipPtr CrowdBed(int venue) {
  const int k = std::clamp(venue, 1, kVenues) - 1;
  // The murmur of the stands, a seamless loop: pink noise through two vowel bands whose level
  // wanders slowly, and here and there a clap or a far-off call. The venues differ in their room:
  // the arenas' halls (1, 4) are darker and wetter, the beach (2) and the rooftops (3, 5) airy,
  // open and thinner.
  const float hall[kVenues] = {0.6f, 0.15f, 0.25f, 0.7f, 0.3f};
  const float vowel[kVenues] = {560, 720, 640, 520, 680};
  const float air[kVenues] = {0.3f, 0.8f, 0.6f, 0.25f, 0.7f};
  // Made a little longer than the loop; the extra tail is then faded into the start.
  constexpr int kOverlap = engine::synth::kRate / 4;
  Buffer b = Buffer::OfFrames(kCrowdBedFrames + kOverlap);
  const float len = static_cast<float>(kCrowdBedFrames) / engine::synth::kRate;
  engine::synth::PinkNoise pink(2601 + k);
  Biquad lo(BQ::BandPass, vowel[k], 1.0f), mid(BQ::BandPass, vowel[k] * 2.1f, 1.1f),
      top(BQ::HighPass, 3000, 0.7f);
  Osc m1(0.2f), m2(0.7f);
  for (int i = 0; i < b.Frames(); ++i) {
    // The wander's rates fit whole cycles into the loop, so its level joins at the seam.
    const float motion = 0.8f + 0.12f * m1.Sine(3 / len) + 0.08f * m2.Sine(7 / len);
    const float n = pink.Next();
    b[i] = (lo.Process(n) + 0.6f * mid.Process(n) + air[k] * 0.25f * top.Process(n)) * motion;
  }
  Rng rng(2611 + k);
  for (int c = 0; c < 14; ++c)
    b.Mix(NoiseHit(2621 + c + 40 * k, 0.05f, BQ::BandPass, rng.Uniform(1000, 2000), 1.2f, 0.0005f, 0.008f),
          rng.Uniform(0, len), rng.Uniform(0.03f, 0.08f), 0, true);
  for (int call = 0; call < 3; ++call) {  // a voice rising out of the murmur
    const float dur = rng.Uniform(0.4f, 0.8f), pitch = rng.Uniform(180, 320);
    Buffer voice(dur);
    Osc o(rng.Uniform(0, 1));
    Biquad f(BQ::BandPass, 800, 3.0f);
    for (int i = 0; i < voice.Frames(); ++i) {
      const float t = voice.TimeAt(i);
      voice[i] = f.Process(o.Saw(pitch * (1 + 0.15f * std::sin(engine::synth::kPi * t / dur)))) *
                 Adsr(t, 0.08f, 0.1f, 0.8f, 0.2f, dur);
    }
    b.Mix(voice, rng.Uniform(0, len), 0.04f, 0, true);
  }
  b.Reverb(0.1f + 0.3f * hall[k], 0.3f + 0.5f * hall[k]);
  Buffer loop = Buffer::OfFrames(kCrowdBedFrames);
  for (int i = 0; i < kCrowdBedFrames; ++i) {
    const float w = i < kOverlap ? static_cast<float>(i) / kOverlap : 1.0f;
    loop[i] = b[i] * w + (i < kOverlap ? b[kCrowdBedFrames + i] * (1 - w) : 0.0f);
  }
  loop.Normalize(0.5f);
  return loop.ToClip(Named("crowdBed", venue));
}

engine::AudioClipPtr CrowdSigh() {
  // "Ohhh…": many voices on a falling vowel, the room's disappointment after a miss.
  const float len = 1.4f;
  Buffer b(len);
  Rng rng(2701);
  for (int n = 0; n < 14; ++n) {
    const float start = rng.Uniform(0, 0.12f), dur = rng.Uniform(0.9f, len - start - 0.05f);
    const float pitch = rng.Uniform(0, 1) < 0.5f ? rng.Uniform(150, 220) : rng.Uniform(240, 340);
    Buffer voice(dur);
    Osc o(rng.Uniform(0, 1));
    for (int i = 0; i < voice.Frames(); ++i) {
      const float t = voice.TimeAt(i);
      // A short lift, then the long fall of a sigh.
      const float contour = 1.0f + 0.08f * std::sin(engine::synth::kPi * std::min(1.0f, t / 0.25f)) - 0.28f * t / dur;
      voice[i] = o.Saw(pitch * contour) * Adsr(t, 0.06f, 0.2f, 0.7f, 0.45f, dur);
    }
    b.Mix(voice, start, rng.Uniform(0.4f, 0.8f));
  }
  // "O" then "h": formants near 500 and 850 Hz that close towards the end.
  Biquad f1(BQ::BandPass, 480, 4.0f), f2(BQ::BandPass, 820, 5.0f);
  engine::synth::PinkNoise pink(2711);
  for (int i = 0; i < b.Frames(); ++i) {
    const float t = b.TimeAt(i);
    const float x = b[i] + 0.3f * pink.Next() * Adsr(t, 0.1f, 0.3f, 0.6f, 0.5f, len);
    b[i] = f1.Process(x) + 0.5f * f2.Process(x);
  }
  b.Reverb(0.25f, 0.6f);
  return Finish(b, 0.6f, "crowdSigh");
}

engine::AudioClipPtr RecordSting() {
  // A rising run that bursts into a shimmering major chord: higher and brighter than a pass.
  Buffer b(2.2f);
  const float run[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i) b.Mix(Bell(NoteHz(run[i]), 0.5f, 2.0f, 2.2f, 0.15f), 0.07f * i, 0.35f);
  for (float m : {72.0f, 76.0f, 79.0f, 84.0f}) b.Mix(Horn(NoteHz(m), 1.6f, 6.0f), 0.36f, 0.22f);
  Rng rng(2801);
  for (int s = 0; s < 10; ++s)
    b.Mix(Bell(rng.Uniform(2600, 4800), 0.4f, 1.41f, 1.2f, 0.1f), 0.4f + rng.Uniform(0, 1.2f), 0.12f);
  b.Mix(NoiseHit(2811, 1.4f, BQ::HighPass, 6000, 0.7f, 0.002f, 0.5f), 0.36f, 0.3f);  // a cymbal swell
  b.Reverb(0.22f, 0.55f);
  return Finish(b, 0.85f, "recordSting");
}

engine::AudioClipPtr LevelPassedSting() {
  // Three quick horn steps up to the tonic and a held chord.
  Buffer b(1.8f);
  const struct {
    float at, len, midi;
  } notes[] = {{0, 0.12f, 67}, {0.12f, 0.12f, 71}, {0.24f, 0.14f, 74}};
  for (const auto& n : notes) b.Mix(Horn(NoteHz(n.midi), n.len + 0.04f, 5.0f), n.at, 0.45f);
  for (float m : {67.0f, 71.0f, 74.0f, 79.0f}) b.Mix(Horn(NoteHz(m), 1.3f, 4.0f), 0.4f, 0.22f);
  b.Mix(Thump(110, 50, 0.02f, 0.4f, 0.12f), 0.4f, 0.5f);
  b.Reverb(0.18f, 0.5f);
  return Finish(b, 0.8f, "levelPassed");
}

engine::AudioClipPtr LevelFailedSting() {
  // Two soft low notes falling a minor third, then a sagging minor chord: sorry, not mocking.
  Buffer b(1.9f);
  b.Mix(Horn(NoteHz(63), 0.32f, 1.5f), 0, 0.4f);
  b.Mix(Horn(NoteHz(60), 0.32f, 1.5f), 0.3f, 0.4f);
  Buffer chord(1.3f);
  for (float m : {48.0f, 55.0f, 60.0f, 63.0f}) chord.Mix(Horn(NoteHz(m), 1.3f, 1.0f), 0, 0.25f);
  // The chord's pitch sags a little as it dies: read it back slower and slower.
  Buffer sag(1.3f);
  double pos = 0;
  for (int i = 0; i < sag.Frames(); ++i) {
    const int j = static_cast<int>(pos);
    if (j + 1 >= chord.Frames()) break;
    const float frac = static_cast<float>(pos - j);
    sag[i] = chord[j] + (chord[j + 1] - chord[j]) * frac;
    pos += 1.0 - 0.05 * sag.TimeAt(i) / sag.Seconds();
  }
  sag.FadeOut(0.2f);
  b.Mix(sag, 0.6f, 1.0f);
  b.Reverb(0.2f, 0.5f);
  return Finish(b, 0.75f, "levelFailed");
}

}  // namespace game::sounds
