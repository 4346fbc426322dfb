#pragma once
// The interface both audio backends implement (private to the audio module).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine::detail {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual AudioVoiceId Start(const AudioClipPtr& clip, float gain, bool loop) = 0;
  virtual void SetGain(AudioVoiceId voice, float gain) = 0;
  virtual void Pause(AudioVoiceId voice) = 0;
  virtual void Resume(AudioVoiceId voice) = 0;
  virtual void Stop(AudioVoiceId voice) = 0;
  virtual bool Active(AudioVoiceId voice) = 0;
  virtual float Position(AudioVoiceId voice) = 0;
  virtual int ActiveCount() = 0;
  virtual std::vector<AudioVoiceInfo> Voices() = 0;
  virtual int Rate() const = 0;
  virtual int Channels() const = 0;
};

/// A fresh voice id, unique across backends for the process's lifetime.
AudioVoiceId NextVoiceId();

std::unique_ptr<AudioBackend> MakeNullAudioBackend();
/// Null (and `error` set) when SDL2_mixer cannot open a device.
std::unique_ptr<AudioBackend> MakeSdlAudioBackend(std::string& error);

}  // namespace engine::detail
