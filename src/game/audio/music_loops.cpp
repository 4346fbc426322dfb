// The two music loops. Every note is mixed with wrap-around, and the reverb runs over the loop
// twice, so whatever rings past the last beat sounds at the start: the loop has no seam.
#include <cmath>
#include <map>
#include <utility>

#include "game/audio/recipe_kit.h"
#include "game/audio/sound_recipes.h"

namespace game::sounds {
namespace {
using namespace kit;
using engine::synth::Adsr;
using engine::synth::NoteHz;
using engine::synth::Perc;

// A stereo loop of whole beats; notes are placed by beat.
class Loop {
 public:
  // The length is rounded to a whole number of frames: 32 beats at 120 bpm make 16 s, at 132 bpm
  // about 14.55 s. Add and BeatSeconds work from this rounded length, so notes stay in step with
  // the loop point.
  Loop(float bpm, int beats)
      : beats_(beats),
        mix_(Buffer::OfFrames(static_cast<int>(std::lround(beats * 60.0 / bpm * engine::synth::kRate)), 2)) {}
  void Add(const Buffer& note, double beat, float gain, float pan = 0) {
    // The beat becomes a share of the loop: beat 28 of 32 in a 16 s loop falls at 14 s. The final
    // true below asks for the wrap-around.
    const double seconds = beat / beats_ * mix_.Seconds();
    mix_.Mix(note, static_cast<float>(seconds), gain, pan, true);
  }
  float BeatSeconds() const { return mix_.Seconds() / static_cast<float>(beats_); }
  Buffer& Mix() { return mix_; }

 private:
  int beats_;
  Buffer mix_;
};

Buffer Kick() {
  Buffer b = Thump(160, 46, 0.025f, 0.4f, 0.13f);
  b.Mix(NoiseHit(2001, 0.01f, BQ::LowPass, 3000, 0.7f, 0.0002f, 0.002f), 0, 0.3f);
  return b;
}

Buffer Snare(std::uint32_t seed) {
  Buffer b = NoiseHit(seed, 0.25f, BQ::BandPass, 2200, 0.6f, 0.0005f, 0.06f);
  b.Mix(Thump(240, 185, 0.01f, 0.15f, 0.04f), 0, 0.6f);
  return b;
}

Buffer Clap(std::uint32_t seed) {
  Buffer b(0.3f);
  // Three short bursts 11 ms apart, then a longer tail at 0.03 s, read as several hands. A clap
  // uses seeds up to seed + 9, so keep other sounds clear of them: Clap(2111) reaches 2120 and the
  // closed hat starts at 2121.
  for (int k = 0; k < 3; ++k)
    b.Mix(NoiseHit(seed + k, 0.03f, BQ::BandPass, 1500, 1.0f, 0.0005f, 0.004f), 0.011f * k, 0.7f);
  b.Mix(NoiseHit(seed + 9, 0.3f, BQ::BandPass, 1400, 0.9f, 0.001f, 0.06f), 0.03f, 0.6f);
  return b;
}

Buffer Hat(std::uint32_t seed, float tau) {
  return NoiseHit(seed, tau * 6, BQ::HighPass, 7500, 0.7f, 0.0005f, tau);
}

Buffer Bass(float hz, float seconds) {
  Buffer b(seconds + 0.05f);
  Osc saw, sub;
  Biquad lp;
  for (int i = 0; i < b.Frames(); ++i) {
    const float t = b.TimeAt(i);
    const float env = Adsr(t, 0.005f, 0.12f, 0.6f, 0.05f, seconds + 0.05f);
    // The cutoff drops from 1080 towards 180 Hz for a plucked start. The sine below bypasses the
    // filter, so the low end stays once the saw is dulled.
    if (i % 32 == 0) lp.Set(BQ::LowPass, 180 + 900 * Perc(t, 0.0f, 0.06f), 1.2f);
    b[i] = (lp.Process(saw.Saw(hz)) * 0.7f + sub.Sine(hz) * 0.6f) * env;
  }
  return b;
}

// An electric piano: two-operator FM with a bell-like strike.
Buffer Keys(float hz, float seconds) {
  const float len = seconds + 0.4f;
  Buffer b(len);
  Osc car, mod, tine;
  for (int i = 0; i < b.Frames(); ++i) {
    const float t = b.TimeAt(i);
    // After the held time a second decay joins in, starting from 1 so there is no jump. Over the
    // 0.4 s tail it falls to exp(-5), under 1%.
    const float env = Perc(t, 0.003f, 0.6f) * (t < seconds ? 1.0f : std::exp(-(t - seconds) / 0.08f));
    // The modulator peaks at 1.3, so the carrier's pitch swings by up to 65% at the strike and by
    // about 24% after 0.25 s: bright first, then mellow.
    const float m = mod.Sine(hz) * 1.3f * std::exp(-t / 0.25f);
    b[i] = (car.Sine(hz * (1 + 0.5f * m)) + 0.15f * tine.Sine(hz * 7.0f) * std::exp(-t / 0.03f)) * env;
  }
  return b;
}

Buffer Lead(float hz, float seconds) {
  const float len = seconds + 0.08f;
  Buffer b(len);
  Osc sq, saw, lfo;
  Biquad lp(BQ::LowPass, 3200, 0.8f);
  for (int i = 0; i < b.Frames(); ++i) {
    const float t = b.TimeAt(i);
    // The pitch is steady for 0.12 s, then the vibrato grows to 0.5% by 0.32 s, so short notes
    // stay almost straight.
    const float vib = 1.0f + 0.005f * std::min(1.0f, std::max(0.0f, t - 0.12f) / 0.2f) * lfo.Sine(5.5f);
    const float env = Adsr(t, 0.008f, 0.15f, 0.7f, 0.07f, len);
    b[i] = lp.Process(sq.Square(hz * vib, 0.3f) * 0.6f + saw.Saw(hz * vib * 1.003f) * 0.4f) * env;
  }
  return b;
}

Buffer Pluck(float hz, float seconds, float tau) {
  Buffer b(seconds);
  Osc saw, saw2;
  Biquad lp;
  for (int i = 0; i < b.Frames(); ++i) {
    const float t = b.TimeAt(i);
    // The filter closes from 9.2 times the pitch towards 1.2 times, which makes the pluck; for A5
    // (880 Hz) it starts near 8100 Hz.
    if (i % 32 == 0) lp.Set(BQ::LowPass, hz * (1.2f + 8.0f * std::exp(-t / 0.05f)), 1.5f);
    b[i] = lp.Process(saw.Saw(hz) + saw2.Saw(hz * 1.006f)) * Perc(t, 0.002f, tau) * 0.5f;
  }
  return b;
}

Buffer Pad(const float* midi, int count, float seconds) {
  // The added 0.6 s holds the envelope's release, so the chord stays up for the full `seconds`
  // before fading.
  Buffer b(seconds + 0.6f);
  for (int k = 0; k < count; ++k) {
    Buffer n(b.Seconds());
    Osc a(0.13f * k), c(0.41f * k);
    Biquad lp(BQ::LowPass, 1100, 0.7f);
    const float hz = NoteHz(midi[k]);
    for (int i = 0; i < n.Frames(); ++i)
      n[i] = lp.Process(a.Saw(hz * 0.998f) + c.Saw(hz * 1.002f)) *
             Adsr(n.TimeAt(i), seconds * 0.4f, 0.5f, 0.8f, 0.6f, n.Seconds());
    b.Mix(n, 0, 0.3f);
  }
  return b;
}

struct Note {
  float beat, length, midi;
};

// Renders each distinct (pitch, length) once: a loop repeats its notes many times over.
class NoteCache {
 public:
  template <class Make>
  const Buffer& Get(float hz, float seconds, Make make) {
    // The key leaves out `make`, so a cache must serve one instrument; sharing it would return the
    // wrong sound for an equal pitch and length. Floats are compared exactly, so lengths that
    // differ slightly are rendered separately. The returned reference survives later insertions,
    // as std::map does not move its elements.
    auto key = std::make_pair(hz, seconds);
    auto it = notes_.find(key);
    if (it == notes_.end()) it = notes_.emplace(key, make(hz, seconds)).first;
    return it->second;
  }

 private:
  std::map<std::pair<float, float>, Buffer> notes_;
};

}  // namespace

engine::AudioClipPtr ThemeMusic() {
  Loop loop(120, 32);
  const float beat = loop.BeatSeconds();
  // C G Am F | C G F G
  const float roots[8] = {36, 43, 45, 41, 36, 43, 41, 43};
  // The chords are inverted to stay between notes 59 and 69, so the hand hardly moves from bar to
  // bar.
  const float chords[8][3] = {{60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69},
                              {60, 64, 67}, {59, 62, 67}, {60, 65, 69}, {59, 62, 67}};
  const Buffer kick = Kick(), snare = Snare(2101), clap = Clap(2111);
  const Buffer hatClosed = Hat(2121, 0.018f), hatOpen = Hat(2131, 0.09f);
  NoteCache bassNotes, keys;
  for (int bar = 0; bar < 8; ++bar) {
    const float b0 = bar * 4.0f;
    for (float k : {0.0f, 1.5f, 2.0f}) loop.Add(kick, b0 + k, 0.9f);
    for (float s : {1.0f, 3.0f}) {
      loop.Add(snare, b0 + s, 0.45f, 0.05f);
      loop.Add(clap, b0 + s, 0.35f, -0.1f);
    }
    if (bar % 4 == 3) {  // a fill into the next phrase
      loop.Add(snare, b0 + 3.5f, 0.3f);
      loop.Add(snare, b0 + 3.75f, 0.35f);
    }
    for (int h = 0; h < 8; ++h) {
      // Off-beat eighths come 0.08 beat late, which is 0.04 s at this tempo.
      const float swing = h % 2 ? 0.08f : 0.0f;
      if (h == 7) loop.Add(hatOpen, b0 + 3.5f + swing, 0.25f, 0.35f);
      else loop.Add(hatClosed, b0 + h * 0.5f + swing, h % 2 ? 0.18f : 0.26f, 0.35f);
    }
    // Here the midi field is an offset from the bar's root: 7 is a fifth and 12 an octave, so 7 in
    // the first bar plays 36 + 7 = 43.
    const Note bass[] = {{0, 0.7f, 0}, {0.75f, 0.2f, 0}, {1.5f, 0.45f, 12}, {2, 0.7f, 0},
                         {3, 0.45f, 7}, {3.5f, 0.45f, 12}};
    for (const Note& n : bass)
      loop.Add(bassNotes.Get(NoteHz(roots[bar] + n.midi), n.length * beat, Bass), b0 + n.beat, 0.55f);
    const Note stabs[] = {{0, 0.9f, 0}, {1.5f, 0.4f, 0}, {2.5f, 0.9f, 0}, {3.5f, 0.4f, 0}};
    for (const Note& s : stabs)
      for (float m : chords[bar]) loop.Add(keys.Get(NoteHz(m), s.length * beat, Keys), b0 + s.beat, 0.16f, -0.3f);
  }
  // Unlike the bass, the tune uses absolute pitches and counts beats from the start of the loop;
  // its last note ends on beat 32.
  const Note tune[] = {
      {0, 0.5f, 76},  {0.5f, 0.5f, 79}, {1, 0.5f, 81},  {1.5f, 1, 79},   {3, 0.5f, 76},  {3.5f, 0.5f, 74},
      {4, 1, 74},     {5, 0.5f, 71},    {5.5f, 0.5f, 74}, {6, 1.5f, 79}, {7.5f, 0.5f, 77},
      {8, 0.5f, 76},  {8.5f, 0.5f, 72}, {9, 0.5f, 76},  {9.5f, 1, 81},   {11, 0.5f, 79}, {11.5f, 0.5f, 76},
      {12, 1.5f, 77}, {13.5f, 0.5f, 76}, {14, 1, 74},   {15, 1, 72},
      {16, 0.5f, 76}, {16.5f, 0.5f, 79}, {17, 0.5f, 81}, {17.5f, 1, 84}, {19, 0.5f, 83}, {19.5f, 0.5f, 81},
      {20, 1, 79},    {21, 0.5f, 74},   {21.5f, 0.5f, 79}, {22, 1.5f, 83}, {23.5f, 0.5f, 81},
      {24, 0.5f, 81}, {24.5f, 0.5f, 77}, {25, 0.5f, 81}, {25.5f, 1, 84}, {27, 0.5f, 81}, {27.5f, 0.5f, 77},
      {28, 1.5f, 79}, {29.5f, 0.5f, 77}, {30, 1, 74},   {31, 1, 71}};
  NoteCache lead;
  // Notes are held for 92% of their length: half a beat is 0.23 s, and Lead adds its 0.08 s
  // release.
  for (const Note& n : tune)
    loop.Add(lead.Get(NoteHz(n.midi), n.length * beat * 0.92f, Lead), n.beat, 0.2f, 0.1f);
  Buffer& mix = loop.Mix();
  // The reverb needs the finished mix, and Normalize follows it because the reverb changes the
  // peak.
  mix.Reverb(0.18f, 0.55f, true);
  mix.Normalize(0.6f);
  return mix.ToClip("bmg_theme");
}

engine::AudioClipPtr SearchMusic() {
  Loop loop(132, 32);
  const float beat = loop.BeatSeconds();
  // Am Am F F Dm Dm E E
  const float roots[8] = {45, 45, 41, 41, 38, 38, 40, 40};
  const float arps[8][4] = {{69, 72, 76, 81}, {69, 72, 76, 79}, {65, 69, 72, 77}, {65, 69, 72, 76},
                            {62, 65, 69, 74}, {62, 65, 69, 72}, {64, 68, 71, 76}, {64, 68, 71, 74}};
  const Buffer kick = Kick(), clap = Clap(2211), tick = Thump(1850, 1800, 0.005f, 0.05f, 0.008f);
  const Buffer hats[3] = {Hat(2221, 0.012f), Hat(2222, 0.012f), Hat(2223, 0.012f)};
  NoteCache bassNotes, plucks;
  const auto pluck = [](float hz, float seconds) { return Pluck(hz, seconds, 0.09f); };
  for (int bar = 0; bar < 8; ++bar) {
    const float b0 = bar * 4.0f;
    for (int k = 0; k < 4; ++k) loop.Add(kick, b0 + k, 0.85f);
    loop.Add(clap, b0 + 1, 0.35f, 0.1f);
    loop.Add(clap, b0 + 3, 0.35f, 0.1f);
    // Three hats in rotation keep neighbouring hits within a bar from sounding identical; the
    // accent falls on the half beat.
    for (int h = 0; h < 16; ++h)
      loop.Add(hats[h % 3], b0 + h * 0.25f, h % 4 == 2 ? 0.26f : 0.13f, 0.4f);
    for (int k = 0; k < 4; ++k) loop.Add(tick, b0 + k + 0.5f, 0.12f, -0.5f);  // the clock of the search
    for (int e = 0; e < 8; ++e)
      loop.Add(bassNotes.Get(NoteHz(roots[bar]), 0.4f * beat, Bass), b0 + e * 0.5f, e % 2 ? 0.4f : 0.55f);
    for (int s = 0; s < 16; ++s) {
      // Eight steps give 0 1 2 3 3 2 1 0, so the top and bottom notes sound twice in a row.
      const int step = s % 8 < 4 ? s % 4 : 3 - s % 4;  // up and down the chord
      loop.Add(plucks.Get(NoteHz(arps[bar][step]), 0.3f, pluck), b0 + s * 0.25f, 0.22f, s % 2 ? 0.45f : -0.45f);
    }
    // Paired bars share their first three chord notes, so one pad of eight beats covers both, an
    // octave lower. The last starts at beat 24, and its release wraps into the start of the loop.
    if (bar % 2 == 0) {
      const float pad[3] = {arps[bar][0] - 12, arps[bar][1] - 12, arps[bar][2] - 12};
      loop.Add(Pad(pad, 3, 8 * beat), b0, 0.5f, -0.1f);
    }
  }
  // A riser over the last bar that lands on the loop's first beat.
  {
    const float len = 4 * beat;
    Buffer riser(len);
    Rng rng(2301);
    Biquad f;
    for (int i = 0; i < riser.Frames(); ++i) {
      const float t = riser.TimeAt(i);
      // Rises three octaves, 800 to 6400 Hz, passing about 2260 Hz halfway.
      if (i % 32 == 0) f.Set(BQ::BandPass, 800 * std::pow(8.0f, t / len), 1.5f);
      riser[i] = f.Process(rng.Noise()) * (t / len) * (t / len);
    }
    // The squared ramp is loudest at its very end, so this brief fade prevents a click where the
    // riser stops at beat 32.
    riser.FadeOut(0.01f);
    loop.Add(riser, 28, 0.35f);
  }
  Buffer& mix = loop.Mix();
  mix.Reverb(0.15f, 0.5f, true);
  mix.Normalize(0.6f);
  return mix.ToClip("bmg_search");
}

}  // namespace game::sounds
