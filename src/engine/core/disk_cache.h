#pragma once
// DiskCache: what the program can make again, kept on disk so the next start loads it instead of
// making it (painted pictures, synthesised sounds). A file per key in $XDG_CACHE_HOME/<program>/
// (else ~/.cache/<program>/; the program's name from AppIdentity). Entries are keyed by the
// caller's recipe text and the program's version: a new version never reads an old picture.
//
// The cache is an optimisation and nothing more: a missing, corrupt, truncated or foreign file is
// a miss (and is rewritten by the next Store); a folder that cannot be made or written is
// tolerated (one log line, nothing stored). Writes go to a temporary file renamed into place, so
// a reader never sees half an entry. Every function is thread-safe.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DiskCache {
 public:
  using Bytes = std::vector<std::uint8_t>;

  /// The entry stored under `key`, or nothing (a miss) when it is absent, unreadable, corrupt or
  /// written by another version or for another key.
  static std::optional<Bytes> Load(std::string_view key);
  /// Stores `bytes` under `key`, replacing what was there. false when it could not be written.
  static bool Store(std::string_view key, const Bytes& bytes);

  /// The folder in use (not created until the first Store).
  static std::filesystem::path Folder();
  /// Overrides the folder (tests, tools); an empty path goes back to the default.
  static void SetFolder(const std::filesystem::path& folder);
  /// Off: every Load misses and nothing is stored.
  static void SetEnabled(bool on);
  static bool Enabled();

  /// The file that holds `key` in Folder().
  static std::filesystem::path FileOf(std::string_view key);

  struct Counts {
    std::uint64_t hits = 0, misses = 0, stores = 0, failedStores = 0;
  };
  static Counts Stats();
};

/// A 64-bit FNV-1a hash of `text`: stable across runs and machines.
std::uint64_t StableHash(std::string_view text, std::uint64_t seed = 0xcbf29ce484222325ull);

}  // namespace engine
