/*
 * Turns flags and local date-times into stored text and back. Times pass through a broken-down
 * std::tm in the process's time zone, so one text names different instants in different zones. The
 * Read functions fetch text and hand it to the parsers, which answer unusable text with false or
 * nullopt instead of an error.
 */
#include "game/common/settings_text.h"

#include <cctype>
#include <cstdio>
#include <ctime>

#include "engine/store/settings_store.h"

namespace game {
namespace {

std::tm LocalTm(SettingsText::TimePoint t) {
  std::time_t raw = static_cast<std::time_t>(t.time_since_epoch().count());
  std::tm tm{};
  localtime_r(&raw, &tm);
  return tm;
}

// mktime also normalises fields outside their usual range, which AddLocalDays depends on.
SettingsText::TimePoint FromLocalTm(std::tm tm) {
  tm.tm_isdst = -1;  // let the library decide daylight saving for that date
  std::time_t raw = std::mktime(&tm);
  return SettingsText::TimePoint(std::chrono::seconds(raw));
}

// Does no bounds check: the caller must make sure pos + n lies within s, as ParseTime does by
// testing for 19 characters first.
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
  // Equal lengths keep kTrue[i] in bounds and rule out texts such as "true ".
  if (text.size() != kTrue.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != kTrue[i]) return false;
  return true;
}

std::string SettingsText::FormatTime(TimePoint t) {
  std::tm tm = LocalTm(t);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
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
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 60) return std::nullopt;
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so 2024-03 becomes 124 and 2.
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = se;
  return FromLocalTm(tm);
}

SettingsText::TimePoint SettingsText::LocalMidnight(TimePoint t) {
  std::tm tm = LocalTm(t);
  tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
  return FromLocalTm(tm);
}

SettingsText::TimePoint SettingsText::AddLocalDays(TimePoint t, int days) {
  std::tm tm = LocalTm(t);
  // 30 January plus 3 days gives day 33, which mktime turns into 2 February. Adding 86400 seconds
  // per day instead would shift the clock time across a daylight saving change.
  tm.tm_mday += days;
  return FromLocalTm(tm);
}

bool SettingsText::ReadFlag(std::string_view key) {
  return ParseFlag(engine::SettingsStore::Default().GetString(key));
}

void SettingsText::WriteFlag(std::string_view key, bool value) {
  engine::SettingsStore::Default().SetString(key, FormatFlag(value));
}

std::optional<SettingsText::TimePoint> SettingsText::ReadTime(std::string_view key) {
  return ParseTime(engine::SettingsStore::Default().GetString(key));
}

void SettingsText::WriteTime(std::string_view key, std::optional<TimePoint> t) {
  // Clearing a time keeps the key, so HasKey still finds it while ReadTime gives nullopt.
  engine::SettingsStore::Default().SetString(key, t ? FormatTime(*t) : std::string());
}

}  // namespace game
