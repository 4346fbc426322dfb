#include "engine/core/disk_cache.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <system_error>

#include <unistd.h>

#include "engine/core/app_identity.h"
#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// File layout: magic, the version's and the key's lengths and texts, the payload's length, the
// payload, then a hash of everything before it. A foreign, old or damaged file fails one check.
constexpr char kMagic[8] = {'E', 'N', 'G', 'C', 'A', 'C', 'H', '1'};

struct State {
  std::mutex mutex;
  fs::path folder;  // empty: the default
  bool enabled = true;
  bool warned = false;
  DiskCache::Counts counts;
};

State& S() {
  static State s;
  return s;
}

fs::path DefaultFolder() {
  const std::string program = AppIdentity::Get().program;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return fs::path(xdg) / program;
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache" / program;
  return fs::temp_directory_path() / (program + "-cache");
}

// The program's version and its build: a rebuilt program (new recipes, same version number) must
// not read pictures painted by the old one. The executable's size and time stand for its build.
const std::string& VersionText() {
  static const std::string text = [] {
    std::string v = AppIdentity::Get().version;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
      const auto size = fs::file_size(exe, ec);
      const auto time = fs::last_write_time(exe, ec);
      // The tick count's type is the library's (emscripten's libc++ counts in __int128, which
      // no stream prints); 64 bits hold any file time of this century.
      if (!ec) v += Str(" build ", size, "-", static_cast<long long>(time.time_since_epoch().count()));
    }
    return v;
  }();
  return text;
}

void PutU64(DiskCache::Bytes& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

bool GetU64(const DiskCache::Bytes& in, std::size_t& at, std::uint64_t& v) {
  if (in.size() < at + 8) return false;
  v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(in[at + i]) << (8 * i);
  at += 8;
  return true;
}

void PutText(DiskCache::Bytes& out, std::string_view s) {
  PutU64(out, s.size());
  out.insert(out.end(), s.begin(), s.end());
}

bool TextIs(const DiskCache::Bytes& in, std::size_t& at, std::string_view expected) {
  std::uint64_t n = 0;
  if (!GetU64(in, at, n) || n != expected.size() || in.size() - at < n) return false;
  if (std::memcmp(in.data() + at, expected.data(), n) != 0) return false;
  at += n;
  return true;
}

// A check of the whole file, eight bytes a step: entries run to megabytes (the music), so a
// byte-wise hash would cost more than reading them.
std::uint64_t HashBytes(const std::uint8_t* p, std::size_t n) {
  std::uint64_t h = 0x9e3779b97f4a7c15ull ^ n;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * 0xff51afd7ed558ccdull;
    h ^= h >> 29;
  }
  for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  h ^= h >> 33;
  return h * 0xc4ceb9fe1a85ec53ull;
}

void Count(std::uint64_t DiskCache::Counts::*field) {
  std::lock_guard lock(S().mutex);
  ++(S().counts.*field);
}

}  // namespace

std::uint64_t StableHash(std::string_view text, std::uint64_t seed) {
  std::uint64_t h = seed;
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

fs::path DiskCache::Folder() {
  std::lock_guard lock(S().mutex);
  return S().folder.empty() ? DefaultFolder() : S().folder;
}

void DiskCache::SetFolder(const fs::path& folder) {
  std::lock_guard lock(S().mutex);
  S().folder = folder;
  S().warned = false;
}

void DiskCache::SetEnabled(bool on) {
  std::lock_guard lock(S().mutex);
  S().enabled = on;
}

bool DiskCache::Enabled() {
  std::lock_guard lock(S().mutex);
  return S().enabled;
}

DiskCache::Counts DiskCache::Stats() {
  std::lock_guard lock(S().mutex);
  return S().counts;
}

fs::path DiskCache::FileOf(std::string_view key) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(StableHash(key)));
  return Folder() / name;
}

std::optional<DiskCache::Bytes> DiskCache::Load(std::string_view key) {
  if (!Enabled()) return std::nullopt;
  const fs::path file = FileOf(key);
  std::ifstream in(file, std::ios::binary);
  Bytes data;
  if (in) {
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0 && size < (std::streamoff(1) << 31)) {
      data.resize(static_cast<std::size_t>(size));
      in.read(reinterpret_cast<char*>(data.data()), size);
      if (!in) data.clear();
    }
  }
  std::size_t at = sizeof kMagic;
  std::uint64_t length = 0, sum = 0;
  const bool ok = data.size() >= sizeof kMagic + 8 && std::memcmp(data.data(), kMagic, sizeof kMagic) == 0 &&
                  TextIs(data, at, VersionText()) && TextIs(data, at, key) && GetU64(data, at, length) &&
                  data.size() - at >= 8 && length == data.size() - at - 8;
  if (ok) {
    const std::size_t payloadEnd = at + static_cast<std::size_t>(length);
    std::size_t sumAt = payloadEnd;
    if (GetU64(data, sumAt, sum) && sum == HashBytes(data.data(), payloadEnd)) {
      Count(&Counts::hits);
      return Bytes(data.begin() + static_cast<std::ptrdiff_t>(at), data.begin() + static_cast<std::ptrdiff_t>(payloadEnd));
    }
  }
  Count(&Counts::misses);
  return std::nullopt;
}

bool DiskCache::Store(std::string_view key, const Bytes& bytes) {
  if (!Enabled()) return false;
  const fs::path file = FileOf(key);
  Bytes out(kMagic, kMagic + sizeof kMagic);
  PutText(out, VersionText());
  PutText(out, key);
  PutU64(out, bytes.size());
  out.insert(out.end(), bytes.begin(), bytes.end());
  PutU64(out, HashBytes(out.data(), out.size()));

  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  // A name of its own per writer and thread, so two writers of one key never share a half file.
  static std::atomic<unsigned> serial{0};
  const fs::path temp = file.parent_path() / Str(file.filename().string(), ".", ::getpid(), ".", serial++, ".tmp");
  bool ok = false;
  {
    std::ofstream o(temp, std::ios::binary | std::ios::trunc);
    if (o) {
      o.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
      o.close();
      ok = static_cast<bool>(o);
    }
  }
  if (ok) {
    fs::rename(temp, file, ec);
    ok = !ec;
  }
  if (!ok) {
    fs::remove(temp, ec);
    bool first = false;
    {
      std::lock_guard lock(S().mutex);
      ++S().counts.failedStores;
      first = !S().warned;
      S().warned = true;
    }
    if (first) Log::Line(Str("cache: cannot write in ", file.parent_path().string(), "; pictures and sounds are made anew each start"));
    return false;
  }
  Count(&Counts::stores);
  return true;
}

}  // namespace engine
