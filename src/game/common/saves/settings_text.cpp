/*
 * Converts flags and local times to and from their stored texts, and reads and writes those texts
 * in the default store. Times pass through LocalTm and FromLocalTm, so day arithmetic is done on
 * calendar fields and the C library turns the result back into an instant. A stored time goes
 * through ParseTime and then the 2020 limit, and what fails either one reads as none.
 */
#include "game/common/saves/settings_text.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/store/settings_store.h"

namespace game {
namespace {

std::tm LocalTm(SettingsText::TimePoint t) {
  std::time_t raw = static_cast<std::time_t>(t.time_since_epoch().count());
  std::tm tm{};
  localtime_r(&raw, &tm);
  return tm;
}

SettingsText::TimePoint FromLocalTm(std::tm tm) {
  tm.tm_isdst = -1;  // let the library decide daylight saving for that date
  std::time_t raw = std::mktime(&tm);
  return SettingsText::TimePoint(std::chrono::seconds(raw));
}

// The caller must have checked that pos + n lies inside s; ParseTime does so by testing for 19
// characters first.
bool Digits(std::string_view s, std::size_t pos, std::size_t n, int& out) {
  out = 0;
  for (std::size_t i = pos; i < pos + n; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

bool SettingsText::ParseFlag(std::string_view text) {
  static constexpr std::string_view kTrue = "true";
  if (text.size() != kTrue.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != kTrue[i]) return false;
  return true;
}

std::string SettingsText::FormatTime(TimePoint t) {
  std::tm tm = LocalTm(t);
  // Four digits of year always (strftime's %Y writes 224 for the year 224), so that every time
  // the game writes reads back.
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

std::optional<SettingsText::TimePoint> SettingsText::ParseTime(std::string_view s) {
  // yyyy-MM-dd HH:mm:ss
  if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
    return std::nullopt;
  int y, mo, d, h, mi, se;
  if (!Digits(s, 0, 4, y) || !Digits(s, 5, 2, mo) || !Digits(s, 8, 2, d) || !Digits(s, 11, 2, h) ||
      !Digits(s, 14, 2, mi) || !Digits(s, 17, 2, se))
    return std::nullopt;
  // Digits lets no minus sign through, so a lower bound is needed just for month and day, where 00
  // could be read. Second 60 is let in as the leap second that struct tm allows.
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 60) return std::nullopt;
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = se;
  return FromLocalTm(tm);
}

SettingsText::TimePoint SettingsText::EarliestStored() {
  std::tm tm{};
  tm.tm_year = 2020 - 1900;
  tm.tm_mday = 1;
  return FromLocalTm(tm);
}

std::optional<SettingsText::TimePoint> SettingsText::ParseStoredTime(std::string_view text) {
  const std::optional<TimePoint> t = ParseTime(text);
  if (!t || *t < EarliestStored()) return std::nullopt;
  return t;
}

SettingsText::TimePoint SettingsText::LocalMidnight(TimePoint t) {
  std::tm tm = LocalTm(t);
  // The time zone offset is worked out again for midnight, as it may differ from the one at t on a
  // day the clocks change.
  tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
  return FromLocalTm(tm);
}

SettingsText::TimePoint SettingsText::AddLocalDays(TimePoint t, int days) {
  std::tm tm = LocalTm(t);
  // mktime carries a day outside the month over: 30 January plus 3 is day 33, which becomes 2
  // February.
  tm.tm_mday += days;
  return FromLocalTm(tm);
}

bool SettingsText::ReadFlag(std::string_view key) {
  return ParseFlag(engine::SettingsStore::Default().GetString(key));
}

bool SettingsText::ReadPaidFlag(std::string_view key) {
  engine::SettingsStore& store = engine::SettingsStore::Default();
  // Absence is settled first, because below this any text but true or false, the empty one
  // included, counts as paid.
  if (!store.HasKey(key)) return false;
  const std::string text = store.GetString(key);
  if (ParseFlag(text)) return true;
  // The length test keeps the indexing inside both strings. "FALSE" ends as false, while "0" falls
  // through to paid.
  if (text.size() == 5) {
    static constexpr std::string_view kFalse = "false";
    bool isFalse = true;
    for (std::size_t i = 0; i < 5; ++i)
      if (std::tolower(static_cast<unsigned char>(text[i])) != kFalse[i]) isFalse = false;
    if (isFalse) return false;
  }
  static std::set<std::string, std::less<>> said;
  if (said.emplace(key).second)
    engine::Log::Line(engine::Str("settings: \"", key, "\" holds \"", text.substr(0, 40),
                                  "\", not True or False: taken as paid"));
  return true;
}

void SettingsText::WriteFlag(std::string_view key, bool value) {
  engine::SettingsStore::Default().SetString(key, FormatFlag(value));
}

std::optional<SettingsText::TimePoint> SettingsText::ReadTime(std::string_view key) {
  return ParseStoredTime(engine::SettingsStore::Default().GetString(key));
}

void SettingsText::WriteTime(std::string_view key, std::optional<TimePoint> t) {
  // Clearing a time keeps the key and empties its text, which ReadTime gives back as none.
  engine::SettingsStore::Default().SetString(key, t ? FormatTime(*t) : std::string());
}

}  // namespace game
