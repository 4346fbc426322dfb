#pragma once
// The two text encodings the game keeps in the settings store, and helpers that read and write
// them through the default store:
//
//   flag text  a bool as "True" or "False"; read back without regard to letter case; an absent
//              key, or any other text, reads as false.
//   time text  a local date and time as "yyyy-MM-dd HH:mm:ss" (whole seconds, 24-hour clock);
//              the empty text means no time, and so does a stored time before 2020.
//
// The game's wall clock is WallClock (common/clock/wall_clock.h); these are only its texts.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class SettingsText {
 public:
  /// Wall-clock instants, whole seconds.
  using TimePoint = std::chrono::sys_seconds;

  static const char* FormatFlag(bool value) { return value ? "True" : "False"; }
  static bool ParseFlag(std::string_view text);

  /// The local date and time of `t`, "2024-03-09 17:05:00".
  static std::string FormatTime(TimePoint t);
  /// The instant of a local date-time text; nullopt for the empty text or a malformed one.
  static std::optional<TimePoint> ParseTime(std::string_view text);

  /// The first instant a stored time can honestly hold: nothing was stored before the game
  /// existed (2020-01-01 00:00 local).
  static TimePoint EarliestStored();
  /// ParseTime for a stored end or start time: one before EarliestStored() reads as none, the
  /// same as an empty text.
  static std::optional<TimePoint> ParseStoredTime(std::string_view text);

  /// Local midnight at the start of the day of `t`.
  static TimePoint LocalMidnight(TimePoint t);
  /// The same local wall-clock time `days` calendar days later (a day may be 23 or 25 hours).
  static TimePoint AddLocalDays(TimePoint t, int days);

  // ---- through SettingsStore::Default() ----
  static bool ReadFlag(std::string_view key);
  /// A flag that marks a one-time reward as paid ("Mission_GetBonus_3", "Level_5"): absent reads
  /// as false, "True" or "False" in any case as themselves, and any other text as true with one
  /// log line, so that an unreadable flag never pays twice.
  static bool ReadPaidFlag(std::string_view key);
  static void WriteFlag(std::string_view key, bool value);
  /// nullopt when the key is absent, empty, not a time text or before EarliestStored().
  static std::optional<TimePoint> ReadTime(std::string_view key);
  /// nullopt writes the empty text.
  static void WriteTime(std::string_view key, std::optional<TimePoint> t);
};

}  // namespace game
