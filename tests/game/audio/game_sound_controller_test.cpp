/*
 * Checks the effects player against the null backend's record and its list of active voices. A
 * table pairs each call with the clip it should play, and two cases run the whole table, once with
 * effects on and once with them off. Effects are one-shots laid over each other on one source,
 * while the crowd bed loops on a second source whose volume follows the streak over time. The
 * one-shot cases therefore run no frames of their own after Launch, but the crowd case has to let
 * time pass before it reads a volume.
 */
#include "game/audio/game_sound_controller.h"

#include <functional>

#include "audio_fixture.h"

namespace {
using game::GameSoundController;
// One row of the table: the call to make, the name of the clip it must put in the record, and a
// label for failure messages. Calls that take an index appear once per index tried, since the
// index decides the clip.
struct Call {
  const char* what;
  std::function<void(GameSoundController&)> call;
  const char* clip;
};
// Built once and shared by the cases that run it; its size is also their expected number of
// records and voices, so a new row needs no other change. Cheers are tried at their first and last
// index only, and PlaySigh is left to the crowd case.
const std::vector<Call>& EveryEffect() {
  static const std::vector<Call> calls = {
      {"PlayButton", [](GameSoundController& c) { c.PlayButton(); }, "button"},
      {"PlayRecord", [](GameSoundController& c) { c.PlayRecord(); }, "recordSting"},
      {"PlayLevelPassed", [](GameSoundController& c) { c.PlayLevelPassed(); }, "levelPassed"},
      {"PlayLevelFailed", [](GameSoundController& c) { c.PlayLevelFailed(); }, "levelFailed"},
      {"PlayStart", [](GameSoundController& c) { c.PlayStart(); }, "btnStart"},
      {"PlayCountDown", [](GameSoundController& c) { c.PlayCountDown(); }, "countDown"},
      {"PlayBegin", [](GameSoundController& c) { c.PlayBegin(); }, "fightBegin"},
      {"PlayTimeAlert", [](GameSoundController& c) { c.PlayTimeAlert(); }, "timeAlert"},
      {"PlayEnd", [](GameSoundController& c) { c.PlayEnd(); }, "timeOut"},
      {"PlayShootBall", [](GameSoundController& c) { c.PlayShootBall(); }, "shootBall"},
      {"PlayCheers(0)", [](GameSoundController& c) { c.PlayCheers(0); }, "cheers_0"},
      {"PlayCheers(3)", [](GameSoundController& c) { c.PlayCheers(3); }, "cheers_3"},
      {"PlayComboFire", [](GameSoundController& c) { c.PlayComboFire(); }, "comboFire"},
      {"HoopBonusShow", [](GameSoundController& c) { c.HoopBonusShow(); }, "hoopBonus"},
      {"PlayVictory", [](GameSoundController& c) { c.PlayVictory(); }, "victory"},
      {"PlayDefeat", [](GameSoundController& c) { c.PlayDefeat(); }, "defeat"},
      {"PlayRest", [](GameSoundController& c) { c.PlayRest(); }, "rest"},
      {"PlayFinding(0)", [](GameSoundController& c) { c.PlayFinding(0); }, "finding_0"},
      {"PlayFinding(1)", [](GameSoundController& c) { c.PlayFinding(1); }, "finding_1"},
      {"PlayFinding(2)", [](GameSoundController& c) { c.PlayFinding(2); }, "finding_2"},
      {"PlayJump(0)", [](GameSoundController& c) { c.PlayJump(0); }, "jump_0"},
      {"PlayJump(1)", [](GameSoundController& c) { c.PlayJump(1); }, "jump_1"},
      {"PlayGetCoins", [](GameSoundController& c) { c.PlayGetCoins(); }, "getCoin"},
      {"PlaySlide", [](GameSoundController& c) { c.PlaySlide(); }, "slide"},
  };
  return calls;
}
}  // namespace

TEST_F(AudioGameTest, EachEffectPlaysItsClipOnceOverWhatPlays) {
  Launch();
  for (const Call& c : EveryEffect()) {
    // Cleared before each call, so the single entry checked below can only come from this row.
    engine::AudioDevice::ClearRecord();
    c.call(Effects());
    const auto& record = engine::AudioDevice::Record();
    ASSERT_EQ(record.size(), 1u) << c.what;
    EXPECT_EQ(record[0].kind, engine::AudioEvent::Kind::PlayOneShot) << c.what;
    EXPECT_EQ(record[0].clip, c.clip) << c.what;
    EXPECT_EQ(record[0].volume, 1.0f) << c.what;
    EXPECT_EQ(record[0].source, Effects().thisAudio->Handle()) << c.what;
  }
  // No frame runs during the loop, so no clip can have ended by itself; a lower count means that
  // one effect cut another.
  EXPECT_EQ(engine::AudioDevice::ActiveVoiceCount(), static_cast<int>(EveryEffect().size()))
      << "nothing cut anything else";
}

TEST_F(AudioGameTest, WithEffectsOffCallsAreIssuedAtVolumeZero) {
  Launch(false, true);
  for (const Call& c : EveryEffect()) c.call(Effects());
  // Effects that are off are still played, only silently, which is what lets Resume make them
  // heard halfway through.
  ASSERT_EQ(engine::AudioDevice::Record().size(), EveryEffect().size());
  for (const auto& e : engine::AudioDevice::Record()) EXPECT_EQ(e.volume, 0.0f) << e.clip;
  // Switched on mid-sound: what is still playing becomes audible.
  game::GlobalData::share->SaveAudioPrefs(1);
  Effects().Resume();
  // Without this, the loop over the voices would pass on an empty list.
  EXPECT_FALSE(engine::AudioDevice::ActiveVoices().empty());
  for (const auto& v : engine::AudioDevice::ActiveVoices()) EXPECT_EQ(v.gain, 1.0f) << v.clip;
  Effects().Pause();
  for (const auto& v : engine::AudioDevice::ActiveVoices()) EXPECT_EQ(v.gain, 0.0f) << v.clip;
}

TEST_F(AudioGameTest, IndexesOutsideTheArraysAndMissingClipsPlayNothing) {
  Launch();
  // Each list is tried at the first index past its end: four cheers are 0 to 3, three finding
  // clips 0 to 2 and two jumps 0 and 1.
  Effects().PlayCheers(4);
  Effects().PlayCheers(-1);
  Effects().PlayFinding(3);
  Effects().PlayJump(2);
  Effects().button = nullptr;
  Effects().PlayButton();
  EXPECT_TRUE(engine::AudioDevice::Record().empty());
}

TEST_F(AudioGameTest, StopEndsWhatPlaysAndClearsTheSource) {
  Launch();
  Effects().Stop();  // nothing playing: nothing asked of the source
  EXPECT_TRUE(engine::AudioDevice::Record().empty());
  Effects().PlayVictory();
  // Clip and loop flag are set by hand so that there is something on the source for Stop to clear,
  // besides the one-shot it must end.
  Effects().thisAudio->SetClip(Effects().victory);
  Effects().thisAudio->SetLoop(true);
  Effects().Stop();
  EXPECT_FALSE(Effects().thisAudio->IsPlaying());
  EXPECT_EQ(Effects().thisAudio->Clip(), nullptr);
  EXPECT_FALSE(Effects().thisAudio->Loop());
  EXPECT_EQ(engine::AudioDevice::ActiveVoiceCount(), 0);
}

TEST_F(AudioGameTest, TheCrowdBedSwellsWithTheStreakSighsOnAMissAndStopsWithTheMatch) {
  Launch();
  game::GameSoundController& fx = Effects();
  engine::AudioSource& bed = *fx.crowdAudio;
  EXPECT_NE(&bed, fx.thisAudio.Get()) << "the bed has its own source";
  fx.SetCrowdStreak(3);  // no match yet: no bed to swell
  EXPECT_EQ(fx.CrowdLevel(), 0.0f);
  fx.StartCrowd(9);  // a venue without stands
  EXPECT_FALSE(bed.IsPlaying());

  fx.StartCrowd(2);
  EXPECT_EQ(bed.Clip()->Name(), "crowdBed_2");
  EXPECT_TRUE(bed.Loop());
  Seconds(1.0);
  EXPECT_FLOAT_EQ(bed.Volume(), game::GameSoundController::kCrowdCalm) << "faded in to calm";
  float last = bed.Volume();
  // The volume starts from calm, so a streak of 1 must already be louder. Each step up to
  // kCrowdTopStreak must be louder than the one before, and the steps after it must hold the same
  // level.
  for (int streak = 1; streak <= 7; ++streak) {
    fx.SetCrowdStreak(streak);
    Seconds(1.0);
    if (streak <= game::GameSoundController::kCrowdTopStreak) EXPECT_GT(bed.Volume(), last) << streak;
    else EXPECT_FLOAT_EQ(bed.Volume(), last) << "no louder past the top streak";
    last = bed.Volume();
  }
  fx.PlaySigh();
  EXPECT_EQ(engine::AudioDevice::RecordOf(engine::AudioEvent::Kind::PlayOneShot, "crowdSigh").size(), 1u);
  // No SetCrowdStreak(0) is sent: PlaySigh alone brings the swollen bed back to calm.
  Seconds(2.0);
  EXPECT_FLOAT_EQ(bed.Volume(), game::GameSoundController::kCrowdCalm) << "calm again after the miss";

  fx.StartCrowd(2);  // the same venue goes on
  // One Play in the record since Launch, so starting the same venue again did not restart its
  // loop.
  EXPECT_EQ(engine::AudioDevice::RecordOf(engine::AudioEvent::Kind::Play, "crowdBed_2").size(), 1u);
  fx.Pause();  // effects off silences the bed at once
  EXPECT_EQ(bed.Volume(), 0.0f);
  // The bed's volume is moved frame by frame, so frames must pass to show that its fade does not
  // lift it again while effects are off.
  Seconds(0.5);
  EXPECT_EQ(bed.Volume(), 0.0f);
  fx.Resume();
  Seconds(1.0);
  EXPECT_FLOAT_EQ(bed.Volume(), game::GameSoundController::kCrowdCalm);
  fx.StopCrowd();
  EXPECT_FALSE(bed.IsPlaying());
}
