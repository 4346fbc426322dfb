#pragma once
// AudioSource: the component that makes sound. It plays its assigned clip (Play, optionally
// looping) and any number of fire-and-forget clips on top (PlayOneShot), all scaled by the
// source's volume. Opens the audio device on first use if the game has not (AudioDevice::Open).
//
//   auto* src = obj->AddComponent<engine::AudioSource>();
//   src->PlayOneShot(clips.floor[1], 0.8f);          // overlaps whatever already sounds
//   src->SetClip(theme); src->SetLoop(true); src->Play();
//
// - Play() restarts the assigned clip from its beginning; a clip already playing on the source
//   is cut, and a paused source plays again. Without a clip it does nothing.
// - PlayOneShot() never cuts anything: each call adds a voice that ends with its clip.
// - SetVolume() applies at once to everything the source is playing, one-shots included, so a
//   source at volume 0 keeps playing silently.
// - Pause()/UnPause() hold and continue every voice of the source at its position. A one-shot
//   started while the source is paused plays.
// - Stop() ends every voice of the source. Disabling or destroying the source stops it too.
// - The loop flag is read by Play(); changing it does not affect a voice already started.
// Every Play, PlayOneShot, Pause, UnPause and Stop is noted in AudioDevice::Record().
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  const AudioClipPtr& Clip() const { return clip_; }
  /// Takes effect at the next Play(); what plays now goes on.
  void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  /// 0 (silent) to 1 (full); values outside are clamped.
  float Volume() const { return volume_; }
  void SetVolume(float volume);

  /// Plays the assigned clip from its start, looping if Loop().
  void Play();
  /// Plays `clip` once at Volume() × `volumeScale` (0 to 1), overlapping what already plays.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
  void Pause();
  void UnPause();
  void Stop();

  /// True while the assigned clip or a one-shot sounds and the source is not paused.
  bool IsPlaying() const;
  /// True between Pause() and UnPause()/Stop() while something is held.
  bool IsPaused() const;
  /// Seconds into the assigned clip (0 when it does not play).
  float Position() const;

  void OnDisable() override;

 private:
  struct Voice {
    AudioVoiceId id = 0;
    float scale = 1;
  };
  void Note(AudioEvent::Kind kind, const AudioClipPtr& clip, float volume) const;
  void Prune() const;
  void StopVoices();

  AudioClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool paused_ = false;
  AudioVoiceId main_ = 0;
  mutable std::vector<Voice> oneShots_;
};

}  // namespace engine
