// The SDL2_mixer backend. A clip in the device's format (16-bit, its rate and channels) is handed
// to the mixer as it is, its PCM not copied; a long clip at a whole fraction of the device's rate
// (the music) is widened as it plays, a buffer at a time, on its channel; any other is converted
// once. A chunk is kept until the device closes; each voice is one mixer channel. A channel is reused by
// SDL_mixer once its sound ends, so a voice owns its channel only while `owner_` says so.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/audio/internal/audio_backend.h"
#include "engine/audio/internal/mixer_api.h"

namespace engine::detail {
namespace {

// The most voices that can sound at once; with all channels busy, Start returns 0.
constexpr int kChannels = 32;

class SdlAudioBackend final : public AudioBackend {
 public:
  // Each stage that succeeds sets its flag, so after a failure the destructor undoes just the
  // stages that were reached. The object is not usable when this returns false.
  bool Open(std::string& error) {
    mix_ = MixerApi::Get(&error);
    if (!mix_) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return false;
    }
    sdlInit_ = true;
    if (mix_->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      error = Mix_GetError();
      return false;
    }
    mixOpen_ = true;
    Uint16 format = 0;
    // The device may open with another rate or channel count than was asked for, so clips are
    // converted to what is reported here.
    if (!mix_->QuerySpec(&rate_, &format, &channels_)) {
      error = Mix_GetError();
      return false;
    }
    format_ = format;
    mix_->AllocateChannels(kChannels);
    owner_.assign(kChannels, 0);
    return true;
  }

  ~SdlAudioBackend() override {
    if (mixOpen_) {
      // Halting removes every channel's effects: no stream is read after this.
      mix_->HaltChannel(-1);
      for (auto& [id, c] : chunks_) mix_->FreeChunk(c.chunk);
      if (silence_) mix_->FreeChunk(silence_);
      mix_->CloseAudio();
    }
    if (sdlInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  AudioVoiceId Start(const AudioClipPtr& clip, float gain, bool loop) override {
    if (Streams(*clip)) return StartStream(clip, gain, loop);
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    const int channel = mix_->GroupAvailable(-1);
    if (channel < 0) return 0;
    mix_->Volume(channel, ToMixVolume(gain));  // before playing: no sample at the old volume
    if (mix_->PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0) return 0;
    const AudioVoiceId id = NextVoiceId();
    owner_[channel] = id;
    voices_[id] = Voice{clip, channel, loop, SDL_GetTicks64(), 0, false};
    return id;
  }
  void SetGain(AudioVoiceId voice, float gain) override {
    if (const Voice* v = Find(voice)) mix_->Volume(v->channel, ToMixVolume(gain));
  }
  void Pause(AudioVoiceId voice) override {
    if (Voice* v = Find(voice); v && !v->paused) {
      mix_->Pause(v->channel);
      v->heldMs = ElapsedMs(*v);
      v->paused = true;
    }
  }
  void Resume(AudioVoiceId voice) override {
    if (Voice* v = Find(voice); v && v->paused) {
      mix_->Resume(v->channel);
      v->paused = false;
      v->sinceMs = SDL_GetTicks64();
    }
  }
  void Stop(AudioVoiceId voice) override {
    if (const Voice* v = Find(voice)) {
      mix_->HaltChannel(v->channel);
      owner_[v->channel] = 0;
    }
    voices_.erase(voice);
  }
  bool Active(AudioVoiceId voice) override { return Find(voice) != nullptr; }
  float Position(AudioVoiceId voice) override {
    const Voice* v = Find(voice);
    if (!v) return 0;
    const double length = v->clip->Length();
    if (v->stream) {
      // Where the stream is, in the frames the device has taken.
      const std::uint64_t made = v->stream->made.load(std::memory_order_relaxed);
      const double t = static_cast<double>(made) / rate_;
      return static_cast<float>(v->loop && length > 0 ? std::fmod(t, length) : std::min(t, length));
    }
    const double t = static_cast<double>(ElapsedMs(*v)) / 1000.0;
    return static_cast<float>(v->loop && length > 0 ? std::fmod(t, length) : std::min(t, length));
  }
  int ActiveCount() override {
    int n = 0;
    for (int c = 0; c < kChannels; ++c)
      if (owner_[c] && Find(owner_[c])) ++n;
    return n;
  }
  std::vector<AudioVoiceInfo> Voices() override {
    std::vector<AudioVoiceInfo> out;
    for (int c = 0; c < kChannels; ++c) {
      const AudioVoiceId id = owner_[c];
      if (const Voice* v = id ? Find(id) : nullptr)
        out.push_back({id, v->clip->Name(),
                       static_cast<float>(mix_->Volume(c, -1)) / MIX_MAX_VOLUME, v->loop, v->paused,
                       Position(id)});
    }
    return out;
  }
  int Rate() const override { return rate_; }
  int Channels() const override { return channels_; }

 private:
  // A clip widened as it plays: the device's thread (StreamEffect) writes each buffer of its
  // channel from the clip's own PCM; the main thread only starts it, reads where it is and
  // frees it once the channel is halted (halting removes the effect under the device's lock).
  struct Stream {
    AudioClipPtr clip;  // holds the PCM
    const std::int16_t* pcm = nullptr;
    std::size_t frames = 0;  // the clip's
    int from = 1;            // the clip's channels
    int factor = 1;          // device frames a clip frame
    int channels = 2;        // the device's
    bool loop = false;
    std::uint64_t at = 0;                 // device frames into the clip, the device's thread's
    std::atomic<std::uint64_t> made{0};   // device frames into the clip, for Position
    std::atomic<bool> ended{false};       // a one-shot past its last frame
  };
  struct Voice {
    AudioClipPtr clip;
    int channel;
    bool loop;
    Uint64 sinceMs;
    Uint64 heldMs;
    bool paused;
    std::unique_ptr<Stream> stream;
  };
  struct Converted {
    AudioClipPtr clip;  // holds the PCM a chunk plays in place
    std::vector<Uint8> bytes;
    Mix_Chunk* chunk = nullptr;
  };

  // The mixer's scale has whole steps from 0 to 128: a gain of 0.3 becomes 38, which Voices
  // reports as about 0.297.
  static int ToMixVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  }
  static Uint64 ElapsedMs(const Voice& v) {
    return v.paused ? v.heldMs : v.heldMs + (SDL_GetTicks64() - v.sinceMs);
  }

  Voice* Find(AudioVoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return nullptr;
    const int c = it->second.channel;
    if (it->second.stream && it->second.stream->ended.load(std::memory_order_acquire) && owner_[c] == id) {
      mix_->HaltChannel(c);
      owner_[c] = 0;
      voices_.erase(it);
      return nullptr;
    }
    if (owner_[c] != id || !(mix_->Playing(c) || mix_->Paused(c))) {
      if (owner_[c] == id) owner_[c] = 0;
      voices_.erase(it);
      return nullptr;
    }
    return &it->second;
  }

  Mix_Chunk* ChunkFor(const AudioClipPtr& clip) {
    auto found = chunks_.find(clip->Id());
    if (found != chunks_.end()) return found->second.chunk;
    const std::vector<std::int16_t>& pcm = clip->Pcm();
    const std::size_t bytes = pcm.size() * sizeof(std::int16_t);
    Converted c;
    if (format_ == AUDIO_S16SYS && clip->SampleRate() == rate_ && clip->Channels() == channels_) {
      c.clip = clip;
      // SDL_mixer only reads a chunk it did not allocate; the clip outlives the chunk here.
      c.chunk = mix_->QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(pcm.data())),
                                    static_cast<Uint32>(bytes));
    } else if (format_ == AUDIO_S16SYS && clip->Channels() <= channels_ && channels_ <= 2 && clip->SampleRate() > 0 &&
               rate_ % clip->SampleRate() == 0) {
      // A clip at a whole fraction of the device's rate (the music, kept at half of it, mono) is
      // widened straight into a buffer of its final size, where SDL's converter would first take
      // several times that.
      DropIdleCopies();
      Widen(pcm, clip->Channels(), rate_ / clip->SampleRate(), c.bytes);
      c.chunk = mix_->QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
    } else {
      DropIdleCopies();
      SDL_AudioCVT cvt;
      if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->Channels()), clip->SampleRate(), format_,
                            static_cast<Uint8>(channels_), rate_) < 0)
        return nullptr;
      c.bytes.resize(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
      if (bytes) std::memcpy(c.bytes.data(), pcm.data(), bytes);
      cvt.buf = c.bytes.data();
      cvt.len = static_cast<int>(bytes);
      if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return nullptr;
      const Uint32 outLen = cvt.needed ? static_cast<Uint32>(cvt.len_cvt) : static_cast<Uint32>(bytes);
      c.bytes.resize(outLen);
      c.bytes.shrink_to_fit();
      c.chunk = mix_->QuickLoad_RAW(c.bytes.data(), outLen);
    }
    if (!c.chunk) return nullptr;
    // The vector's buffer does not move when the map rehashes: moving a vector keeps its data.
    return chunks_.emplace(clip->Id(), std::move(c)).first->second.chunk;
  }

  // A clip widened whole would hold more than a kept copy: the music, a minute and more of it.
  bool Streams(const AudioClip& clip) const {
    if (format_ != AUDIO_S16SYS || clip.Channels() > channels_ || channels_ > 2 || clip.SampleRate() <= 0 ||
        rate_ % clip.SampleRate() != 0 || clip.SampleRate() == rate_)
      return false;
    const std::size_t widened = clip.Pcm().size() / static_cast<std::size_t>(clip.Channels()) *
                                static_cast<std::size_t>(rate_ / clip.SampleRate() * channels_) *
                                sizeof(std::int16_t);
    return widened > kKeptCopyBytes;
  }

  // A stream plays on its channel as a looped buffer of silence that the effect overwrites
  // before the mixer applies the channel's volume.
  AudioVoiceId StartStream(const AudioClipPtr& clip, float gain, bool loop) {
    if (!silence_) {
      silenceBytes_.assign(4096, 0);
      silence_ = mix_->QuickLoad_RAW(silenceBytes_.data(), static_cast<Uint32>(silenceBytes_.size()));
      if (!silence_) return 0;
    }
    const int channel = mix_->GroupAvailable(-1);
    if (channel < 0) return 0;
    auto stream = std::make_unique<Stream>();
    stream->clip = clip;
    stream->pcm = clip->Pcm().data();
    stream->from = clip->Channels();
    stream->frames = clip->Pcm().size() / static_cast<std::size_t>(stream->from);
    stream->factor = rate_ / clip->SampleRate();
    stream->channels = channels_;
    stream->loop = loop;
    mix_->Volume(channel, ToMixVolume(gain));
    if (!mix_->RegisterEffect(channel, &StreamEffect, nullptr, stream.get())) return 0;
    if (mix_->PlayChannelTimed(channel, silence_, -1, -1) < 0) {
      mix_->UnregisterAllEffects(channel);
      return 0;
    }
    const AudioVoiceId id = NextVoiceId();
    owner_[channel] = id;
    voices_[id] = Voice{clip, channel, loop, SDL_GetTicks64(), 0, false, std::move(stream)};
    return id;
  }

  // On the device's thread: the next `len` bytes of the stream's channel, each clip frame made
  // `factor` device frames on a straight line to the next (the last one held), as Widen does.
  static void StreamEffect(int, void* buffer, int len, void* arg) {
    auto* s = static_cast<Stream*>(arg);
    auto* out = static_cast<std::int16_t*>(buffer);
    const std::size_t count = static_cast<std::size_t>(len) / (sizeof(std::int16_t) * static_cast<std::size_t>(s->channels));
    const std::uint64_t total = static_cast<std::uint64_t>(s->frames) * static_cast<std::uint64_t>(s->factor);
    const auto factor = static_cast<std::uint64_t>(s->factor);
    const auto from = static_cast<std::size_t>(s->from);
    std::uint64_t at = s->at;
    std::size_t i = 0;
    for (; i < count; ++i) {
      if (at >= total) {
        if (!s->loop || total == 0) break;
        at = 0;
      }
      const auto f = static_cast<std::size_t>(at / factor);
      const int k = static_cast<int>(at % factor);
      const std::size_t next = f + 1 < s->frames ? f + 1 : f;
      for (int ch = 0; ch < s->channels; ++ch) {
        const std::size_t src = static_cast<std::size_t>(std::min(ch, s->from - 1));
        const int a = s->pcm[f * from + src];
        const int b = s->pcm[next * from + src];
        *out++ = static_cast<std::int16_t>(a + (b - a) * k / s->factor);
      }
      ++at;
    }
    if (i < count) {
      std::memset(out, 0, (count - i) * static_cast<std::size_t>(s->channels) * sizeof(std::int16_t));
      s->ended.store(true, std::memory_order_release);
    }
    s->at = at;
    s->made.fetch_add(i, std::memory_order_relaxed);
  }

  // `pcm` of `from` channels, each frame made `factor` frames of the device's channels, the
  // samples between two frames interpolated on a straight line (the last frame held).
  void Widen(const std::vector<std::int16_t>& pcm, int from, int factor, std::vector<Uint8>& out) const {
    const std::size_t frames = pcm.size() / static_cast<std::size_t>(from);
    out.assign(frames * static_cast<std::size_t>(factor * channels_) * sizeof(std::int16_t), 0);
    auto* dst = reinterpret_cast<std::int16_t*>(out.data());
    for (std::size_t f = 0; f < frames; ++f) {
      const std::size_t next = f + 1 < frames ? f + 1 : f;
      for (int k = 0; k < factor; ++k) {
        for (int ch = 0; ch < channels_; ++ch) {
          const int src = std::min(ch, from - 1);
          const int a = pcm[f * static_cast<std::size_t>(from) + static_cast<std::size_t>(src)];
          const int b = pcm[next * static_cast<std::size_t>(from) + static_cast<std::size_t>(src)];
          *dst++ = static_cast<std::int16_t>(a + (b - a) * k / factor);
        }
      }
    }
  }

  // A converted copy of a long clip (a minute of music widened to the device's format is ~10 MB)
  // is freed once no voice plays it, before another is made: only the pieces sounding keep one.
  // Short clips keep theirs, as converting them again on every play would cost more than they hold.
  static constexpr std::size_t kKeptCopyBytes = 1u << 20;
  void DropIdleCopies() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
      const Converted& c = it->second;
      bool playing = false;
      if (c.bytes.size() > kKeptCopyBytes)
        for (int ch = 0; ch < kChannels && !playing; ++ch)
          if (const Voice* v = owner_[ch] ? Find(owner_[ch]) : nullptr) playing = v->clip->Id() == it->first;
      if (c.bytes.size() > kKeptCopyBytes && !playing) {
        mix_->FreeChunk(c.chunk);
        it = chunks_.erase(it);
      } else {
        ++it;
      }
    }
  }

  const MixerApi* mix_ = nullptr;
  bool sdlInit_ = false;
  bool mixOpen_ = false;
  int rate_ = 0;
  int channels_ = 0;
  Uint16 format_ = AUDIO_S16SYS;
  std::vector<AudioVoiceId> owner_;
  std::unordered_map<AudioVoiceId, Voice> voices_;
  std::unordered_map<std::uint64_t, Converted> chunks_;
  std::vector<Uint8> silenceBytes_;
  Mix_Chunk* silence_ = nullptr;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSdlAudioBackend(std::string& error) {
  auto backend = std::make_unique<SdlAudioBackend>();
  if (!backend->Open(error)) return nullptr;
  return backend;
}

}  // namespace engine::detail
