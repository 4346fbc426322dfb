#pragma once
// The two text encodings the game keeps in the settings store, and helpers that read and write
// them through the default store:
//
//   flag text  a bool as "True" or "False"; read back without regard to letter case; an absent
//              key, or any other text, reads as false.
//   time text  a local date and time as "yyyy-MM-dd HH:mm:ss" (whole seconds, 24-hour clock);
//              the empty text means no time.
//
// The game's wall clock is WallClock (common/wall_clock.h); these are only its texts.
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

  /// Local midnight at the start of the day of `t`.
  static TimePoint LocalMidnight(TimePoint t);
  /// The same local wall-clock time `days` calendar days later (a day may be 23 or 25 hours).
  static TimePoint AddLocalDays(TimePoint t, int days);

  // ---- through SettingsStore::Default() ----
  static bool ReadFlag(std::string_view key);
  static void WriteFlag(std::string_view key, bool value);
  /// nullopt when the key is absent, empty or not a time text.
  static std::optional<TimePoint> ReadTime(std::string_view key);
  /// nullopt writes the empty text.
  static void WriteTime(std::string_view key, std::optional<TimePoint> t);
};

}  // namespace game
