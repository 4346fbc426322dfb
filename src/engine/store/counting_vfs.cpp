/*
 * Registers a SQLite VFS that hands each call to the platform's default VFS, counting reads,
 * writes and syncs on the way. SQLite enters through the table filled in the constructor; Open
 * then lays a small header in front of the real file object, and every later file call follows
 * that header to the real file and to the owning instance. The counters and the two failure
 * switches live in that instance, so all files opened through it share them. The instance must
 * stay registered, at a fixed address, for as long as a connection uses it.
 */
#include "engine/store/internal/counting_vfs.h"

#include <atomic>
#include <stdexcept>

namespace engine {

// Holds the static callbacks SQLite's C tables need; as a friend of CountingVfs it can reach the
// private counters and switches.
struct CountingVfsAccess {
  struct File {
    // Must stay the first member: SQLite passes a sqlite3_file*, which the helpers below cast back
    // to File*.
    sqlite3_file base;
    CountingVfs* owner;
    sqlite3_file* real;  // the default VFS's file, stored right after this header
  };

  static CountingVfs* Owner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->owner; }
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
  static const sqlite3_io_methods* M(sqlite3_file* f) { return Real(f)->pMethods; }

  // ---- file methods ----
  static int Close(sqlite3_file* f) { return M(f)->xClose(Real(f)); }
  // Not affected by the failure switches, so a page whose write was dropped reads back with its
  // old content.
  static int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
    ++Owner(f)->stats_.reads;
    return M(f)->xRead(Real(f), buf, n, off);
  }
  // True when the process counts as killed before this write: it never reaches the disk.
  static bool Crashed(CountingVfs* owner) {
    // With an allowance of 2, two calls pass and count it down to 0; the third and all later ones
    // are dropped.
    if (!owner->crashArmed_) return false;
    if (owner->writesBeforeCrash_ == 0) return true;
    --owner->writesBeforeCrash_;
    return false;
  }
  // The count rises before either switch is checked, so dropped and refused writes are counted
  // too. The crash check comes first, so a refused write still uses up one of the allowance.
  static int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    ++Owner(f)->stats_.writes;
    if (Crashed(Owner(f))) return SQLITE_OK;
    if (Owner(f)->failWrites_) return SQLITE_FULL;
    return M(f)->xWrite(Real(f), buf, n, off);
  }
  static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    ++Owner(f)->stats_.writes;
    if (Crashed(Owner(f))) return SQLITE_OK;
    if (Owner(f)->failWrites_) return SQLITE_FULL;
    return M(f)->xTruncate(Real(f), size);
  }
  // Tests the crash state directly instead of calling Crashed, because a sync must not use up the
  // write allowance.
  static int Sync(sqlite3_file* f, int flags) {
    ++Owner(f)->stats_.syncs;
    if (Owner(f)->crashArmed_ && Owner(f)->writesBeforeCrash_ == 0) return SQLITE_OK;
    if (Owner(f)->failWrites_) return SQLITE_IOERR_FSYNC;
    return M(f)->xSync(Real(f), flags);
  }
  static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return M(f)->xFileSize(Real(f), size); }
  static int Lock(sqlite3_file* f, int level) { return M(f)->xLock(Real(f), level); }
  static int Unlock(sqlite3_file* f, int level) { return M(f)->xUnlock(Real(f), level); }
  static int CheckReservedLock(sqlite3_file* f, int* out) {
    return M(f)->xCheckReservedLock(Real(f), out);
  }
  static int FileControl(sqlite3_file* f, int op, void* arg) {
    return M(f)->xFileControl(Real(f), op, arg);
  }
  static int SectorSize(sqlite3_file* f) { return M(f)->xSectorSize(Real(f)); }
  static int DeviceCharacteristics(sqlite3_file* f) {
    return M(f)->xDeviceCharacteristics(Real(f));
  }
  // The table below always announces version 3, so SQLite may call the shared-memory and mapping
  // methods even if the real file is older; each therefore checks the real version before using a
  // pointer that an older table lacks.
  static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    if (M(f)->iVersion < 2) return SQLITE_IOERR;
    return M(f)->xShmMap(Real(f), region, size, extend, out);
  }
  static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    if (M(f)->iVersion < 2) return SQLITE_IOERR;
    return M(f)->xShmLock(Real(f), offset, n, flags);
  }
  static void ShmBarrier(sqlite3_file* f) {
    if (M(f)->iVersion >= 2) M(f)->xShmBarrier(Real(f));
  }
  static int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    if (M(f)->iVersion < 2) return SQLITE_OK;
    return M(f)->xShmUnmap(Real(f), deleteFlag);
  }
  // A null result with SQLITE_OK tells SQLite to fall back to an ordinary read. Pages served from
  // a mapping do not raise the read count.
  static int Fetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out) {
    *out = nullptr;
    if (M(f)->iVersion < 3) return SQLITE_OK;
    return M(f)->xFetch(Real(f), off, n, out);
  }
  static int Unfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
    if (M(f)->iVersion < 3) return SQLITE_OK;
    return M(f)->xUnfetch(Real(f), off, p);
  }

  static constexpr sqlite3_io_methods kMethods = {
      3,        Close,      Read,       Write,    Truncate,
      Sync,     FileSize,   Lock,       Unlock,   CheckReservedLock,
      FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock,
      ShmBarrier, ShmUnmap, Fetch,      Unfetch,
  };

  // ---- VFS methods ----
  static CountingVfs* Self(sqlite3_vfs* v) { return static_cast<CountingVfs*>(v->pAppData); }
  static sqlite3_vfs* R(sqlite3_vfs* v) { return Self(v)->real_; }

  static int Open(sqlite3_vfs* v, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    file->owner = Self(v);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // Cleared beforehand so that a null after the real open means that it set no methods.
    file->real->pMethods = nullptr;
    int rc = R(v)->xOpen(R(v), name, file->real, flags, outFlags);
    // SQLite closes a file whose methods are set even when the open failed: mirror the real one.
    file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
    return rc;
  }
  // Counts as a write and uses the crash allowance, but failWrites_ does not stop it.
  static int Delete(sqlite3_vfs* v, const char* name, int syncDir) {
    ++Self(v)->stats_.writes;
    if (Crashed(Self(v))) return SQLITE_OK;
    return R(v)->xDelete(R(v), name, syncDir);
  }
  static int Access(sqlite3_vfs* v, const char* name, int flags, int* out) {
    return R(v)->xAccess(R(v), name, flags, out);
  }
  static int FullPathname(sqlite3_vfs* v, const char* name, int n, char* out) {
    return R(v)->xFullPathname(R(v), name, n, out);
  }
  static void* DlOpen(sqlite3_vfs* v, const char* name) { return R(v)->xDlOpen(R(v), name); }
  static void DlError(sqlite3_vfs* v, int n, char* msg) { R(v)->xDlError(R(v), n, msg); }
  static void (*DlSym(sqlite3_vfs* v, void* h, const char* sym))(void) {
    return R(v)->xDlSym(R(v), h, sym);
  }
  static void DlClose(sqlite3_vfs* v, void* h) { R(v)->xDlClose(R(v), h); }
  static int Randomness(sqlite3_vfs* v, int n, char* out) { return R(v)->xRandomness(R(v), n, out); }
  static int Sleep(sqlite3_vfs* v, int micros) { return R(v)->xSleep(R(v), micros); }
  static int CurrentTime(sqlite3_vfs* v, double* out) { return R(v)->xCurrentTime(R(v), out); }
  static int GetLastError(sqlite3_vfs* v, int n, char* out) {
    return R(v)->xGetLastError ? R(v)->xGetLastError(R(v), n, out) : 0;
  }
  static int CurrentTimeInt64(sqlite3_vfs* v, sqlite3_int64* out) {
    // The real VFS may lack the integer clock; its clock in days is then turned into milliseconds,
    // so 2.5 days gives 216000000.
    if (R(v)->iVersion >= 2 && R(v)->xCurrentTimeInt64) return R(v)->xCurrentTimeInt64(R(v), out);
    double d = 0;
    int rc = R(v)->xCurrentTime(R(v), &d);
    *out = static_cast<sqlite3_int64>(d * 86400000.0);
    return rc;
  }
};

CountingVfs::CountingVfs() {
  static std::atomic<int> next{0};
  sqlite3_initialize();
  real_ = sqlite3_vfs_find(nullptr);
  if (!real_) throw std::runtime_error("SQLite has no default VFS");
  // The counter makes each name unique in the process, as several instances can be registered at
  // once.
  name_ = "counting-vfs-" + std::to_string(++next);
  using A = CountingVfsAccess;
  vfs_.iVersion = 2;
  // SQLite allocates this many bytes per file, so it must cover the header and the real file
  // behind it: 24 + 120 gives 144.
  vfs_.szOsFile = static_cast<int>(sizeof(A::File)) + real_->szOsFile;
  vfs_.mxPathname = real_->mxPathname;
  // SQLite keeps this pointer, so name_ must not change while registered.
  vfs_.zName = name_.c_str();
  vfs_.pAppData = this;
  vfs_.xOpen = A::Open;
  vfs_.xDelete = A::Delete;
  vfs_.xAccess = A::Access;
  vfs_.xFullPathname = A::FullPathname;
  vfs_.xDlOpen = A::DlOpen;
  vfs_.xDlError = A::DlError;
  vfs_.xDlSym = A::DlSym;
  vfs_.xDlClose = A::DlClose;
  vfs_.xRandomness = A::Randomness;
  vfs_.xSleep = A::Sleep;
  vfs_.xCurrentTime = A::CurrentTime;
  vfs_.xGetLastError = A::GetLastError;
  vfs_.xCurrentTimeInt64 = A::CurrentTimeInt64;
  // The 0 leaves the platform's VFS as the default, so a later instance wraps that one and not
  // this.
  if (sqlite3_vfs_register(&vfs_, 0) != SQLITE_OK)
    throw std::runtime_error("cannot register the settings store's SQLite VFS");
}

// Connections must be closed first; the store's Impl does so in its destructor body, before its
// vfs member is destroyed.
CountingVfs::~CountingVfs() { sqlite3_vfs_unregister(&vfs_); }

}  // namespace engine
