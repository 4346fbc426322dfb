/*
 * Holds a sound as 16-bit PCM, given at construction or made later from a recipe. A recipe clip
 * starts with its length and an empty buffer; the first Pcm() call runs Realize, which fills the
 * buffer from the disk cache or the recipe and then clears pending_. Samples() goes through Pcm()
 * too, so it also triggers that work.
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

// Copies the samples as raw bytes in the machine's own byte order, which Realize copies back the
// same way. The empty case skips memcpy, as an empty vector's data() may be null.
DiskCache::Bytes Encode(const std::vector<std::int16_t>& pcm) {
  DiskCache::Bytes out(pcm.size() * sizeof(std::int16_t));
  if (!pcm.empty()) std::memcpy(out.data(), pcm.data(), out.size());
  return out;
}

std::vector<std::int16_t> PcmOf(const std::vector<float>& samples) {
  std::vector<std::int16_t> out(samples.size());
  std::transform(samples.begin(), samples.end(), out.begin(), AudioClip::ToPcm);
  return out;
}
}  // namespace

// Members initialise in declaration order, so pcm_ must stay declared before frames_, which is
// computed from its size. The max() avoids dividing by zero when channels is 0, before the body
// gets to reject that value.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      pcm_(PcmOf(samples)),
      frames_(static_cast<int>(pcm_.size() / static_cast<std::size_t>(std::max(channels, 1)))),
      id_(g_nextClipId++) {
  if (sampleRate < 8000 || sampleRate > 192000)
    throw std::invalid_argument(Str("audio clip '", name_, "': sample rate ", sampleRate,
                                    " Hz is outside 8000 to 192000"));
  if (channels != 1 && channels != 2)
    throw std::invalid_argument(
        Str("audio clip '", name_, "': ", channels, " channels; only 1 or 2 are supported"));
  if (pcm_.size() % static_cast<std::size_t>(channels) != 0)
    throw std::invalid_argument(Str("audio clip '", name_, "': ", pcm_.size(),
                                    " samples do not fill whole frames of ", channels,
                                    " channels"));
}

std::shared_ptr<const AudioClip> AudioClip::Synthesized(std::string name, int sampleRate, int channels, int frames,
                                                        Synthesize synth, std::string recipeKey) {
  // Building with no samples still runs the constructor's rate and channel checks; the promised
  // length then replaces the 0 frames it computed.
  auto clip = std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::vector<float>{});
  clip->frames_ = std::max(0, frames);
  clip->synth_ = std::move(synth);
  clip->recipeKey_ = std::move(recipeKey);
  // Without a synth the clip is not pending, so Pcm() never reaches Realize and no empty function
  // is called.
  clip->pending_ = static_cast<bool>(clip->synth_);
  return clip;
}

void AudioClip::Realize() const {
  // Threads that arrive together wait here for one to finish. If synth_ throws, the flag stays
  // unset and pending_ stays true, so the next call tries again.
  std::call_once(made_, [this] {
    const std::size_t want = static_cast<std::size_t>(frames_) * static_cast<std::size_t>(channels_);
    const std::string key =
        recipeKey_.empty() ? std::string() : Str("clip pcm16 ", recipeKey_, " ", sampleRate_, " ", channels_);
    if (!key.empty()) {
      // The frame count is not part of the key, so the size is checked: 100 stereo frames want 200
      // samples, or 400 bytes. Any other size is a miss, and the samples are made again and stored
      // under the same key.
      if (auto bytes = DiskCache::Load(key); bytes && bytes->size() == want * sizeof(std::int16_t)) {
        pcm_.resize(want);
        if (want) std::memcpy(pcm_.data(), bytes->data(), bytes->size());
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
    pcm_ = PcmOf(made);
    synth_ = nullptr;
    // Cleared only after pcm_ is complete, because Pcm() skips the call_once as soon as it reads
    // false.
    pending_ = false;
    if (!key.empty()) DiskCache::Store(key, Encode(pcm_));
  });
}

const std::vector<std::int16_t>& AudioClip::Pcm() const {
  if (pending_) Realize();
  return pcm_;
}

std::vector<float> AudioClip::Samples() const {
  const std::vector<std::int16_t>& pcm = Pcm();
  std::vector<float> out(pcm.size());
  std::transform(pcm.begin(), pcm.end(), out.begin(), [](std::int16_t s) { return static_cast<float>(s) / 32767.0f; });
  return out;
}

std::int16_t AudioClip::ToPcm(float s) {
  // NaN must go before the clamp, which would let it through to lround. Otherwise 0.5 scales to
  // 16383.5 and rounds to 16384, and -1 gives -32767, so -32768 is never produced here.
  if (!(s == s)) s = 0;  // NaN
  return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
}

std::uint64_t AudioClip::SynthesisCount() { return g_syntheses.load(); }

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, int sampleRate, int channels,
                                                      const std::vector<std::int16_t>& samples) {
  auto clip = std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::vector<float>{});
  // The constructor has already refused channel counts other than 1 and 2, so this cannot divide
  // by zero.
  if (samples.size() % static_cast<std::size_t>(channels) != 0)
    throw std::invalid_argument(Str("audio clip '", clip->name_, "': ", samples.size(),
                                    " samples do not fill whole frames of ", channels, " channels"));
  clip->pcm_ = samples;
  clip->frames_ = static_cast<int>(samples.size() / static_cast<std::size_t>(channels));
  return clip;
}

}  // namespace engine
