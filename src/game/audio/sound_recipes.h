#pragma once
// The game's sounds and music, made by code. Each function renders one clip from scratch,
// deterministically (fixed seeds, no engine::Random), mono 44.1 kHz for effects, mono at half
// that rate for the three music pieces and stereo for the search's loop. SoundBank calls every
// one of them once and hands the clips out.
//
// Clip names are the sound controller's field names, with the element index for arrays
// ("ballImpactRing_2", "cheers_0"), so the audio record reads like the scene's fields.
#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace game::sounds {

inline constexpr int kImpactVariants = 3;
inline constexpr int kCheerLevels = 4;
/// The venues, numbered 1 to kVenues as their scenes are.
inline constexpr int kVenues = 5;
/// The crowd bed's loop: 6 s.
inline constexpr int kCrowdBedFrames = 6 * engine::synth::kRate;
/// The music is made at the effects' rate and kept at half of it, mono: the mixer widens it
/// when it plays, and a minute of it costs a quarter of what stereo at full rate would.
inline constexpr int kMusicRate = engine::synth::kRate / 2;

// ---- the ball (variant 0 to kImpactVariants - 1) ----
/// A bounce on the hardwood: a low hollow thump with a short slap.
engine::AudioClipPtr FloorImpact(int variant);
/// The ball dropping through the net: a breathy, rustling swish.
engine::AudioClipPtr NetSwish(int variant);
/// A clean goal: only the cords, a fast bright "tshh" with none of the rim's rattle.
engine::AudioClipPtr CleanSwish(int variant);
/// The ball hitting the metal ring: a bright, inharmonic clank that rings out.
engine::AudioClipPtr RingClank(int variant);
/// The ball hitting the backboard: a dull knock with a short rattle of the hoop.
engine::AudioClipPtr BoardThud(int variant);

// ---- the crowd (level 0 to kCheerLevels - 1, louder, longer and wilder as it grows) ----
engine::AudioClipPtr Cheer(int level);
/// The murmur of a venue's stands (1 to kVenues), a seamless mono loop of kCrowdBedFrames.
engine::AudioClipPtr CrowdBed(int venue);
/// The stands' "ohhh" after a miss.
engine::AudioClipPtr CrowdSigh();

// ---- stings of a result ----
engine::AudioClipPtr RecordSting();       ///< a rising run into a shimmering chord
engine::AudioClipPtr LevelPassedSting();  ///< three horn steps up and a held chord
engine::AudioClipPtr LevelFailedSting();  ///< two falling notes and a sagging minor chord

// ---- match and menu effects ----
engine::AudioClipPtr SearchStart();   ///< a rising scanning sweep
engine::AudioClipPtr SearchFound();   ///< two bright bell notes
engine::AudioClipPtr SearchTick();    ///< a short woodblock tick (repeats every 0.43 s)
/// A page flipping: 0 to its back (falling swoosh), 1 to its front (rising swoosh).
engine::AudioClipPtr PageJump(int index);
engine::AudioClipPtr Button();        ///< a soft pop
engine::AudioClipPtr CountDownBeep(); ///< a clean 880 Hz beep
engine::AudioClipPtr Victory();       ///< a brass fanfare with a cymbal
engine::AudioClipPtr Defeat();        ///< a falling "wah wah wah wahhh"
engine::AudioClipPtr FightBegin();    ///< a referee's pea whistle
engine::AudioClipPtr Buzzer();        ///< the arena's time-out horn
engine::AudioClipPtr HoopBonusChime();///< a sparkling rising chime
engine::AudioClipPtr ShotWhoosh();    ///< the ball leaving the hand
engine::AudioClipPtr ComboFire();     ///< a flame igniting with crackles
engine::AudioClipPtr Coins();         ///< a coin pickup with a jingle
engine::AudioClipPtr Rest();          ///< a calm two-tone chime between sets
engine::AudioClipPtr Slide();         ///< a light swipe
engine::AudioClipPtr TimeAlert();     ///< a sharp, urgent beep for the last seconds
engine::AudioClipPtr StartButton();   ///< a bright rising arpeggio

// ---- music: seamless loops ----
/// The menus' piece: 64 s, 120 BPM, C major, a funky arena groove in four sections (the theme,
/// a turn to the relative minor, the theme an octave up, a breakdown). Mono, kMusicRate.
engine::AudioClipPtr MenuMusic();
/// Under a single-player game: 64 s, 105 BPM, F major, laid back, in four sections. Mono,
/// kMusicRate.
engine::AudioClipPtr SingleMusic();
/// Under a versus match: 62 s, 140 BPM, D minor, driving, in four sections. Mono, kMusicRate.
engine::AudioClipPtr VersusMusic();
/// The opponent search: 8 bars at 132 BPM in A minor, ticking and tense (stereo, full rate).
engine::AudioClipPtr SearchMusic();

}  // namespace game::sounds
