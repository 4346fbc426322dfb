/*
 * Builds PCM clips from ready samples, from 16-bit data or from a recipe that runs on first use. A
 * recipe clip starts out pending with its frame count already fixed; the first Samples call runs
 * Realize, which fills the buffer from the disk cache or the recipe and then clears the pending
 * flag. ToInt16 goes through Samples as well, so it can trigger that work.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/core/disk_cache.h"
#include "engine/core/log.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextClipId{1};
std::atomic<std::uint64_t> g_syntheses{0};

// Copies the floats as they lie in memory, so the cached bytes have the machine's own byte order.
DiskCache::Bytes Encode(const std::vector<float>& samples) {
  DiskCache::Bytes out(samples.size() * sizeof(float));
  if (!samples.empty()) std::memcpy(out.data(), samples.data(), out.size());
  return out;
}
}  // namespace

// The frame count is worked out before the body has checked `channels`, so the max with 1 avoids a
// division by zero there. The messages use name_ because `name` has been moved from by then.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      samples_(std::move(samples)),
      frames_(static_cast<int>(samples_.size() / static_cast<std::size_t>(std::max(channels, 1)))),
      id_(g_nextClipId++) {
  if (sampleRate < 8000 || sampleRate > 192000)
    throw std::invalid_argument(Str("audio clip '", name_, "': sample rate ", sampleRate,
                                    " Hz is outside 8000 to 192000"));
  if (channels != 1 && channels != 2)
    throw std::invalid_argument(
        Str("audio clip '", name_, "': ", channels, " channels; only 1 or 2 are supported"));
  if (samples_.size() % static_cast<std::size_t>(channels) != 0)
    throw std::invalid_argument(Str("audio clip '", name_, "': ", samples_.size(),
                                    " samples do not fill whole frames of ", channels,
                                    " channels"));
}

std::shared_ptr<const AudioClip> AudioClip::Synthesized(std::string name, int sampleRate, int channels, int frames,
                                                        Synthesize synth, std::string recipeKey) {
  // The empty sample vector passes the whole-frames check, so only the rate and channel count can
  // throw here; the promised length is set afterwards.
  auto clip = std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::vector<float>{});
  clip->frames_ = std::max(0, frames);
  clip->synth_ = std::move(synth);
  clip->recipeKey_ = std::move(recipeKey);
  clip->pending_ = static_cast<bool>(clip->synth_);
  return clip;
}

void AudioClip::Realize() const {
  // call_once lets one thread make the samples while others wait. If the recipe throws, the clip
  // stays pending and the next call tries again.
  std::call_once(made_, [this] {
    const std::size_t want = static_cast<std::size_t>(frames_) * static_cast<std::size_t>(channels_);
    const std::string key = recipeKey_.empty() ? std::string() : Str("clip ", recipeKey_, " ", sampleRate_, " ", channels_);
    if (!key.empty()) {
      // The key holds rate and channels but not the length, so the size is checked too: 100 stereo
      // frames need 200 floats, or 800 bytes. An entry of another size counts as a miss and is
      // replaced below.
      if (auto bytes = DiskCache::Load(key); bytes && bytes->size() == want * sizeof(float)) {
        samples_.resize(want);
        if (want) std::memcpy(samples_.data(), bytes->data(), bytes->size());
        synth_ = nullptr;
        pending_ = false;
        return;
      }
    }
    std::vector<float> made = synth_();
    ++g_syntheses;
    if (made.size() != want) {
      Log::Line(Str("audio clip '", name_, "': made ", made.size() / static_cast<std::size_t>(channels_), " frames for ",
                    frames_));
      made.resize(want, 0.0f);
    }
    samples_ = std::move(made);
    synth_ = nullptr;
    // Cleared only after samples_ is filled, since Samples skips Realize and reads the buffer
    // directly once this is false.
    pending_ = false;
    if (!key.empty()) DiskCache::Store(key, Encode(samples_));
  });
}

const std::vector<float>& AudioClip::Samples() const {
  if (pending_) Realize();
  return samples_;
}

std::uint64_t AudioClip::SynthesisCount() { return g_syntheses.load(); }

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, int sampleRate,
                                                      int channels,
                                                      const std::vector<std::int16_t>& samples) {
  std::vector<float> f(samples.size());
  std::transform(samples.begin(), samples.end(), f.begin(),
                 [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(f));
}

std::vector<std::int16_t> AudioClip::ToInt16() const {
  const std::vector<float>& samples = Samples();
  std::vector<std::int16_t> out(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    float s = samples[i];
    if (!(s == s)) s = 0;  // NaN
    // The scale is 32767 so that 1.0 still fits in 16 bits; 0.5 gives 16383.5, which rounds to
    // 16384.
    const float scaled = std::clamp(s, -1.0f, 1.0f) * 32767.0f;
    out[i] = static_cast<std::int16_t>(std::lround(scaled));
  }
  return out;
}

}  // namespace engine
