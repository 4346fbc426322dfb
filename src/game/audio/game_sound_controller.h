#pragma once
// GameSoundController: plays the game's short effects on one audio source of its own. Lives on
// the persistent object of the global scene, so every scene reaches it through `share`.
//
// Each effect operation plays its clip once at full volume scale, overlapping whatever else is
// playing. Switching effects off only sets the source's volume to 0: effects are still issued,
// silently. The four ball-impact arrays and the clean goal's swish are not played here: each ball
// plays them on its own source (see BallCore).
//
// The crowd's bed is a loop of the venue's stands on a second source of this object, under every
// match: it grows louder with the player's streak (SetCrowdStreak), the stands sigh on a miss
// (PlaySigh), and it stops with the match (StopCrowd). The effects switch silences it too.
//
// Clip fields are scene data; SoundBank::FillSoundController sets them from the synthesized
// clips. A missing clip or an index outside an array plays nothing.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class GameSoundController : public engine::Component {
 public:
  static inline GameSoundController* share = nullptr;
  engine::Share<GameSoundController> _shareSlot{this};

  /// The effects source; when scene data leaves it empty, Awake adds one to this object.
  engine::Ref<engine::AudioSource> thisAudio;

  // ---- scene data: the clips ----
  std::vector<engine::AudioClipPtr> ballImpactFloor;
  std::vector<engine::AudioClipPtr> ballImpactNet;
  std::vector<engine::AudioClipPtr> ballImpactRing;
  std::vector<engine::AudioClipPtr> ballImpactHoop;
  std::vector<engine::AudioClipPtr> ballSwish;  ///< a clean goal through the net (the ball's source)
  std::vector<engine::AudioClipPtr> crowdBeds;  ///< by venue, element 0 for venue 1
  std::vector<engine::AudioClipPtr> cheers;   ///< by combo, 0 (first goal) to 3 (hot streak)
  std::vector<engine::AudioClipPtr> finding;  ///< 0 search start, 1 opponent found, 2 tick
  std::vector<engine::AudioClipPtr> jump;     ///< 0 page to its back, 1 page to its front
  engine::AudioClipPtr button;
  engine::AudioClipPtr countDown;
  engine::AudioClipPtr victory;
  engine::AudioClipPtr defeat;
  engine::AudioClipPtr fightBegin;
  engine::AudioClipPtr timeOut;
  engine::AudioClipPtr hoopBonus;
  engine::AudioClipPtr shootBall;
  engine::AudioClipPtr comboFire;
  engine::AudioClipPtr getCoin;
  engine::AudioClipPtr rest;
  engine::AudioClipPtr slide;
  engine::AudioClipPtr timeAlert;
  engine::AudioClipPtr btnStart;
  engine::AudioClipPtr crowdSigh;
  engine::AudioClipPtr recordSting;
  engine::AudioClipPtr levelPassed;
  engine::AudioClipPtr levelFailed;

  /// The crowd bed's source; Awake adds one to this object when scene data leaves it empty.
  engine::Ref<engine::AudioSource> crowdAudio;
  /// The bed's volume with no streak, the rise a goal of the streak adds, and the streak from
  /// which it grows no more.
  static constexpr float kCrowdCalm = 0.25f;
  static constexpr float kCrowdPerGoal = 0.12f;
  static constexpr int kCrowdTopStreak = 5;
  /// Volume per second the bed moves towards its level.
  static constexpr float kCrowdSwellRate = 0.6f;

  void Awake() override;
  /// Applies the stored "Audio" switch: Resume() when on, Pause() when off.
  void Start() override;
  /// Moves the crowd bed's volume towards its level.
  void Update() override;

  // ---- effects ----
  void PlayButton();
  void PlayStart();
  void PlayCountDown();
  void PlayBegin();
  void PlayTimeAlert();
  void PlayEnd();
  void PlayShootBall();
  /// `i` from 0 to 3, growing with the player's combo.
  void PlayCheers(int i);
  void PlayComboFire();
  void HoopBonusShow();
  void PlayVictory();
  void PlayDefeat();
  void PlayRest();
  /// 0 search start, 1 opponent found, 2 the rolling list's tick.
  void PlayFinding(int i);
  /// 0 a page turning to its back (and the other uses of that sound), 1 to its front.
  void PlayJump(int index);
  void PlayGetCoins();
  void PlaySlide();
  /// A new record on a result.
  void PlayRecord();
  /// A level or mission passed.
  void PlayLevelPassed();
  /// A level or mission failed.
  void PlayLevelFailed();
  /// The stands' "ohhh" after a miss; the bed falls back to calm.
  void PlaySigh();

  // ---- the crowd bed ----
  /// Loops venue `venue`'s bed (1 based; no bed for a venue without one) at the calm level.
  /// The venue already playing goes on.
  void StartCrowd(int venue);
  /// The bed's level for a streak of `streak` goals: calm at 0, louder up to kCrowdTopStreak.
  void SetCrowdStreak(int streak);
  void StopCrowd();
  /// The level the bed is moving to (0 when none plays).
  float CrowdLevel() const { return _crowdLevel; }

  // ---- the switch ----
  /// Effects volume 0: effects go on being issued, silently.
  void Pause();
  /// Effects volume 1.
  void Resume();
  /// If the source is playing: stops it, clears its clip and turns looping off.
  void Stop();

 private:
  void PlayClip(const engine::AudioClipPtr& clip);
  void PlayElement(const std::vector<engine::AudioClipPtr>& clips, int index);

  float _crowdLevel = 0;
  bool _muted = false;
};

}  // namespace game
