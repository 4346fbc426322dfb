/*
 * Plays one-shot effects by passing the clip fields to a single audio source. The play calls end
 * in PlayClip, the array ones by way of PlayElement, which checks the index first. Muting works on
 * the source's volume, so the play calls need not look at the switch themselves. Awake has to run
 * before Start, which sets the volume on the source that Awake provides.
 */
#include "game/audio/game_sound_controller.h"

#include "engine/core/object.h"
#include "game/player/global_data.h"

namespace game {

void GameSoundController::Awake() {
  if (!thisAudio) thisAudio = GetObject()->AddComponent<engine::AudioSource>();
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

void GameSoundController::Pause() {
  if (engine::AudioSource* src = thisAudio.Get()) src->SetVolume(0);
}

void GameSoundController::Resume() {
  if (engine::AudioSource* src = thisAudio.Get()) src->SetVolume(1);
}

void GameSoundController::Stop() {
  engine::AudioSource* src = thisAudio.Get();
  // An idle source returns here with its clip and loop setting untouched. The volume is left alone
  // in either case, so stopping does not undo a mute.
  if (!src || !src->IsPlaying()) return;
  src->Stop();
  src->SetClip(nullptr);
  src->SetLoop(false);
}

void GameSoundController::PlayClip(const engine::AudioClipPtr& clip) {
  // Both checks are needed: the source may be gone, and a clip field may have been left empty.
  if (engine::AudioSource* src = thisAudio.Get(); src && clip) src->PlayOneShot(clip, 1.0f);
}

void GameSoundController::PlayElement(const std::vector<engine::AudioClipPtr>& clips, int index) {
  // The sign is tested before the cast below, which would turn -1 into a huge index. With four
  // clips, 0 to 3 pass and 4 is dropped.
  if (index < 0 || index >= static_cast<int>(clips.size())) return;
  PlayClip(clips[static_cast<std::size_t>(index)]);
}

}  // namespace game
