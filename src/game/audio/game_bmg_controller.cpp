/*
 * Selects looping music by element and fades its volume with a routine. The public music calls go
 * through PlayElement, which checks the clip, starts the fade and then changes the clip if needed.
 * Awake must run first, since without a source these calls do nothing.
 */
#include "game/audio/game_bmg_controller.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "game/match/game_manager.h"
#include "game/player/global_data.h"

namespace game {

void GameBMGController::Awake() {
  if (!audioSource) audioSource = GetObject()->AddComponent<engine::AudioSource>();
  audioSource->SetVolume(kStartVolume);
}

void GameBMGController::PlayOutGame() { PlayElement(0, 1.0f); }
void GameBMGController::PlayInGame() {
  const GameManager* m = GameManager::share;
  const bool versus = m && (m->playMode == ControllerMode::Classic || m->playMode == ControllerMode::Tourament);
  const int element = versus ? 3 : 2;
  // With three clips a versus match asks for element 3, fails 3 < 3 and falls back to 0.
  PlayElement(element < static_cast<int>(bmgClips.size()) ? element : 0, kStartVolume);
}
void GameBMGController::PlaySearching() { PlayElement(1, 1.0f); }

void GameBMGController::SmoothVolume(float to) {
  if (!audioSource) return;
  // `_fade` holds the one running fade, so it has to be stopped before its id is overwritten.
  StopRoutine(_fade);
  _fade = StartRoutine(VolumeTimer(to));
}

void GameBMGController::Pause() {
  if (engine::AudioSource* src = audioSource.Get()) src->Pause();
}

void GameBMGController::Resume() {
  engine::AudioSource* src = audioSource.Get();
  if (!src || src->IsPlaying()) return;
  if (src->IsPaused()) src->UnPause();
  else src->Play();
}

void GameBMGController::Stop() {
  if (engine::AudioSource* src = audioSource.Get()) src->Stop();
}

void GameBMGController::PlayElement(int element, float volume) {
  engine::AudioSource* src = audioSource.Get();
  if (!src || element < 0 || element >= static_cast<int>(bmgClips.size())) return;
  const engine::AudioClipPtr& clip = bmgClips[static_cast<std::size_t>(element)];
  if (!clip) return;
  // Comes before the same-clip check, so music that carries on still moves to the new volume; a
  // missing clip has already returned and changes neither.
  SmoothVolume(volume);
  if (src->IsPlaying() && src->Clip() == clip) return;
  src->Stop();
  src->SetClip(clip);
  src->SetLoop(true);
  src->Play();
  // Without the data store (a bare test scene) the switch reads as its default: on.
  if (GlobalData::share && !GlobalData::share->IsBMGOn()) src->Pause();
}

engine::Routine GameBMGController::VolumeTimer(float to) {
  engine::AudioSource* src = audioSource.Get();
  if (!src) co_return;
  // The direction is fixed at the start, so a step past the target is recognised and ends exactly
  // on it. From 1.0 to 0.2 takes about 0.8 seconds.
  const bool down = src->Volume() > to;
  while (true) {
    co_await engine::WaitForSeconds(engine::Time::DeltaTime());
    // Fetched again after each wait, because the source may have been destroyed while the routine
    // was suspended.
    src = audioSource.Get();
    if (!src) co_return;
    const float step = engine::Time::DeltaTime();
    const float v = src->Volume() + (down ? -step : step);
    if (down ? v <= to : v >= to) {
      src->SetVolume(to);
      co_return;
    }
    src->SetVolume(v);
  }
}

}  // namespace game
