// The synthesized clips: deterministic, named, audible, click-free, and the crowd grows.
#include "game/audio/sound_bank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/audio/sound_recipes.h"

namespace {
double Energy(const engine::AudioClip& c) {
  double e = 0;
  for (float s : c.Samples()) e += static_cast<double>(s) * s;
  return e / c.SampleRate();
}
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

// The browser build makes the bank in slices across the logo's frames: the same clips, in the
// same order, with the same samples, so a slice left out or run twice shows here.
TEST(SoundBankTest, TheBankMadeInSlicesIsTheSameBank) {
  const auto whole = game::SoundBank::Make().All();
  const auto sliced = game::SoundBank::MakeInSlices().All();
  ASSERT_EQ(whole.size(), sliced.size());
  for (std::size_t i = 0; i < whole.size(); ++i) {
    ASSERT_TRUE(sliced[i]) << "clip " << i << " was not made";
    EXPECT_EQ(whole[i]->Name(), sliced[i]->Name());
    EXPECT_TRUE(whole[i]->Samples() == sliced[i]->Samples()) << whole[i]->Name() << " differs";
  }
}

TEST(SoundBankTest, EveryClipIsThereAudibleAndEndsWithoutAClick) {
  const game::SoundBank& bank = game::SoundBank::Shared();
  EXPECT_EQ(bank.ballImpactFloor.size(), 3u);
  EXPECT_EQ(bank.cheers.size(), 4u);
  EXPECT_EQ(bank.finding.size(), 3u);
  EXPECT_EQ(bank.jump.size(), 2u);
  EXPECT_EQ(bank.bmgClips.size(), 2u);
  std::set<std::string> names;
  for (const auto& clip : bank.All()) {
    ASSERT_TRUE(clip);
    EXPECT_TRUE(names.insert(clip->Name()).second) << "two clips named " << clip->Name();
    float peak = 0;
    for (float s : clip->Samples()) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.3f) << clip->Name();
    EXPECT_LE(peak, 0.9f) << clip->Name() << " would clip once mixed";
    if (clip->Channels() == 1) {  // effects start and stop at silence
      EXPECT_LT(std::fabs(clip->Samples().front()), 0.01f) << clip->Name();
      EXPECT_LT(std::fabs(clip->Samples().back()), 0.01f) << clip->Name();
      EXPECT_LT(clip->Length(), 3.0f) << clip->Name();
    }
  }
}

TEST(SoundBankTest, MusicLoopsJoinSeamlessly) {
  for (const auto& loop : game::SoundBank::Shared().bmgClips) {
    ASSERT_EQ(loop->Channels(), 2);
    EXPECT_GT(loop->Length(), 10.0f);
    const auto& s = loop->Samples();
    for (int ch = 0; ch < 2; ++ch) {
      const float seam = std::fabs(s[ch] - s[s.size() - 2 + ch]);
      // The jump from the last frame to the first is an ordinary step of the music.
      EXPECT_LT(seam, 0.5f * LargestStep(*loop, ch)) << loop->Name() << " clicks at its seam";
    }
  }
}

TEST(SoundBankTest, CheersGrowWithTheStreak) {
  const auto& cheers = game::SoundBank::Shared().cheers;
  for (std::size_t i = 1; i < cheers.size(); ++i) {
    EXPECT_GT(cheers[i]->Length(), cheers[i - 1]->Length());
    EXPECT_GT(Energy(*cheers[i]), 1.3 * Energy(*cheers[i - 1])) << "cheer " << i;
  }
}
