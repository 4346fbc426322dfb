#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

#include "engine/core/log.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextClipId{1};
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      samples_(std::move(samples)),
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

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, int sampleRate,
                                                      int channels,
                                                      const std::vector<std::int16_t>& samples) {
  std::vector<float> f(samples.size());
  std::transform(samples.begin(), samples.end(), f.begin(),
                 [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(f));
}

std::vector<std::int16_t> AudioClip::ToInt16() const {
  std::vector<std::int16_t> out(samples_.size());
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    float s = samples_[i];
    if (!(s == s)) s = 0;  // NaN
    const float scaled = std::clamp(s, -1.0f, 1.0f) * 32767.0f;
    out[i] = static_cast<std::int16_t>(std::lround(scaled));
  }
  return out;
}

}  // namespace engine
