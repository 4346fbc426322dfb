
// The SDL2_mixer backend for real: the dummy driver (as CI runs) and the disk driver, which
// writes the mixed output to a file so the mix itself can be checked.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {
// Sets an environment variable for the life of the guard.
class EnvGuard {
 public:
  EnvGuard(const char* name, const std::string& value) : name_(name) {
    if (const char* v = std::getenv(name)) had_ = true, old_ = v;
    setenv(name, value.c_str(), 1);
  }
  ~EnvGuard() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

AudioClipPtr Sine(const char* name, float seconds, float amplitude, int rate = 44100) {
  synth::Buffer b(seconds, 1, rate);
  synth::Osc o(0, rate);
  for (int i = 0; i < b.Frames(); ++i) b[i] = amplitude * o.Sine(441);
  b.FadeOut(0.01f);  // no step at the end for the resampler to ring on
  return b.ToClip(name);
}

struct SdlMixerTest : ::testing::Test {
  Engine engine;
  AudioSource* src = nullptr;
  void SetUp() override {
    SceneManager::Register("AudioEmpty", [](Scene&) {});
    engine.Scenes().LoadSceneNow("AudioEmpty");
    src = engine.Scenes().ActiveScene()->CreateObject("speaker")->AddComponent<AudioSource>();
  }
  void TearDown() override { AudioDevice::Close(); }
};

// A steady level with short ramps at both ends (no step for the resampler to ring on).
AudioClipPtr Level(const char* name, float seconds, float level, int rate) {
  synth::Buffer b(seconds, 1, rate);
  for (int i = 0; i < b.Frames(); ++i) b[i] = level;
  b.FadeIn(0.01f);
  b.FadeOut(0.01f);
  return b.ToClip(name);
}

// Waits until at most `count` voices are active: the device's thread ends a voice when it has
// mixed the clip's last sample, at the device's pace, however busy the machine is.
bool VoicesFallTo(int count) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (AudioDevice::ActiveVoiceCount() > count) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}
}  // namespace

TEST_F(SdlMixerTest, DummyDriverPlaysOverlappingClipsUntilTheyEnd) {
  EnvGuard driver("SDL_AUDIODRIVER", "dummy");
  ASSERT_EQ(AudioDevice::Open(AudioBackendKind::Sdl), AudioBackendKind::Sdl);
  EXPECT_GT(AudioDevice::OutputRate(), 0);
  // Long enough to outlast converting the second clip on a slow (sanitized) build.
  src->PlayOneShot(Sine("a", 0.6f, 0.3f));
  src->PlayOneShot(Sine("b", 5.0f, 0.3f), 0.5f);
  EXPECT_EQ(AudioDevice::ActiveVoiceCount(), 2);
  const auto voices = AudioDevice::ActiveVoices();
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_NEAR(voices[1].gain, 0.5f, 1.0f / 128);
  ASSERT_TRUE(VoicesFallTo(1)) << "the 0.6 s clip never ran out";
  ASSERT_TRUE(AudioDevice::VoiceActive(voices[1].id)) << "the 5 s clip ended with the short one";
  // Started after the short clip and mixed at the same pace: no further into its clip than that.
  const float position = AudioDevice::VoicePosition(voices[1].id);
  EXPECT_GT(position, 0.0f);
  EXPECT_LE(position, 0.65f);
  src->Pause();
  EXPECT_TRUE(src->IsPaused());
  src->Stop();
  EXPECT_EQ(AudioDevice::ActiveVoiceCount(), 0);
  EXPECT_FALSE(src->IsPlaying());
}

TEST_F(SdlMixerTest, DiskDriverOutputIsTheMixOfBothClipsAtTheirVolumes) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("hf_audio_disk_" + std::to_string(::getpid()) + ".raw");
  std::filesystem::remove(file);
  {
    EnvGuard driver("SDL_AUDIODRIVER", "disk");
    EnvGuard out("SDL_DISKAUDIOFILE", file.string());
    ASSERT_EQ(AudioDevice::Open(AudioBackendKind::Sdl), AudioBackendKind::Sdl);
    // Mono 22050 Hz clips: the backend must convert rate and channels to the device's format.
    // Steady levels, so the sum does not depend on whether the mixer's thread started them in
    // the same buffer.
    src->PlayOneShot(Level("a", 0.3f, 0.4f, 22050));
    src->PlayOneShot(Level("b", 0.3f, 0.4f, 22050), 0.5f);
    ASSERT_TRUE(VoicesFallTo(0)) << "the clips never ran out";
    AudioDevice::Close();
  }
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(file);
  ASSERT_GT(bytes.size(), 44100u);  // 16-bit stereo at 44.1 kHz: 0.25 s at least
  std::vector<std::int16_t> pcm(bytes.size() / 2);
  std::memcpy(pcm.data(), bytes.data(), pcm.size() * 2);
  int peak = 0;
  for (std::int16_t s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
  // Levels of 0.4 and 0.4 × 0.5 overlapping: 0.6 of full scale in each channel.
  EXPECT_NEAR(peak / 32768.0, 0.6, 0.03);
}

// A long clip at half the device's rate (the music) is widened as it plays, never whole: the
// output is the clip's samples each held on a straight line to the next, sample for sample, a
// one-shot ends after its last frame and a loop starts again from its first.
TEST_F(SdlMixerTest, ALongClipAtHalfTheRateStreamsSampleForSample) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("hf_audio_stream_" + std::to_string(::getpid()) + ".raw");
  std::filesystem::remove(file);
  constexpr int kRate = 22050;
  synth::Buffer b(7.0f, 1, kRate);  // 1.2 MB once widened to 44.1 kHz stereo
  synth::Osc o(0, kRate);
  for (int i = 0; i < b.Frames(); ++i) b[i] = 0.3f + 0.2f * o.Sine(330);
  const AudioClipPtr clip = b.ToClip("long");
  std::vector<std::int16_t> out;
  {
    EnvGuard driver("SDL_AUDIODRIVER", "disk");
    EnvGuard out("SDL_DISKAUDIOFILE", file.string());
    EnvGuard fast("SDL_DISKAUDIODELAY", "0");
    ASSERT_EQ(AudioDevice::Open(AudioBackendKind::Sdl), AudioBackendKind::Sdl);
    ASSERT_EQ(AudioDevice::OutputRate(), 2 * kRate);
    src->PlayOneShot(clip);
    ASSERT_TRUE(VoicesFallTo(0)) << "the stream never ended";
    AudioDevice::Close();
  }
  {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    out.resize(bytes.size() / 2);
    std::memcpy(out.data(), bytes.data(), out.size() * 2);
  }
  std::filesystem::remove(file);
  const std::vector<std::int16_t>& pcm = clip->Pcm();
  std::size_t start = 0;
  while (start < out.size() && out[start] == 0) ++start;
  const std::size_t frames = pcm.size() * 2;
  ASSERT_GE(out.size(), start + frames * 2 + 2);
  std::size_t wrong = 0;
  for (std::size_t f = 0; f < frames; ++f) {
    const std::size_t c = f / 2, next = std::min(c + 1, pcm.size() - 1);
    const int want = pcm[c] + (pcm[next] - pcm[c]) * static_cast<int>(f % 2) / 2;
    wrong += out[start + 2 * f] != want || out[start + 2 * f + 1] != want;
  }
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(out[start + 2 * frames], 0);  // nothing after the last frame

  // Looped, it runs on past its end and reports a place inside the clip.
  std::filesystem::remove(file);
  {
    EnvGuard driver("SDL_AUDIODRIVER", "disk");
    EnvGuard out("SDL_DISKAUDIOFILE", file.string());
    EnvGuard fast("SDL_DISKAUDIODELAY", "0");
    ASSERT_EQ(AudioDevice::Open(AudioBackendKind::Sdl), AudioBackendKind::Sdl);
    src->SetClip(clip);
    src->SetLoop(true);
    src->Play();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::error_code ec;
    while (std::filesystem::file_size(file, ec) < frames * 4 * 3 && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(src->IsPlaying());
    const auto voices = AudioDevice::ActiveVoices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_LE(voices[0].position, clip->Length());
    src->Stop();
    EXPECT_EQ(AudioDevice::ActiveVoiceCount(), 0);
    AudioDevice::Close();
  }
  std::filesystem::remove(file);
}
