/*
 * Drives the music player over the null audio backend and judges it by the record of Play, Stop,
 * Pause and UnPause events and by its source's clip, volume and position. All cases but one begin
 * with Launch, which clears the record at its end, so a comparison sees only what the case itself
 * caused. Fades and positions move only when frames are run, a sixtieth of a second each, so the
 * times in a case decide exactly how far a fade has come.
 */
#include "game/audio/game_bmg_controller.h"
#include "game/match/game_manager.h"

#include "audio_fixture.h"

using Strings = std::vector<std::string>;

TEST_F(AudioGameTest, MusicStartsQuietWithNothingSelected) {
  Launch();
  EXPECT_FLOAT_EQ(MusicSource().Volume(), 0.2f);
  EXPECT_EQ(MusicSource().Clip(), nullptr);
  EXPECT_FALSE(MusicSource().IsPlaying());
  EXPECT_NE(Music().audioSource.Get(), Effects().thisAudio.Get()) << "each player has its own source";
}

TEST_F(AudioGameTest, OutGameOverQuietThemeFadesUpInEightTenthsWithoutRestart) {
  Launch();
  Music().PlayOutGame();
  Music().SmoothVolume(0.2f);  // the menus' piece, held quiet
  Seconds(1.0);
  EXPECT_FLOAT_EQ(MusicSource().Volume(), 0.2f);
  // Compared at the end: a restart would have put the position back to zero, even if the record
  // were misread.
  const float position = MusicSource().Position();

  Music().PlayOutGame();
  Seconds(0.4);
  // The fade covers one unit of volume per second, so from 0.2 it stands at 0.6 after 0.4 s; the
  // tolerance allows one frame either way.
  EXPECT_NEAR(MusicSource().Volume(), 0.6f, 1.0f / 60 + 1e-4f);
  // A paused game holds the fade: it runs on game time.
  engine::Time::SetTimeScale(0);
  // Thirty frames still run here, but at scale 0 they add no game time, so the volume must not
  // move.
  Seconds(0.5);
  EXPECT_NEAR(MusicSource().Volume(), 0.6f, 1.0f / 60 + 1e-4f);
  engine::Time::SetTimeScale(1);
  // 0.4 + 0.35 s puts the volume near 0.95, just short of the target.
  Seconds(0.35);
  EXPECT_LT(MusicSource().Volume(), 1.0f);
  Seconds(0.1);  // 0.85 s of game time in all
  EXPECT_EQ(MusicSource().Volume(), 1.0f);
  Seconds(0.5);
  EXPECT_EQ(MusicSource().Volume(), 1.0f) << "the fade ends at its target";

  EXPECT_EQ(Record(), Strings({"Stop", "Play bmg_menu"})) << "no restart for the same element";
  EXPECT_GT(MusicSource().Position(), position);
}

TEST_F(AudioGameTest, AnotherElementRestartsTheTrackLooping) {
  Launch();
  Music().PlaySearching();
  Seconds(2.0);
  EXPECT_EQ(MusicSource().Clip()->Name(), "bmg_search");
  Music().PlayOutGame();
  // A change of piece stops the old one before the new one plays; the voice count below confirms
  // that nothing is left sounding underneath.
  EXPECT_EQ(Record(), Strings({"Stop", "Play bmg_search", "Stop", "Play bmg_menu"}));
  EXPECT_EQ(MusicSource().Clip()->Name(), "bmg_menu");
  EXPECT_TRUE(MusicSource().Loop());
  EXPECT_NEAR(MusicSource().Position(), 0.0f, 1e-6f);
  Seconds(66.0);  // longer than the piece: it loops
  EXPECT_TRUE(MusicSource().IsPlaying());
  EXPECT_EQ(engine::AudioDevice::ActiveVoiceCount(), 1);
}

TEST_F(AudioGameTest, WithMusicOffEveryCallSelectsStartsAndPauses) {
  Launch(true, false);
  Music().PlayOutGame();
  Music().PlayOutGame();  // same element, but paused music is not playing: started again
  Music().PlaySearching();
  // Each of the three calls leaves Stop, Play, Pause: the piece is loaded and held, so that a
  // later Resume has something to go on with.
  EXPECT_EQ(Record(), Strings({"Stop", "Play bmg_menu", "Pause", "Stop", "Play bmg_menu", "Pause",
                               "Stop", "Play bmg_search", "Pause"}));
  EXPECT_FALSE(MusicSource().IsPlaying());
  Seconds(1.0);
  EXPECT_EQ(MusicSource().Volume(), 1.0f) << "the fades still run";

  // The settings panel switches music on: it stores the value, then resumes.
  game::GlobalData::share->SaveBMGPrefs(1);
  Music().Resume();
  EXPECT_TRUE(MusicSource().IsPlaying());
  EXPECT_EQ(MusicSource().Clip()->Name(), "bmg_search");
  Music().Resume();  // already playing: nothing more
  EXPECT_EQ(Record().back(), "UnPause");
  EXPECT_EQ(engine::AudioDevice::ActiveVoiceCount(), 1);
}

TEST_F(AudioGameTest, OpposingFadesSettleOnTheNewestTarget) {
  Launch();
  Music().PlayOutGame();
  Seconds(1.0);
  Music().PlayInGame();  // 1 -> 0.2
  Seconds(0.2);
  Music().PlayOutGame();  // back up before the first fade is done
  Seconds(0.5);
  EXPECT_EQ(MusicSource().Volume(), 1.0f);
  // A first fade still running would pull the volume back towards 0.2, so it is looked at again a
  // second later.
  Seconds(1.0);
  EXPECT_EQ(MusicSource().Volume(), 1.0f);
  Music().SmoothVolume(0.5f);
  // Half a unit is done within 0.6 s: a fade's time follows its distance and is not a fixed 0.8 s.
  Seconds(0.6);
  EXPECT_EQ(MusicSource().Volume(), 0.5f);
}

TEST_F(AudioGameTest, PauseResumeStopAndMissingElements) {
  Launch();
  Music().Resume();  // nothing selected yet: nothing to play
  EXPECT_FALSE(MusicSource().IsPlaying());
  // Leaves only element 0, so the search piece, element 1, is gone.
  Music().bmgClips.resize(1);
  Music().PlaySearching();  // no element 1: nothing happens, not even a fade
  Seconds(1.0);
  EXPECT_FLOAT_EQ(MusicSource().Volume(), 0.2f);
  EXPECT_TRUE(Record().empty());

  Music().PlayOutGame();
  Seconds(0.5);
  Music().Pause();
  const float held = MusicSource().Position();
  Seconds(0.5);
  Music().Resume();
  EXPECT_NEAR(MusicSource().Position(), held, 1e-4f) << "resumes where it was paused";
  Music().Stop();
  EXPECT_FALSE(MusicSource().IsPlaying());
  Music().Resume();  // a stopped track starts again from the top
  EXPECT_TRUE(MusicSource().IsPlaying());
  EXPECT_NEAR(MusicSource().Position(), 0.0f, 1e-6f);
}

TEST_F(AudioGameTest, PlayersSharingOneObjectStillHaveASourceEach) {
  engine::Object* o = engine.Scenes().ActiveScene()->CreateObject("GlobalData");
  {
    // This case builds the object by hand instead of with Launch, because Launch leaves the
    // placing of the players to AddPlayers.
    engine::BuildScope scope;
    o->AddComponent<game::GlobalData>();
    game::SoundBank::Shared().FillSoundController(*o->AddComponent<game::GameSoundController>());
    game::SoundBank::Shared().FillBMGController(*o->AddComponent<game::GameBMGController>());
  }
  Frame();
  ASSERT_NE(Music().audioSource.Get(), Effects().thisAudio.Get());
  Music().PlayOutGame();
  Effects().PlayButton();
  Effects().Pause();  // effects off must not silence the music
  // No frame has run since PlayOutGame, so its fade has not taken a step and the volume is still
  // the starting 0.2.
  EXPECT_FLOAT_EQ(MusicSource().Volume(), 0.2f);
  EXPECT_EQ(Effects().thisAudio->Volume(), 0.0f);
  // Pausing effects only mutes them: the button's voice goes on at zero beside the music's.
  EXPECT_EQ(engine::AudioDevice::ActiveVoiceCount(), 2);
}

TEST_F(AudioGameTest, TheMatchsPieceFollowsTheChosenMode) {
  Launch();
  auto* choice = global->CreateChild("GameManager")->AddComponent<game::GameManager>();
  const struct {
    game::ControllerMode mode;
    const char* piece;
  } cases[] = {{game::ControllerMode::Single, "bmg_single"},   {game::ControllerMode::NewGuide, "bmg_single"},
               {game::ControllerMode::Classic, "bmg_versus"},  {game::ControllerMode::Tourament, "bmg_versus"}};
  // Going back to the menus' piece after each mode makes the next PlayInGame select its piece
  // again, so two modes in a row with the same piece cannot pass on what the first left playing.
  for (const auto& c : cases) {
    choice->playMode = c.mode;
    Music().PlayInGame();
    EXPECT_EQ(MusicSource().Clip()->Name(), c.piece) << static_cast<int>(c.mode);
    Music().PlayOutGame();
    EXPECT_EQ(MusicSource().Clip()->Name(), "bmg_menu") << "the menus' piece comes back after a match";
  }
}
