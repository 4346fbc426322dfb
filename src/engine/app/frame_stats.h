#pragma once
// FrameStats: every frame's main-thread time of a run, for the frame-time benchmark
// (bench/frame_time_bench.sh). On with <PROGRAM>_FRAME_TIMES=1; the run then prints, at its end:
//   frame-times frames N p50-ms A p99-ms B max-ms C late-max-ms D work-p50-ms E work-p99-ms F
//     work-max-ms G work-late-max-ms H wait-share-pct W raster-cpu-ms R main-cpu-ms M
//     cpu-p50-ms I cpu-p99-ms J cpu-max-ms K cpu-late-max-ms L driver-share-pct S
// A to C over every frame, D the longest frame after the first second; E to H the same of the
// frame's own work, without the present's wait for the GL driver to finish the frame (on a
// machine without a GPU, the software rasteriser's drawing); W that wait's share of all the
// frames' time, R the CPU time of the driver's rasteriser threads (Mesa's llvmpipe; 0 where there
// are none) and M the main thread's. I to L the same of the frame's CPU side alone: its time
// outside every GL call and outside the present, which on a software rasteriser is the time the
// game and the renderer's own code take (what a GPU would leave of the frame); S the share of
// all the frames' time spent inside GL calls, the present included.
#include <string>
#include <vector>

namespace engine {

class FrameStats {
 public:
  /// One frame: its whole main-thread time, the wait for the driver at its present and the
  /// time inside the driver's other calls, in seconds.
  void Add(double frameSeconds, double waitSeconds, double driverSeconds = 0);
  std::size_t Count() const { return frames_.size(); }
  /// The line above; `skipFrames` frames are left out of late-max (the first second's).
  std::string Summary(std::size_t skipFrames) const;
  /// The p-th percentile (0 to 100, nearest rank) of a list; 0 for an empty one.
  static double Percentile(std::vector<double> values, double p);

 private:
  std::vector<double> frames_, work_, cpu_;
  double waited_ = 0, inDriver_ = 0;
};

}  // namespace engine
