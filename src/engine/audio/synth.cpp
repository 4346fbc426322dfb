/*
 * Produces sample data in code: noise, filters and envelopes work out single values, and Buffer
 * collects them, layers other buffers on top, shapes the result and turns it into a clip. The
 * noise sources and the filter carry state from one call to the next, so they are called once per
 * sample and in order, while the envelopes depend only on the time passed in. Buffer's operations
 * rewrite its samples in place, so their order matters: a Reverb after Normalize changes the peak
 * again.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::synth {
namespace detail {
const float* SineTable() {
  static const auto table = [] {
    // The extra entry lets Osc::Sine interpolate between t[i] and t[i + 1] at the last index,
    // 4095, without wrapping.
    std::array<float, kSineSize + 1> t{};
    for (int i = 0; i <= kSineSize; ++i)
      t[i] = static_cast<float>(std::sin(6.283185307179586 * i / kSineSize));
    return t;
  }();
  return table.data();
}
}  // namespace detail

// Twelve notes double the frequency: 81 gives 440 * 2^(12/12) = 880 Hz. Fractions of a note
// detune.
float NoteHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// A state of 0 would stay 0 forever, which is why the constructor replaces a zero seed.
std::uint32_t Rng::NextU32() {
  std::uint32_t x = state_;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  return state_ = x;
}

float Rng::Uniform(float lo, float hi) {
  // Keeps the top 24 bits, which a float holds exactly, so unit stays below 1.
  const float unit = static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f);
  return lo + (hi - lo) * unit;
}

// Sums three smoothed copies of the same white noise, from very slow (0.99765) to fast (0.57),
// plus a little of it unsmoothed; together they approximate the falling spectrum.
float PinkNoise::Next() {
  const float white = rng_.Noise();
  b0_ = 0.99765f * b0_ + white * 0.0990460f;
  b1_ = 0.96300f * b1_ + white * 0.2965164f;
  b2_ = 0.57000f * b2_ + white * 1.0526913f;
  return (b0_ + b1_ + b2_ + white * 0.1848f) * 0.25f;
}

Biquad::Biquad(Type type, float hz, float q, float gainDb, int rate) {
  Set(type, hz, q, gainDb, rate);
}

void Biquad::Set(Type type, float hz, float q, float gainDb, int rate) {
  // Keeps w between 0 and pi, so alpha is positive and a0 cannot be zero. At 44100 Hz the upper
  // limit is 19845 Hz.
  hz = std::clamp(hz, 10.0f, 0.45f * static_cast<float>(rate));
  q = std::max(q, 0.05f);
  const float w = kTau * hz / static_cast<float>(rate);
  const float cw = std::cos(w), sw = std::sin(w);
  const float alpha = sw / (2.0f * q);
  float b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
  switch (type) {
    case Type::LowPass:
      b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
      a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Type::HighPass:
      b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
      a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Type::BandPass:  // 0 dB peak gain
      b0 = alpha, b1 = 0, b2 = -alpha;
      a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Type::Peak: {
      // The square root of the linear gain, as it is used once above and once below the fraction:
      // +12 dB gives a of about 2 and a gain of about 4 at hz.
      const float a = std::pow(10.0f, gainDb / 40.0f);
      b0 = 1 + alpha * a, b1 = -2 * cw, b2 = 1 - alpha * a;
      a0 = 1 + alpha / a, a1 = -2 * cw, a2 = 1 - alpha / a;
      break;
    }
  }
  // Dividing by a0 here saves Process a division per sample. z1_ and z2_ are left alone, so
  // re-tuning in mid-sound continues smoothly.
  b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

float Biquad::Process(float x) {
  const float y = b0_ * x + z1_;
  // Needs z2_ from the previous sample, so it must run before z2_ is updated.
  z1_ = b1_ * x - a1_ * y + z2_;
  z2_ = b2_ * x - a2_ * y;
  return y;
}

float Adsr(float t, float attack, float decay, float sustain, float release, float length) {
  if (t < 0 || t > length) return 0;
  float level;
  if (attack > 0 && t < attack) {
    level = t / attack;
  } else {
    const float td = t - attack;
    // After `decay` seconds e^-3, about 5%, of the way down is left: with a sustain of 0.6 the
    // level is then about 0.62.
    level = decay > 0 ? sustain + (1 - sustain) * FastExp(-td / decay * 3.0f) : sustain;
  }
  const float untilEnd = length - t;
  // Scales whatever level was reached, so the sound still ends at 0 when the release overlaps the
  // attack or decay.
  if (release > 0 && untilEnd < release) level *= untilEnd / release;
  return level;
}

float Perc(float t, float attack, float tau) {
  if (t < 0) return 0;
  if (attack > 0 && t < attack) return t / attack;
  return FastExp(-(t - attack) / tau);
}

Buffer::Buffer(float seconds, int channels, int rate)
    : Buffer(FramesTag{}, static_cast<int>(std::lround(std::max(0.0f, seconds) * rate)), channels,
             rate) {}

// The tag keeps a frame count from being taken for seconds by the public constructor.
Buffer::Buffer(FramesTag, int frames, int channels, int rate)
    : frames_(std::max(0, frames)), channels_(std::clamp(channels, 1, 2)), rate_(rate) {
  data_.assign(static_cast<std::size_t>(frames_) * channels_, 0.0f);
}

Buffer Buffer::OfFrames(int frames, int channels, int rate) {
  return Buffer(FramesTag{}, frames, channels, rate);
}

// Frames are added one for one without resampling, so both buffers need the same rate. Without
// wrap, a negative start skips the source frames that fall before 0.
void Buffer::Mix(const Buffer& src, float atSeconds, float gain, float pan, bool wrap) {
  if (frames_ == 0) return;
  const int start = static_cast<int>(std::lround(atSeconds * static_cast<float>(rate_)));
  const bool monoIntoStereo = src.channels_ == 1 && channels_ == 2;
  // Pan -1 to 1 becomes an angle from 0 to pi/2. At the centre cos and sin are both 0.7071, and
  // the factor 1.4142 brings each side back to exactly `gain`; hard left gives 1.4142 and 0.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * kPi / 4.0f;
  const float gl = monoIntoStereo ? gain * std::cos(angle) * 1.41421356f : gain;
  const float gr = monoIntoStereo ? gain * std::sin(angle) * 1.41421356f : gain;
  int f = start;
  if (wrap) {
    f %= frames_;
    // The remainder keeps the sign of f: in 100 frames, -105 gives -5 and then 95.
    if (f < 0) f += frames_;
  }
  for (int i = 0; i < src.frames_; ++i, ++f) {
    if (f >= frames_) {
      if (!wrap) break;
      f = 0;
    }
    if (f < 0) continue;
    float* out = &data_[static_cast<std::size_t>(f) * channels_];
    const float* in = &src.data_[static_cast<std::size_t>(i) * src.channels_];
    if (monoIntoStereo) {
      out[0] += in[0] * gl;
      out[1] += in[0] * gr;
    } else if (src.channels_ == channels_) {
      for (int c = 0; c < channels_; ++c) out[c] += in[c] * gain;
    } else {  // stereo into mono: the average
      out[0] += (in[0] + in[1]) * 0.5f * gain;
    }
  }
}

void Buffer::Scale(float gain) {
  for (float& s : data_) s *= gain;
}

float Buffer::Peak() const {
  float p = 0;
  for (float s : data_) p = std::max(p, std::fabs(s));
  return p;
}

void Buffer::Normalize(float peak) {
  const float p = Peak();
  if (p > 0) Scale(peak / p);
}

void Buffer::FadeIn(float seconds) {
  const int n = std::min(frames_, static_cast<int>(seconds * static_cast<float>(rate_)));
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < channels_; ++c) At(i, c) *= static_cast<float>(i) / static_cast<float>(n);
}

void Buffer::FadeOut(float seconds) {
  const int n = std::min(frames_, static_cast<int>(seconds * static_cast<float>(rate_)));
  // Counts back from the end, so the last frame is multiplied by 0. With n at 0 the loop does not
  // run and nothing is divided.
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < channels_; ++c)
      At(frames_ - 1 - i, c) *= static_cast<float>(i) / static_cast<float>(n);
}

void Buffer::Saturate(float drive) {
  // Makes an input of 1 come out at 0.999 whatever the drive. With a drive of 2, an input of 0.5
  // rises to about 0.79.
  const float norm = 1.0f / std::tanh(drive);
  for (float& s : data_) s = std::tanh(s * drive) * norm * 0.999f;
}

namespace {
// A delay line that feeds its output back through a low-pass, so each repeat is quieter and duller
// than the last.
struct Comb {
  std::vector<float> line;
  int pos = 0;
  float store = 0;
  float Process(float x, float feedback, float damp) {
    const float y = line[pos];
    store = y * (1 - damp) + store * damp;
    line[pos] = x + store * feedback;
    if (++pos == static_cast<int>(line.size())) pos = 0;
    return y;
  }
};
// Turns each echo into a closer-packed series, which blurs the separate repeats of the combs.
struct Allpass {
  std::vector<float> line;
  int pos = 0;
  float Process(float x) {
    const float b = line[pos];
    const float y = -x + b;
    line[pos] = x + b * 0.5f;
    if (++pos == static_cast<int>(line.size())) pos = 0;
    return y;
  }
};
}  // namespace

void Buffer::Reverb(float wet, float room, bool wrap) {
  if (frames_ == 0) return;
  static constexpr int kCombs[4] = {1116, 1277, 1422, 1557};
  static constexpr int kAllpasses[2] = {556, 341};
  const float scale = static_cast<float>(rate_) / 44100.0f;
  // Ranges from 0.7 to 0.98; staying below 1 is what makes the tail die away.
  const float feedback = 0.7f + 0.28f * std::clamp(room, 0.0f, 1.0f);
  const float damp = 0.3f;
  std::vector<float> out(data_.size(), 0.0f);
  for (int c = 0; c < channels_; ++c) {
    // Delays 23 samples longer on the right channel make the two tails differ, which widens the
    // sound.
    const int spread = c * 23;
    Comb combs[4];
    Allpass passes[2];
    for (int k = 0; k < 4; ++k) combs[k].line.assign(static_cast<std::size_t>((kCombs[k] + spread) * scale), 0.0f);
    for (int k = 0; k < 2; ++k) passes[k].line.assign(static_cast<std::size_t>((kAllpasses[k] + spread) * scale), 0.0f);
    // For a loop, first run the filters over the loop's last seconds, so they enter frame 0
    // holding the tail they would hold on the loop's second time round.
    // Long enough for the longest comb's echo to fall below -80 dB.
    const int warm = wrap ? static_cast<int>(kCombs[3] * scale * std::log(1e-4f) / std::log(feedback)) : 0;
    for (int n = 0; n < warm + frames_; ++n) {
      // Lines up n = warm with frame 0, going round a short loop as often as needed. With 1000
      // frames and a warm of 2500, n = 0 reads frame 500.
      int i = (n - warm) % frames_;
      if (i < 0) i += frames_;
      const float x = data_[static_cast<std::size_t>(i) * channels_ + c] * 0.25f;
      float y = 0;
      for (Comb& comb : combs) y += comb.Process(x, feedback, damp);
      for (Allpass& ap : passes) y = ap.Process(y);
      if (n >= warm) out[static_cast<std::size_t>(i) * channels_ + c] = y;
    }
  }
  // Added only now because the wrapped run reads frames more than once and must find them dry each
  // time.
  for (std::size_t i = 0; i < data_.size(); ++i) data_[i] += out[i] * wet;
}

AudioClipPtr Buffer::ToClip(std::string name) const {
  return std::make_shared<const AudioClip>(std::move(name), rate_, channels_, data_);
}

}  // namespace engine::synth
