/*
 * Keeps counters, histograms and gauges for Metrics under one mutex and renders them as Prometheus
 * text, and refills and spends RateLimiter's token buckets. Count and Observe update a series by
 * name and label text, creating it on first use, while gauges are stored as functions that run
 * only when Text is called. RateLimiter has its own lock and stores a balance and a time for each
 * key, so refilling is worked out at the next Take and needs no timer.
 */
#include "server/metrics.h"

#include <sstream>

namespace server {
namespace {
constexpr double kBounds[] = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1, 2.5, 5, 10, 30};
constexpr std::size_t kBuckets = sizeof kBounds / sizeof kBounds[0];

// The le label goes after the series' own labels: route="/x" with le="0.5" gives
// {route="/x",le="0.5"}, and empty labels leave no stray comma.
std::string Join(const std::string& labels, const std::string& more) {
  if (labels.empty()) return "{" + more + "}";
  return "{" + labels + "," + more + "}";
}
}  // namespace

void Metrics::Count(const std::string& name, const std::string& labels, double by) {
  std::lock_guard lock(mutex_);
  counters_[name][labels] += by;
}

void Metrics::Observe(const std::string& name, const std::string& labels, double seconds) {
  std::lock_guard lock(mutex_);
  Histogram& h = histograms_[name][labels];
  // A new series gets its buckets here, which lets Text index kBuckets entries without checking.
  if (h.buckets.empty()) h.buckets.assign(kBuckets, 0);
  // Buckets are cumulative, as the text format wants: 0.003 s raises the bucket for 0.005 and
  // those after it, so Text prints them without summing.
  for (std::size_t i = 0; i < kBuckets; ++i)
    if (seconds <= kBounds[i]) ++h.buckets[i];
  ++h.count;
  h.sum += seconds;
}

void Metrics::Gauge(const std::string& name, std::function<double()> read) {
  std::lock_guard lock(mutex_);
  gauges_[name] = std::move(read);
}

double Metrics::Value(const std::string& name, const std::string& labels) const {
  std::lock_guard lock(mutex_);
  // find rather than [] keeps a lookup from creating an empty series; histograms and gauges are
  // not consulted.
  const auto it = counters_.find(name);
  if (it == counters_.end()) return 0;
  const auto jt = it->second.find(labels);
  return jt == it->second.end() ? 0 : jt->second;
}

std::string Metrics::Text() const {
  std::map<std::string, std::function<double()>> gauges;
  std::ostringstream out;
  {
    std::lock_guard lock(mutex_);
    // Copied under the lock so the functions can run after it is released; mutex_ is not
    // recursive, so a gauge that used this Metrics would otherwise deadlock.
    gauges = gauges_;
    for (const auto& [name, series] : counters_) {
      out << "# TYPE " << name << " counter\n";
      for (const auto& [labels, v] : series) out << name << (labels.empty() ? "" : "{" + labels + "}") << " " << v << "\n";
    }
    for (const auto& [name, series] : histograms_) {
      out << "# TYPE " << name << " histogram\n";
      for (const auto& [labels, h] : series) {
        for (std::size_t i = 0; i < kBuckets; ++i) {
          std::ostringstream le;
          le << "le=\"" << kBounds[i] << "\"";
          out << name << "_bucket" << Join(labels, le.str()) << " " << h.buckets[i] << "\n";
        }
        out << name << "_bucket" << Join(labels, "le=\"+Inf\"") << " " << h.count << "\n";
        out << name << "_sum" << (labels.empty() ? "" : "{" + labels + "}") << " " << h.sum << "\n";
        out << name << "_count" << (labels.empty() ? "" : "{" + labels + "}") << " " << h.count << "\n";
      }
    }
  }
  // Read outside the lock: a gauge may ask the database.
  for (const auto& [name, read] : gauges) out << "# TYPE " << name << " gauge\n" << name << " " << read() << "\n";
  return out.str();
}

bool RateLimiter::Take(const std::string& key, double& retryAfter) {
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(mutex_);
  // Full buckets carry no information: drop them now and then so the map stays small.
  if (buckets_.size() > 100000)
    std::erase_if(buckets_, [&](const auto& kv) {
      return kv.second.tokens + rate_ * std::chrono::duration<double>(now - kv.second.at).count() >= burst_;
    });
  // A new key starts with a full bucket, which is why dropping a refilled one above changes no
  // answer.
  auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, now});
  Bucket& b = it->second;
  if (!fresh) {
    b.tokens = std::min(burst_, b.tokens + rate_ * std::chrono::duration<double>(now - b.at).count());
    b.at = now;
  }
  if (b.tokens >= 1) {
    b.tokens -= 1;
    return true;
  }
  // Time until the balance reaches one token: 0.5 left at 2 a second gives 0.25 s. It is written
  // only on refusal.
  retryAfter = (1 - b.tokens) / rate_;
  return false;
}

}  // namespace server
