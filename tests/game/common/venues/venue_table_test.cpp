#include "game/common/venues/venue_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/log.h"

using game::VenueRecord;
using game::VenueTable;

namespace {

void ExpectSame(const VenueRecord& a, const VenueRecord& b) {
  EXPECT_EQ(a.number, b.number);
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.classicEntryFee, b.classicEntryFee);
  EXPECT_EQ(a.classicGameTime, b.classicGameTime);
  EXPECT_EQ(a.touramentEntryFee, b.touramentEntryFee);
  EXPECT_EQ(a.touramentGameTime, b.touramentGameTime);
  ASSERT_EQ(a.spots.size(), b.spots.size());
  for (std::size_t i = 0; i < a.spots.size(); ++i) {
    EXPECT_FLOAT_EQ(a.spots[i].angle, b.spots[i].angle);
    EXPECT_FLOAT_EQ(a.spots[i].z, b.spots[i].z);
  }
  EXPECT_EQ(a.bonus, b.bonus);
  EXPECT_FLOAT_EQ(a.opponentAimError, b.opponentAimError);
  EXPECT_EQ(a.opponentAccuracy, b.opponentAccuracy);
  EXPECT_FLOAT_EQ(a.opponentFrom, b.opponentFrom);
}

struct VenueTableTest : ::testing::Test {
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("hf-venues-" + std::to_string(::getpid()) + ".json");
  void SetUp() override { engine::Log::SetEcho(false); }
  void TearDown() override {
    std::filesystem::remove(file);
    engine::Log::SetEcho(true);
  }
  /// The table in `text`; an empty text reads a file that is not there.
  VenueTable Read(const std::string& text) {
    std::filesystem::remove(file);
    if (!text.empty()) std::ofstream(file) << text;
    engine::Log::ClearTail();
    return VenueTable::Load(file);
  }
};

// The shipped file is read whole, and it is what a game plays: its fees, tournament set lengths,
// the computer's aim and the stated accuracies are the balance's tuned ones, while the built-in
// table keeps the first values as the fallback for a game without its file. Names, classic
// lengths, spots and bonus weights are the built-in ones.
TEST_F(VenueTableTest, TheShippedFileIsReadWholeOverTheBuiltInTable) {
  engine::Log::ClearTail();
  const VenueTable shipped = VenueTable::Load();
  EXPECT_TRUE(engine::Log::Tail().empty());
  const VenueTable builtIn = VenueTable::BuiltIn();
  for (int n = 1; n <= VenueTable::kVenues; ++n) {
    SCOPED_TRACE(n);
    VenueRecord untuned = shipped.Of(n);
    untuned.classicEntryFee = builtIn.Of(n).classicEntryFee;
    untuned.opponentAccuracy = builtIn.Of(n).opponentAccuracy;
    untuned.opponentAimError = builtIn.Of(n).opponentAimError;
    untuned.touramentGameTime = builtIn.Of(n).touramentGameTime;
    EXPECT_FLOAT_EQ(builtIn.Of(n).opponentAimError, 5) << "the computer shooter's own aim is the fallback";
    ExpectSame(untuned, builtIn.Of(n));
  }
  EXPECT_NE(shipped.Of(1).classicEntryFee, builtIn.Of(1).classicEntryFee) << "the file's own fees, not the fallback";
  EXPECT_NE(shipped.Of(1).opponentAimError, shipped.Of(5).opponentAimError) << "each venue's own aim";
  EXPECT_EQ(shipped.Of(1).OpponentText(), "Opponent: 60 % from 2.5 m");
  EXPECT_EQ(shipped.Of(2).OpponentText(), "Opponent: 62 % from 2.4 m");
  EXPECT_EQ(shipped.AtIndex(5), nullptr);
  EXPECT_EQ(shipped.AtIndex(-1), nullptr);
}

// Entries are found by number: a refused one keeps its built-in record with a log line and the
// others are read; a table that cannot be read at all gives the built-in table.
TEST_F(VenueTableTest, ABadEntryKeepsItsBuiltInRecordAndLeavesTheOthersAlone) {
  const std::string good2 =
      R"({"number": 2, "name": "Park", "classicEntryFee": 7, "classicGameTime": 60, "touramentEntryFee": 9,
          "touramentGameTime": 30, "opponentAccuracy": 70, "opponentAimError": 3.5})";
  auto with = [&](const std::string& first) { return R"({"venues": [)" + first + ", " + good2 + "]}"; };
  const struct {
    const char* what;
    std::string text;
    const char* said;
    bool secondRead;
  } cases[] = {
      {"missing", "", "using the built-in venue table", false},
      {"broken", R"({"venues": [ {"number": 1, )", "using the built-in venue table", false},
      {"empty", R"({"venues": []})", "venues", false},
      {"negative fee", with(R"({"number": 1, "name": "A", "classicEntryFee": -5, "classicGameTime": 60,
          "touramentEntryFee": 10, "touramentGameTime": 30})"), "classicEntryFee", true},
      // Four times this fee is past an int: the tournament prize would turn negative.
      {"big fee", with(R"({"number": 1, "name": "A", "classicEntryFee": 5, "classicGameTime": 60,
          "touramentEntryFee": 536870912, "touramentGameTime": 30})"), "touramentEntryFee", true},
      {"far spot", with(R"({"number": 1, "name": "A", "classicEntryFee": 5, "classicGameTime": 60,
          "touramentEntryFee": 5, "touramentGameTime": 30, "spots": [{"angle": 0, "z": 40}]})"), "z", true},
      {"negative aim", with(R"({"number": 1, "name": "A", "classicEntryFee": 5, "classicGameTime": 60,
          "touramentEntryFee": 5, "touramentGameTime": 30, "opponentAimError": -2})"), "opponentAimError", true},
      {"aim as text", with(R"({"number": 1, "name": "A", "classicEntryFee": 5, "classicGameTime": 60,
          "touramentEntryFee": 5, "touramentGameTime": 30, "opponentAimError": "wide"})"), "opponentAimError", true},
      {"no number", with(R"({"name": "A", "classicEntryFee": 5, "classicGameTime": 60,
          "touramentEntryFee": 5, "touramentGameTime": 30})"), "number", true},
      {"number 9", with(R"({"number": 9, "name": "A", "classicEntryFee": 5, "classicGameTime": 60,
          "touramentEntryFee": 5, "touramentGameTime": 30})"), "number", true},
  };
  const VenueTable builtIn = VenueTable::BuiltIn();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const VenueTable read = Read(c.text);
    EXPECT_TRUE(engine::Log::TailContains(c.said)) << (engine::Log::Tail().empty() ? "" : engine::Log::Tail().back());
    ExpectSame(read.Of(1), builtIn.Of(1));
    if (c.secondRead) {
      EXPECT_EQ(read.Of(2).name, "Park");
      EXPECT_EQ(read.Of(2).classicEntryFee, 7);
      EXPECT_EQ(read.Of(2).opponentAccuracy, 70);
      EXPECT_FLOAT_EQ(read.Of(2).opponentAimError, 3.5f);
      // An optional field left out keeps the built-in value.
      EXPECT_EQ(read.Of(2).spots.size(), builtIn.Of(2).spots.size());
    } else {
      ExpectSame(read.Of(2), builtIn.Of(2));
    }
  }
}

// Two entries of one number: the second is refused, the first stands.
TEST_F(VenueTableTest, ASecondEntryOfOneNumberIsRefused) {
  const VenueTable read = Read(R"({"venues": [
      {"number": 3, "name": "First", "classicEntryFee": 1, "classicGameTime": 10, "touramentEntryFee": 1, "touramentGameTime": 10},
      {"number": 3, "name": "Second", "classicEntryFee": 2, "classicGameTime": 20, "touramentEntryFee": 2, "touramentGameTime": 20}]})");
  EXPECT_EQ(read.Of(3).name, "First");
  EXPECT_EQ(read.Of(3).classicEntryFee, 1);
  EXPECT_EQ(engine::Log::Tail().size(), 1u);
}

}  // namespace
