// The disk cache: hits, misses, damaged and foreign files, folders that cannot be written.
#include "engine/core/disk_cache.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/app_identity.h"

namespace fs = std::filesystem;
using engine::DiskCache;

namespace {

struct DiskCacheTest : ::testing::Test {
  fs::path folder = fs::temp_directory_path() / ("disk_cache_test_" + std::to_string(::getpid()));
  void SetUp() override {
    fs::remove_all(folder);
    DiskCache::SetFolder(folder);
    DiskCache::SetEnabled(true);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(folder, fs::perms::owner_all, ec);
    fs::remove_all(folder, ec);
    DiskCache::SetFolder({});
  }
  static DiskCache::Bytes Payload() { return {1, 2, 3, 250, 0, 7}; }
  std::string FileText(std::string_view key) const {
    std::ifstream in(DiskCache::FileOf(key), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void WriteFile(std::string_view key, const std::string& text) const {
    std::ofstream(DiskCache::FileOf(key), std::ios::binary | std::ios::trunc) << text;
  }
};

}  // namespace

TEST_F(DiskCacheTest, AStoredEntryIsLoadedBackAndAnAbsentOneMisses) {
  EXPECT_FALSE(DiskCache::Load("floor 512"));
  ASSERT_TRUE(DiskCache::Store("floor 512", Payload()));
  EXPECT_EQ(DiskCache::Load("floor 512"), Payload());
  EXPECT_FALSE(DiskCache::Load("floor 256"));
  // Rewriting replaces, and leaves no temporary file behind.
  ASSERT_TRUE(DiskCache::Store("floor 512", {9}));
  EXPECT_EQ(DiskCache::Load("floor 512"), DiskCache::Bytes{9});
  int files = 0;
  for (const auto& e : fs::directory_iterator(folder)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(DiskCacheTest, DamagedOrForeignFilesAreMissesAndAreRewritten) {
  ASSERT_TRUE(DiskCache::Store("k", Payload()));
  const std::string good = FileText("k");
  struct Case {
    const char* what;
    std::string text;
  };
  std::string flipped = good;
  flipped[flipped.size() - 12] ^= 0x40;  // a payload byte
  std::string otherKey = good;
  otherKey[otherKey.find('k', 20)] = 'j';  // the same file name holding another key's entry
  const Case cases[] = {
      {"empty", ""},
      {"not ours", "hello, this is some other program's file"},
      {"cut short", good.substr(0, good.size() - 3)},
      {"a byte flipped", flipped},
      {"another key", otherKey},
      {"longer", good + "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("k", c.text);
    EXPECT_FALSE(DiskCache::Load("k"));
    ASSERT_TRUE(DiskCache::Store("k", Payload()));
    EXPECT_EQ(DiskCache::Load("k"), Payload());
  }
}

TEST_F(DiskCacheTest, AnotherVersionsEntryIsAMiss) {
  const engine::AppIdentity before = engine::AppIdentity::Get();
  ASSERT_TRUE(DiskCache::Store("k", Payload()));
  const std::string mine = FileText("k");
  // The same layout written by another version: one character of the version text differs.
  const std::string version = before.version;
  std::string theirs = mine;
  const auto at = theirs.find(version, 8);  // past the magic
  ASSERT_NE(at, std::string::npos);
  theirs[at] = theirs[at] == '9' ? '8' : '9';
  WriteFile("k", theirs);
  EXPECT_FALSE(DiskCache::Load("k"));
}

TEST_F(DiskCacheTest, AFolderThatCannotBeWrittenIsToleratedAndNothingIsStored) {
  // A folder below a regular file can never be made, whoever runs the test; a folder without
  // write permission stops everyone but the superuser.
  fs::create_directories(folder);
  std::ofstream(folder / "file") << "x";
  DiskCache::SetFolder(folder / "file" / "cache");
  EXPECT_FALSE(DiskCache::Store("k", Payload()));
  EXPECT_FALSE(DiskCache::Load("k"));

  const fs::path locked = folder / "locked";
  fs::create_directories(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  DiskCache::SetFolder(locked);
  if (::access(locked.c_str(), W_OK) == 0) return;  // the superuser writes anyway
  EXPECT_FALSE(DiskCache::Store("k", Payload()));
  EXPECT_FALSE(DiskCache::Load("k"));
  fs::permissions(locked, fs::perms::owner_all);
}

TEST_F(DiskCacheTest, OffMeansEveryLoadMissesAndNothingIsWritten) {
  ASSERT_TRUE(DiskCache::Store("k", Payload()));
  DiskCache::SetEnabled(false);
  EXPECT_FALSE(DiskCache::Load("k"));
  EXPECT_FALSE(DiskCache::Store("j", Payload()));
  DiskCache::SetEnabled(true);
  EXPECT_FALSE(fs::exists(DiskCache::FileOf("j")));
}
