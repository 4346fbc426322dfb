/*
 * Times each frame and groups the results by scene, for a report at the end of the run. BeginFrame
 * notes the start and the scene; EndFrame must follow it, and files the duration under that scene.
 * Print only reads what was gathered, and prints nothing if no frame ended.
 */
#include "engine/app/start_times.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/core/app_identity.h"
#include "engine/core/scene_manager.h"

namespace engine {
namespace {
std::int64_t Ns(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}
double Ms(std::int64_t ns) { return static_cast<double>(ns) / 1e6; }
}  // namespace

StartTimes::StartTimes() {
  // A value that does not start with a number reads as 0, which leaves timing off.
  if (const char* v = AppIdentity::Env("START_TIMES")) execNs_ = std::strtoll(v, nullptr, 10);
}

void StartTimes::BeginFrame(const std::string& activeScene) {
  if (!On()) return;
  frameStartNs_ = Ns(CLOCK_MONOTONIC);
  frameScene_ = activeScene;
}

void StartTimes::EndFrame() {
  if (!On()) return;
  // Durations use the monotonic clock, which setting the system time does not shift; the time
  // since exec needs the real-time clock, as execNs_ counts from the epoch.
  const double frameMs = Ms(Ns(CLOCK_MONOTONIC) - frameStartNs_);
  const double atMs = Ms(Ns(CLOCK_REALTIME) - execNs_);
  const double cpuMs = Ms(Ns(CLOCK_PROCESS_CPUTIME_ID));
  if (firstAtMs_ < 0) {
    firstAtMs_ = atMs;
    firstCpuMs_ = cpuMs;
  }
  // Only the last entry is compared, so scenes A, B, A give three entries.
  if (scenes_.empty() || scenes_.back().name != frameScene_) {
    scenes_.push_back({frameScene_, atMs, cpuMs, frameMs, {}});
    return;
  }
  if (scenes_.back().later.size() < 100000) scenes_.back().later.push_back(frameMs);
}

void StartTimes::Print(const SceneManager& scenes) const {
  if (!On() || firstAtMs_ < 0) return;
  std::fprintf(stderr, "start-times first-frame wall-ms %.1f cpu-ms %.1f\n", firstAtMs_, firstCpuMs_);
  for (const SceneTimes& s : scenes_) {
    std::vector<double> later = s.later;
    double median = 0;
    if (!later.empty()) {
      // Works on a copy, as nth_element reorders. With an even count this takes the upper middle:
      // 4, 1, 3, 2 gives 3.
      std::nth_element(later.begin(), later.begin() + static_cast<std::ptrdiff_t>(later.size() / 2), later.end());
      median = later[later.size() / 2];
    }
    std::fprintf(stderr, "start-times scene %s first-frame-at-ms %.1f cpu-ms %.1f first-frame-ms %.2f median-frame-ms %.2f frames %zu\n",
                 s.name.c_str(), s.atMs, s.cpuMs, s.firstMs, median, later.size() + 1);
  }
  for (const SceneManager::BuildTime& b : scenes.BuildTimes())
    std::fprintf(stderr, "start-times build %s make-ms %.2f wake-ms %.2f\n", b.scene.c_str(), b.makeMs, b.wakeMs);
}

}  // namespace engine
