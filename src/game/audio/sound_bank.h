#pragma once
// SoundBank: every clip of the game, synthesized once (see sound_recipes.h), and the scene data
// that hands them to the two players.
//
// Making the bank costs about 0.1 s of CPU (bench_audio). The game calls SoundBank::Prepare() at
// start-up, which renders it on worker threads while the logo shows (in the browser, which has
// no worker threads, in slices across the logo's frames: PrepareSlice); the global scene's
// builder then adds the players to the persistent object with
//   game::SoundBank::AddPlayers(*persistentRoot);
// which waits for the bank only if it is not ready yet (or makes it there without Prepare).
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {
class Object;
}

namespace game {

class GameSoundController;
class GameBMGController;

struct SoundBank {
  std::vector<engine::AudioClipPtr> ballImpactFloor, ballImpactNet, ballImpactRing, ballImpactHoop;
  std::vector<engine::AudioClipPtr> cheers, finding, jump;
  engine::AudioClipPtr button, countDown, victory, defeat, fightBegin, timeOut, hoopBonus,
      shootBall, comboFire, getCoin, rest, slide, timeAlert, btnStart;
  /// 0 the theme, 1 the search music.
  std::vector<engine::AudioClipPtr> bmgClips;

  /// Renders every clip now.
  static SoundBank Make();
  /// The same bank, made one step after another on the calling thread (the browser build's way).
  static SoundBank MakeInSlices();
  /// Starts making the process's bank in the background. Harmless to call again.
  static void Prepare();
  /// Where there are no worker threads (the browser), makes one more slice of the prepared bank;
  /// the logo calls it every frame. True once the bank is made (at once where threads make it).
  static bool PrepareSlice();
  /// The bank of the process: waits for Prepare's work, or makes it now if never prepared.
  static const SoundBank& Shared();

  /// Every clip, effects first, then the music.
  std::vector<engine::AudioClipPtr> All() const;

  void FillSoundController(GameSoundController& c) const;
  void FillBMGController(GameBMGController& c) const;
  /// Adds the children "GameSoundController" and "GameBMGController" to `root`, each with its
  /// own audio source, player and the shared bank's clips. Returns nothing: reach the players
  /// through their `share`.
  static void AddPlayers(engine::Object& root);
};

}  // namespace game
