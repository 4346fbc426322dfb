/*
 * Plays one-shot effects on one source and a looping crowd bed on another. Effect calls end in
 * PlayClip, which ignores a missing clip or source. The crowd calls mostly set a target,
 * `_crowdLevel`, and Update moves the real volume there frame by frame. `_muted` overrides that
 * target without erasing it, so the bed can return to its level after Resume.
 */
#include "game/audio/game_sound_controller.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "game/player/global_data.h"

namespace game {

void GameSoundController::Awake() {
  if (!thisAudio) thisAudio = GetObject()->AddComponent<engine::AudioSource>();
  if (!crowdAudio) crowdAudio = GetObject()->AddComponent<engine::AudioSource>();
  // The bed starts silent, matching the initial `_crowdLevel` of 0.
  crowdAudio->SetVolume(0);
}

void GameSoundController::Update() {
  engine::AudioSource* src = crowdAudio.Get();
  if (!src) return;
  const float to = _muted ? 0.0f : _crowdLevel;
  const float v = src->Volume();
  // The exact comparison works because min and max below land on the target itself, never past it.
  if (v == to) return;
  // Muting is at once; the crowd's swell and calm take their time.
  const float step = _muted ? 1.0f : kCrowdSwellRate * engine::Time::DeltaTime();
  src->SetVolume(v < to ? std::min(to, v + step) : std::max(to, v - step));
}

void GameSoundController::Start() {
  // Without the data store (a bare test scene) the switch reads as its default: on.
  if (!GlobalData::share || GlobalData::share->IsAudioOn()) Resume();
  else Pause();
}

void GameSoundController::PlayButton() { PlayClip(button); }
void GameSoundController::PlayStart() { PlayClip(btnStart); }
void GameSoundController::PlayCountDown() { PlayClip(countDown); }
void GameSoundController::PlayBegin() { PlayClip(fightBegin); }
void GameSoundController::PlayTimeAlert() { PlayClip(timeAlert); }
void GameSoundController::PlayEnd() { PlayClip(timeOut); }
void GameSoundController::PlayShootBall() { PlayClip(shootBall); }
void GameSoundController::PlayCheers(int i) { PlayElement(cheers, i); }
void GameSoundController::PlayComboFire() { PlayClip(comboFire); }
void GameSoundController::HoopBonusShow() { PlayClip(hoopBonus); }
void GameSoundController::PlayVictory() { PlayClip(victory); }
void GameSoundController::PlayDefeat() { PlayClip(defeat); }
void GameSoundController::PlayRest() { PlayClip(rest); }
void GameSoundController::PlayFinding(int i) { PlayElement(finding, i); }
void GameSoundController::PlayJump(int index) { PlayElement(jump, index); }
void GameSoundController::PlayGetCoins() { PlayClip(getCoin); }
void GameSoundController::PlaySlide() { PlayClip(slide); }
void GameSoundController::PlayRecord() { PlayClip(recordSting); }
void GameSoundController::PlayLevelPassed() { PlayClip(levelPassed); }
void GameSoundController::PlayLevelFailed() { PlayClip(levelFailed); }

// The sigh is an effect on the other source, so it sounds over the bed while Update brings the bed
// down gradually.
void GameSoundController::PlaySigh() {
  PlayClip(crowdSigh);
  SetCrowdStreak(0);
}

void GameSoundController::StartCrowd(int venue) {
  engine::AudioSource* src = crowdAudio.Get();
  if (!src || venue < 1 || venue > static_cast<int>(crowdBeds.size())) return;
  const engine::AudioClipPtr& bed = crowdBeds[static_cast<std::size_t>(venue - 1)];
  if (!bed) return;
  // Set before the same-bed check, so a new match in the same venue drops back to calm without
  // restarting the loop.
  _crowdLevel = kCrowdCalm;
  if (src->IsPlaying() && src->Clip() == bed) return;
  src->Stop();
  src->SetVolume(0);  // it fades in
  src->SetClip(bed);
  src->SetLoop(true);
  src->Play();
}

void GameSoundController::SetCrowdStreak(int streak) {
  engine::AudioSource* src = crowdAudio.Get();
  // Without a playing bed the level stays as it is, so a streak cannot raise the target of a
  // stopped crowd.
  if (!src || !src->IsPlaying()) return;
  // A streak of 3 gives 0.25 + 0.12 * 3 = 0.61; 5 or more gives 0.85, and a negative one counts as
  // 0.
  _crowdLevel = kCrowdCalm + kCrowdPerGoal * static_cast<float>(std::clamp(streak, 0, kCrowdTopStreak));
}

void GameSoundController::StopCrowd() {
  _crowdLevel = 0;
  if (engine::AudioSource* src = crowdAudio.Get()) src->Stop();
}

void GameSoundController::Pause() {
  if (engine::AudioSource* src = thisAudio.Get()) src->SetVolume(0);
  // Keeps Update's target at 0; otherwise it would raise the bed again on the next frame.
  _muted = true;
  if (engine::AudioSource* src = crowdAudio.Get()) src->SetVolume(0);
}

// Only the effects return at once; the bed's volume is left to Update, which swells it from 0 at
// kCrowdSwellRate.
void GameSoundController::Resume() {
  if (engine::AudioSource* src = thisAudio.Get()) src->SetVolume(1);
  _muted = false;
}

// Affects the effects source alone; the crowd bed has StopCrowd.
void GameSoundController::Stop() {
  engine::AudioSource* src = thisAudio.Get();
  if (!src || !src->IsPlaying()) return;
  src->Stop();
  src->SetClip(nullptr);
  src->SetLoop(false);
}

void GameSoundController::PlayClip(const engine::AudioClipPtr& clip) {
  if (engine::AudioSource* src = thisAudio.Get(); src && clip) src->PlayOneShot(clip, 1.0f);
}

void GameSoundController::PlayElement(const std::vector<engine::AudioClipPtr>& clips, int index) {
  if (index < 0 || index >= static_cast<int>(clips.size())) return;
  PlayClip(clips[static_cast<std::size_t>(index)]);
}

}  // namespace game
