// The synthesized clips: deterministic, named, audible, click-free, and the crowd grows.
#include "game/audio/sound_bank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <set>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/core/disk_cache.h"

#include "game/audio/sound_recipes.h"

namespace {
// Sum of squared samples over the sample rate, so clips of different rates compare and a longer
// clip counts for more. One second of mono at a constant 0.5 gives 0.25. The sum is kept in double
// because many small squares are added.
double Energy(const engine::AudioClip& c) {
  double e = 0;
  for (float s : c.Samples()) e += static_cast<double>(s) * s;
  return e / c.SampleRate();
}
// The largest jump between neighbouring samples of one channel. Samples are interleaved, so
// neighbours lie a channel count apart: for channel 1 of a stereo clip it compares samples 3 and
// 1, then 5 and 3. A clip of a single frame gives 0.
float LargestStep(const engine::AudioClip& c, int channel) {
  float step = 0;
  const auto& s = c.Samples();
  const int ch = c.Channels();
  for (std::size_t i = ch + channel; i < s.size(); i += ch) step = std::max(step, std::fabs(s[i] - s[i - ch]));
  return step;
}
}  // namespace

TEST(SoundBankTest, MakingTheBankTwiceGivesTheSameSamples) {
  const game::SoundBank& shared = game::SoundBank::Shared();
  const game::SoundBank again = game::SoundBank::Make();
  const auto a = shared.All(), b = again.All();
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i]->Name(), b[i]->Name());
    EXPECT_TRUE(a[i]->Samples() == b[i]->Samples()) << a[i]->Name() << " differs between runs";
  }
  // Variants are really different sounds.
  EXPECT_NE(shared.ballImpactRing[0]->Samples(), shared.ballImpactRing[1]->Samples());
  EXPECT_NE(shared.ballImpactFloor[1]->Samples(), shared.ballImpactFloor[2]->Samples());
}

// The browser build makes the bank's lazy clips a few at a time across the logo's frames: every
// clip made by some slice, none before its slice, spread over several frames, and each sounding
// as its recipe does, so a slice that skips a clip or stops early shows here.
TEST(SoundBankTest, TheBankMadeInSlicesIsTheSameBank) {
  // MakeNow gives clips that already hold their samples; Make gives clips that know their name and
  // length and get samples later.
  const auto whole = game::SoundBank::MakeNow().All();
  const auto lazy = game::SoundBank::Make().All();
  ASSERT_EQ(whole.size(), lazy.size());
  // With the disk cache off, the samples compared below cannot come out of it.
  engine::DiskCache::SetEnabled(false);
  std::size_t next = 0;
  int slices = 0;
  while (next < lazy.size()) {
    const std::size_t from = next;
    // MakeSlice takes the index to begin at and returns the index after the last clip it made, so
    // its result is the next call's start.
    next = game::SoundBank::MakeSlice(lazy, next);
    // Fatal on purpose: a slice that makes no progress would keep this loop running for ever.
    ASSERT_GT(next, from) << "a slice made nothing";
    ++slices;
    for (std::size_t i = 0; i < lazy.size(); ++i)
      EXPECT_EQ(lazy[i]->HasSamples(), i < next) << lazy[i]->Name() << " after slice " << slices;
  }
  EXPECT_EQ(game::SoundBank::MakeSlice(lazy, next), next) << "a slice past the end";
  EXPECT_GT(slices, 3) << "the bank was not spread over the frames";
  for (std::size_t i = 0; i < whole.size(); ++i) {
    EXPECT_EQ(whole[i]->Name(), lazy[i]->Name());
    EXPECT_TRUE(whole[i]->Samples() == lazy[i]->Samples()) << whole[i]->Name() << " differs";
  }
  // The switch is static, not part of this bank, so it is put back for the tests that follow.
  engine::DiskCache::SetEnabled(true);
}

TEST(SoundBankTest, EveryClipIsThereAudibleAndEndsWithoutAClick) {
  const game::SoundBank& bank = game::SoundBank::Shared();
  EXPECT_EQ(bank.ballImpactFloor.size(), 3u);
  EXPECT_EQ(bank.cheers.size(), 4u);
  EXPECT_EQ(bank.finding.size(), 3u);
  EXPECT_EQ(bank.jump.size(), 2u);
  EXPECT_EQ(bank.bmgClips.size(), 4u);
  EXPECT_EQ(bank.crowdBeds.size(), 5u);
  std::set<std::string> loops;
  // Loops are gathered by name because the checks at silence below do not apply to them: they join
  // end to start and need not begin or end near zero.
  for (const auto* list : {&bank.bmgClips, &bank.crowdBeds})
    for (const auto& clip : *list) loops.insert(clip->Name());
  std::set<std::string> names;
  for (const auto& clip : bank.All()) {
    // Fatal, since the lines below dereference the clip.
    ASSERT_TRUE(clip);
    EXPECT_TRUE(names.insert(clip->Name()).second) << "two clips named " << clip->Name();
    float peak = 0;
    for (float s : clip->Samples()) peak = std::max(peak, std::fabs(s));
    // The peak has a floor, so that no clip is near silence, and a ceiling, so that there is room
    // left when several sound together.
    EXPECT_GT(peak, 0.3f) << clip->Name();
    EXPECT_LE(peak, 0.9f) << clip->Name() << " would clip once mixed";
    if (!loops.count(clip->Name())) {  // effects start and stop at silence
      EXPECT_LT(std::fabs(clip->Samples().front()), 0.01f) << clip->Name();
      EXPECT_LT(std::fabs(clip->Samples().back()), 0.01f) << clip->Name();
      EXPECT_LT(clip->Length(), 3.0f) << clip->Name();
    }
  }
}

TEST(SoundBankTest, MusicAndCrowdLoopsJoinSeamlessly) {
  // Copied, not referenced: the crowd beds are appended to this list and must not end up in the
  // shared bank's music.
  std::vector<engine::AudioClipPtr> loops = game::SoundBank::Shared().bmgClips;
  for (const auto& bed : game::SoundBank::Shared().crowdBeds) loops.push_back(bed);
  for (const auto& loop : loops) {
    EXPECT_GT(loop->Length(), 5.0f);
    const auto& s = loop->Samples();
    const int channels = loop->Channels();
    for (int ch = 0; ch < channels; ++ch) {
      // Compares a channel's first sample with its last. In a stereo clip the last frame holds
      // samples size - 2 and size - 1, which are channels 0 and 1.
      const float seam = std::fabs(s[static_cast<std::size_t>(ch)] - s[s.size() - static_cast<std::size_t>(channels - ch)]);
      // The jump from the last frame to the first is an ordinary step of the music.
      EXPECT_LT(seam, 0.5f * LargestStep(*loop, ch)) << loop->Name() << " clicks at its seam";
    }
  }
}

TEST(SoundBankTest, EachOfTheThreePiecesPlaysAMinuteBeforeItRepeatsAtAQuarterOfStereosCost) {
  const auto& music = game::SoundBank::Shared().bmgClips;
  ASSERT_EQ(music.size(), 4u);
  // Element 1, the search piece, is left out: it is a short loop and not held to a minute.
  for (std::size_t e : {0u, 2u, 3u}) {
    const engine::AudioClip& piece = *music[e];
    EXPECT_GE(piece.Length(), 60.0f) << piece.Name();
    // One channel instead of two, at 22050 instead of 44100 samples a second, is a quarter of the
    // data.
    EXPECT_EQ(piece.Channels(), 1) << piece.Name();
    EXPECT_EQ(piece.SampleRate(), 22050) << piece.Name();
    // No stretch repeats within the piece: its first 16 s are not heard again 16 s later.
    const auto s = piece.Samples();
    // 352800 samples, which are as many frames because the piece is mono. The loop reads up to
    // twice that, 32 s, well inside a piece of a minute.
    const std::size_t span = 16 * 22050;
    double diff = 0, level = 0;
    for (std::size_t i = 0; i < span; ++i) {
      diff += std::fabs(s[i] - s[i + span]);
      level += std::fabs(s[i]);
    }
    // An exact repeat would make the difference 0. Measuring it against the piece's own level
    // keeps the limit the same for loud and quiet music.
    EXPECT_GT(diff, 0.5 * level) << piece.Name() << " repeats its first section";
  }
  EXPECT_NE(music[0]->Name(), music[2]->Name());
}

TEST(SoundBankTest, CheersGrowWithTheStreak) {
  const auto& cheers = game::SoundBank::Shared().cheers;
  for (std::size_t i = 1; i < cheers.size(); ++i) {
    EXPECT_GT(cheers[i]->Length(), cheers[i - 1]->Length());
    // The factor holds at each step, so over the three steps from the first cheer to the last the
    // energy more than doubles (1.3 cubed is about 2.2).
    EXPECT_GT(Energy(*cheers[i]), 1.3 * Energy(*cheers[i - 1])) << "cheer " << i;
  }
}

TEST(SoundBankTest, EveryClipIsAsLongAsPromisedAndSoundsLikeItsRecipe) {
  const game::SoundBank lazy = game::SoundBank::Make();
  const auto promised = lazy.All();
  const auto made = game::SoundBank::MakeNow().All();
  ASSERT_EQ(promised.size(), made.size());
  std::string table;
  for (std::size_t i = 0; i < made.size(); ++i) {
    // Collects the real lengths as rows of name and frame count, printed only if a check fails, so
    // that the promised lengths can be corrected from the output.
    table += "{\"" + made[i]->Name() + "\", " + std::to_string(made[i]->Frames()) + "},\n";
    EXPECT_EQ(promised[i]->Name(), made[i]->Name());
    // Has to come before the sample comparison below, because asking a lazy clip for its samples
    // is what makes them.
    EXPECT_FALSE(promised[i]->HasSamples()) << promised[i]->Name() << " was made before it was asked for";
    EXPECT_EQ(promised[i]->Frames(), made[i]->Frames()) << promised[i]->Name();
    EXPECT_EQ(promised[i]->Channels(), made[i]->Channels()) << promised[i]->Name();
  }
  if (HasFailure()) std::cout << "the lengths are:\n" << table;
  engine::DiskCache::SetEnabled(false);
  for (std::size_t i = 0; i < made.size(); ++i)
    EXPECT_TRUE(promised[i]->Samples() == made[i]->Samples()) << promised[i]->Name();
  engine::DiskCache::SetEnabled(true);
}

TEST(SoundBankTest, TheNullBackendPlaysClipsForTheirLengthWithoutMakingThem) {
  engine::AudioDevice::Open(engine::AudioBackendKind::Null);
  // The count covers the whole process, and earlier tests may have made clips, so it is compared
  // with its value here and not with zero.
  const auto made = engine::AudioClip::SynthesisCount();
  const game::SoundBank bank = game::SoundBank::Make();
  game::SoundBank::Prepare();  // nothing to prepare for a backend that plays nothing
  // True means that no slices are left to make.
  EXPECT_TRUE(game::SoundBank::PrepareSlice());
  const engine::AudioVoiceId voice = engine::AudioDevice::StartVoice(bank.victory, 1, false);
  EXPECT_TRUE(engine::AudioDevice::VoiceActive(voice));
  // The length is known without samples, which is how this backend can time a voice it never
  // renders.
  EXPECT_GT(bank.victory->Length(), 0.5f);
  engine::AudioDevice::StopVoice(voice);
  EXPECT_FALSE(bank.victory->HasSamples());
  EXPECT_EQ(engine::AudioClip::SynthesisCount(), made);
  engine::AudioDevice::Close();
}
