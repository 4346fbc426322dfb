/*
 * Gathers per-frame times in milliseconds and condenses them into one line of text. Add turns each
 * frame's seconds into three parallel samples (the whole frame, the frame less its wait, and that
 * less the driver calls) and two running totals. Summary takes percentiles and maxima from those
 * lists, shares from the totals, and thread CPU times read from /proc when it is called. The lists
 * are not trimmed, so they grow by one entry per Add.
 */
#include "engine/app/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#ifdef __linux__
#include <unistd.h>
#endif

#include "engine/core/log.h"

namespace engine {
namespace {

// Milliseconds of CPU time of this process's threads: the rasteriser's (named llvmpipe-N by
// Mesa) and the main thread's (the one whose id is the process's).
void ThreadCpu(double& rasterMs, double& mainMs) {
  rasterMs = mainMs = 0;
#ifdef __linux__
  // With ec, a task folder that cannot be opened gives an empty iteration instead of an exception,
  // and both sums stay 0.
  std::error_code ec;
  const long ticks = 100;  // USER_HZ, the unit of /proc's times on Linux
  const std::string self = std::to_string(::getpid());
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    std::ifstream statFile(task.path() / "stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    // The name is in parentheses and may hold spaces: the fields after it are counted from ')'.
    const std::size_t close = stat.rfind(')');
    // A thread that ended after it was listed leaves the text empty, which also ends up here.
    if (close == std::string::npos) continue;
    const std::size_t open = stat.find('(');
    const std::string name = open < close ? stat.substr(open + 1, close - open - 1) : std::string();
    // Skipping ')' and the space makes the state letter the first field read, number 3 in the stat
    // line, so the loop counts from 3 to reach user time at 14 and system time at 15.
    std::istringstream rest(stat.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
      if (i == 14) utime = std::atof(field.c_str());
      if (i == 15) stime = std::atof(field.c_str());
    }
    // For example, 250 user and 50 system ticks give 300 * 1000 / 100 = 3000 ms.
    const double ms = (utime + stime) * 1000.0 / ticks;
    if (name.rfind("llvmpipe", 0) == 0) rasterMs += ms;
    if (task.path().filename() == self) mainMs += ms;
  }
#endif
}

}  // namespace

void FrameStats::Add(double frameSeconds, double waitSeconds, double driverSeconds) {
  frames_.push_back(frameSeconds * 1000.0);
  // A frame of 0.016 s with 0.010 s of wait and 0.004 s of driver calls adds 16, 6 and 2 ms to the
  // three lists. The floor at 0 covers parts that measure longer than the whole.
  work_.push_back(std::max(0.0, frameSeconds - waitSeconds) * 1000.0);
  cpu_.push_back(std::max(0.0, frameSeconds - waitSeconds - driverSeconds) * 1000.0);
  waited_ += waitSeconds * 1000.0;
  inDriver_ += (waitSeconds + driverSeconds) * 1000.0;
}

double FrameStats::Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Nearest rank: the 50th percentile of 5 values is ceil(2.5) = 3, so index 2. A p of 0 gives
  // rank 0, which the next line lifts to 1.
  const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(values.size()));
  const std::size_t i = static_cast<std::size_t>(std::max(1.0, rank)) - 1;
  return values[std::min(i, values.size() - 1)];
}

std::string FrameStats::Summary(std::size_t skipFrames) const {
  const double total = std::accumulate(frames_.begin(), frames_.end(), 0.0);
  // A run with no more than `from` frames has nothing left to scan and reports 0.
  auto maxOf = [](const std::vector<double>& v, std::size_t from) {
    return v.size() > from ? *std::max_element(v.begin() + static_cast<std::ptrdiff_t>(from), v.end()) : 0.0;
  };
  double rasterMs = 0, mainMs = 0;
  ThreadCpu(rasterMs, mainMs);
  char line[768];
  std::snprintf(line, sizeof line,
                "frame-times frames %zu p50-ms %.3f p99-ms %.3f max-ms %.3f late-max-ms %.3f work-p50-ms %.3f "
                "work-p99-ms %.3f work-max-ms %.3f work-late-max-ms %.3f wait-share-pct %.1f raster-cpu-ms %.0f "
                "main-cpu-ms %.0f cpu-p50-ms %.3f cpu-p99-ms %.3f cpu-max-ms %.3f cpu-late-max-ms %.3f "
                "driver-share-pct %.1f",
                frames_.size(), Percentile(frames_, 50), Percentile(frames_, 99), maxOf(frames_, 0),
                maxOf(frames_, skipFrames), Percentile(work_, 50), Percentile(work_, 99), maxOf(work_, 0),
                maxOf(work_, skipFrames), total > 0 ? 100.0 * waited_ / total : 0.0, rasterMs, mainMs,
                Percentile(cpu_, 50), Percentile(cpu_, 99), maxOf(cpu_, 0), maxOf(cpu_, skipFrames),
                total > 0 ? 100.0 * std::min(inDriver_, total) / total : 0.0);
  return line;
}

}  // namespace engine
