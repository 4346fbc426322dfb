#pragma once
// GameBMGController: the background music, on an audio source of its own on the persistent
// object, so the music carries on across scene loads. Reached through `share`.
//
// Each music call fades the volume towards its level at 1.0 per second of game time (so a
// paused game holds the fade) and makes its element play: the element already playing goes on
// untouched, another one starts from its beginning, looping. With the "Music" switch off the
// element is still selected and started, then paused at once, so switching music on resumes it.
//
// A new fade replaces the one still running: two fades in opposite directions would otherwise
// cancel each other out every frame and leave the volume stuck between their targets.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace game {

class GameBMGController : public engine::Component {
 public:
  static inline GameBMGController* share = nullptr;
  engine::Share<GameBMGController> _shareSlot{this};

  /// Music volume when created (the quiet in-game level).
  static constexpr float kStartVolume = 0.2f;

  /// Scene data: element 0 the menus' music, 1 the opponent search's, 2 a single-player game's,
  /// 3 a versus match's.
  std::vector<engine::AudioClipPtr> bmgClips;
  /// The music source; when scene data leaves it empty, Awake adds one to this object.
  engine::Ref<engine::AudioSource> audioSource;

  /// Takes its source and sets its volume to 0.2, with no clip selected.
  void Awake() override;

  /// Volume to 1, element 0: the menus' music.
  void PlayOutGame();
  /// Volume to 0.2, the match's music, quietly: element 3 when the chosen mode is a versus match
  /// (classic or tournament), else element 2; element 0 where there is no such element.
  void PlayInGame();
  /// Volume to 1, element 1: the opponent search.
  void PlaySearching();
  /// Fades the volume to `to` (0 to 1) at 1.0 per second of game time.
  void SmoothVolume(float to);

  void Pause();
  /// Plays the current music if it is not playing: continues it where it was paused, or
  /// starts it.
  void Resume();
  void Stop();

 private:
  void PlayElement(int element, float volume);
  engine::Routine VolumeTimer(float to);

  engine::RoutineId _fade = 0;
};

}  // namespace game
