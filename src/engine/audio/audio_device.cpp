/*
 * Keeps the process's single audio backend and a bounded record of audio events behind static
 * functions. Open picks the SDL or the null backend, and the voice calls pass through to whichever
 * is held. StartVoice opens a device when none is open; the other voice calls do nothing, or
 * return an empty result, while it is closed.
 */
#include "engine/audio/audio_device.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/internal/audio_backend.h"
#include "engine/core/app_identity.h"
#include "engine/core/log.h"

namespace engine {
namespace {
struct DeviceState {
  std::unique_ptr<detail::AudioBackend> backend;
  AudioBackendKind kind = AudioBackendKind::Null;
  std::deque<AudioEvent> record;
  // Survives a reopen through Open; only Close resets it, so the log line can appear again after
  // that.
  bool saidSilent = false;
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

bool NullRequested() {
  const char* env = AppIdentity::Env("AUDIO");
  return env && std::string(env) == "null";
}

detail::AudioBackend* Backend_() { return State().backend.get(); }
}  // namespace

AudioBackendKind AudioDevice::Open(AudioBackendKind kind) {
  DeviceState& s = State();
  // Another open's backend goes, but not the "runs silent" line already said: a reopen after a
  // fallback (Auto, then Sdl) says it once.
  s.backend.reset();
  // The old backend is already destroyed, so two never hold the device at once. The record
  // restarts with each Open.
  s.record.clear();
  // Only Auto heeds the setting; an explicit Sdl request still tries the sound card.
  if (kind == AudioBackendKind::Auto && NullRequested()) kind = AudioBackendKind::Null;
  if (kind != AudioBackendKind::Null) {
    std::string error;
    s.backend = detail::MakeSdlAudioBackend(error);
    if (s.backend) {
      s.kind = AudioBackendKind::Sdl;
      return s.kind;
    }
    if (!s.saidSilent) {
      Log::Line(Str("audio: no sound device (", error, "); the game runs silent"));
      s.saidSilent = true;
    }
  }
  // Reached when Null was chosen or SDL failed, so the kind returned is Sdl or Null, never Auto.
  s.backend = detail::MakeNullAudioBackend();
  s.kind = AudioBackendKind::Null;
  return s.kind;
}

void AudioDevice::EnsureOpen() {
  if (!IsOpen()) Open(AudioBackendKind::Auto);
}

void AudioDevice::Close() {
  // The record is left alone, so it can still be read after closing, until the next Open or
  // ClearRecord.
  State().backend.reset();
  State().saidSilent = false;
}
bool AudioDevice::IsOpen() { return Backend_() != nullptr; }
AudioBackendKind AudioDevice::Backend() {
  return IsOpen() ? State().kind : AudioBackendKind::Null;
}
int AudioDevice::OutputRate() { return IsOpen() ? Backend_()->Rate() : 0; }
int AudioDevice::OutputChannels() { return IsOpen() ? Backend_()->Channels() : 0; }

const std::deque<AudioEvent>& AudioDevice::Record() { return State().record; }
void AudioDevice::ClearRecord() { State().record.clear(); }

std::vector<AudioEvent> AudioDevice::RecordOf(AudioEvent::Kind kind, std::string_view clip) {
  // Returns copies, which stay valid when Note later drops old events.
  std::vector<AudioEvent> out;
  for (const AudioEvent& e : State().record)
    if (e.kind == kind && e.clip == clip) out.push_back(e);
  return out;
}

void AudioDevice::Note(AudioEvent event) {
  auto& record = State().record;
  // With a capacity of 4096, the 4097th event pushes out the oldest.
  record.push_back(std::move(event));
  while (record.size() > RecordCapacity()) record.pop_front();
}

AudioVoiceId AudioDevice::StartVoice(const AudioClipPtr& clip, float gain, bool loop) {
  // Guarantees a backend for the Start call below, even after Close. A null or zero-length clip
  // still opens the device but gets 0, the id that means no voice.
  EnsureOpen();
  if (!clip || clip->Frames() == 0) return 0;
  return Backend_()->Start(clip, gain, loop);
}

void AudioDevice::SetVoiceGain(AudioVoiceId voice, float gain) {
  if (voice && IsOpen()) Backend_()->SetGain(voice, gain);
}
void AudioDevice::PauseVoice(AudioVoiceId voice) {
  if (voice && IsOpen()) Backend_()->Pause(voice);
}
void AudioDevice::ResumeVoice(AudioVoiceId voice) {
  if (voice && IsOpen()) Backend_()->Resume(voice);
}
void AudioDevice::StopVoice(AudioVoiceId voice) {
  if (voice && IsOpen()) Backend_()->Stop(voice);
}
bool AudioDevice::VoiceActive(AudioVoiceId voice) {
  return voice && IsOpen() && Backend_()->Active(voice);
}
float AudioDevice::VoicePosition(AudioVoiceId voice) {
  // VoiceActive also proves that a backend is open, so the pointer can be used here.
  return VoiceActive(voice) ? Backend_()->Position(voice) : 0.0f;
}
int AudioDevice::ActiveVoiceCount() { return IsOpen() ? Backend_()->ActiveCount() : 0; }
std::vector<AudioVoiceInfo> AudioDevice::ActiveVoices() {
  if (!IsOpen()) return {};
  auto voices = Backend_()->Voices();
  // Ids from NextVoiceId only grow, so ascending id order is oldest first.
  std::sort(voices.begin(), voices.end(),
            [](const AudioVoiceInfo& a, const AudioVoiceInfo& b) { return a.id < b.id; });
  return voices;
}

namespace detail {
AudioVoiceId NextVoiceId() {
  // The counter lives outside the backends, so an id kept from before a reopen does not match a
  // new voice. It starts at 1 because 0 means no voice.
  static AudioVoiceId next = 1;
  return next++;
}
}  // namespace detail

}  // namespace engine
