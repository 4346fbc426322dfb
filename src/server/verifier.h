#pragma once
// The verifier pool: workers that take jobs from the queue in the database and re-play each in a
// child process of the headless game under limits (DESIGN.md's server section lists them), then
// accept the job's score or refuse it with a reason. Stop() lets running verifications finish.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/metrics.h"
#include "server/store.h"

namespace server {

struct VerifierOptions {
  /// The game builds held: version -> path of its binary.
  std::map<std::string, std::string> games;
  int workers = 1;
  int cpuSeconds = 20;
  int memoryMiB = 256;
  int wallSeconds = 30;
  /// Where scratch folders are made (empty: the system's temporary folder).
  std::string scratchRoot;
};

/// What one child run gave.
struct Outcome {
  bool accepted = false;
  std::string reason;  ///< refusal's reason; "crashed" asks for a retry
  std::int64_t score = 0;
  std::string line;  ///< the game's JSON line, when it printed one
  long maxRssKiB = 0;
  double cpuSeconds = 0, wallSeconds = 0;
};

class Verifier {
 public:
  Verifier(Store& store, VerifierOptions options, Metrics& metrics);
  ~Verifier();
  void Start();
  /// Takes no new job, waits for the running ones to finish.
  void Stop();
  /// A job was queued: wakes an idle worker.
  void Wake();
  /// Re-plays `job` and judges it (no database).
  static Outcome Run(const Job& job, const VerifierOptions& options);
  /// Runs and records one job; false when the queue was empty.
  bool WorkOne();
  int Running() const { return running_; }

 private:
  void Loop();
  Store& store_;
  VerifierOptions options_;
  Metrics& metrics_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> running_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::thread> threads_;
};

}  // namespace server
