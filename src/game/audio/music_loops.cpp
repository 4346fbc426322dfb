// The music: the three pieces and the search's loop. Every note is mixed with wrap-around, and the reverb runs over the loop
// twice, so whatever rings past the last beat sounds at the start: the loop has no seam.
#include <cmath>
#include <algorithm>
#include <map>
#include <vector>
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
  Loop(float bpm, int beats, int channels = 2)
      : beats_(beats),
        mix_(Buffer::OfFrames(static_cast<int>(std::lround(beats * 60.0 / bpm * engine::synth::kRate)), channels)) {}
  void Add(const Buffer& note, double beat, float gain, float pan = 0) {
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

// ---- the three pieces ----
namespace {

// Keeps every other sample of a mono loop after a fourth-order low-pass below the new Nyquist
// rate. The filters first run over the loop's end, so the start carries on from it: no seam.
engine::AudioClipPtr HalfRate(const Buffer& mix, const char* name) {
  Biquad a(BQ::LowPass, 0.42f * kMusicRate, 0.54f), b(BQ::LowPass, 0.42f * kMusicRate, 1.31f);
  const int n = mix.Frames();
  const std::vector<float>& in = mix.Data();
  for (int i = std::max(0, n - 4096); i < n; ++i) b.Process(a.Process(in[static_cast<std::size_t>(i)]));
  Buffer out = Buffer::OfFrames(n / 2, 1, kMusicRate);
  for (int i = 0; i < n / 2 * 2; ++i) {
    const float y = b.Process(a.Process(in[static_cast<std::size_t>(i)]));
    if (i % 2 == 0) out[i / 2] = y;
  }
  return out.ToClip(name);
}

enum class Part { Theme, Turn, ThemeHigh, Breakdown };
struct Section {
  Part part;
  int bars;
};

// What makes a piece itself: tempo, key and chords, the groove, and its tune.
struct Style {
  float bpm;
  std::vector<Section> sections;
  float roots[8], chords[8][3];      // the theme's bars
  float turnRoots[8], turnChords[8][3];  // the turn's bars
  std::vector<Note> tune;            // 8 bars (32 beats) over the theme
  float kickPattern[4];              // beats of a bar with a kick (negative: none)
  float swing;                       // of the off-beat hats, in beats
  bool plucks;                       // plucked chords instead of the electric piano
  std::uint32_t seed;
};

int Bars(const Style& s) {
  int bars = 0;
  for (const Section& sec : s.sections) bars += sec.bars;
  return bars;
}

// A tune over the turn's chords, made from their tones by a seeded walk: a new line, not a
// copy of the theme's.
std::vector<Note> TurnTune(const Style& s) {
  Rng rng(s.seed + 77);
  std::vector<Note> tune;
  for (int bar = 0; bar < 8; ++bar) {
    float beat = 0;
    while (beat < 4) {
      const float len = rng.Uniform(0, 1) < 0.6f ? 0.5f : 1.0f;
      const int tone = static_cast<int>(rng.Uniform(0, 3));
      if (rng.Uniform(0, 1) < 0.85f) tune.push_back({bar * 4 + beat, len, s.turnChords[bar][tone] + 12});
      beat += len;
    }
  }
  return tune;
}

engine::AudioClipPtr Piece(const Style& s, const char* name) {
  Loop loop(s.bpm, Bars(s) * 4, 1);
  const float beat = loop.BeatSeconds();
  const Buffer kick = Kick(), snare = Snare(s.seed + 1), clap = Clap(s.seed + 11);
  const Buffer hatClosed = Hat(s.seed + 21, 0.018f), hatOpen = Hat(s.seed + 31, 0.09f);
  NoteCache bassNotes, keys, lead, pads;
  const std::vector<Note> turnTune = TurnTune(s);
  const auto pluck = [](float hz, float seconds) { return Pluck(hz, seconds + 0.25f, 0.18f); };
  int bar = 0;
  for (const Section& sec : s.sections) {
    const bool turn = sec.part == Part::Turn;
    const bool breakdown = sec.part == Part::Breakdown;
    const float lift = sec.part == Part::ThemeHigh ? 12.0f : 0.0f;
    for (int i = 0; i < sec.bars; ++i, ++bar) {
      const int k = i % 8;
      const float b0 = bar * 4.0f;
      const float root = turn ? s.turnRoots[k] : s.roots[k];
      const float* chord = turn ? s.turnChords[k] : s.chords[k];
      const bool last = i == sec.bars - 1;
      if (!breakdown) {
        for (float kb : s.kickPattern)
          if (kb >= 0) loop.Add(kick, b0 + kb, 0.9f);
        for (float sb : {1.0f, 3.0f}) {
          loop.Add(snare, b0 + sb, 0.45f);
          loop.Add(clap, b0 + sb, sec.part == Part::ThemeHigh ? 0.45f : 0.3f);
        }
        if (last) {  // a fill into the next section
          for (float f : {3.25f, 3.5f, 3.75f}) loop.Add(snare, b0 + f, 0.3f + 0.05f * f);
        }
        for (int h = 0; h < 8; ++h) {
          const float sw = h % 2 ? s.swing : 0.0f;
          if (h == 7 && i % 2 == 1) loop.Add(hatOpen, b0 + 3.5f + sw, 0.25f);
          else loop.Add(hatClosed, b0 + h * 0.5f + sw, h % 2 ? 0.16f : 0.24f);
        }
        const Note bass[] = {{0, 0.7f, 0}, {0.75f, 0.2f, 0}, {1.5f, 0.45f, 12}, {2, 0.7f, 0},
                             {3, 0.45f, 7}, {3.5f, 0.45f, 12}};
        for (const Note& n : bass)
          loop.Add(bassNotes.Get(NoteHz(root + n.midi), n.length * beat, Bass), b0 + n.beat, 0.55f);
      } else {
        // The breakdown: the bass on the bar's downbeat, a pad, off-beat hats, the tune softly,
        // a kick only in its last bars.
        loop.Add(bassNotes.Get(NoteHz(root), 3.5f * beat, Bass), b0, 0.5f);
        for (int q = 0; q < 4; ++q) loop.Add(hatClosed, b0 + q + 0.5f, 0.14f);
        if (i >= sec.bars - 2) for (int q = 0; q < 4; ++q) loop.Add(kick, b0 + q, 0.6f + 0.1f * q);
        if (i % 2 == 0) {
          const float pad[3] = {chord[0] - 12, chord[1] - 12, chord[2] - 12};
          // Keyed by the chord: each distinct one is made once.
          const float key = chord[0] * 10000 + chord[1] * 100 + chord[2];
          loop.Add(pads.Get(key, 8 * beat, [&](float, float len) { return Pad(pad, 3, len); }), b0, 0.45f);
        }
      }
      const Note stabs[] = {{0, 0.9f, 0}, {1.5f, 0.4f, 0}, {2.5f, 0.9f, 0}, {3.5f, 0.4f, 0}};
      for (const Note& st : stabs) {
        if (breakdown && st.beat > 0) continue;
        for (int c = 0; c < 3; ++c) {
          const float hz = NoteHz(chord[c]);
          const float len = (breakdown ? 3.0f : st.length) * beat;
          if (s.plucks) loop.Add(keys.Get(hz, len, pluck), b0 + st.beat + 0.02f * c, 0.14f);
          else loop.Add(keys.Get(hz, len, Keys), b0 + st.beat, 0.15f);
        }
      }
      // The tune: the theme's own over the theme (softly in the breakdown), the walk over the turn.
      const std::vector<Note>& tune = turn ? turnTune : s.tune;
      const float from = static_cast<float>(k * 4);
      for (const Note& n : tune)
        if (n.beat >= from && n.beat < from + 4)
          loop.Add(lead.Get(NoteHz(n.midi + lift), n.length * beat * 0.92f, Lead), b0 + n.beat - from,
                   breakdown ? 0.1f : 0.2f);
    }
  }
  Buffer& mix = loop.Mix();
  mix.Reverb(0.18f, 0.55f, true);
  mix.Normalize(0.6f);
  return HalfRate(mix, name);
}

}  // namespace

engine::AudioClipPtr MenuMusic() {
  // C G Am F | C G F G, turning to Am F C G | Dm F G G.
  Style s{120, {{Part::Theme, 8}, {Part::Turn, 8}, {Part::ThemeHigh, 8}, {Part::Breakdown, 8}},
          {36, 43, 45, 41, 36, 43, 41, 43},
          {{60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69}, {60, 64, 67}, {59, 62, 67}, {60, 65, 69}, {59, 62, 67}},
          {45, 41, 36, 43, 38, 41, 43, 43},
          {{60, 64, 69}, {60, 65, 69}, {60, 64, 67}, {59, 62, 67}, {62, 65, 69}, {60, 65, 69}, {59, 62, 67}, {59, 62, 65}},
          {}, {0, 1.5f, 2, -1}, 0.08f, false, 2101};
  s.tune = {
      {0, 0.5f, 76},  {0.5f, 0.5f, 79}, {1, 0.5f, 81},  {1.5f, 1, 79},   {3, 0.5f, 76},  {3.5f, 0.5f, 74},
      {4, 1, 74},     {5, 0.5f, 71},    {5.5f, 0.5f, 74}, {6, 1.5f, 79}, {7.5f, 0.5f, 77},
      {8, 0.5f, 76},  {8.5f, 0.5f, 72}, {9, 0.5f, 76},  {9.5f, 1, 81},   {11, 0.5f, 79}, {11.5f, 0.5f, 76},
      {12, 1.5f, 77}, {13.5f, 0.5f, 76}, {14, 1, 74},   {15, 1, 72},
      {16, 0.5f, 76}, {16.5f, 0.5f, 79}, {17, 0.5f, 81}, {17.5f, 1, 84}, {19, 0.5f, 83}, {19.5f, 0.5f, 81},
      {20, 1, 79},    {21, 0.5f, 74},   {21.5f, 0.5f, 79}, {22, 1.5f, 83}, {23.5f, 0.5f, 81},
      {24, 0.5f, 81}, {24.5f, 0.5f, 77}, {25, 0.5f, 81}, {25.5f, 1, 84}, {27, 0.5f, 81}, {27.5f, 0.5f, 77},
      {28, 1.5f, 79}, {29.5f, 0.5f, 77}, {30, 1, 74},   {31, 1, 71}};
  return Piece(s, "bmg_menu");
}

engine::AudioClipPtr SingleMusic() {
  // F C Dm Bb | F C Bb C, turning to Dm Bb F C | Gm Bb C C.
  Style s{108, {{Part::Theme, 8}, {Part::Turn, 8}, {Part::Breakdown, 8}, {Part::ThemeHigh, 8}},
          {41, 36, 38, 34, 41, 36, 34, 36},
          {{65, 69, 72}, {64, 67, 72}, {65, 69, 74}, {65, 70, 74}, {65, 69, 72}, {64, 67, 72}, {65, 70, 74}, {64, 67, 70}},
          {38, 34, 41, 36, 43, 34, 36, 36},
          {{65, 69, 74}, {65, 70, 74}, {65, 69, 72}, {64, 67, 72}, {67, 70, 74}, {65, 70, 74}, {64, 67, 72}, {64, 67, 70}},
          {}, {0, 2.5f, -1, -1}, 0.12f, true, 3101};
  s.tune = {
      {0, 1, 77},      {1, 0.5f, 76},  {1.5f, 0.5f, 74}, {2, 2, 72},
      {4, 0.5f, 72},   {4.5f, 0.5f, 74}, {5, 1, 76},    {6, 2, 79},
      {8, 1, 77},      {9, 0.5f, 74},  {9.5f, 0.5f, 72}, {10, 1.5f, 74}, {11.5f, 0.5f, 77},
      {12, 2, 74},     {14, 1, 72},    {15, 1, 70},
      {16, 1, 77},     {17, 0.5f, 79}, {17.5f, 0.5f, 81}, {18, 2, 84},
      {20, 0.5f, 84},  {20.5f, 0.5f, 82}, {21, 1, 81},  {22, 2, 79},
      {24, 1, 77},     {25, 0.5f, 79}, {25.5f, 0.5f, 77}, {26, 1.5f, 74}, {27.5f, 0.5f, 72},
      {28, 1.5f, 76},  {29.5f, 0.5f, 74}, {30, 2, 72}};
  return Piece(s, "bmg_single");
}

engine::AudioClipPtr VersusMusic() {
  // Dm Bb C Am | Dm Bb Gm A, turning to Bb C Dm Dm | Gm C A A.
  Style s{140, {{Part::Theme, 8}, {Part::Turn, 8}, {Part::Breakdown, 4}, {Part::ThemeHigh, 8}, {Part::Turn, 8}},
          {38, 34, 36, 33, 38, 34, 31, 33},
          {{62, 65, 69}, {62, 65, 70}, {64, 67, 72}, {64, 69, 72}, {62, 65, 69}, {62, 65, 70}, {62, 67, 70}, {61, 64, 69}},
          {34, 36, 38, 38, 31, 36, 33, 33},
          {{62, 65, 70}, {64, 67, 72}, {62, 65, 69}, {62, 65, 69}, {62, 67, 70}, {64, 67, 72}, {61, 64, 69}, {61, 64, 67}},
          {}, {0, 1, 2, 3}, 0.0f, true, 4101};
  s.tune = {
      {0, 0.5f, 74},  {0.5f, 0.5f, 77}, {1, 0.5f, 81}, {1.5f, 0.5f, 77}, {2, 1, 74},   {3, 1, 72},
      {4, 0.5f, 70},  {4.5f, 0.5f, 74}, {5, 0.5f, 77}, {5.5f, 0.5f, 74}, {6, 2, 70},
      {8, 0.5f, 72},  {8.5f, 0.5f, 76}, {9, 0.5f, 79}, {9.5f, 0.5f, 76}, {10, 1, 72},  {11, 1, 76},
      {12, 0.5f, 76}, {12.5f, 0.5f, 72}, {13, 1, 69}, {14, 2, 72},
      {16, 0.5f, 74}, {16.5f, 0.5f, 77}, {17, 0.5f, 81}, {17.5f, 0.5f, 86}, {18, 1, 84}, {19, 1, 81},
      {20, 0.5f, 82}, {20.5f, 0.5f, 81}, {21, 0.5f, 77}, {21.5f, 0.5f, 74}, {22, 2, 77},
      {24, 0.5f, 79}, {24.5f, 0.5f, 77}, {25, 0.5f, 74}, {25.5f, 0.5f, 70}, {26, 1, 74}, {27, 1, 79},
      {28, 0.5f, 76}, {28.5f, 0.5f, 73}, {29, 1, 69}, {30, 1, 73}, {31, 1, 76}};
  return Piece(s, "bmg_versus");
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
