/*
 * Turns PO text into a catalogue and answers text lookups from a chosen catalogue with a second
 * one beneath it. Parsing gathers one entry at a time and files it when the next msgid or the end
 * of the text arrives; only then is the header read, and its plural rule becomes an expression
 * tree that is evaluated for each number. Both catalogues live in one process-wide State. Lookups
 * reach it through S(), which may first run the default loader, while Use and SetDefault go
 * through Raw() so that they do not set it off.
 */
#include "engine/core/messages.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"

namespace engine {

// ---- Plural-Forms: gettext's C expression over n ----

struct MessageCatalogue::Expr {
  // Which children are set depends on the kind: Not uses a, Binary uses a and b, Choice uses a as
  // the condition and b and c as its branches. The parser builds a node only when those children
  // exist, so Eval follows them without null checks.
  enum Kind { Number, N, Not, Binary, Choice } kind = Number;
  std::string op;  // for Binary
  unsigned long long value = 0;
  std::shared_ptr<Expr> a, b, c;

  // Walks the tree in unsigned arithmetic, as C would: comparisons give 0 or 1, and a subtraction
  // below zero wraps. For "n != 1", n = 1 gives 0 and n = 3 gives 1.
  unsigned long long Eval(unsigned long long n) const {
    switch (kind) {
      case Number: return value;
      case N: return n;
      case Not: return a->Eval(n) == 0 ? 1 : 0;
      case Choice: return a->Eval(n) != 0 ? b->Eval(n) : c->Eval(n);
      case Binary: break;
    }
    // The logical operators come before both operands are evaluated below, so the right side is
    // skipped once the left one decides.
    if (op == "||") return (a->Eval(n) != 0 || b->Eval(n) != 0) ? 1 : 0;
    if (op == "&&") return (a->Eval(n) != 0 && b->Eval(n) != 0) ? 1 : 0;
    const unsigned long long x = a->Eval(n), y = b->Eval(n);
    if (op == "==") return x == y;
    if (op == "!=") return x != y;
    if (op == "<") return x < y;
    if (op == ">") return x > y;
    if (op == "<=") return x <= y;
    if (op == ">=") return x >= y;
    if (op == "+") return x + y;
    if (op == "-") return x - y;
    if (op == "*") return x * y;
    // A zero divisor yields 0 instead of undefined behaviour, since the expression comes from a
    // file and may divide by n itself.
    if (op == "/") return y == 0 ? 0 : x / y;
    if (op == "%") return y == 0 ? 0 : x % y;
    return 0;
  }
};

namespace {
using ExprPtr = std::shared_ptr<MessageCatalogue::Expr>;

// Recursive descent in C's precedence: ?: || && == != < > <= >= + - * / % ! and parentheses.
class PluralParser {
 public:
  explicit PluralParser(std::string_view s) : s_(s) {}
  // Returns null unless the whole text was consumed: "n != 1" parses, while "n 1" stops after n
  // and is refused.
  ExprPtr Parse() {
    ExprPtr e = Ternary();
    Skip();
    if (!e || pos_ != s_.size()) return nullptr;
    return e;
  }

 private:
  void Skip() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  // Moves past the token only on a match, so a failed try costs nothing but leading spaces and the
  // caller can test the next operator at the same place.
  bool Eat(std::string_view tok) {
    Skip();
    if (s_.substr(pos_, tok.size()) != tok) return false;
    // "<" must not eat the start of "<=", "!" not that of "!=".
    if (tok.size() == 1 && pos_ + 1 < s_.size() && s_[pos_ + 1] == '=' && (tok == "<" || tok == ">" || tok == "!"))
      return false;
    pos_ += tok.size();
    return true;
  }
  // Passes a failed operand on as null, so one bad operand makes the whole parse fail rather than
  // leave a half-built node.
  static ExprPtr Bin(std::string op, ExprPtr a, ExprPtr b) {
    if (!a || !b) return nullptr;
    auto e = std::make_shared<MessageCatalogue::Expr>();
    e->kind = MessageCatalogue::Expr::Binary;
    e->op = std::move(op);
    e->a = std::move(a);
    e->b = std::move(b);
    return e;
  }
  // Both branches are parsed by Ternary again, which makes chains group to the right: "n==1 ? 0 :
  // n<5 ? 1 : 2" reads the second choice as the else branch of the first.
  ExprPtr Ternary() {
    ExprPtr cond = Level(0);
    if (!cond || !Eat("?")) return cond;
    ExprPtr yes = Ternary();
    if (!Eat(":")) return nullptr;
    ExprPtr no = Ternary();
    if (!yes || !no) return nullptr;
    auto e = std::make_shared<MessageCatalogue::Expr>();
    e->kind = MessageCatalogue::Expr::Choice;
    e->a = cond;
    e->b = yes;
    e->c = no;
    return e;
  }
  // One method serves all the binary levels; a higher level binds tighter, and past the last one
  // Unary takes over. The right operand is read one level up and the loop folds it into left, so
  // "10-3-2" becomes (10-3)-2 = 5, not 10-(3-2) = 9.
  ExprPtr Level(int level) {
    static const std::vector<std::vector<std::string_view>> ops = {
        {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};
    if (level == static_cast<int>(ops.size())) return Unary();
    ExprPtr left = Level(level + 1);
    for (;;) {
      bool matched = false;
      for (std::string_view op : ops[static_cast<std::size_t>(level)])
        if (Eat(op)) {
          left = Bin(std::string(op), left, Level(level + 1));
          matched = true;
          break;
        }
      if (!matched || !left) return left;
    }
  }
  ExprPtr Unary() {
    if (Eat("!")) {
      ExprPtr inner = Unary();
      if (!inner) return nullptr;
      auto e = std::make_shared<MessageCatalogue::Expr>();
      e->kind = MessageCatalogue::Expr::Not;
      e->a = inner;
      return e;
    }
    if (Eat("(")) {
      ExprPtr inner = Ternary();
      return Eat(")") ? inner : nullptr;
    }
    Skip();
    if (pos_ < s_.size() && s_[pos_] == 'n') {
      ++pos_;
      auto e = std::make_shared<MessageCatalogue::Expr>();
      e->kind = MessageCatalogue::Expr::N;
      return e;
    }
    if (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
      auto e = std::make_shared<MessageCatalogue::Expr>();
      while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])))
        e->value = e->value * 10 + static_cast<unsigned long long>(s_[pos_++] - '0');
      return e;
    }
    return nullptr;
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// A quoted PO string with its escapes; false when it is not one.
bool Unquote(std::string_view s, std::string& out, std::string& why) {
  s = Trim(s);
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') {
    why = "a text must stand in double quotes";
    return false;
  }
  s = s.substr(1, s.size() - 2);
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"') {
      why = "a double quote inside a text must be written \\\"";
      return false;
    }
    if (c != '\\') {
      out.push_back(c);
      continue;
    }
    // Reached for a line such as "abc\" where the last quote is itself escaped: the outer quotes
    // are stripped first, which leaves the backslash with nothing after it.
    if (++i == s.size()) {
      why = "a text ends in a lone backslash";
      return false;
    }
    switch (s[i]) {
      case 'n': out.push_back('\n'); break;
      case 't': out.push_back('\t'); break;
      case '"': out.push_back('"'); break;
      case '\\': out.push_back('\\'); break;
      default:
        why = Str("unknown escape \\", s[i]);
        return false;
    }
  }
  return true;
}

// Takes the first line that has the name directly followed by a colon, so "Language" does not
// match a "Language-Team:" line. The name is case-sensitive, and a missing field reads as empty.
std::string HeaderField(const std::string& header, std::string_view name) {
  std::size_t start = 0;
  while (start < header.size()) {
    std::size_t end = header.find('\n', start);
    if (end == std::string::npos) end = header.size();
    std::string_view line(header.data() + start, end - start);
    if (line.size() > name.size() && line.substr(0, name.size()) == name && line[name.size()] == ':')
      return std::string(Trim(line.substr(name.size() + 1)));
    start = end + 1;
  }
  return {};
}
}  // namespace

std::optional<MessageCatalogue> MessageCatalogue::Parse(std::string_view text, std::string& error) {
  MessageCatalogue cat;
  // The entry being read: which keyword the continuation lines extend.
  struct Pending {
    bool open = false;
    int line = 0;
    bool fuzzy = false;
    bool hasStr = false;
    std::string id, idPlural;
    bool plural = false;
    std::map<int, std::string> forms;
  } cur;
  // Points at the string inside cur that a bare quoted line extends; null means no entry is open.
  std::string* target = nullptr;
  bool nextFuzzy = false;
  bool haveHeader = false;
  std::string header;

  // Checks the gathered entry and files it, or does nothing when none is open. Errors name the
  // line of the entry's msgid, because the fault shows only once the next entry begins or the text
  // ends.
  auto finish = [&](int lineNo) -> bool {
    if (!cur.open) return true;
    if (!cur.hasStr) {
      error = Str("line ", cur.line, ": msgid \"", cur.id, "\" has no msgstr");
      return false;
    }
    if (cur.id.empty()) {
      // An empty id marks the header. Its text is kept whatever its fuzzy flag says, unlike the
      // texts of ordinary entries.
      if (haveHeader || !cat.entries_.empty()) {
        error = Str("line ", cur.line, ": the header (msgid \"\") must come first and once");
        return false;
      }
      haveHeader = true;
      header = cur.forms[0];
    } else {
      if (cat.index_.count(cur.id)) {
        error = Str("line ", cur.line, ": msgid \"", cur.id, "\" appears twice");
        return false;
      }
      Entry e;
      e.id = cur.id;
      e.plural = cur.plural;
      // The map yields the form numbers in rising order, so comparing them with a counter finds
      // gaps: forms 0 and 2 fail at 2, when 1 was expected, and the error names msgstr[1].
      int expected = 0;
      for (const auto& [k, v] : cur.forms) {
        if (k != expected++) {
          error = Str("line ", cur.line, ": msgid \"", cur.id, "\" skips msgstr[", expected - 1, "]");
          return false;
        }
        // A fuzzy entry is a draft: read as untranslated, as gettext does.
        e.forms.push_back(cur.fuzzy ? std::string() : v);
      }
      // The index stores a position, not a pointer, so it stays right when the vector grows or the
      // catalogue is copied. It must be taken before the push.
      cat.index_[e.id] = cat.entries_.size();
      cat.entries_.push_back(std::move(e));
    }
    (void)lineNo;
    cur = Pending{};
    // The reset frees the map node that target may point into, so target is cleared with it.
    target = nullptr;
    return true;
  };

  int lineNo = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(start, end - start));
    ++lineNo;
    start = end + 1;
    // A UTF-8 byte order mark would otherwise become part of the first keyword or hide a comment
    // sign.
    if (lineNo == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    if (line.empty()) {
      // Blank lines do not close an entry; only another msgid or the end of the text does. An
      // empty text therefore gives a valid catalogue without entries.
      if (end == text.size()) break;
      continue;
    }
    std::string why;
    if (line.front() == '#') {
      // Flags stand above their entry, so the mark waits here until the next msgid takes it and
      // clears it.
      if (line.substr(0, 2) == "#," && line.find("fuzzy") != std::string_view::npos) nextFuzzy = true;
      continue;
    }
    if (line.front() == '"') {
      if (!target) {
        error = Str("line ", lineNo, ": a text line outside an entry");
        return std::nullopt;
      }
      if (!Unquote(line, *target, why)) {
        error = Str("line ", lineNo, ": ", why);
        return std::nullopt;
      }
      continue;
    }
    const std::size_t space = line.find_first_of(" \t");
    const std::string_view keyword = line.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? std::string_view() : line.substr(space);
    if (keyword == "msgid") {
      // The previous entry has to be filed before cur is filled again, or its texts would run into
      // the new one.
      if (!finish(lineNo)) return std::nullopt;
      cur.open = true;
      cur.line = lineNo;
      cur.fuzzy = nextFuzzy;
      nextFuzzy = false;
      target = &cur.id;
    } else if (keyword == "msgid_plural") {
      if (!cur.open || cur.hasStr || cur.plural) {
        error = Str("line ", lineNo, ": msgid_plural must follow its msgid");
        return std::nullopt;
      }
      cur.plural = true;
      target = &cur.idPlural;
    } else if (keyword == "msgstr" || keyword.substr(0, 7) == "msgstr[") {
      if (!cur.open) {
        error = Str("line ", lineNo, ": a msgstr without its msgid");
        return std::nullopt;
      }
      int n = 0;
      if (keyword != "msgstr") {
        if (keyword.back() != ']' || keyword.size() < 9) {
          error = Str("line ", lineNo, ": ", keyword, " is not msgstr[N]");
          return std::nullopt;
        }
        // "msgstr[" is 7 characters and the bracket one more, so "msgstr[12]", 10 long, leaves the
        // 2 characters "12". At most two digits are accepted, which keeps atoi in range.
        const std::string digits(keyword.substr(7, keyword.size() - 8));
        if (digits.empty() || digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) {
          error = Str("line ", lineNo, ": ", keyword, " is not msgstr[N]");
          return std::nullopt;
        }
        n = std::atoi(digits.c_str());
      }
      // True in the two wrong pairings: a bare msgstr in a plural entry, or a numbered one in a
      // plain entry.
      if ((keyword == "msgstr") == cur.plural) {
        error = Str("line ", lineNo, cur.plural ? ": a plural entry takes msgstr[N]" : ": msgstr[N] needs a msgid_plural");
        return std::nullopt;
      }
      if (cur.forms.count(n)) {
        error = Str("line ", lineNo, ": ", keyword, " given twice");
        return std::nullopt;
      }
      cur.hasStr = true;
      // Creates the form empty, and the shared Unquote call below fills it. Map nodes do not move,
      // so the pointer holds while further forms are added.
      target = &cur.forms[n];
    } else if (keyword == "msgctxt") {
      error = Str("line ", lineNo, ": msgctxt is not used here: every id is unique on its own");
      return std::nullopt;
    } else {
      error = Str("line ", lineNo, ": unknown keyword \"", keyword, "\"");
      return std::nullopt;
    }
    if (!Unquote(rest, *target, why)) {
      error = Str("line ", lineNo, ": ", why);
      return std::nullopt;
    }
    if (end == text.size()) break;
  }
  // The last entry has no msgid after it to close it.
  if (!finish(lineNo)) return std::nullopt;

  cat.language_ = HeaderField(header, "Language");
  // An absent or blank field leaves the default comma in place.
  if (std::string sep = HeaderField(header, "X-Group-Separator"); !sep.empty()) cat.groupSeparator_ = sep;
  if (std::string forms = HeaderField(header, "Plural-Forms"); !forms.empty()) {
    // The search for plural= starts behind nplurals=, 9 characters long, so the two must come in
    // this order.
    const std::size_t np = forms.find("nplurals="), pl = forms.find("plural=", np == std::string::npos ? 0 : np + 9);
    if (np == std::string::npos || pl == std::string::npos) {
      error = "the header's Plural-Forms needs nplurals= and plural=";
      return std::nullopt;
    }
    cat.pluralCount_ = std::atoi(forms.c_str() + np + 9);
    std::string expr = forms.substr(pl + 7);
    while (!expr.empty() && (expr.back() == ';' || std::isspace(static_cast<unsigned char>(expr.back())))) expr.pop_back();
    cat.plural_ = PluralParser(expr).Parse();
    // Bounds the count before the entries are compared with it, and refuses an expression the
    // parser could not read in full.
    if (cat.pluralCount_ < 1 || cat.pluralCount_ > 6 || !cat.plural_) {
      error = Str("the header's Plural-Forms cannot be read: ", forms);
      return std::nullopt;
    }
  }
  // This has to wait for the header's count. Without Plural-Forms the count stays 1, so a plural
  // entry with two forms is then refused.
  for (const Entry& e : cat.entries_)
    if (e.plural && static_cast<int>(e.forms.size()) != cat.pluralCount_) {
      error = Str("msgid \"", e.id, "\" has ", e.forms.size(), " plural forms, the header says ", cat.pluralCount_);
      return std::nullopt;
    }
  return cat;
}

std::optional<MessageCatalogue> MessageCatalogue::Load(const std::filesystem::path& file, std::string& error) {
  std::string why;
  std::optional<std::string> bytes = ReadRegularFile(file, 4u << 20, why);
  if (!bytes) {
    error = Str(file.string(), ": ", why);
    return std::nullopt;
  }
  std::optional<MessageCatalogue> cat = Parse(*bytes, why);
  if (!cat) error = Str(file.string(), ": ", why);
  return cat;
}

// The pointer leads into the catalogue's own entries and lasts only as long as they do. For a
// plural entry this is form 0.
const std::string* MessageCatalogue::Find(std::string_view id) const {
  auto it = index_.find(id);
  if (it == index_.end()) return nullptr;
  const Entry& e = entries_[it->second];
  if (e.forms.empty() || e.forms[0].empty()) return nullptr;
  return &e.forms[0];
}

// Uses the magnitude, so -1 takes the same form as 1; subtracting from unsigned zero also works
// for the most negative value. A result outside the declared count falls back to form 0.
int MessageCatalogue::PluralIndex(long long n) const {
  if (!plural_) return 0;
  const unsigned long long magnitude =
      n < 0 ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  const unsigned long long k = plural_->Eval(magnitude);
  return k < static_cast<unsigned long long>(pluralCount_) ? static_cast<int>(k) : 0;
}

const std::string* MessageCatalogue::FindPlural(std::string_view id, long long n) const {
  auto it = index_.find(id);
  if (it == index_.end()) return nullptr;
  const Entry& e = entries_[it->second];
  // A plain entry has one text for every number.
  if (!e.plural) return Find(id);
  const std::size_t k = static_cast<std::size_t>(PluralIndex(n));
  if (k >= e.forms.size() || e.forms[k].empty()) return nullptr;
  return &e.forms[k];
}

// ---- languages ----

namespace {
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

// "de_DE.UTF-8" is cut and folded to "de-de"; with "de" and "en" on offer nothing equals it, so
// the primary part "de" decides. Among several tags sharing that part the first in the list wins,
// so the caller's order matters. Underscores are changed only in the locale, so available tags
// need hyphens.
std::string MatchLanguage(std::string_view locale, const std::vector<std::string>& available) {
  std::string tag(locale.substr(0, locale.find_first_of(".@")));
  std::replace(tag.begin(), tag.end(), '_', '-');
  tag = Lower(tag);
  if (tag.empty() || tag == "c" || tag == "posix") return {};
  for (const std::string& a : available)
    if (Lower(a) == tag) return a;
  const std::string primary = tag.substr(0, tag.find('-'));
  for (const std::string& a : available)
    if (Lower(a.substr(0, a.find('-'))) == primary) return a;
  return {};
}

// A variable set to an empty string counts as unset and the next one is tried.
std::string SystemLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(name); v && *v) return v;
  return {};
}

namespace {
struct State {
  std::optional<MessageCatalogue> chosen, fallback;
  std::string language;
  bool used = false;
  std::function<void()> byDefault;
};
State& Raw() {
  static State s;
  return s;
}
// The flag is set before the loader runs, because a loader that asks for a text would otherwise
// enter here again without end. With no loader registered the flag stays false, so one set later
// still gets its turn.
State& S() {
  State& s = Raw();
  if (!s.used && s.byDefault) {
    s.used = true;
    s.byDefault();
  }
  return s;
}
// GroupSeparator returns a reference, so its default needs an object that outlives the call.
const std::string kComma = ",";
}  // namespace

void Messages::SetDefault(std::function<void()> load) { Raw().byDefault = std::move(load); }

// Marks the state as used even when loading fails, so the default loader can no longer replace
// this choice.
bool Messages::Use(const std::filesystem::path& dir, const std::string& language, const std::string& fallback) {
  State& s = Raw();
  s.used = true;
  std::string error;
  s.chosen = MessageCatalogue::Load(dir / (language + ".po"), error);
  const bool ok = s.chosen.has_value();
  if (!ok) Log::Line(Str("messages: ", error, "; its texts fall back to ", fallback));
  s.language = ok ? language : fallback;
  if (fallback != language) {
    s.fallback = MessageCatalogue::Load(dir / (fallback + ".po"), error);
    if (!s.fallback) Log::Line(Str("messages: ", error, "; texts without a translation show their ids"));
  } else {
    s.fallback.reset();
  }
  // Moves the fallback into the chosen place, so its separator and Has follow the language
  // reported above. If neither loaded, both stay empty and texts read as their ids.
  if (!ok) std::swap(s.chosen, s.fallback);
  return ok;
}

std::vector<std::string> Messages::Available(const std::filesystem::path& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  // With the error code given, a folder that cannot be opened yields an empty range instead of
  // throwing.
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.path().extension() == ".po") out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

const std::string& Messages::Language() { return S().language; }

std::string Messages::Get(std::string_view id) {
  const State& s = S();
  if (s.chosen)
    if (const std::string* t = s.chosen->Find(id)) return *t;
  if (s.fallback)
    if (const std::string* t = s.fallback->Find(id)) return *t;
  return std::string(id);
}

std::string Messages::Plural(std::string_view id, long long n) {
  const State& s = S();
  const std::string* t = s.chosen ? s.chosen->FindPlural(id, n) : nullptr;
  // The fallback picks the form by its own plural rule, which may differ from the chosen
  // language's.
  if (!t && s.fallback) t = s.fallback->FindPlural(id, n);
  std::string text = t ? *t : std::string(id);
  const std::string number = GroupDigits(n, GroupSeparator());
  // The search resumes behind the inserted number. The replacement also runs when the text is only
  // the id.
  for (std::size_t at = text.find("{n}"); at != std::string::npos; at = text.find("{n}", at + number.size()))
    text.replace(at, 3, number);
  return text;
}

const std::string& Messages::GroupSeparator() {
  const State& s = S();
  return s.chosen ? s.chosen->GroupSeparator() : kComma;
}

bool Messages::Has(std::string_view id) { return S().chosen && S().chosen->Find(id); }

std::string GroupDigits(long long value, std::string_view separator) {
  // Through the unsigned magnitude so the most negative value has one too.
  const bool negative = value < 0;
  unsigned long long magnitude =
      negative ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  std::string digits = std::to_string(magnitude);
  std::string out = negative ? "-" : "";
  // A separator goes in where the digits still to come are a multiple of three: 1234567 gets one
  // before i = 1 (6 left) and i = 4 (3 left). The i > 0 test keeps 123 from starting with one.
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out.push_back(digits[i]);
  }
  return out;
}

// Works in one pass over the pattern, so braces inside an argument are not expanded. Only single
// digits count: with two arguments "{1} of {0} {2}" fills the first two and keeps "{2}", and
// "{12}" stays as written.
std::string FormatText(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 2 < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[i + 1])) &&
        pattern[i + 2] == '}') {
      const std::size_t k = static_cast<std::size_t>(pattern[i + 1] - '0');
      if (k < args.size()) {
        out += args[k];
        i += 2;
        continue;
      }
    }
    out.push_back(pattern[i]);
  }
  return out;
}

}  // namespace engine
