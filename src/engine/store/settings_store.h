#pragma once
// SettingsStore: the persistent key-value store of player data. String keys; int or string
// values; defaults on read; a has-key test; no delete.
//
// - One SQLite file, "settings.db" in Paths::DataDir() for the default store.
// - Every change is durable when the setter returns: WAL journal with synchronous=FULL, so a
//   commit is one append to the log plus one fsync, and survives a crash or a power cut. A new
//   file is built beside its name without syncs and takes its name at its first commit, which
//   costs two fsyncs (the file and its folder): until then there is no file, so a crash leaves
//   none or a whole one. Closing folds the log into the file (two fsyncs when the log holds
//   commits). A scratch store (Durability::Scratch) never syncs.
// - Reads are served from an in-memory copy loaded at open; writing the value a key already
//   holds returns without touching SQLite or the disk (the energy meter rewrites a key every
//   frame).
// - A file that is not a database, fails its integrity check, or whose "settings" is not the
//   store's own table (other columns, no key, a view, STRICT types, triggers, indexes) is moved
//   aside as "settings.db.corrupt-YYYYmmdd-HHMMSS" and a fresh store starts, with one log line;
//   the values a foreign table still gives up are carried over.
// - When the disk refuses a write (read-only, full, I/O error) the value is kept in memory, one
//   log line says so, and the store retries the pending writes on later changes (at most once
//   a second) and on Flush(); reads keep answering from memory meanwhile. Only the first open
//   checks the whole file; a retry reads the schema alone.
// - Keys and values reach SQLite only as bound parameters.
// - A Transaction groups writes: every change made while one lives is committed together when
//   the outermost one ends (one append to the log, one fsync), so a crash leaves either all of
//   it or none of it. Reads meanwhile see its changes (they are in memory at once); a
//   transaction opened inside another joins it. A disk that refuses the commit keeps the whole
//   change pending in memory, retried as one with the other held writes.
//
// Main thread only, like the rest of the engine.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SettingsStore {
 public:
  struct Impl;

  /// Counters of what the store has asked of the disk, for tests and benchmarks.
  struct IoStats {
    std::uint64_t reads = 0;   ///< file reads issued by SQLite
    std::uint64_t writes = 0;  ///< file writes issued by SQLite
    std::uint64_t syncs = 0;   ///< fsync calls issued by SQLite
    std::uint64_t commits = 0; ///< changes committed
  };

  /// How far a commit goes before the setter returns.
  enum class Durability {
    Durable,  ///< on the disk: one fsync a commit (a player's saves)
    Scratch,  ///< handed to the system only, never synced: saves thrown away after the run
              ///< (replays, tours, benchmarks), which a crash may leave half written
  };

  /// Opens (or creates) the file at `file`. Never throws for a bad file or a bad disk: see the
  /// rules above.
  static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& file,
                                             Durability durability = Durability::Durable);

  /// The store the game uses: opened on first use at Paths::DataDir()/"settings.db".
  static SettingsStore& Default();
  /// Replaces the default store by one opened at `file` (tests, tools, scratch runs). Returns it.
  static SettingsStore& OpenDefault(const std::filesystem::path& file,
                                    Durability durability = Durability::Durable);
  /// The longest file path the store can open (SQLite's limit on this system).
  static std::size_t MaxPathLength();
  /// Closes the default store; the next Default() opens it again from Paths::DataDir().
  static void CloseDefault();

  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // ---- reads (memory only) ----
  bool HasKey(std::string_view key) const;
  /// The int under key; `fallback` when absent. A key holding a whole decimal int as text
  /// ("5000") reads as that number; any other text reads as `fallback`, with one log line naming
  /// the key (once per key), and stays stored as it is until the key is written.
  int GetInt(std::string_view key, int fallback = 0) const;
  /// True when the key holds a text that GetInt cannot read as a number.
  bool HoldsUnreadableInt(std::string_view key) const;
  /// A whole decimal: an optional '-' and digits, nothing else; kept at the ends of an int.
  static std::optional<int> ParseWholeNumber(std::string_view text);
  /// The string under key; `fallback` when absent or when the key holds an int.
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  /// One stored value: an int or a string.
  struct Entry {
    std::string key;
    bool isInt = false;
    int intValue = 0;
    std::string text;
  };
  /// Every stored value, sorted by key (replays start from them; state hashes read them).
  std::vector<Entry> Entries() const;

  // ---- writes (durable on return, unless the disk refuses or a transaction is open) ----
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);

  /// One change made of several writes, kept whole across a crash:
  ///
  ///     {
  ///       engine::SettingsStore::Transaction tx(store);
  ///       store.SetInt("a", 1);
  ///       store.SetInt("b", 2);
  ///     }  // both written here, in one commit
  ///
  /// A nested transaction joins the outermost one; only the outermost end commits. Nothing is
  /// rolled back in memory: the values set stay what reads give, whether the disk took them at
  /// once or holds them pending. Flush() inside a transaction writes nothing. A transaction must
  /// end before its store is closed or replaced.
  class Transaction {
   public:
    explicit Transaction(SettingsStore& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

   private:
    Impl* impl_;
  };
  /// True while a Transaction on this store is open.
  bool InTransaction() const;

  /// Retries pending writes now. True when nothing is pending afterwards (false inside an open
  /// transaction while anything is pending).
  bool Flush();
  /// True while changes are held in memory only because the disk refused them.
  bool HasPendingWrites() const;

  const std::filesystem::path& FilePath() const;
  IoStats Io() const;

  /// Lowers the sync level to NORMAL (the WAL is synced only at checkpoints): a power cut may
  /// then lose the newest commits. For the benchmark's comparison only.
  void UseRelaxedSyncForBenchmark();
  /// Makes every following disk write fail as a full disk would (true) or work again (false).
  /// Tests use it to show that the game keeps running on the values in memory.
  void SimulateDiskFullForTest(bool on);
  /// Lets the next `n` disk writes through and silently drops every one after them (writes,
  /// truncations, syncs and deletions all report success), as if the process had been killed
  /// right after the nth: the file keeps exactly what those writes gave it. Close the store and
  /// open the file again to see what a crash at that point leaves. For the crash tests.
  void CrashAfterWritesForTest(std::uint64_t n);


 private:
  explicit SettingsStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
