#pragma once
// SoundBank: every clip of the game, synthesized once (see sound_recipes.h), and the scene data
// that hands them to the two players.
//
// The bank hands out clips that know their lengths but make their samples on first use
// (engine::AudioClip::Synthesized), through the disk cache: the null backend, which times voices
// by length alone, never makes one. Making every clip costs about 0.1 s of CPU (bench_audio), so
// with a real backend the game calls SoundBank::Prepare() at start-up, which makes them on worker
// threads while the logo shows (in the browser, which has no worker threads, a few clips a frame
// across the logo's frames: PrepareSlice); the global scene's builder then adds the players to
// the persistent object with
//   game::SoundBank::AddPlayers(*persistentRoot);
#include <cstddef>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {
class Object;
}

namespace game {

class GameSoundController;
class GameBMGController;

struct SoundBank {
  std::vector<engine::AudioClipPtr> ballImpactFloor, ballImpactNet, ballImpactRing, ballImpactHoop, ballSwish;
  std::vector<engine::AudioClipPtr> cheers, crowdBeds, finding, jump;
  engine::AudioClipPtr button, countDown, victory, defeat, fightBegin, timeOut, hoopBonus,
      shootBall, comboFire, getCoin, rest, slide, timeAlert, btnStart, crowdSigh, recordSting,
      levelPassed, levelFailed;
  /// 0 the menus' piece, 1 the search music, 2 the single-player piece, 3 the versus piece.
  std::vector<engine::AudioClipPtr> bmgClips;

  /// Every clip, each to be made on first use.
  static SoundBank Make();
  /// Every clip made now, from its recipe (no cache): what Make's clips must sound like.
  static SoundBank MakeNow();
  /// With an audio backend that plays (not Null), starts making the shared bank's samples on
  /// worker threads (in the browser: readies them for PrepareSlice). Harmless to call again.
  static void Prepare();
  /// Where there are no worker threads (the browser), makes a few more of the prepared clips;
  /// the logo calls it every frame. True once none is left (at once where threads make them).
  static bool PrepareSlice();
  /// Makes the samples of `clips[next]` and the clips after it, up to about a slice's worth of
  /// sound (at least one clip). Returns the index of the first clip left for the next slice.
  static std::size_t MakeSlice(const std::vector<engine::AudioClipPtr>& clips, std::size_t next);
  /// The bank of the process.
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
