#include "engine/store/settings_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <functional>
#include <set>
#include <system_error>
#include <unordered_map>
#include <variant>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/store/internal/counting_vfs.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__
// In the browser the saves folder is a file system kept in IndexedDB (the page mounts it before
// main): a commit reaches IndexedDB only when the folder is copied there, which the page does
// after every durable write, one copy at a time.
void AfterDurableWrite() {
  EM_ASM({
    if (typeof Module.syncSaves === 'function') Module.syncSaves();
  });
}
void SayWhereSavesLive() {
  static bool said = false;
  if (said) return;
  said = true;
  Log::Line("settings: the browser copies the saves to IndexedDB after each write; a tab killed during a copy can lose the newest writes");
}
#else
void AfterDurableWrite() {}
void SayWhereSavesLive() {}
#endif

using Value = std::variant<int, std::string>;

struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

bool SameValue(const Value& held, int v) {
  const int* p = std::get_if<int>(&held);
  return p && *p == v;
}
bool SameValue(const Value& held, std::string_view v) {
  const std::string* p = std::get_if<std::string>(&held);
  return p && *p == v;
}

// Disk trouble that leaves the file itself sound: wait and retry rather than move anything.
bool IsDiskRefusal(int rc) {
  switch (rc & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PERM:
    case SQLITE_NOMEM:
      return true;
    default:
      return false;
  }
}

std::string LocalStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

constexpr auto kRetryInterval = std::chrono::seconds(1);

// The one table the store writes, as SQLite keeps its text in the schema.
constexpr const char* kCreateTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

std::string Normalised(std::string_view sql) {
  std::string out;
  bool space = false;
  for (char c : sql) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// The default store is closed (and any held change saved, with its log line) at exit. Touching
// the log first makes the log outlive it.
struct DefaultSlot {
  std::unique_ptr<SettingsStore> store;
  DefaultSlot() { (void)Log::Tail(); }
};
std::unique_ptr<SettingsStore>& DefaultStore() {
  static DefaultSlot slot;
  return slot.store;
}

}  // namespace

struct SettingsStore::Impl {
  std::filesystem::path file;
  CountingVfs vfs;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values;
  // Keys whose value in memory has not reached the disk yet.
  std::set<std::string, std::less<>> pending;
  /// Int reads of keys holding a text that is no number, each said once.
  mutable std::set<std::string, std::less<>> unreadableSaid;
  bool degraded = false;
  std::chrono::steady_clock::time_point lastAttempt{};
  bool relaxed = false;
  bool scratch = false;
  // A new durable file is built beside its name (ProvisionalPath) without syncs and takes its
  // name with the first commit: until then no settings file exists, so a crash leaves either
  // none or a whole one.
  bool provisional = false;
  std::uint64_t commits = 0;
  // Syncs the store makes itself, past SQLite: a new file's and its folder's.
  std::uint64_t ownSyncs = 0;
  // An open transaction: how deep it is nested and the keys it changed, in memory so far.
  int txDepth = 0;
  std::set<std::string, std::less<>> txKeys;

  ~Impl() {
    CloseDb();
    // A new file that never took a commit held nothing: no file is left for it.
    if (provisional) RemoveFileAndLog(ProvisionalPath());
  }

  void CloseDb() {
    if (upsert) sqlite3_finalize(upsert);
    upsert = nullptr;
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  std::string Error() const { return db ? sqlite3_errmsg(db) : "cannot open the file"; }

  int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

  // Named by the process and the store, so that two first runs at once never take each
  // other's.
  std::filesystem::path provisionalPath;
  const std::filesystem::path& ProvisionalPath() {
    static std::atomic<unsigned> opened{0};
    if (provisionalPath.empty()) provisionalPath = Str(file.string(), ".new-", ::getpid(), "-", ++opened);
    return provisionalPath;
  }

  void RemoveFileAndLog(const std::filesystem::path& p) {
    std::error_code ignored;
    std::filesystem::remove(p, ignored);
    std::filesystem::remove(p.string() + "-wal", ignored);
    std::filesystem::remove(p.string() + "-shm", ignored);
  }

  // fsync of a file or a folder by its path; false when it could not be done.
  bool SyncPath(const std::filesystem::path& p, bool folder) {
    const int fd = ::open(p.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd < 0) return false;
    ++ownSyncs;
    const bool ok = (folder ? ::fsync(fd) : ::fdatasync(fd)) == 0;
    ::close(fd);
    return ok;
  }

  // The first commit of a new file reached the provisional file, unsynced: fold its log in, put
  // the file on the disk with one sync, give it its name and make the name durable with a sync
  // of the folder. Then the store goes on in the file under its own name. False when any step
  // failed: the values stay in memory, held as pending, and the file is made again later.
  bool Promote() {
    const std::filesystem::path from = ProvisionalPath();
    const bool folded = Exec("PRAGMA wal_checkpoint(TRUNCATE)") == SQLITE_OK;
    CloseDb();
    provisional = false;
    std::error_code ec;
    bool takenMeanwhile = false;
    if (folded && SyncPath(from, false)) {
#ifdef __EMSCRIPTEN__
      std::filesystem::rename(from, file, ec);
#else
      // A link never replaces a file another run made meanwhile; where links are refused (some
      // file systems), a rename.
      if (::link(from.c_str(), file.c_str()) != 0) {
        takenMeanwhile = errno == EEXIST;
        if (!takenMeanwhile) std::filesystem::rename(from, file, ec);
      }
#endif
      if (!ec && !takenMeanwhile) {
        const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
        SyncPath(folder, true);
        RemoveFileAndLog(from);
        if (OpenDb(false, false)) return true;
      }
    }
    // Another run's file is used as it is found, every value of this one written into it by
    // the retry.
    RemoveFileAndLog(from);
    for (const auto& [key, value] : values) pending.insert(key);
    promoteError = takenMeanwhile ? "another run made the file meanwhile" : "the new file could not be made";
    return false;
  }
  std::string promoteError;

  // After a commit that SQLite took: counts it, makes a new file's name durable, and lets the
  // browser copy the folder. False when the new file could not be made.
  bool Committed() {
    if (provisional && !Promote()) return false;
    ++commits;
    if (!scratch) AfterDurableWrite();
    return true;
  }

  enum class Check { Ok, Damaged, Unavailable };

  // Runs the integrity check; a file that is not a database fails here too.
  Check CheckIntegrity(std::string& why) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    std::string first;
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(st);
      if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(st, 0);
        first = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
      }
    }
    if (rc != SQLITE_OK && rc != SQLITE_DONE) why = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) return Check::Damaged;
    if (rc != SQLITE_OK && rc != SQLITE_DONE) return Check::Unavailable;
    if (first != "ok") {
      why = "integrity check: " + first;
      return Check::Damaged;
    }
    return Check::Ok;
  }

  // A "settings" that is not the store's own table (other columns, no key, a view, STRICT types,
  // a trigger or an index that can refuse a write) would refuse writes for ever, which no retry
  // mends: such a file is damaged like one with broken pages. An empty file passes (the table is
  // made next). Reading the schema is cheap, and fails on a file that is not a database.
  Check CheckSchema(std::string& why) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db,
                                "SELECT type, name, sql FROM sqlite_schema "
                                "WHERE tbl_name = 'settings' COLLATE NOCASE OR name = 'settings' COLLATE NOCASE",
                                -1, &st, nullptr);
    std::string stranger;
    if (rc == SQLITE_OK) {
      while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        auto text = [st](int col) {
          const unsigned char* t = sqlite3_column_text(st, col);
          return std::string(t ? reinterpret_cast<const char*>(t) : "");
        };
        const std::string type = text(0), name = text(1), sql = text(2);
        if (type == "table" && name == "settings" && Normalised(sql) == Normalised(kCreateTable))
          continue;
        if (name.rfind("sqlite_autoindex_", 0) != 0 && stranger.empty())
          stranger = type + " " + name;
      }
    }
    if (rc != SQLITE_DONE) why = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_CORRUPT) return Check::Damaged;
    if (rc != SQLITE_DONE) return Check::Unavailable;
    if (!stranger.empty()) {
      why = "its settings are not the store's table (" + stranger + ")";
      return Check::Damaged;
    }
    return Check::Ok;
  }

  // What can still be read from a "settings" of another shape, so that moving the file aside
  // does not take the player's values with it.
  std::vector<std::pair<std::string, Value>> Salvage() {
    std::vector<std::pair<std::string, Value>> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &st, nullptr) != SQLITE_OK) return out;
    while (sqlite3_step(st) == SQLITE_ROW && out.size() < 100000) {
      Value v;
      if (!ReadRow(st, out.emplace_back().first, v)) {
        out.pop_back();
        continue;
      }
      out.back().second = std::move(v);
    }
    sqlite3_finalize(st);
    return out;
  }

  // Moves the damaged file (and its log) aside so that nothing is lost for good.
  void MoveAside(const std::string& why, std::size_t carried = 0) {
    std::string stamp = LocalStamp();
    std::filesystem::path aside = file.string() + ".corrupt-" + stamp;
    for (int n = 2; std::filesystem::exists(aside); ++n)
      aside = file.string() + ".corrupt-" + stamp + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    std::error_code ignored;
    std::filesystem::rename(file.string() + "-wal", aside.string() + "-wal", ignored);
    std::filesystem::remove(file.string() + "-shm", ignored);
    if (ec)
      Log::Line(Str("settings: ", file.string(), " is damaged (", why, ") and could not be moved aside (",
                    ec.message(), "): starting with fresh settings"));
    else
      Log::Line(Str("settings: ", file.string(), " is damaged (", why, "); moved it to ",
                    aside.string(), " and starting with fresh settings",
                    carried ? Str(" (", carried, " value(s) it held carried over)") : std::string()));
    if (ec) std::filesystem::remove(file, ignored);
  }

  // Opens the file, checks it and loads every row into memory. Values already in memory (held
  // while the disk was unavailable) win over the file's.
  //
  // The whole-file integrity check runs only when the store first opens: a retry after the disk
  // refused (once a second at most) reads the schema alone.
  bool OpenDb(bool fullCheck, bool allowMoveAside) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (file.has_parent_path()) {
      std::error_code ignored;
      std::filesystem::create_directories(file.parent_path(), ignored);
    }
    std::error_code sizeError;
    const bool fresh = !std::filesystem::exists(file, sizeError) || std::filesystem::file_size(file, sizeError) == 0;
    provisional = fresh && !scratch;
    std::filesystem::path where = file;
    if (provisional) {
      // What a crash left of an earlier attempt was never a commit: it goes.
      where = ProvisionalPath();
      RemoveFileAndLog(where);
    }
    int rc = sqlite3_open_v2(where.c_str(), &db, flags, vfs.Name());
    if (rc != SQLITE_OK) {
      lastOpenError = Error();
      CloseDb();
      return false;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    std::string why;
    Check check = fullCheck ? CheckIntegrity(why) : Check::Ok;
    std::vector<std::pair<std::string, Value>> carried;
    if (check == Check::Ok) {
      check = CheckSchema(why);
      if (check == Check::Damaged) carried = Salvage();
    }
    switch (check) {
      case Check::Ok: break;
      case Check::Unavailable:
        lastOpenError = why;
        CloseDb();
        return false;
      case Check::Damaged: {
        CloseDb();
        if (!allowMoveAside) {
          lastOpenError = why;
          return false;
        }
        MoveAside(why, carried.size());
        for (auto& [key, value] : carried)
          if (!pending.count(key)) {
            values[key] = std::move(value);
            pending.insert(key);
          }
        if (!OpenDb(false, false)) return false;
        if (!pending.empty() && !Flush(/*quiet=*/true) && !degraded) {
          degraded = true;
          lastAttempt = std::chrono::steady_clock::now();
          Log::Line(Str("settings: cannot save to ", file.string(), " (", Error(),
                        "): keeping changes in memory and retrying"));
        }
        return true;
      }
    }
    // WAL: a commit appends to the log and syncs it once (FULL); the rollback journal would
    // sync the journal, the file and the directory on every commit.
    //
    // A new file is made without syncs (turning it to WAL alone would sync the journal, the
    // file and the folder, about seven times). A durable one is provisional until its first
    // commit (Promote): two syncs in all, the file and its folder.
    if (fresh) Exec("PRAGMA synchronous=OFF");
    Exec("PRAGMA journal_mode=WAL");
    Exec((std::string("CREATE TABLE IF NOT EXISTS ") + (kCreateTable + std::strlen("CREATE TABLE "))).c_str());
    Exec(scratch || provisional ? "PRAGMA synchronous=OFF"
         : relaxed             ? "PRAGMA synchronous=NORMAL"
                               : "PRAGMA synchronous=FULL");
    // Checkpoint every 256 commits (a log of about 1 MiB) and never cut the log below that:
    // after the first round the log is rewritten in place, so a commit's fsync never has to
    // grow the file as well.
    Exec("PRAGMA wal_autocheckpoint=256");
    Exec("PRAGMA journal_size_limit=4194304");
    rc = sqlite3_prepare_v3(db,
                            "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    if (rc != SQLITE_OK) {
      lastOpenError = Error();
      CloseDb();
      return false;
    }
    LoadRows();
    return true;
  }

  // One row of a SELECT key, value; false for a row with no key or no value.
  static bool ReadRow(sqlite3_stmt* st, std::string& key, Value& v) {
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    if (!k) return false;
    key.assign(k, static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    switch (sqlite3_column_type(st, 1)) {
      // Numbers beyond an int (a hand edit) are kept at its ends, fractions cut: one line each.
      case SQLITE_INTEGER: {
        const sqlite3_int64 n = sqlite3_column_int64(st, 1);
        const int kept = static_cast<int>(std::clamp<sqlite3_int64>(n, INT32_MIN, INT32_MAX));
        if (kept != n) Log::Line(Str("settings: \"", key, "\" holds ", n, ": read as ", kept));
        v = kept;
        return true;
      }
      case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(st, 1);
        const int kept = static_cast<int>(std::clamp<sqlite3_int64>(sqlite3_column_int64(st, 1), INT32_MIN, INT32_MAX));
        if (static_cast<double>(kept) != d) Log::Line(Str("settings: \"", key, "\" holds ", d, ": read as ", kept));
        v = kept;
        return true;
      }
      case SQLITE_NULL: return false;
      default: {
        const char* s = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        v = std::string(s ? s : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 1)));
        return true;
      }
    }
  }

  void LoadRows() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &st, nullptr) != SQLITE_OK)
      return;
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string key;
      Value v;
      if (!ReadRow(st, key, v) || pending.count(key)) continue;
      values[std::move(key)] = std::move(v);
    }
    sqlite3_finalize(st);
  }

  // One autocommit upsert; true when it reached the disk.
  int WriteRow(std::string_view key, const Value& v) {
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* n = std::get_if<int>(&v))
      sqlite3_bind_int(upsert, 2, *n);
    else {
      const std::string& s = std::get<std::string>(v);
      sqlite3_bind_text(upsert, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    int rc = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
    if (rc == SQLITE_DONE) return SQLITE_OK;
    if (!sqlite3_get_autocommit(db)) Exec("ROLLBACK");
    return rc;
  }

  void EnterDegraded(std::string_view key, const std::string& why) {
    pending.emplace(key);
    lastAttempt = std::chrono::steady_clock::now();
    if (degraded) return;
    degraded = true;
    Log::Line(Str("settings: cannot save to ", file.string(), " (", why,
                  "): keeping changes in memory and retrying"));
  }

  template <class V>
  void Set(std::string_view key, V value) {
    auto it = values.find(key);
    if (it != values.end() && SameValue(it->second, value)) {
      if (degraded) MaybeRetry();
      return;
    }
    if (it == values.end())
      it = values.emplace(std::string(key), Value{}).first;
    if constexpr (std::is_same_v<V, int>)
      it->second = value;
    else
      it->second = std::string(value);
    if (txDepth > 0) {
      txKeys.emplace(key);
      return;
    }
    if (degraded) {
      pending.emplace(key);
      MaybeRetry();
      return;
    }
    int rc = WriteRow(key, it->second);
    if (rc == SQLITE_OK) {
      if (!Committed()) EnterDegraded(key, promoteError);
      return;
    }
    EnterDegraded(key, IsDiskRefusal(rc) ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  }

  // Writes the keys in one BEGIN IMMEDIATE ... COMMIT: one append to the log, one fsync. On
  // failure nothing of it is in the file. Returns SQLITE_OK or the failing code.
  int WriteAll(const std::set<std::string, std::less<>>& keys) {
    if (Exec("BEGIN IMMEDIATE") != SQLITE_OK) return sqlite3_extended_errcode(db);
    for (const std::string& key : keys) {
      auto it = values.find(key);
      if (it == values.end()) continue;
      if (int rc = WriteRow(key, it->second); rc != SQLITE_OK) {
        if (!sqlite3_get_autocommit(db)) Exec("ROLLBACK");
        return rc;
      }
    }
    if (Exec("COMMIT") != SQLITE_OK) {
      const int rc = sqlite3_extended_errcode(db);
      if (!sqlite3_get_autocommit(db)) Exec("ROLLBACK");
      return rc;
    }
    return SQLITE_OK;
  }

  void EndTransaction() {
    if (txDepth <= 0 || --txDepth > 0) return;
    std::set<std::string, std::less<>> keys;
    keys.swap(txKeys);
    if (keys.empty()) return;
    if (degraded) {
      pending.insert(keys.begin(), keys.end());
      MaybeRetry();
      return;
    }
    const int rc = keys.size() == 1 ? WriteRow(*keys.begin(), values.find(*keys.begin())->second) : WriteAll(keys);
    if (rc == SQLITE_OK) {
      if (!Committed()) EnterDegraded(*keys.begin(), promoteError);
      return;
    }
    // The whole change waits in memory, as one: a retry writes it with the rest of what is held.
    pending.insert(keys.begin(), keys.end());
    EnterDegraded(*keys.begin(), IsDiskRefusal(rc) && db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  }

  void MaybeRetry() {
    auto now = std::chrono::steady_clock::now();
    if (now - lastAttempt >= kRetryInterval) Flush();
  }

  bool Flush(bool quiet = false) {
    if (pending.empty()) return true;
    // Held keys that an open transaction changed again would reach the disk without the rest
    // of that change: the retry waits for the transaction's end.
    if (txDepth > 0) return false;
    lastAttempt = std::chrono::steady_clock::now();
    if (!db && !OpenDb(false, true)) return false;
    // An open transaction's keys are not pending yet: they join the disk when it ends.
    if (WriteAll(pending) != SQLITE_OK || !Committed()) return false;
    if (!quiet)
      Log::Line(Str("settings: saving to ", file.string(), " works again; ", pending.size(),
                    " held change(s) saved"));
    pending.clear();
    degraded = false;
    return true;
  }

  std::string lastOpenError;
};

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& file, Durability durability) {
  auto impl = std::make_unique<Impl>();
  impl->file = file;
  impl->scratch = durability == Durability::Scratch;
  SayWhereSavesLive();
  if (!impl->OpenDb(true, true)) {
    impl->degraded = true;
    impl->lastAttempt = std::chrono::steady_clock::now();
    Log::Line(Str("settings: cannot open ", file.string(), " (", impl->lastOpenError,
                  "): playing on settings kept in memory and retrying"));
  }
  return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl)));
}

SettingsStore& SettingsStore::Default() {
  auto& slot = DefaultStore();
  if (!slot) slot = Open(Paths::DataDir() / "settings.db");
  return *slot;
}

SettingsStore& SettingsStore::OpenDefault(const std::filesystem::path& file, Durability durability) {
  auto& slot = DefaultStore();
  slot.reset();
  slot = Open(file, durability);
  return *slot;
}

std::size_t SettingsStore::MaxPathLength() {
  const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
  // SQLite opens the file's "-journal" beside it, which must fit in mxPathname as well.
  constexpr int kJournal = 8;
  return vfs && vfs->mxPathname > kJournal ? static_cast<std::size_t>(vfs->mxPathname - kJournal) : 504;
}

void SettingsStore::CloseDefault() { DefaultStore().reset(); }

SettingsStore::SettingsStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SettingsStore::~SettingsStore() {
  if (impl_->degraded && !impl_->Flush())
    Log::Line(Str("settings: ", impl_->pending.size(), " change(s) could not be saved to ",
                  impl_->file.string()));
}

bool SettingsStore::HasKey(std::string_view key) const {
  return impl_->values.find(key) != impl_->values.end();
}

std::optional<int> SettingsStore::ParseWholeNumber(std::string_view text) {
  const std::size_t digits = !text.empty() && text.front() == '-' ? 1 : 0;
  if (text.size() == digits || text.size() > 4096) return std::nullopt;
  for (std::size_t i = digits; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  long long n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec == std::errc::result_out_of_range) return digits ? INT32_MIN : INT32_MAX;
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return static_cast<int>(std::clamp<long long>(n, INT32_MIN, INT32_MAX));
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return fallback;
  if (const int* n = std::get_if<int>(&it->second)) return *n;
  // A whole number kept as text (a hand edit, another writer) is that number; the next write
  // of the key stores it as an int again.
  const std::string& text = std::get<std::string>(it->second);
  if (const std::optional<int> n = ParseWholeNumber(text)) return *n;
  if (impl_->unreadableSaid.insert(std::string(key)).second)
    Log::Line(Str("settings: \"", key, "\" holds \"", text.substr(0, 40), text.size() > 40 ? "..." : "",
                  "\", not a whole number: reading ", fallback, " and keeping the text until the value changes"));
  return fallback;
}

bool SettingsStore::HoldsUnreadableInt(std::string_view key) const {
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return false;
  const std::string* text = std::get_if<std::string>(&it->second);
  return text && !ParseWholeNumber(*text);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  auto it = impl_->values.find(key);
  if (it != impl_->values.end())
    if (const std::string* s = std::get_if<std::string>(&it->second)) return *s;
  return std::string(fallback);
}

std::vector<SettingsStore::Entry> SettingsStore::Entries() const {
  std::vector<Entry> out;
  out.reserve(impl_->values.size());
  for (const auto& [key, value] : impl_->values) {
    Entry e{key};
    if (const int* n = std::get_if<int>(&value)) {
      e.isInt = true;
      e.intValue = *n;
    } else {
      e.text = std::get<std::string>(value);
    }
    out.push_back(std::move(e));
  }
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return out;
}

void SettingsStore::SetInt(std::string_view key, int value) { impl_->Set(key, value); }

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  impl_->Set(key, value);
}

bool SettingsStore::Flush() { return impl_->Flush(); }

SettingsStore::Transaction::Transaction(SettingsStore& store) : impl_(store.impl_.get()) { ++impl_->txDepth; }

SettingsStore::Transaction::~Transaction() { impl_->EndTransaction(); }

bool SettingsStore::InTransaction() const { return impl_->txDepth > 0; }

bool SettingsStore::HasPendingWrites() const { return !impl_->pending.empty(); }

const std::filesystem::path& SettingsStore::FilePath() const { return impl_->file; }

SettingsStore::IoStats SettingsStore::Io() const {
  IoStats s = impl_->vfs.Stats();
  s.syncs += impl_->ownSyncs;
  s.commits = impl_->commits;
  return s;
}

void SettingsStore::UseRelaxedSyncForBenchmark() {
  impl_->relaxed = true;
  if (impl_->db) impl_->Exec("PRAGMA synchronous=NORMAL");
}

void SettingsStore::SimulateDiskFullForTest(bool on) { impl_->vfs.SetFailWrites(on); }

void SettingsStore::CrashAfterWritesForTest(std::uint64_t n) { impl_->vfs.CrashAfterWrites(n); }

}  // namespace engine
