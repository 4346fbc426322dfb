/*
 * Checks how sound data gets into and out of an AudioClip, in memory and through WAV files. Clips
 * are built from floats and compared as 16-bit samples, since that form must survive being read
 * back and built again. The file test saves a clip, loads it, then damages a copy of the same
 * bytes to see each failure explained. Bad PCM is reported by an exception, a bad file by an empty
 * result and an error text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_file.h"

using namespace engine;

TEST(AudioClipTest, RejectsMalformedPcmWithTheReason) {
  struct Case {
    int rate, channels;
    std::size_t samples;
    const char* says;
  } cases[] = {
      {44100, 3, 6, "only 1 or 2"},
      {100, 1, 10, "sample rate 100"},
      {44100, 2, 5, "whole frames"},
  };
  // Each row breaks one rule and keeps the others. In the last, 5 samples over 2 channels would be
  // two and a half frames.
  for (const auto& c : cases) {
    try {
      AudioClip clip("bad", c.rate, c.channels, std::vector<float>(c.samples));
      ADD_FAILURE() << "accepted " << c.says;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("'bad'"), std::string::npos) << e.what();
    }
  }
}

TEST(AudioClipTest, SixteenBitConversionClipsAndRounds) {
  AudioClip clip("c", 8000, 2, {0.5f, -0.5f, 1.5f, -2.0f, 0.0f, std::nanf("")});
  EXPECT_EQ(clip.Frames(), 3);
  EXPECT_FLOAT_EQ(clip.Length(), 3.0f / 8000);
  // Values beyond full scale stop at 32767 and -32767, the same distance on both sides, and NaN
  // becomes silence.
  const std::vector<std::int16_t> expected = {16384, -16384, 32767, -32767, 0, 0};
  EXPECT_EQ(clip.ToInt16(), expected);
  // Read back as floats and made again (a recipe built on another clip), the PCM is the same.
  std::vector<std::int16_t> every;
  for (int v = -32767; v <= 32767; v += 7) every.push_back(static_cast<std::int16_t>(v));
  every.push_back(32767);
  const AudioClipPtr pcm = AudioClip::FromInt16("pcm", 8000, 1, every);
  EXPECT_EQ(AudioClip("again", 8000, 1, pcm->Samples()).Pcm(), every);
}

TEST(WavFileTest, RoundTripsAndRefusesBrokenFiles) {
  const auto dir = std::filesystem::temp_directory_path() / "hf_wav_test";
  std::filesystem::create_directories(dir);
  std::vector<float> samples;
  for (int i = 0; i < 200; ++i) samples.push_back(static_cast<float>(i % 20) / 20.0f - 0.5f);
  AudioClip clip("tone", 22050, 2, samples);
  std::string error;
  ASSERT_TRUE(WavFile::Save(clip, dir / "t.wav", &error)) << error;
  const AudioClipPtr back = WavFile::Load(dir / "t.wav", "again", &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->SampleRate(), 22050);
  EXPECT_EQ(back->Channels(), 2);
  ASSERT_EQ(back->Samples().size(), samples.size());
  // The tolerance is just over one 16-bit step, 1/32768.
  for (std::size_t i = 0; i < samples.size(); ++i)
    EXPECT_NEAR(back->Samples()[i], samples[i], 1.0 / 32000);

  // Truncated in the middle of the data chunk, and not a WAV at all.
  std::ifstream in(dir / "t.wav", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The 200 samples take 400 bytes, so a file cut to 100 bytes ends inside them.
  std::ofstream(dir / "cut.wav", std::ios::binary) << bytes.substr(0, 100);
  std::ofstream(dir / "text.wav") << "hello, not a sound";
  struct Case {
    const char* file;
    const char* says;
  } cases[] = {{"cut.wav", "truncated"}, {"text.wav", "not a RIFF/WAVE"}, {"none.wav", "cannot open"}};
  for (const auto& c : cases) {
    // Cleared so that a message left by the previous file cannot satisfy this one's checks.
    error.clear();
    EXPECT_FALSE(WavFile::Load(dir / c.file, "x", &error)) << c.file;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
  }
  std::filesystem::remove_all(dir);
}
