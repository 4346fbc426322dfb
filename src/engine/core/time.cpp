#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
struct State {
  float delta = 0, unscaledDelta = 0, fixedDelta = 0.01f, maxDelta = 0.1f, scale = 1;
  double game = 0, real = 0, fixed = 0, accumulator = 0, frameScaled = 0, frameReal = 0;
  long long frames = 0;
  bool inFixed = false;
};
State g;
}  // namespace

float Time::DeltaTime() { return g.inFixed ? g.fixedDelta : g.delta; }
float Time::UnscaledDeltaTime() { return g.unscaledDelta; }
float Time::FixedDeltaTime() { return g.fixedDelta; }
void Time::SetFixedDeltaTime(float s) { g.fixedDelta = std::max(s, 0.0001f); }
float Time::MaximumDeltaTime() { return g.maxDelta; }
void Time::SetMaximumDeltaTime(float s) { g.maxDelta = std::max(s, 0.0001f); }
float Time::TimeScale() { return g.scale; }
void Time::SetTimeScale(float s) { g.scale = std::max(s, 0.0f); }
double Time::GameTime() { return g.inFixed ? g.fixed : g.game; }
double Time::RealTime() { return g.real; }
double Time::FixedTime() { return g.fixed; }
long long Time::FrameCount() { return g.frames; }
bool Time::InFixedStep() { return g.inFixed; }

int Time::FixedStepsFor(double& accumulator, double realDt, double timeScale, double fixedStep,
                        double maxDt) {
  const double scaled = std::min(std::max(realDt, 0.0), maxDt) * std::max(timeScale, 0.0);
  accumulator += scaled;
  // A little tolerance: float and double forms of the same step (1/60) must not lose a step.
  // The step taken early is owed back: the accumulator may dip that hair below zero, so frames
  // never run more steps over a run than their time asks.
  const double steps = std::floor(accumulator / fixedStep + 1e-6);
  accumulator -= steps * fixedStep;
  return static_cast<int>(steps);
}

void Time::Reset() {
  const float fixedDelta = g.fixedDelta, maxDelta = g.maxDelta;
  g = State{};
  g.fixedDelta = fixedDelta;
  g.maxDelta = maxDelta;
}

void Time::BeginFrame(double realDt) {
  realDt = std::max(realDt, 0.0);
  g.frames++;
  g.unscaledDelta = static_cast<float>(realDt);
  g.real += realDt;
  g.frameScaled = std::min(realDt, static_cast<double>(g.maxDelta)) * g.scale;
  g.delta = static_cast<float>(g.frameScaled);
  g.game += g.frameScaled;
}

int Time::TakeFixedSteps() {
  // BeginFrame already capped and scaled the frame; the accumulator gets exactly what the game
  // clock advanced by.
  return FixedStepsFor(g.accumulator, g.frameScaled, 1.0, g.fixedDelta, g.frameScaled + 1.0);
}

void Time::BeginFixedStep() {
  g.fixed += g.fixedDelta;
  g.inFixed = true;
}
void Time::EndFixedStep() { g.inFixed = false; }

}  // namespace engine
