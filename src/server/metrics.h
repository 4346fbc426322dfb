#pragma once
// Counters and latency histograms in Prometheus's text format, and the token buckets of the
// rate limits. Thread-safe.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace server {

class Metrics {
 public:
  /// Adds 1 to counter `name` with `labels` ("route=\"/v1/games\",code=\"202\"").
  void Count(const std::string& name, const std::string& labels = "", double by = 1);
  /// Observes one duration of `name` in seconds.
  void Observe(const std::string& name, const std::string& labels, double seconds);
  /// A value read when /metrics is asked (queue depth).
  void Gauge(const std::string& name, std::function<double()> read);
  std::string Text() const;
  double Value(const std::string& name, const std::string& labels = "") const;

 private:
  struct Histogram {
    std::vector<std::uint64_t> buckets;
    std::uint64_t count = 0;
    double sum = 0;
  };
  mutable std::mutex mutex_;
  std::map<std::string, std::map<std::string, double>> counters_;
  std::map<std::string, std::map<std::string, Histogram>> histograms_;
  std::map<std::string, std::function<double()>> gauges_;
};

/// Token buckets by key: `rate` tokens a second, at most `burst` held.
class RateLimiter {
 public:
  RateLimiter(double rate, double burst) : rate_(rate), burst_(burst) {}
  /// Takes a token for `key`; false (and the seconds to wait) when none is left.
  bool Take(const std::string& key, double& retryAfter);

 private:
  struct Bucket {
    double tokens;
    std::chrono::steady_clock::time_point at;
  };
  double rate_, burst_;
  std::mutex mutex_;
  std::map<std::string, Bucket> buckets_;
};

}  // namespace server
