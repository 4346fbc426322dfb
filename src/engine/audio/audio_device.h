#pragma once
// AudioDevice: the process's one audio output, behind two backends.
//
// - Sdl: SDL2_mixer mixing every voice into the sound card (or into SDL's dummy and disk
//   drivers, as the tests and CI run with SDL_AUDIODRIVER=dummy).
// - Null: no output at all; voices run on the engine's real-time clock so their lengths and
//   pauses still hold. Used headless on request and wherever no audio device opens.
//
// The game calls AudioDevice::Open() once at start-up; an AudioSource opens it on first use
// otherwise. Auto tries SDL2_mixer and falls back to Null, saying so once in the log, so a
// machine without a sound card runs silent instead of failing.
//
// Both backends keep a record of what was asked to play (the last RecordCapacity() events);
// tests read it to check what the game played, at what volume, and when.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"

namespace engine {

enum class AudioBackendKind { Auto, Sdl, Null };

/// One request made through an AudioSource.
struct AudioEvent {
  enum class Kind { Play, PlayOneShot, Pause, UnPause, Stop };
  Kind kind = Kind::Play;
  std::string clip;     // the clip's name; empty for Pause, UnPause and Stop
  float volume = 0;     // effective volume 0..1 (source volume × one-shot scale)
  bool loop = false;    // Play only
  HandleId source;      // the AudioSource's handle
  double time = 0;      // engine real time, seconds
};

/// A playing sound, as the backends track it. 0 is never a voice.
using AudioVoiceId = std::uint64_t;

/// What one active voice is doing (AudioDevice::ActiveVoices).
struct AudioVoiceInfo {
  AudioVoiceId id = 0;
  std::string clip;
  float gain = 0;       // 0..1, as the mixer applies it now
  bool loop = false;
  bool paused = false;
  float position = 0;   // seconds into the clip
};

class AudioDevice {
 public:
  /// Opens the device (closing an open one first) with an empty record. Auto: SDL2_mixer, else
  /// Null with one log line until the next Close. Sdl: SDL2_mixer only; if it fails, Null with
  /// the same line. Returns the backend in use. The environment setting <PROGRAM>_AUDIO=null
  /// (AppIdentity::Env) makes Auto choose Null.
  static AudioBackendKind Open(AudioBackendKind kind = AudioBackendKind::Auto);
  /// Opens with Auto unless a backend is open already.
  static void EnsureOpen();
  /// Stops every voice and releases the device; the next Open starts afresh (its record empty,
  /// a silent device said again). Sources keep working: their next call reopens.
  static void Close();
  static bool IsOpen();
  /// Null when closed.
  static AudioBackendKind Backend();
  /// Output format of the open device: Hz and channels (0 when closed).
  static int OutputRate();
  static int OutputChannels();

  // ---- the record ----
  static const std::deque<AudioEvent>& Record();
  static void ClearRecord();
  static std::size_t RecordCapacity() { return 4096; }
  /// Events of one kind for one clip name, oldest first.
  static std::vector<AudioEvent> RecordOf(AudioEvent::Kind kind, std::string_view clip);

  // ---- voices (AudioSource's side; open the device first) ----
  /// Starts a voice at `gain` 0..1. Returns 0 if it cannot sound (no clip, every mixer
  /// channel busy).
  static AudioVoiceId StartVoice(const AudioClipPtr& clip, float gain, bool loop);
  static void SetVoiceGain(AudioVoiceId voice, float gain);
  static void PauseVoice(AudioVoiceId voice);
  static void ResumeVoice(AudioVoiceId voice);
  static void StopVoice(AudioVoiceId voice);
  /// Started, not stopped and not run to its end (a paused voice is active).
  static bool VoiceActive(AudioVoiceId voice);
  /// Seconds into the voice's clip (0 for an inactive voice).
  static float VoicePosition(AudioVoiceId voice);
  /// Active voices of every source.
  static int ActiveVoiceCount();
  /// A snapshot of every active voice, oldest first.
  static std::vector<AudioVoiceInfo> ActiveVoices();
  static void Note(AudioEvent event);
};

}  // namespace engine
