/*
 * Checks how flags and times are kept as text in the settings store, and the wall clock that
 * supplies the times. The plain parsers are tested on literals first, then the same forms go
 * through the store, including damaged values. The clock's pin and offset are shared static state,
 * so the test that changes them also puts them back.
 */
#include "game/common/saves/settings_text.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/core/engine.h"
#include "game/common/clock/wall_clock.h"
#include "game/player/player_fixture.h"
#include "support/scratch_saves.h"

using game::SettingsText;
using game::WallClock;
using namespace std::chrono;

// Only the word "True" in any case is true; other text is false, even with a single space around
// the word.
TEST(SettingsTextTest, FlagTextReadsWithoutRegardToCase) {
  const std::pair<const char*, bool> cases[] = {
      {"True", true}, {"true", true}, {"TRUE", true}, {"tRuE", true},
      {"False", false}, {"false", false}, {"", false}, {"1", false}, {"yes", false},
      {"True ", false}, {" true", false},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(SettingsText::ParseFlag(text), expected) << text;
  EXPECT_STREQ(SettingsText::FormatFlag(true), "True");
  EXPECT_STREQ(SettingsText::FormatFlag(false), "False");
}

TEST(SettingsTextTest, TimeTextKeepsWholeSecondsThroughARoundTrip) {
  // The round trip below compares exact counts, so the time from the clock must carry no fraction
  // of a second, which the text could not hold.
  const SettingsText::TimePoint now = WallClock::Now();
  const SettingsText::TimePoint samples[] = {
      now, now + seconds(359), now + hours(24 * 200) + seconds(7),
      SettingsText::TimePoint(seconds(1700000000)), SettingsText::TimePoint(seconds(0)),
      // A year below 1000 (a clock moved far back) still has four digits.
      *SettingsText::ParseTime("0224-03-09 17:05:00")};
  const std::regex shape(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})");
  for (const auto& t : samples) {
    const std::string text = SettingsText::FormatTime(t);
    EXPECT_TRUE(std::regex_match(text, shape)) << text;
    const auto back = SettingsText::ParseTime(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(back->time_since_epoch().count(), t.time_since_epoch().count()) << text;
  }
}

// Covers a missing part, wrong separators, a month and an hour out of range, and extra text after
// a good time: the whole text has to match.
TEST(SettingsTextTest, MalformedTimeTextMeansNoTime) {
  for (const char* text : {"", "2024-03-09", "2024-03-09T17:05:00", "2024-13-01 00:00:00",
                           "2024-03-09 25:00:00", "2024-03-09 17:05:0x", "2024/03/09 17:05:00",
                           "2024-03-09 17:05:00 extra"})
    EXPECT_FALSE(SettingsText::ParseTime(text).has_value()) << text;
}

TEST(SettingsTextTest, MidnightAndNextDayFollowTheLocalCalendar) {
  const auto t = *SettingsText::ParseTime("2024-03-09 17:05:42");
  EXPECT_EQ(SettingsText::FormatTime(SettingsText::LocalMidnight(t)), "2024-03-09 00:00:00");
  EXPECT_EQ(SettingsText::FormatTime(SettingsText::AddLocalDays(SettingsText::LocalMidnight(t), 1)),
            "2024-03-10 00:00:00");
  // March has 31 days, so the date lands on April 9. The time of day must stay 17:05:42 even where
  // daylight saving begins in between, which adding 31 times 24 hours would not give.
  EXPECT_EQ(SettingsText::FormatTime(SettingsText::AddLocalDays(t, 31)), "2024-04-09 17:05:42");
}

TEST_F(EconomyTest, FlagAndTimeKeysGoThroughTheStore) {
  EXPECT_FALSE(SettingsText::ReadFlag("Mission_3"));
  SettingsText::WriteFlag("Mission_3", true);
  EXPECT_EQ(store().GetString("Mission_3"), "True");
  const auto t = *SettingsText::ParseTime("2024-03-09 17:05:42");
  SettingsText::WriteTime("Energy_CDEnd", t);
  // The relaunch comes between writing and reading, so the checks below cover values that outlive
  // it.
  Relaunch();
  EXPECT_TRUE(SettingsText::ReadFlag("Mission_3"));
  EXPECT_EQ(store().GetString("Energy_CDEnd"), "2024-03-09 17:05:42");
  EXPECT_EQ(SettingsText::ReadTime("Energy_CDEnd"), t);
  SettingsText::WriteTime("Energy_CDEnd", std::nullopt);
  // Writing no time stores an empty text and keeps the key; a removed key would read as "absent"
  // here.
  EXPECT_EQ(store().GetString("Energy_CDEnd", "absent"), "");
  EXPECT_FALSE(SettingsText::ReadTime("Energy_CDEnd").has_value());
}

TEST(SettingsTextTest, WallClockMovesByItsOffsetAndCountsGameSecondsWhenPinned) {
  engine::Engine engine;  // a fresh game clock at 0 s
  const auto before = WallClock::Now();
  WallClock::Advance(hours(25));
  // The real clock runs on during the test, so the shift is checked as a range with 5 seconds of
  // slack.
  EXPECT_GE(WallClock::Now() - before, hours(25));
  EXPECT_LT(WallClock::Now() - before, hours(25) + seconds(5));

  // Pinned, the clock ignores the system's and counts the game's unscaled seconds.
  const SettingsText::TimePoint start(seconds(1700000000));
  WallClock::Pin(start);
  // Pinning replaces only the base of the clock; the 25 hours advanced before still count on top.
  EXPECT_EQ(WallClock::Now(), start + hours(25));
  engine.Run(150, 1.0 / 60.0);  // 2.5 s
  // 150 frames of 1/60 s make 2.5 s, of which only the 2 whole seconds count.
  EXPECT_EQ(WallClock::Now(), start + hours(25) + seconds(2));
  // Advancing by the negated offset brings it back to zero, whatever was added before.
  WallClock::Advance(-WallClock::Offset());
  EXPECT_EQ(WallClock::Now(), start + seconds(2));
  // The clock is static, so a pin left in place would freeze it for later tests in the process.
  WallClock::Pin(std::nullopt);
  EXPECT_LT(WallClock::Now() - before, seconds(5));
}

// A one-time reward's flag that is neither True nor False counts as paid (with one line), and a
// stored time from before the game existed counts as none, like an empty one.
TEST(SettingsTextTest, UnreadableStoredValuesNeverPayTwiceAndOldTimesAreNone) {
  test_support::ScratchSaves saves("settings_text_damaged");
  engine::Log::SetEcho(false);
  // Doubt counts as paid here, the opposite of ParseFlag: "Tru", "1" and the empty text are false
  // there but true here, and only a clear "False" leaves the reward open.
  const std::pair<const char*, bool> flags[] = {
      {"True", true}, {"FALSE", false}, {"false", false}, {"Tru", true}, {"1", true}, {"", true}, {"abc", true},
  };
  for (const auto& [text, paid] : flags) {
    engine::SettingsStore::Default().SetString("Level_1", text);
    engine::Log::ClearTail();
    EXPECT_EQ(SettingsText::ReadPaidFlag("Level_1"), paid) << text;
  }
  EXPECT_FALSE(SettingsText::ReadPaidFlag("Level_2"));  // absent: not paid
  // The limit is the start of 2020: one second earlier is no time, the first second of that year
  // is one.
  const std::pair<const char*, bool> times[] = {
      {"1900-01-01 00:00:00", false}, {"2000-01-01 00:00:00", false}, {"2019-12-31 23:59:59", false},
      {"2020-01-01 00:00:00", true},  {"2024-03-09 17:05:00", true},  {"", false},
  };
  for (const auto& [text, some] : times) {
    EXPECT_EQ(SettingsText::ParseStoredTime(text).has_value(), some) << text;
    // The same texts also go through the store, so ReadTime must apply the limit that
    // ParseStoredTime does.
    engine::SettingsStore::Default().SetString("Energy_CDEnd", text);
    EXPECT_EQ(SettingsText::ReadTime("Energy_CDEnd").has_value(), some) << text;
  }
  engine::Log::SetEcho(true);
}
