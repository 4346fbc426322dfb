/*
 * Runs JSON through DataTable, from files and from strings, and checks both the values the getters
 * give and the words left in the log. Most reads use a small schema declared here, whose fields
 * differ in what a bad value costs: the default is kept, the number is clamped, or the whole row
 * is skipped. The log tail is shared state, so each test clears it just before the read it
 * measures and inspects it afterwards. Each test also turns log echo off at its start and on again
 * at its end.
 */
#include "game/common/tables/data_table.h"
#include "game/common/tables/table_schemas.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "support/scratch_saves.h"

using game::DataField;
using game::DataNode;
using game::DataTable;
using game::FieldKind;

namespace {
// "force" and "price" are the contrasting pair. "force" clamps a number outside 1 to 200, and with
// skipsEntry off a value of the wrong type leaves the reader's default. "price" sets neither, so a
// value such as -1 costs the whole row.
constexpr DataField kRowFields[] = {
    {.name = "name", .kind = FieldKind::Text, .min = 1, .max = 8, .required = true},
    {.name = "force", .kind = FieldKind::Int, .min = 1, .max = 200, .skipsEntry = false, .clamps = true},
    {.name = "price", .kind = FieldKind::Int, .min = 0, .max = 1000},
    {.name = "share", .kind = FieldKind::Number, .min = 0, .max = 1},
};
constexpr DataField kRow{.name = "row", .kind = FieldKind::Object, .required = true, .fields = kRowFields};
// With min = 1 an empty list is an error of its own, reported apart from a missing one. kRoot
// holds the address of kRow, so kRow has to be declared first and live as long.
constexpr DataField kRoot[] = {
    {.name = "rows", .kind = FieldKind::List, .min = 1, .max = 500, .required = true, .clamps = true, .item = &kRow,
     .itemEntry = "row"},
};
constexpr game::TableSchema kRows{"rows", "rows.json", kRoot};

// An empty tail gives an empty string, because back() on an empty container is undefined. A test
// that expected a line then fails on its text search.
std::string LastLog() {
  const auto& tail = engine::Log::Tail();
  return tail.empty() ? std::string() : tail.back();
}
}  // namespace

// Every way a table can be unreadable gives one log line and no rows; none of them throws.
TEST(DataTableTest, UnreadableTablesAreOneLogLineEach) {
  engine::Log::SetEcho(false);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "hf-data-table";
  // The directory name is fixed, so leftovers of an interrupted run must go first: mkfifo fails on
  // a path that already exists.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "folder.json");
  ::mkfifo((dir / "fifo.json").c_str(), 0600);
  // Each temporary stream closes at the end of its statement, so the text is on disk before
  // anything reads it.
  std::ofstream(dir / "bad.json") << "{\"rows\": [1, 2";
  std::ofstream(dir / "nolist.json") << "{\"other\": []}";
  std::ofstream(dir / "empty.json") << "{\"rows\": []}";
  {
    // 400000 times the three bytes of "1, " is about 1.2 million bytes, past the 1048576 of 1024
    // KiB. The text is valid JSON, so size is the sole ground for refusing it.
    std::ofstream big(dir / "big.json");
    big << "{\"rows\": [";
    for (int i = 0; i < 400000; ++i) big << "1, ";
    big << "1]}";
  }
  // File name and the reason its line must give. missing.json is never created; nolist.json and
  // empty.json parse well and fail on the schema instead.
  const std::pair<const char*, const char*> cases[] = {
      {"missing.json", "cannot read"},   {"folder.json", "not a regular file"},
      {"fifo.json", "not a regular file"}, {"bad.json", "not valid JSON"},
      {"nolist.json", "\"rows\" is missing; built-in rows"}, {"empty.json", "\"rows\" must list 1 to 500 items"},
      {"big.json", "larger than 1024 KiB"},
  };
  for (const auto& [name, why] : cases) {
    engine::Log::ClearTail();
    const auto table = DataTable::Read(kRows, dir / name, "built-in rows");
    // No table and a table without rows both pass, since either leaves the caller with nothing to
    // read.
    if (table) {
      EXPECT_TRUE((*table)["rows"].Items().empty()) << name;
    }
    EXPECT_NE(LastLog().find(why), std::string::npos) << name << ": " << LastLog();
    EXPECT_NE(LastLog().find("built-in rows"), std::string::npos) << name;
  }
  std::filesystem::remove_all(dir);
  engine::Log::SetEcho(true);
}

TEST(DataTableTest, LongListsAreCutToFiveHundredEntries) {
  engine::Log::SetEcho(false);
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "hf-data-table-long.json";
  // 500 is the longest list read whole and in silence, and 501 the shortest that is cut and
  // reported.
  const struct {
    int written;
    std::size_t read;
    bool cutSaid;
  } cases[] = {{500, 500, false}, {501, 500, true}, {5001, 500, true}};
  for (const auto& c : cases) {
    {
      std::ofstream out(file);
      out << "{\"entrants\": [";
      for (int i = 0; i < c.written; ++i) out << (i ? ", " : "") << "{\"name\": \"E" << i << "\", \"force\": 100}";
      out << "]}";
    }
    engine::Log::ClearTail();
    // A shipped table's own schema, so the cap under test is the one every table is read with.
    const auto table = DataTable::Read(game::tables::kEntrants, file, "built-in rows");
    ASSERT_TRUE(table) << c.written;
    const std::vector<DataNode> rows = (*table)["entrants"].Items();
    ASSERT_EQ(rows.size(), c.read) << c.written;
    // Names count from E0, so the 500th entry is E499: the cut keeps the head of the list and
    // drops the tail.
    EXPECT_EQ(rows.back().Text("name").value_or(""), "E499") << c.written;
    EXPECT_EQ(engine::Log::TailContains("only the first 500 are read"), c.cutSaid) << c.written << ": " << LastLog();
  }
  std::filesystem::remove(file);
  engine::Log::SetEcho(true);
}

// Every kind of bad value in a field: the getter never throws, and each refusal or clamp is one
// log line naming the entry and the field; a field that only costs itself leaves the default.
TEST(DataTableTest, EachBadValueIsOneLineAndCostsWhatTheSchemaSays) {
  engine::Log::SetEcho(false);
  struct Case {
    const char* force;  // the JSON text of "force", or nullptr for none
    int value;          // what the reader ends with (100: its default)
    const char* line;   // the log line's telling part; nullptr: no line
  };
  // 100.0 counts as whole, but 0.5 is refused as not whole before its range matters, so it gives
  // 100 and not the clamped 1. The last number is 2^64 - 1: read as a signed 64-bit value it would
  // wrap to -1 and clamp to 1 instead of 200.
  const Case cases[] = {
      {"150", 150, nullptr},      {"100.0", 100, nullptr}, {nullptr, 100, nullptr},
      {"\"150\"", 100, "row 1: \"force\" must be a whole number from 1 to 200; default kept"},
      {"null", 100, "must be a whole number"}, {"{}", 100, "must be a whole number"},
      {"[1]", 100, "must be a whole number"},  {"true", 100, "must be a whole number"},
      {"0.5", 100, "must be a whole number"},
      {"1e30", 200, "row 1: \"force\" 1e+30 clamped to 200"}, {"-7", 1, "\"force\" -7 clamped to 1"},
      {"0", 1, "\"force\" 0 clamped to 1"}, {"18446744073709551615", 200, "clamped to 200"},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("{\"rows\": [{\"name\": \"a\"") + (c.force ? std::string(", \"force\": ") + c.force : "") + "}]}";
    engine::Log::ClearTail();
    const auto table = DataTable::Parse(kRows, text, "rows.json", "built-in rows");
    ASSERT_TRUE(table) << text;
    const std::vector<DataNode> rows = (*table)["rows"].Items();
    ASSERT_EQ(rows.size(), 1u);
    // A refused or absent field comes back empty, and the default is the reader's own, given here
    // by value_or.
    EXPECT_EQ(rows[0].Int("force").value_or(100), c.value) << text;
    EXPECT_FALSE(rows[0].Refused()) << text;
    if (c.line) {
      ASSERT_EQ(engine::Log::Tail().size(), 1u) << text;
      EXPECT_NE(LastLog().find(c.line), std::string::npos) << text << " -> " << LastLog();
    } else {
      EXPECT_TRUE(engine::Log::Tail().empty()) << text << " -> " << LastLog();
    }
  }
  engine::Log::SetEcho(true);
}

// A refused value of a field that costs its entry skips that entry alone, with one line, and
// nothing more is read (or logged) from it.
TEST(DataTableTest, ARefusedEntryIsSkippedWithOneLine) {
  engine::Log::SetEcho(false);
  engine::Log::ClearTail();
  // Row 2 has two bad values, price -1 and share 9, yet only the price may be logged. Row 3 is no
  // object and row 4 lacks its required name.
  const auto table = DataTable::Parse(
      kRows, R"({"rows": [{"name": "a", "price": 5}, {"name": "b", "price": -1, "share": 9}, 7, {"price": 1}]})",
      "rows.json", "built-in rows");
  ASSERT_TRUE(table);
  std::vector<std::string> kept;
  for (const DataNode& row : (*table)["rows"].Items()) {
    const std::string name = row.Text("name").value_or("");
    // The results are dropped: these reads matter for the log and for Refused(), which is
    // therefore asked after the last of them.
    row.Int("price");
    row.Number("share");
    if (!row.Refused()) kept.push_back(name);
  }
  EXPECT_EQ(kept, std::vector<std::string>{"a"});
  ASSERT_EQ(engine::Log::Tail().size(), 3u);
  EXPECT_NE(engine::Log::Tail()[0].find("row 2 skipped: \"price\" must be a whole number from 0 to 1000"), std::string::npos)
      << engine::Log::Tail()[0];
  EXPECT_NE(engine::Log::Tail()[1].find("row 3 skipped: must be an object"), std::string::npos) << engine::Log::Tail()[1];
  EXPECT_NE(engine::Log::Tail()[2].find("row 4 skipped: \"name\" is missing"), std::string::npos) << engine::Log::Tail()[2];
  engine::Log::SetEcho(true);
}
