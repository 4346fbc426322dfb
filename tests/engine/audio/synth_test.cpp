/*
 * Tests the synth by measuring its output instead of comparing it with stored waveforms: cycles
 * are counted, filter output is reduced to a level, and a loop's seam is compared with the steps
 * inside it. The tests work at 44100 samples per second, so loop counts translate directly into
 * time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/synth.h"

using namespace engine;

namespace {
// Root-mean-square of a filtered sine after the filter has settled.
float FilteredRms(synth::Biquad f, float hz) {
  synth::Osc o;
  double sum = 0;
  const int n = 44100 / 4;
  for (int i = 0; i < n; ++i) {
    const float y = f.Process(o.Sine(hz));
    // Only the second half of the quarter second is summed, which leaves out the filter's start-up
    // transient.
    if (i >= n / 2) sum += y * y;
  }
  return static_cast<float>(std::sqrt(sum / (n / 2)));
}
}  // namespace

TEST(SynthTest, OscillatorsHitTheirFrequency) {
  for (float hz : {110.0f, 440.0f, 3000.0f}) {
    synth::Osc sine(1.25f), saw(-0.5f), square(7.0f);  // any starting phase, whole cycles ignored
    int crossings[3] = {0, 0, 0};
    float prev[3] = {0, 0, 0};
    for (int i = 0; i < 44100; ++i) {
      const float v[3] = {sine.Sine(hz), saw.Saw(hz), square.Square(hz)};
      for (int k = 0; k < 3; ++k) {
        // One upward crossing per cycle, so over 44100 samples, one second, the count equals the
        // frequency. The tolerance of 2 covers cycles cut at either end.
        if (i > 0 && prev[k] < 0 && v[k] >= 0) ++crossings[k];
        prev[k] = v[k];
        ASSERT_LE(std::fabs(v[k]), 1.3f);
      }
    }
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(crossings[k], hz, 2) << "wave " << k << " at " << hz;
  }
}

TEST(SynthTest, FiltersPassAndStopWhereTheyShould) {
  using T = synth::Biquad::Type;
  // A full-scale sine has an RMS of 0.707, so that expected level means it passed unchanged; the
  // 0.707 in the braces is a filter setting. Three octaves above 1000 Hz, a second-order low-pass
  // leaves about 1/64, or 0.011.
  EXPECT_NEAR(FilteredRms({T::LowPass, 1000, 0.707f}, 100), 0.707f, 0.02f);
  EXPECT_LT(FilteredRms({T::LowPass, 1000, 0.707f}, 8000), 0.02f);
  EXPECT_LT(FilteredRms({T::HighPass, 1000, 0.707f}, 100), 0.02f);
  EXPECT_NEAR(FilteredRms({T::BandPass, 1000, 2}, 1000), 0.707f, 0.03f);
  EXPECT_LT(FilteredRms({T::BandPass, 1000, 2}, 5000), 0.15f);
}

TEST(SynthTest, WrappedMixAndReverbLeaveNoSeam) {
  // A decaying burst near the end of a loop: its tail must continue at the start.
  synth::Buffer loop(1.0f);
  synth::Buffer burst(0.4f);
  synth::Osc o;
  for (int i = 0; i < burst.Frames(); ++i) burst[i] = o.Sine(200) * std::exp(-burst.TimeAt(i) * 5);
  // The 0.4 s burst starts at 0.8 s in a 1 s loop, so its last 0.2 s wraps round to the start.
  loop.Mix(burst, 0.8f, 1, 0, true);
  loop.Reverb(0.3f, 0.8f, true);
  const int n = loop.Frames();
  float maxStep = 0;
  for (int i = 1; i < n; ++i) maxStep = std::max(maxStep, std::fabs(loop[i] - loop[i - 1]));
  EXPECT_GT(std::fabs(loop[0]), 0.01f) << "the tail wrapped to the start";
  EXPECT_LE(std::fabs(loop[0] - loop[n - 1]), maxStep * 1.01f) << "the seam is no bigger a step";
}

TEST(SynthTest, NoiseIsSeededAndRepeatable) {
  synth::Rng a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const float x = a.Noise();
    EXPECT_EQ(x, b.Noise());
    // The |= on a bool does not short-circuit, so c draws a number on each pass and stays in step
    // with a and b.
    differs |= x != c.Noise();
    EXPECT_GE(x, -1.0f);
    EXPECT_LT(x, 1.0f);
  }
  EXPECT_TRUE(differs);
}
