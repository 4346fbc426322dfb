// AudioSource over the null backend: what plays, for how long, at what volume.
#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {
// The oscillator keeps its phase from one call to the next, so a single one must serve the whole
// loop. The name given here is what the tests look for in the active voices and in the record.
AudioClipPtr Tone(const char* name, float seconds) {
  synth::Buffer b(seconds);
  synth::Osc o;
  for (int i = 0; i < b.Frames(); ++i) b[i] = 0.5f * o.Sine(440);
  return b.ToClip(name);
}

struct AudioSourceTest : ::testing::Test {
  Engine engine;
  AudioSource* src = nullptr;
  AudioClipPtr shortClip = Tone("short", 0.25f);
  AudioClipPtr longClip = Tone("long", 1.0f);
  void SetUp() override {
    // The null backend needs no sound hardware, and its voices advance with the engine's frames,
    // so the tests decide exactly how much time passes.
    AudioDevice::Open(AudioBackendKind::Null);
    // Counts taken from RecordOf must cover this test alone.
    AudioDevice::ClearRecord();
    SceneManager::Register("AudioEmpty", [](Scene&) {});
    engine.Scenes().LoadSceneNow("AudioEmpty");
    src = engine.Scenes().ActiveScene()->CreateObject("speaker")->AddComponent<AudioSource>();
  }
  // TearDown runs before the fixture's members are destroyed, so the device is closed while the
  // engine and the source still exist.
  void TearDown() override { AudioDevice::Close(); }
  // Adding 0.5 rounds to the nearest frame, so a product that falls just under a whole number does
  // not lose one: 0.6 s is 36 frames.
  void Seconds(double s) { engine.Run(static_cast<int>(s * 60.0 + 0.5), 1.0 / 60.0); }
};
}  // namespace

TEST_F(AudioSourceTest, OneShotsOverlapAndEndWithTheirClip) {
  src->PlayOneShot(shortClip, 0.5f);
  src->PlayOneShot(longClip);
  EXPECT_EQ(AudioDevice::ActiveVoiceCount(), 2);
  EXPECT_TRUE(src->IsPlaying());
  // At 0.5 s the 0.25 s clip is over and the 1 s clip is halfway. The next 0.6 s brings the total
  // to 1.1 s, past the end of both.
  Seconds(0.5);
  ASSERT_EQ(AudioDevice::ActiveVoices().size(), 1u);
  EXPECT_EQ(AudioDevice::ActiveVoices()[0].clip, "long");
  Seconds(0.6);
  EXPECT_FALSE(src->IsPlaying());
  const auto shots = AudioDevice::RecordOf(AudioEvent::Kind::PlayOneShot, "short");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_FLOAT_EQ(shots[0].volume, 0.5f);
  EXPECT_EQ(shots[0].source, src->Handle());
}

TEST_F(AudioSourceTest, PlayRestartsTheAssignedClipAndLoops) {
  src->SetClip(shortClip);
  src->SetLoop(true);
  src->Play();
  Seconds(0.6);  // past two lengths: still going, at 0.6 mod 0.25
  EXPECT_TRUE(src->IsPlaying());
  EXPECT_NEAR(src->Position(), 0.1f, 0.02f);
  src->Play();
  EXPECT_EQ(AudioDevice::ActiveVoiceCount(), 1) << "Play cuts the clip it was playing";
  EXPECT_NEAR(src->Position(), 0.0f, 1e-6f);
  // Both calls to Play are in the record although only one voice is left: the record keeps what
  // was asked for, the voice count what is still sounding.
  ASSERT_EQ(AudioDevice::RecordOf(AudioEvent::Kind::Play, "short").size(), 2u);
  EXPECT_TRUE(AudioDevice::RecordOf(AudioEvent::Kind::Play, "short")[0].loop);

  src->SetClip(nullptr);
  src->Stop();
  src->Play();  // nothing assigned: nothing happens
  EXPECT_FALSE(src->IsPlaying());
  EXPECT_EQ(AudioDevice::ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, PauseHoldsEveryVoiceWhereItIs) {
  src->SetClip(longClip);
  src->Play();
  src->PlayOneShot(shortClip);
  Seconds(0.1);
  src->Pause();
  EXPECT_FALSE(src->IsPlaying());
  EXPECT_TRUE(src->IsPaused());
  Seconds(2.0);  // longer than both clips: paused voices do not run out
  EXPECT_EQ(AudioDevice::ActiveVoiceCount(), 2);
  EXPECT_NEAR(src->Position(), 0.1f, 0.02f);
  src->UnPause();
  EXPECT_TRUE(src->IsPlaying());
  // The one-shot was paused 0.1 s into its 0.25 s, so it has 0.15 s left and ends within this 0.3
  // s. The long clip goes on from 0.1 to 0.4.
  Seconds(0.3);
  EXPECT_NEAR(src->Position(), 0.4f, 0.02f);
  EXPECT_EQ(AudioDevice::ActiveVoiceCount(), 1) << "the one-shot ran out after resuming";
}

TEST_F(AudioSourceTest, VolumeReachesVoicesAlreadyPlaying) {
  src->SetVolume(0.8f);
  src->SetClip(longClip);
  src->Play();
  // A voice's gain is the source's volume times the scale given to the one-shot. Once the volume
  // is clamped to 1, the two voices are at 1 and 0.5, in the order they were started.
  src->PlayOneShot(longClip, 0.5f);
  src->SetVolume(0);
  for (const auto& v : AudioDevice::ActiveVoices()) EXPECT_EQ(v.gain, 0.0f);
  EXPECT_TRUE(src->IsPlaying()) << "volume 0 silences without stopping";
  src->SetVolume(2.0f);  // clamped
  EXPECT_EQ(src->Volume(), 1.0f);
  const auto voices = AudioDevice::ActiveVoices();
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_FLOAT_EQ(voices[0].gain, 1.0f);
  EXPECT_FLOAT_EQ(voices[1].gain, 0.5f);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceStopsIt) {
  src->SetClip(longClip);
  src->Play();
  // Switching the object off silences it at once, with no frame in between. Destroy, further down,
  // is given a frame before its voices are counted.
  src->GetObject()->SetActive(false);
  EXPECT_EQ(AudioDevice::ActiveVoiceCount(), 0);
  src->GetObject()->SetActive(true);
  src->PlayOneShot(longClip);
  src->GetObject()->Destroy();
  engine.Frame(1.0 / 60.0);
  EXPECT_EQ(AudioDevice::ActiveVoiceCount(), 0);
}

TEST(AudioDeviceTest, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // The value is copied because setenv may invalidate the pointer that getenv returned.
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AudioDevice::Close();  // a device of its own, whatever the tests before it left open
  Log::ClearTail();
  // The driver name does not exist, so opening falls back to the null backend, both by default and
  // when SDL is asked for by name. The two attempts together must log the message once.
  EXPECT_EQ(AudioDevice::Open(), AudioBackendKind::Null);
  EXPECT_EQ(AudioDevice::Open(AudioBackendKind::Sdl), AudioBackendKind::Null);
  int lines = 0;
  for (const auto& line : Log::Tail()) lines += line.find("runs silent") != std::string::npos;
  EXPECT_EQ(lines, 1);
  // Still usable: sources play into the null backend.
  EXPECT_NE(AudioDevice::StartVoice(std::make_shared<AudioClip>("x", 44100, 1,
                                                                std::vector<float>(100, 0.f)),
                                    1, false),
            0u);
  // The device is closed before the variable is put back, so later tests open one under the
  // original setting.
  AudioDevice::Close();
  if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
}
