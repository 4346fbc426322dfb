#pragma once
// AudioClip: a sound held in memory as PCM, ready to play on an AudioSource.
//
// Samples are stored as interleaved 32-bit floats in [-1, 1] (frame f, channel c at
// f * channels + c). Clips are immutable once made and shared by pointer (AudioClipPtr), so
// one clip can sound on many sources at once; a playing voice keeps its clip alive.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  /// `sampleRate` in Hz (8000 to 192000), `channels` 1 (mono) or 2 (stereo), `samples`
  /// interleaved with a size that is a multiple of `channels`. Throws std::invalid_argument
  /// otherwise. Samples outside [-1, 1] are clipped when played or saved.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
  /// The same from signed 16-bit samples (full scale 32768).
  static std::shared_ptr<const AudioClip> FromInt16(std::string name, int sampleRate, int channels,
                                                    const std::vector<std::int16_t>& samples);

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  /// Samples per channel.
  int Frames() const { return static_cast<int>(samples_.size()) / channels_; }
  /// Seconds.
  float Length() const { return static_cast<float>(Frames()) / static_cast<float>(sampleRate_); }
  const std::vector<float>& Samples() const { return samples_; }
  /// The samples as signed 16-bit, clipped, rounded to nearest.
  std::vector<std::int16_t> ToInt16() const;
  /// Unique for the process's lifetime; backends key their converted copies by it.
  std::uint64_t Id() const { return id_; }

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<float> samples_;
  std::uint64_t id_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
