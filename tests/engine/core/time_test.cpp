/*
 * Tests how frame time becomes fixed steps, first as plain arithmetic on an accumulator and then
 * through a running engine. The accumulator belongs to the caller and carries the unused part of a
 * step from one frame to the next, so a sequence of frames must share one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

using namespace engine;

TEST(TimeTest, FixedStepsAreCappedByTheMaximumFrameStep) {
  struct Case {
    double realDt, scale;
    int steps;
  };
  // fixed 0.01 s, maximum frame 0.1 s
  const Case cases[] = {{0.016, 1, 1}, {0.02, 1, 2}, {1.0, 1, 10}, {5.0, 1, 10},
                        {0.05, 0, 0},  {0.05, 2, 10}, {0.2, 0.5, 5}};
  // The cap applies before the scale: 0.2 s is cut to 0.1, then halved to 0.05, which is 5 steps.
  // Scaling first would give 10.
  for (const Case& c : cases) {
    double acc = 0;
    EXPECT_EQ(Time::FixedStepsFor(acc, c.realDt, c.scale, 0.01, 0.1), c.steps) << c.realDt;
  }
  double acc = 0;
  int total = 0;
  // A frame of 0.0167 s runs one step and leaves 0.0067 s, so the next one runs two.
  for (int i = 0; i < 60; ++i) total += Time::FixedStepsFor(acc, 1.0 / 60, 1, 0.01, 0.1);
  EXPECT_EQ(total, 100);  // one second of frames is one hundred steps, nothing lost to rounding
}

TEST(TimeTest, FastFramesRunNoMoreStepsThanTheirTime) {
  // Frames as long as a step or shorter, over ten thousand frames; the game's step is a float.
  const double step = static_cast<double>(0.008f);
  for (double frame : {0.004, 0.008, 1.0 / 240, 1.0 / 144, 1.0 / 60}) {
    double acc = 0, time = 0;
    long long total = 0;
    for (int i = 0; i < 10000; ++i) {
      total += Time::FixedStepsFor(acc, frame, 1, step, 0.2);
      time += frame;
      // The small allowance keeps rounding in the summed time from failing a step that falls
      // exactly due.
      ASSERT_LE(total, static_cast<long long>(std::floor(time / step + 1e-6))) << frame << " at frame " << i;
    }
    EXPECT_GE(total, static_cast<long long>(std::floor(time / step)) - 1) << frame << ": no step lost either";
  }
}

TEST(TimeTest, ALongFrameRunsAtMostTheCappedSteps) {
  Engine engine;
  struct Counter : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  SceneManager::Register("Empty", [](Scene&) {});
  engine.Scenes().LoadSceneNow("Empty");
  auto* c = engine.Scenes().ActiveScene()->CreateObject("c")->AddComponent<Counter>();
  engine.Frame(3.0);
  // Adding 0.5 rounds to the nearest whole, as the quotient may land just under it. Real time
  // below is not capped.
  EXPECT_EQ(c->steps, static_cast<int>(Time::MaximumDeltaTime() / Time::FixedDeltaTime() + 0.5));
  EXPECT_NEAR(Time::GameTime(), Time::MaximumDeltaTime(), 1e-6);
  EXPECT_NEAR(Time::RealTime(), 3.0, 1e-9);
  Time::SetTimeScale(0);
  engine.Frame(0.5);
  EXPECT_EQ(Time::DeltaTime(), 0.0f);
  Time::SetTimeScale(1);
}
