/*
 * Plays one main clip and any number of overlapping one-shots for a single source, holding only
 * voice ids and leaving the sound to AudioDevice. Finished one-shots are not reported back; Prune
 * drops them whenever the list is about to be used. The paused flag covers the main voice and the
 * one-shots together, and the public playback calls also leave an event in the device's record.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/core/time.h"

namespace engine {

// Uses StopVoices rather than Stop, so destroying a source silences it without recording a Stop
// event.
AudioSource::~AudioSource() { StopVoices(); }

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (!AudioDevice::IsOpen()) return;
  AudioDevice::SetVoiceGain(main_, volume_);
  Prune();
  // Each one-shot keeps its own scale, so a new volume can be applied again: volume 0.5 with scale
  // 0.4 gives 0.2.
  for (const Voice& v : oneShots_) AudioDevice::SetVoiceGain(v.id, volume_ * v.scale);
}

void AudioSource::Play() {
  if (!clip_) return;
  AudioDevice::StopVoice(main_);
  // Play ends a pause for the whole source, so one-shots held by it must resume too.
  if (paused_) {
    paused_ = false;
    Prune();
    for (const Voice& v : oneShots_) AudioDevice::ResumeVoice(v.id);
  }
  main_ = AudioDevice::StartVoice(clip_, volume_, loop_);
  Note(AudioEvent::Kind::Play, clip_, volume_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!clip) return;
  const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
  Prune();
  const AudioVoiceId id = AudioDevice::StartVoice(clip, volume_ * scale, false);
  // An id of 0 means the voice could not start, so there is nothing to track; the request is still
  // recorded below.
  if (id) oneShots_.push_back(Voice{id, scale});
  Note(AudioEvent::Kind::PlayOneShot, clip, volume_ * scale);
}

void AudioSource::Pause() {
  paused_ = true;
  AudioDevice::PauseVoice(main_);
  Prune();
  for (const Voice& v : oneShots_) AudioDevice::PauseVoice(v.id);
  Note(AudioEvent::Kind::Pause, nullptr, volume_);
}

void AudioSource::UnPause() {
  paused_ = false;
  AudioDevice::ResumeVoice(main_);
  Prune();
  for (const Voice& v : oneShots_) AudioDevice::ResumeVoice(v.id);
  Note(AudioEvent::Kind::UnPause, nullptr, volume_);
}

void AudioSource::Stop() {
  StopVoices();
  Note(AudioEvent::Kind::Stop, nullptr, volume_);
}

bool AudioSource::IsPlaying() const {
  if (paused_ || !AudioDevice::IsOpen()) return false;
  if (AudioDevice::VoiceActive(main_)) return true;
  Prune();
  return !oneShots_.empty();
}

bool AudioSource::IsPaused() const {
  if (!paused_ || !AudioDevice::IsOpen()) return false;
  Prune();
  return AudioDevice::VoiceActive(main_) || !oneShots_.empty();
}

float AudioSource::Position() const { return AudioDevice::VoicePosition(main_); }

void AudioSource::OnDisable() {
  // A source that holds no voices adds no Stop event. main_ keeps its id after the clip runs out,
  // so such a source still records one.
  if (main_ || !oneShots_.empty()) Stop();
}

void AudioSource::Note(AudioEvent::Kind kind, const AudioClipPtr& clip, float volume) const {
  AudioEvent e;
  e.kind = kind;
  if (clip) e.clip = clip->Name();
  e.volume = volume;
  e.loop = kind == AudioEvent::Kind::Play && loop_;
  e.source = Handle();
  e.time = engine::Time::RealTime();
  AudioDevice::Note(std::move(e));
}

// With the device closed no voice counts as active, so this empties the list.
void AudioSource::Prune() const {
  std::erase_if(oneShots_, [](const Voice& v) { return !AudioDevice::VoiceActive(v.id); });
}

void AudioSource::StopVoices() {
  paused_ = false;
  if (AudioDevice::IsOpen()) {
    AudioDevice::StopVoice(main_);
    for (const Voice& v : oneShots_) AudioDevice::StopVoice(v.id);
  }
  // Forgotten even when the device is closed, as the ids belong to voices that are gone.
  main_ = 0;
  oneShots_.clear();
}

}  // namespace engine
