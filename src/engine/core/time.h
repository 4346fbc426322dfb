#pragma once
// Game time. Scaled time drives gameplay: a time scale of 0 freezes clocks, countdowns and
// game-second waits together. Unscaled ("real") time keeps running for real-time waits and
// tweens that ask for it. The engine's frame loop is the only writer.

namespace engine {

class Time {
 public:
  /// Scaled seconds of this frame (0 while paused), capped by the maximum frame step.
  static float DeltaTime();
  /// Real seconds of this frame, before the cap and the time scale.
  static float UnscaledDeltaTime();
  /// Seconds of one physics step (default 0.01). Inside FixedUpdate, DeltaTime() returns it too.
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  /// The longest real frame the game simulates (default 0.1 s); longer frames are cut to it.
  static float MaximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  /// 1 is normal speed; 0 pauses game time.
  static float TimeScale();
  static void SetTimeScale(float scale);
  /// Game clock: scaled seconds since the engine started.
  static double GameTime();
  /// Real clock: unscaled seconds since the engine started.
  static double RealTime();
  /// Game clock at the current fixed step.
  static double FixedTime();
  static long long FrameCount();
  static bool InFixedStep();

  /// How many fixed steps a frame runs. Adds the scaled, capped frame time to the accumulator
  /// and takes whole steps out of it: over a run, never more steps than the time asks. A long
  /// frame runs the steps of its time up to the maximum frame step, so physics keeps pace with
  /// the game clock; what lies beyond the cap is dropped (the game slows rather than bursting).
  /// Pure, so the stepping rule is testable without a loop.
  static int FixedStepsFor(double& accumulator, double realDt, double timeScale, double fixedStep,
                           double maxDt);

  // ---- written by the frame loop ----
  static void Reset();
  static void BeginFrame(double realDt);
  static void BeginFixedStep();
  static void EndFixedStep();
  static int TakeFixedSteps();
};

}  // namespace engine
