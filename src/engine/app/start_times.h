#pragma once
// StartTimes: how long the start took, for the whole-process start benchmark (bench/start_bench.sh).
// Off unless the environment setting <PROGRAM>_START_TIMES (AppIdentity::Env) holds the wall
// clock at exec, in nanoseconds since the epoch (`date +%s%N`). Then the run prints, at its end,
// one line for its first frame and one for each scene it showed:
//   start-times first-frame wall-ms W cpu-ms C
//   start-times scene NAME first-frame-at-ms W cpu-ms C first-frame-ms F median-frame-ms M frames N
//   start-times build NAME make-ms B wake-ms A
// W is from exec to the end of that frame (presented), C the process's CPU time by then, F that
// frame's own main-thread time and M the median of the scene's later frames; B how long the
// scene's builder ran and A how long its components took to wake (SceneManager::BuildTimes).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class SceneManager;

class StartTimes {
 public:
  StartTimes();
  bool On() const { return execNs_ != 0; }
  /// Around every frame (update, draw and present). A frame belongs to the scene it started
  /// with, the one it draws: the work of a switch at its end (the next scene made and woken)
  /// counts to the scene that was shown while it ran.
  void BeginFrame(const std::string& activeScene);
  void EndFrame();
  /// The report lines, on stderr.
  void Print(const SceneManager& scenes) const;

 private:
  struct SceneTimes {
    std::string name;
    double atMs = 0, cpuMs = 0, firstMs = 0;
    std::vector<double> later;
  };
  std::int64_t execNs_ = 0;
  std::int64_t frameStartNs_ = 0;
  std::string frameScene_;
  double firstAtMs_ = -1, firstCpuMs_ = 0;
  std::vector<SceneTimes> scenes_;
};

}  // namespace engine
