#pragma once
// Internal to the store: a SQLite VFS that forwards to the platform's default VFS and counts
// the reads, writes and syncs it passes on, so tests and benchmarks can see exactly what a call
// cost the disk. It can also refuse writes the way a full disk does, and drop every write after
// a given one the way a killed process never makes them. One instance per store,
// registered under a unique name for the store's lifetime.
#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "engine/store/settings_store.h"

namespace engine {

class CountingVfs {
 public:
  CountingVfs();
  ~CountingVfs();
  CountingVfs(const CountingVfs&) = delete;
  CountingVfs& operator=(const CountingVfs&) = delete;

  /// The name to pass to sqlite3_open_v2.
  const char* Name() const { return name_.c_str(); }
  SettingsStore::IoStats Stats() const { return stats_; }
  void SetFailWrites(bool on) { failWrites_ = on; }
  /// Lets `n` more writes through, then drops (and reports as done) every write, truncation,
  /// sync and deletion.
  void CrashAfterWrites(std::uint64_t n) {
    crashArmed_ = true;
    writesBeforeCrash_ = n;
  }

 private:
  friend struct CountingVfsAccess;
  sqlite3_vfs vfs_{};
  sqlite3_vfs* real_ = nullptr;
  std::string name_;
  SettingsStore::IoStats stats_;
  bool failWrites_ = false;
  bool crashArmed_ = false;
  std::uint64_t writesBeforeCrash_ = 0;
};

}  // namespace engine
