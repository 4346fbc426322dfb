#pragma once
// AudioClip: a sound held in memory as PCM, ready to play on an AudioSource.
//
// Samples are held once, as interleaved signed 16-bit PCM (frame f, channel c at f * channels + c),
// the form the mixer plays: a clip in the device's own rate and channels is handed to it as it
// is, without a copy. Floats in [-1, 1] go in (clipped, scaled by 32767 and rounded) and come out
// (Samples(), divided by 32767, so a float read back and made again gives the same PCM). Clips are immutable once made and shared by pointer (AudioClipPtr), so
// one clip can sound on many sources at once; a playing voice keeps its clip alive.
//
// A clip made from a recipe (AudioClip::Synthesized) knows its length at once and makes its
// samples only when they are first asked for (a backend that plays it, or Prepare on a worker
// thread): the null backend times voices by the length alone, so headless runs synthesise
// nothing. With a recipe key the samples go through the disk cache (engine/core/disk_cache.h).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  /// `sampleRate` in Hz (8000 to 192000), `channels` 1 (mono) or 2 (stereo), `samples`
  /// interleaved with a size that is a multiple of `channels`. Throws std::invalid_argument
  /// otherwise. Samples outside [-1, 1] are clipped when played or saved.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
  /// The same from signed 16-bit samples, kept as they are.
  static std::shared_ptr<const AudioClip> FromInt16(std::string name, int sampleRate, int channels,
                                                    const std::vector<std::int16_t>& samples);

  /// Makes the interleaved samples of a recipe.
  using Synthesize = std::function<std::vector<float>()>;
  /// A clip of `frames` frames whose samples `synth` makes on first use. What it makes is cut or
  /// padded with silence to `frames` (with one log line), since the game has timed things by the
  /// promised length. `recipeKey`, when not empty, names everything the samples depend on: equal
  /// keys must mean equal samples. Throws std::invalid_argument as the constructor does.
  static std::shared_ptr<const AudioClip> Synthesized(std::string name, int sampleRate, int channels, int frames,
                                                      Synthesize synth, std::string recipeKey = {});

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  /// Samples per channel.
  int Frames() const { return frames_; }
  /// Seconds.
  float Length() const { return static_cast<float>(Frames()) / static_cast<float>(sampleRate_); }
  /// The PCM; a synthesised clip makes (or loads) it on the first call. Thread-safe.
  const std::vector<std::int16_t>& Pcm() const;
  /// The samples as floats, a copy made from the PCM (for tests and for recipes built on clips).
  std::vector<float> Samples() const;
  /// false for a synthesised clip whose samples nobody has asked for yet.
  bool HasSamples() const { return !pending_; }
  /// Clips synthesised by recipes in this process (cache loads not counted): the null backend
  /// leaves it at zero.
  static std::uint64_t SynthesisCount();
  /// The PCM, a copy.
  std::vector<std::int16_t> ToInt16() const { return Pcm(); }
  /// A float sample as PCM: clipped to [-1, 1] (NaN as 0), scaled by 32767, rounded to nearest.
  static std::int16_t ToPcm(float sample);
  /// Unique for the process's lifetime; backends key their converted copies by it.
  std::uint64_t Id() const { return id_; }

 private:
  void Realize() const;

  std::string name_;
  int sampleRate_;
  int channels_;
  mutable std::vector<std::int16_t> pcm_;
  int frames_ = 0;
  std::uint64_t id_;
  mutable Synthesize synth_;
  std::string recipeKey_;
  mutable std::once_flag made_;
  mutable std::atomic<bool> pending_{false};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
