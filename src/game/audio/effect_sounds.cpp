// Match and menu effects.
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

// Band-passed noise whose centre moves from `fromHz` to `toHz` under an attack-decay envelope.
Buffer Swoosh(std::uint32_t seed, float seconds, float fromHz, float toHz, float q, float attack,
              float tau) {
  Buffer b(seconds);
  Rng rng(seed);
  Biquad f;
  for (int i = 0; i < b.Frames(); ++i) {
    const float t = b.TimeAt(i);
    // The centre glides by equal ratios: from 900 to 2600 Hz over 0.3 s it stands at about 1530 Hz
    // after 0.15 s, so both ends must be above zero. The filter is retuned once in 32 frames, and
    // i = 0 sets it before its first sample.
    if (i % 32 == 0) f.Set(BQ::BandPass, fromHz * std::pow(toHz / fromHz, t / seconds), q);
    b[i] = f.Process(rng.Noise()) * Perc(t, attack, tau);
  }
  return b;
}

// A brass-like note: a saw whose low-pass opens with the attack, with a late vibrato.
Buffer Brass(float hz, float seconds, float brightness = 5.0f) {
  Buffer b(seconds);
  Osc o, o2(0.37f), lfo;
  Biquad f;
  for (int i = 0; i < b.Frames(); ++i) {
    const float t = b.TimeAt(i);
    // The release shrinks with the note so that a short one is not all release: 0.18 s gets 0.072
    // s instead of 0.12 s.
    const float env = Adsr(t, 0.03f, 0.15f, 0.75f, std::min(0.12f, seconds * 0.4f), seconds);
    // The cutoff is a multiple of the pitch, so high and low notes keep a similar colour. With
    // brightness 5 it runs from 1.5 times hz at silence to 6.5 times at full envelope, and rests
    // at 5.25 on the 0.75 sustain.
    if (i % 32 == 0) f.Set(BQ::LowPass, hz * (1.5f + brightness * env), 0.9f);
    const float vib = 1.0f + 0.006f * std::min(1.0f, t / 0.3f) * lfo.Sine(5.5f);
    b[i] = f.Process(o.Saw(hz * vib) + 0.5f * o2.Saw(hz * vib * 1.004f)) * env;
  }
  return b;
}

// A plain tone with a few harmonics, for beeps.
Buffer Beep(float hz, float seconds, float second, float third) {
  Buffer b(seconds);
  Osc a, c, d;
  for (int i = 0; i < b.Frames(); ++i) {
    const float t = b.TimeAt(i);
    b[i] = (a.Sine(hz) + second * c.Sine(2 * hz) + third * d.Sine(3 * hz)) *
           Adsr(t, 0.004f, 0.06f, 0.8f, 0.04f, seconds);
  }
  return b;
}

// The last step of the recipes here; it alters b in place before making the clip. The fade comes
// before Normalize so that the peak is measured on the faded sound. Clips under 0.1 s fade over a
// fifth of their length: the 0.06 s tick gives up 0.012 s, not 0.02 s.
engine::AudioClipPtr Finish(Buffer& b, float peak, const char* name) {
  b.FadeOut(std::min(0.02f, b.Seconds() * 0.2f));
  b.Normalize(peak);
  return b.ToClip(name);
}
}  // namespace

engine::AudioClipPtr SearchStart() {
  Buffer b(0.65f);
  Osc o, h, trem;
  for (int i = 0; i < b.Frames(); ++i) {
    const float t = b.TimeAt(i);
    // Climbs from 300 to 1400 Hz in 0.45 s, passing about 648 Hz halfway; min then holds the top
    // note for the last 0.2 s.
    const float hz = 300.0f * std::pow(1400.0f / 300.0f, std::min(1.0f, t / 0.45f));
    const float env = Adsr(t, 0.02f, 0.3f, 0.7f, 0.15f, 0.65f) * (0.75f + 0.25f * trem.Sine(14));
    b[i] = (o.Sine(hz) + 0.3f * h.Triangle(hz * 2)) * env;
  }
  // The copy is taken first so that the mix reads the dry sound and adds a single repeat, 0.11 s
  // late at 35%.
  Buffer echo = b;
  b.Mix(echo, 0.11f, 0.35f);
  return Finish(b, 0.7f, "finding_0");
}

engine::AudioClipPtr SearchFound() {
  Buffer b(1.0f);
  b.Mix(Bell(NoteHz(88), 0.9f, 3.5f, 1.2f, 0.3f), 0, 0.8f);   // E6
  b.Mix(Bell(NoteHz(95), 0.85f, 3.5f, 1.2f, 0.38f), 0.12f, 1.0f);  // B6
  b.Mix(Bell(NoteHz(76), 0.85f, 2.0f, 0.8f, 0.4f), 0.12f, 0.4f);   // E5 under it
  return Finish(b, 0.75f, "finding_1");
}

engine::AudioClipPtr SearchTick() {
  Buffer b(0.06f);
  b.Mix(Thump(1900, 1750, 0.004f, 0.06f, 0.01f), 0, 1.0f);
  b.Mix(Thump(3800, 3700, 0.004f, 0.06f, 0.005f), 0, 0.3f);
  b.Mix(NoiseHit(701, 0.01f, BQ::BandPass, 3000, 1.0f, 0.0002f, 0.0015f), 0, 0.5f);
  return Finish(b, 0.5f, "finding_2");
}

engine::AudioClipPtr PageJump(int index) {
  // An index other than 1 gives the jump_0 sound, so an odd value still yields a clip.
  const bool front = index == 1;
  Buffer b(0.34f);
  b.Mix(Swoosh(front ? 811 : 801, 0.3f, front ? 900.0f : 2600.0f, front ? 2600.0f : 900.0f, 1.3f,
               0.06f, 0.07f),
        0, 1.0f);
  b.Mix(Thump(front ? 260.0f : 190.0f, front ? 220.0f : 150.0f, 0.01f, 0.1f, 0.025f), 0.2f, 0.35f);
  return Finish(b, 0.6f, front ? "jump_1" : "jump_0");
}

engine::AudioClipPtr Button() {
  Buffer b(0.09f);
  b.Mix(Thump(1500, 620, 0.012f, 0.09f, 0.022f), 0, 1.0f);
  b.Mix(NoiseHit(901, 0.01f, BQ::HighPass, 2500, 0.7f, 0.0002f, 0.0012f), 0, 0.3f);
  return Finish(b, 0.6f, "button");
}

engine::AudioClipPtr CountDownBeep() {
  Buffer b = Beep(880, 0.22f, 0.25f, 0.08f);
  return Finish(b, 0.7f, "countDown");
}

engine::AudioClipPtr Victory() {
  Buffer b(2.1f);
  struct N {
    float at, len, midi;
  } notes[] = {{0.00f, 0.13f, 67}, {0.13f, 0.13f, 72}, {0.26f, 0.13f, 76}, {0.39f, 0.22f, 79},
               {0.63f, 0.12f, 76}, {0.76f, 1.2f, 79}};
  // The extra 0.05 s lets a note ring into the next: the first lasts 0.18 s while the second
  // enters at 0.13 s. The last one ends at 2.01 s, within the 2.1 s buffer.
  for (const N& n : notes) b.Mix(Brass(NoteHz(n.midi), n.len + 0.05f), n.at, 0.6f);
  for (float m : {60.0f, 64.0f, 67.0f}) b.Mix(Brass(NoteHz(m), 1.25f, 3.0f), 0.76f, 0.3f);
  b.Mix(NoiseHit(1001, 1.3f, BQ::HighPass, 5000, 0.7f, 0.002f, 0.45f), 0.76f, 0.35f);  // cymbal
  b.Mix(Thump(120, 55, 0.02f, 0.4f, 0.12f), 0.76f, 0.5f);
  b.Reverb(0.2f, 0.5f);
  return Finish(b, 0.85f, "victory");
}

engine::AudioClipPtr Defeat() {
  Buffer b(2.5f);
  const float midi[] = {55, 54, 53, 52};
  for (int k = 0; k < 4; ++k) {
    const bool last = k == 3;
    // Notes start 0.45 s apart, so the 0.42 s ones leave a 0.03 s gap; the last runs from 1.35 s
    // to 2.45 s of the 2.5 s buffer.
    const float len = last ? 1.1f : 0.42f;
    Buffer n(len);
    Osc o, lfo;
    Biquad f;
    const float hz = NoteHz(midi[k]);
    for (int i = 0; i < n.Frames(); ++i) {
      const float t = n.TimeAt(i);
      const float env = Adsr(t, 0.04f, 0.2f, 0.8f, last ? 0.4f : 0.08f, len);
      // The mute opening and closing on every note: the "wah".
      const float wah = std::sin(engine::synth::kPi * std::min(1.0f, t / (last ? 0.5f : len)));
      // Only the last note wavers, by up to 2%, and sags: at 1.1 s droop is 0.967, a little over
      // half a semitone flat.
      const float vib = last ? 1.0f + 0.02f * std::min(1.0f, t / 0.4f) * lfo.Sine(5.0f) : 1.0f;
      const float droop = last ? 1.0f - 0.03f * t : 1.0f;
      // Since wah scales the envelope here, the cutoff falls back to 1.5 times hz when the half
      // sine ends. On the last note that happens at 0.5 s, and the remaining 0.6 s stays muffled.
      if (i % 32 == 0) f.Set(BQ::LowPass, hz * (1.5f + 5.0f * wah * env), 1.8f);
      n[i] = f.Process(o.Saw(hz * vib * droop)) * env;
    }
    b.Mix(n, 0.45f * k, 1.0f);
  }
  b.Reverb(0.15f, 0.4f);
  return Finish(b, 0.8f, "defeat");
}

engine::AudioClipPtr FightBegin() {
  Buffer b(0.6f);
  Osc o, rattle;
  Rng rng(1201);
  Biquad breath(BQ::BandPass, 2850, 6.0f);
  for (int i = 0; i < b.Frames(); ++i) {
    const float t = b.TimeAt(i);
    // The pea in the whistle chops the tone about 30 times a second.
    const float r = rattle.Sine(31);
    // r moves pitch and loudness together: 2740 to 2960 Hz, while the tone's level goes from 0.3
    // to 1.0.
    const float hz = 2850 + 110 * r;
    const float env = Adsr(t, 0.02f, 0.05f, 0.9f, 0.06f, 0.58f);
    b[i] = (o.Sine(hz) * (0.65f + 0.35f * r) + 0.25f * breath.Process(rng.Noise())) * env;
  }
  return Finish(b, 0.6f, "fightBegin");
}

engine::AudioClipPtr Buzzer() {
  Buffer b(1.35f);
  Osc a, c, d;
  Biquad lp(BQ::LowPass, 2600, 0.7f), body(BQ::Peak, 1000, 1.0f, 6.0f);
  for (int i = 0; i < b.Frames(); ++i) {
    const float t = b.TimeAt(i);
    // The two saws are close enough to beat 11.5 times a second, which roughens the sound; the
    // square sits an octave below the first.
    const float x = a.Saw(196) + 0.8f * c.Saw(207.5f) + 0.5f * d.Square(98);
    b[i] = body.Process(lp.Process(x)) * Adsr(t, 0.01f, 0.0f, 1.0f, 0.08f, 1.35f) * 0.5f;
  }
  // Saturation depends on the level coming in, so the 0.5 in the loop shapes the tone as well as
  // the volume. It has to precede Finish because it changes the peak.
  b.Saturate(2.0f);
  return Finish(b, 0.8f, "timeOut");
}

engine::AudioClipPtr HoopBonusChime() {
  Buffer b(1.1f);
  const float midi[] = {84, 88, 91, 96};  // C6 E6 G6 C7
  for (int k = 0; k < 4; ++k) b.Mix(Bell(NoteHz(midi[k]), 0.9f, 2.0f, 0.9f, 0.3f), 0.07f * k, 0.6f);
  Rng rng(1301);
  for (int s = 0; s < 10; ++s) {  // glitter
    b.Mix(Bell(rng.Uniform(4000, 7500), 0.12f, 1.5f, 0.3f, 0.03f), rng.Uniform(0.1f, 0.7f), 0.15f);
  }
  b.Reverb(0.2f, 0.5f);
  return Finish(b, 0.7f, "hoopBonus");
}

engine::AudioClipPtr ShotWhoosh() {
  Buffer b(0.42f);
  Rng rng(1401);
  Biquad f, air(BQ::LowPass, 500, 0.7f);
  for (int i = 0; i < b.Frames(); ++i) {
    const float t = b.TimeAt(i);
    // u runs from 0 to 1 over the clip. The power of 0.6 applied to it pulls the top of the swell
    // forward, to u = 0.315 or about 0.13 s, so the approach is quicker than the retreat.
    const float u = t / 0.42f;
    // Rises as the ball passes close, falls as it goes: centre and level follow one swell.
    const float swell = std::sin(engine::synth::kPi * std::pow(u, 0.6f));
    if (i % 32 == 0) f.Set(BQ::BandPass, 450 + 1400 * swell * swell, 1.4f);
    const float n = rng.Noise();
    b[i] = (f.Process(n) + 0.3f * air.Process(n)) * swell * swell;
  }
  return Finish(b, 0.6f, "shootBall");
}

engine::AudioClipPtr ComboFire() {
  Buffer b(1.35f);
  Rng rng(1501);
  {
    Biquad f;
    Osc riser, trem;
    for (int i = 0; i < b.Frames(); ++i) {
      const float t = b.TimeAt(i);
      if (i % 32 == 0) f.Set(BQ::LowPass, 250 + 900 * std::min(1.0f, t / 0.3f), 0.9f);
      const float roar = Adsr(t, 0.25f, 0.4f, 0.6f, 0.5f, 1.35f);
      // Two octaves in 0.9 s: 180 Hz at the start, 360 Hz at 0.45 s, then 720 Hz held until the
      // riser's envelope ends at 1.1 s, before the roar's.
      const float hz = 180.0f * std::pow(4.0f, std::min(1.0f, t / 0.9f));
      b[i] = f.Process(rng.Noise()) * roar * 1.6f +
             riser.Saw(hz) * 0.12f * Adsr(t, 0.1f, 0.3f, 0.7f, 0.4f, 1.1f) * (0.7f + 0.3f * trem.Sine(9));
    }
  }
  for (int c = 0; c < 45; ++c) {  // crackles, thinning out as the flame settles
    // The power crowds crackles towards the start: a draw of 0.5 becomes 0.33 and lands at 0.41 s
    // instead of 0.6 s. None starts after 1.15 s.
    const float at = 0.05f + 1.1f * std::pow(rng.Uniform(0, 1), 1.6f);
    b.Mix(NoiseHit(1510 + c, 0.02f, BQ::BandPass, rng.Uniform(1800, 4500), 2.0f, 0.0002f, 0.002f),
          at, rng.Uniform(0.2f, 0.5f));
  }
  b.Saturate(1.5f);
  return Finish(b, 0.8f, "comboFire");
}

engine::AudioClipPtr Coins() {
  Buffer b(0.75f);
  auto square = [](float hz, float seconds) {
    Buffer n(seconds);
    Osc o;
    Biquad lp(BQ::LowPass, 5000, 0.7f);
    for (int i = 0; i < n.Frames(); ++i)
      n[i] = lp.Process(o.Square(hz)) * Adsr(n.TimeAt(i), 0.002f, 0.12f, 0.5f, 0.1f, seconds);
    return n;
  };
  b.Mix(square(NoteHz(83), 0.08f), 0, 0.35f);   // B5
  b.Mix(square(NoteHz(88), 0.4f), 0.075f, 0.35f);  // E6
  Rng rng(1601);
  // The bells keep a loose 0.07 s rhythm. The latest can start at 0.48 s and end at 0.73 s, just
  // inside the 0.75 s buffer.
  for (int k = 0; k < 6; ++k)
    b.Mix(Bell(rng.Uniform(3200, 5200), 0.25f, 1.41f, 1.5f, 0.06f), 0.1f + 0.07f * k + rng.Uniform(0, 0.03f), 0.25f);
  return Finish(b, 0.7f, "getCoin");
}

engine::AudioClipPtr Rest() {
  Buffer b(1.9f);
  auto chime = [](float hz) {
    Buffer n(1.4f);
    Osc a, c, d;
    for (int i = 0; i < n.Frames(); ++i) {
      const float t = n.TimeAt(i);
      // The overtones die sooner than the fundamental, so the strike is bright and the ring that
      // follows is nearly pure.
      n[i] = (a.Sine(hz) + 0.25f * c.Sine(hz * 2.0f) * std::exp(-t / 0.2f) +
              0.1f * d.Sine(hz * 3.01f) * std::exp(-t / 0.1f)) * Perc(t, 0.004f, 0.55f);
    }
    return n;
  };
  b.Mix(chime(NoteHz(76)), 0, 1.0f);     // E5
  b.Mix(chime(NoteHz(72)), 0.45f, 1.0f); // C5
  b.Reverb(0.2f, 0.6f);
  return Finish(b, 0.6f, "rest");
}

engine::AudioClipPtr Slide() {
  Buffer b = Swoosh(1701, 0.18f, 1500, 3200, 1.1f, 0.03f, 0.04f);
  return Finish(b, 0.45f, "slide");
}

engine::AudioClipPtr TimeAlert() {
  Buffer b(0.14f);
  Osc o;
  Biquad lp(BQ::LowPass, 4000, 0.7f);
  // The envelope's 0.14 s matches the buffer's length; change both together, or the release is cut
  // short or followed by silence.
  for (int i = 0; i < b.Frames(); ++i)
    b[i] = lp.Process(o.Square(NoteHz(91), 0.35f)) * Adsr(b.TimeAt(i), 0.002f, 0.03f, 0.6f, 0.03f, 0.14f);
  return Finish(b, 0.55f, "timeAlert");
}

engine::AudioClipPtr StartButton() {
  Buffer b(0.6f);
  const float midi[] = {72, 79, 84};  // C5 G5 C6
  for (int k = 0; k < 3; ++k) {
    Buffer n(0.35f);
    Osc sq, si;
    const float hz = NoteHz(midi[k]);
    Biquad lp(BQ::LowPass, 3500, 0.7f);
    for (int i = 0; i < n.Frames(); ++i) {
      const float t = n.TimeAt(i);
      // The low-pass softens the square alone, and the sine goes around it. The third note decays
      // with 0.12 instead of 0.05, so the run ends on a ringing note.
      n[i] = (0.4f * lp.Process(sq.Square(hz, 0.25f)) + si.Sine(hz)) * Perc(t, 0.003f, k == 2 ? 0.12f : 0.05f);
    }
    b.Mix(n, 0.055f * k, 0.6f);
  }
  b.Mix(Swoosh(1801, 0.25f, 800, 4000, 1.0f, 0.1f, 0.05f), 0, 0.35f);
  return Finish(b, 0.7f, "btnStart");
}

}  // namespace game::sounds
