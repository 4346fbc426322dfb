/*
 * Writes small JSON files to the temporary folder and reads them with DataTable::ReadList,
 * checking both the result and the last log line. One test covers files that give no list, the
 * other the limit on a list's length. The log tail is cleared before each read, so the line
 * examined belongs to that read.
 */
#include "game/common/data_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "support/scratch_saves.h"

using game::DataTable;

namespace {
std::string LastLog() {
  const auto& tail = engine::Log::Tail();
  return tail.empty() ? std::string() : tail.back();
}
}  // namespace

// Every way a table can be unreadable gives one log line and no table; none of them throws.
TEST(DataTableTest, UnreadableTablesAreOneLogLineEach) {
  engine::Log::SetEcho(false);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "hf-data-table";
  // Leftovers of an aborted run would make mkfifo fail, so the folder starts empty.
  std::filesystem::remove_all(dir);
  // A directory with a table's name. Like the fifo next to it, it exists but is no regular file;
  // opening a fifo to read would block until someone writes.
  std::filesystem::create_directories(dir / "folder.json");
  ::mkfifo((dir / "fifo.json").c_str(), 0600);
  std::ofstream(dir / "bad.json") << "{\"rows\": [1, 2";
  std::ofstream(dir / "nolist.json") << "{\"other\": []}";
  std::ofstream(dir / "empty.json") << "{\"rows\": []}";
  {
    std::ofstream big(dir / "big.json");
    big << "{\"rows\": [";
    // 400000 times 3 bytes is 1200000, above the limit of 1024 KiB, which is 1048576 bytes. The
    // inner block closes the stream, so the whole text is on disk before the read.
    for (int i = 0; i < 400000; ++i) big << "1, ";
    big << "1]}";
  }
  const std::pair<const char*, const char*> cases[] = {
      {"missing.json", "cannot read"},   {"folder.json", "not a regular file"},
      {"fifo.json", "not a regular file"}, {"bad.json", "not valid JSON"},
      {"nolist.json", "no \"rows\" list"}, {"empty.json", "no \"rows\" list"},
      {"big.json", "larger than 1024 KiB"},
  };
  for (const auto& [name, why] : cases) {
    engine::Log::ClearTail();
    EXPECT_FALSE(DataTable::ReadList("rows", name, "rows", dir / name, "built-in rows")) << name;
    EXPECT_NE(LastLog().find(why), std::string::npos) << name << ": " << LastLog();
    // The caller's last argument must appear in the line, so the log tells what is used instead.
    EXPECT_NE(LastLog().find("built-in rows"), std::string::npos) << name;
  }
  std::filesystem::remove_all(dir);
  engine::Log::SetEcho(true);
}

TEST(DataTableTest, LongListsAreCutToFiveHundredEntries) {
  engine::Log::SetEcho(false);
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "hf-data-table-long.json";
  // The limit itself, one above it and far above it: 500 entries pass without a message, 501
  // already lose one.
  const struct {
    int written;
    std::size_t read;
    bool cutSaid;
  } cases[] = {{500, 500, false}, {501, 500, true}, {5001, 500, true}};
  for (const auto& c : cases) {
    {
      std::ofstream out(file);
      out << "{\"rows\": [";
      for (int i = 0; i < c.written; ++i) out << (i ? ", " : "") << i;
      out << "]}";
    }
    engine::Log::ClearTail();
    const auto rows = DataTable::ReadList("rows", "", "rows", file, "built-in rows");
    ASSERT_TRUE(rows) << c.written;
    EXPECT_EQ(rows->size(), c.read) << c.written;
    // Entries are numbered from 0, so a last value of 499 shows that the front of the list is kept
    // and the tail dropped.
    EXPECT_EQ(rows->back().get<int>(), 499) << c.written;
    EXPECT_EQ(LastLog().find("only the first 500 are read") != std::string::npos, c.cutSaid) << c.written << ": " << LastLog();
  }
  std::filesystem::remove(file);
  engine::Log::SetEcho(true);
}
