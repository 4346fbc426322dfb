#pragma once
// Message catalogues: the texts a program shows, one catalogue a language, in gettext's PO format,
// each text keyed by a stable id (the entry's msgid) rather than by its English wording.
//
//   msgid "menu.play"            msgid "result.balls"
//   msgstr "PLAY"                msgid_plural "result.balls"
//                                msgstr[0] "{n} ball"
//                                msgstr[1] "{n} balls"
//
// The header entry (msgid "") carries "Language:", "Plural-Forms:" (gettext's C expression over
// n, evaluated here) and "X-Group-Separator:" (the thousands separator of the "N0" number format:
// "," in English, "." in German, a no-break space in Russian).
//
// Our own reader rather than libintl: the browser build has no libintl, and ids, fallbacks and
// the checks of a catalogue (a text left untranslated, a bad line) are easier said here than
// through a .mo file and the process's locale.
//
// `Messages` holds the catalogue in use and the fallback one (the program's first language):
// an id the chosen catalogue lacks or leaves empty falls back, an id neither has reads as itself,
// so a missing text shows up on screen and in a test rather than as a blank.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class MessageCatalogue {
 public:
  /// Parses PO text. On a fault: nullopt and `error` as "line 12: a msgstr without its msgid".
  static std::optional<MessageCatalogue> Parse(std::string_view text, std::string& error);
  /// Reads and parses a file (at most 4 MiB); `error` starts with the file's name.
  static std::optional<MessageCatalogue> Load(const std::filesystem::path& file, std::string& error);

  /// The translated text of an id, or nullptr when the catalogue lacks it or leaves it empty.
  const std::string* Find(std::string_view id) const;
  /// The plural form for `n` (by the catalogue's Plural-Forms), or nullptr as Find.
  const std::string* FindPlural(std::string_view id, long long n) const;
  /// Every id with its forms (one for a plain entry), header left out, in file order.
  struct Entry {
    std::string id;
    bool plural = false;
    std::vector<std::string> forms;
  };
  const std::vector<Entry>& Entries() const { return entries_; }

  const std::string& Language() const { return language_; }
  const std::string& GroupSeparator() const { return groupSeparator_; }
  /// The plural form's index for n (0 when the header has no Plural-Forms).
  int PluralIndex(long long n) const;
  int PluralCount() const { return pluralCount_; }

  struct Expr;  // a parsed Plural-Forms expression

 private:
  std::vector<Entry> entries_;
  std::map<std::string, std::size_t, std::less<>> index_;
  std::string language_;
  std::string groupSeparator_ = ",";
  int pluralCount_ = 1;
  std::shared_ptr<const Expr> plural_;
};

/// A language tag from a POSIX locale ("de_DE.UTF-8", "zh_CN", "pt_BR@x") or a browser's
/// ("zh-Hans-CN", "pt-br"): the available tag it matches exactly (case aside), else the first one
/// with the same language subtag; empty when none does ("C", "POSIX", a language not offered).
std::string MatchLanguage(std::string_view locale, const std::vector<std::string>& available);
/// The locale the process runs in: LC_ALL, else LC_MESSAGES, else LANG (empty when none is set).
std::string SystemLocale();

class Messages {
 public:
  /// Loads `<dir>/<language>.po` as the catalogue in use and `<dir>/<fallback>.po` beneath it.
  /// A catalogue that cannot be read logs one line and is left out (texts fall back, then read
  /// as their ids). Returns false when the chosen language's catalogue could not be read.
  static bool Use(const std::filesystem::path& dir, const std::string& language, const std::string& fallback);
  /// What runs on the first text asked for before any Use (the program's first language, say),
  /// so that code which starts without the program's start-up (a test) still reads its texts.
  static void SetDefault(std::function<void()> load);
  /// The languages with a catalogue in `dir` (file names without ".po"), sorted.
  static std::vector<std::string> Available(const std::filesystem::path& dir);
  /// The language in use ("" before Use).
  static const std::string& Language();

  /// The text of an id.
  static std::string Get(std::string_view id);
  /// The plural form of an id for n, with "{n}" replaced by n in the "N0" format.
  static std::string Plural(std::string_view id, long long n);
  /// The group separator of the language in use ("," before Use).
  static const std::string& GroupSeparator();
  /// Whether the catalogue in use (not the fallback) has the id.
  static bool Has(std::string_view id);
};

/// Digits in groups of three with `separator` between them, a hyphen-minus before a negative:
/// GroupDigits(-1234567, ".") == "-1.234.567".
std::string GroupDigits(long long value, std::string_view separator);

/// Replaces "{0}", "{1}"... in `pattern` with the arguments; other braces stay as they are.
std::string FormatText(std::string_view pattern, const std::vector<std::string>& args);

/// Short forms for the screens: Tr("menu.play"), TrN("result.balls", 3), TrF("x.y", {a, b}).
inline std::string Tr(std::string_view id) { return Messages::Get(id); }
inline std::string TrN(std::string_view id, long long n) { return Messages::Plural(id, n); }
/// A text of authored data (a ball's name, a venue's): its translation where a catalogue has the
/// id, else the data's own wording.
inline std::string TrOr(std::string_view id, std::string_view fallback) {
  std::string t = Messages::Get(id);
  return t == id ? std::string(fallback) : t;
}
inline std::string TrF(std::string_view id, const std::vector<std::string>& args) {
  return FormatText(Messages::Get(id), args);
}

}  // namespace engine
