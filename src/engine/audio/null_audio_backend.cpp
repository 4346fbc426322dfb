// The silent backend. A voice's position runs on the engine's real-time clock, so one-shots end
// after their clip's length and paused voices hold, exactly as with a sound card, but
// deterministically in headless runs.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/audio/internal/audio_backend.h"
#include "engine/core/time.h"

namespace engine::detail {
namespace {

class NullAudioBackend final : public AudioBackend {
 public:
  AudioVoiceId Start(const AudioClipPtr& clip, float gain, bool loop) override {
    if (voices_.size() >= 64) ActiveCount();  // drops finished one-shots nobody asked about
    const AudioVoiceId id = NextVoiceId();
    voices_[id] = Voice{clip, gain, loop, Time::RealTime(), 0.0, false};
    return id;
  }
  void SetGain(AudioVoiceId voice, float gain) override {
    if (Voice* v = Find(voice)) v->gain = gain;
  }
  void Pause(AudioVoiceId voice) override {
    if (Voice* v = Find(voice); v && !v->paused) {
      v->held = Elapsed(*v);
      v->paused = true;
    }
  }
  void Resume(AudioVoiceId voice) override {
    if (Voice* v = Find(voice); v && v->paused) {
      v->paused = false;
      v->since = Time::RealTime();
    }
  }
  void Stop(AudioVoiceId voice) override { voices_.erase(voice); }
  bool Active(AudioVoiceId voice) override { return Find(voice) != nullptr; }
  float Position(AudioVoiceId voice) override {
    const Voice* v = Find(voice);
    if (!v) return 0;
    const double length = v->clip->Length();
    const double t = Elapsed(*v);
    return static_cast<float>(v->loop && length > 0 ? std::fmod(t, length) : t);
  }
  int ActiveCount() override {
    int n = 0;
    for (auto it = voices_.begin(); it != voices_.end();)
      if (Finished(it->second)) {
        it = voices_.erase(it);
      } else {
        ++n;
        ++it;
      }
    return n;
  }
  std::vector<AudioVoiceInfo> Voices() override {
    ActiveCount();
    std::vector<AudioVoiceInfo> out;
    for (const auto& [id, v] : voices_)
      out.push_back({id, v.clip->Name(), v.gain, v.loop, v.paused, Position(id)});
    return out;
  }
  int Rate() const override { return 44100; }
  int Channels() const override { return 2; }

 private:
  struct Voice {
    AudioClipPtr clip;
    float gain;
    bool loop;
    double since;  // real time when it last started or resumed
    double held;   // seconds played before that
    bool paused;
  };
  static double Elapsed(const Voice& v) {
    return v.paused ? v.held : v.held + std::max(0.0, Time::RealTime() - v.since);
  }
  static bool Finished(const Voice& v) { return !v.loop && Elapsed(v) >= v.clip->Length(); }
  Voice* Find(AudioVoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return nullptr;
    if (Finished(it->second)) {
      voices_.erase(it);
      return nullptr;
    }
    return &it->second;
  }

  std::unordered_map<AudioVoiceId, Voice> voices_;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeNullAudioBackend() { return std::make_unique<NullAudioBackend>(); }

}  // namespace engine::detail
