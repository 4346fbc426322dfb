/*
 * Turns script text into a checked list of commands. Each line is split into words, its name is
 * looked up among the built-in commands and then in the registry of added ones, and its arguments
 * are checked, all before a command runs. A bad line adds an error and reading goes on, but one
 * error is enough to withhold the whole script. Names are resolved while parsing, so a program has
 * to register its commands first. The number, key and quoting helpers here also serve at run time,
 * so a word means the same when checked and when run.
 */
#include "engine/app/script.h"

#include <charconv>
#include <cstdlib>
#include <cmath>
#include <map>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"

namespace engine {
namespace {

// The map is a local static, built on the first call, so Register works from other files' static
// initializers whatever order they run in. std::less<> lets Find look up a string_view without
// making a string.
std::map<std::string, ScriptCommandSpec, std::less<>>& Registry() {
  static std::map<std::string, ScriptCommandSpec, std::less<>> registry;
  return registry;
}

// ---- argument checks of the engine's own commands ----

std::string NeedNumber(const std::string& word, const char* what, double min, double max) {
  double v = 0;
  if (!ParseScriptNumber(word, v)) return Str("'", word, "' is not a number (", what, ")");
  // Both bounds are allowed. NaN cannot slip past these comparisons, as ParseScriptNumber accepts
  // finite values only.
  if (v < min || v > max) return Str(what, " must be from ", min, " to ", max, ", not ", word);
  return {};
}

std::string NeedPath(const std::string& word) {
  if (word.empty()) return "the widget path is empty";
  // Refuses "/Canvas", "Canvas/" and "Canvas//PlayBtn", each of which would hold an empty name.
  if (word.front() == '/' || word.back() == '/' || word.find("//") != std::string::npos)
    return Str("'", word, "' is not a widget path (names separated by single '/')");
  return {};
}

struct BuiltIn {
  const char* name;
  const char* usage;
  std::size_t minArgs, maxArgs;  // words after the name; a text argument counts as one or more
  std::string (*check)(const ScriptCommand&);
};

// Serves as the upper word limit of commands that end in a text, and as the mark by which Parse
// writes "or more" in its message.
constexpr std::size_t kMany = 1000;

// The order here is the order of BuiltIn() and of the error listing. Parse calls a check only
// after the word count has passed, so a check may index up to minArgs words untested; a word
// beyond that needs a size test first. A null check means any words will do.
const BuiltIn kBuiltIns[] = {
    {"wait", "wait S", 1, 1,
     [](const ScriptCommand& c) { return NeedNumber(c.args[0], "seconds", 0, 86400); }},
    {"wait-until", "wait-until PATH [S]", 1, 2,
     [](const ScriptCommand& c) {
       std::string e = NeedPath(c.args[0]);
       if (e.empty() && c.args.size() > 1) e = NeedNumber(c.args[1], "seconds", 0, 86400);
       return e;
     }},
    {"wait-text", "wait-text PATH S TEXT", 3, kMany,
     [](const ScriptCommand& c) {
       std::string e = NeedPath(c.args[0]);
       if (e.empty()) e = NeedNumber(c.args[1], "seconds", 0, 86400);
       return e;
     }},
    {"tap", "tap PATH", 1, 1, [](const ScriptCommand& c) { return NeedPath(c.args[0]); }},
    {"swipe", "swipe X0 Y0 X1 Y1 S", 5, 5,
     [](const ScriptCommand& c) {
       static const char* kNames[] = {"X0", "Y0", "X1", "Y1"};
       for (int i = 0; i < 4; ++i)
         if (std::string e = NeedNumber(c.args[i], kNames[i], 0, 1); !e.empty()) return e;
       return NeedNumber(c.args[4], "seconds", 0, 60);
     }},
    {"key", "key NAME", 1, 1,
     [](const ScriptCommand& c) {
       return ScriptKey(c.args[0]) ? std::string()
                                   : Str("no key named '", c.args[0], "' (escape, enter, space, left, right, up, down)");
     }},
    {"type", "type TEXT", 1, kMany, [](const ScriptCommand&) { return std::string(); }},
    {"expect-setting", "expect-setting KEY VALUE", 2, kMany, [](const ScriptCommand&) { return std::string(); }},
    {"expect-shown", "expect-shown PATH", 1, 1, [](const ScriptCommand& c) { return NeedPath(c.args[0]); }},
    {"expect-hidden", "expect-hidden PATH", 1, 1, [](const ScriptCommand& c) { return NeedPath(c.args[0]); }},
    {"expect-text", "expect-text PATH TEXT", 2, kMany, [](const ScriptCommand& c) { return NeedPath(c.args[0]); }},
    {"screenshot", "screenshot FILE", 1, 1,
     [](const ScriptCommand& c) {
       const std::string& f = c.args[0];
       // The size test asks for a name before the extension, so ".png" alone is refused. The
       // comparison is case-sensitive: "a.PNG" is refused too.
       return f.size() > 4 && f.compare(f.size() - 4, 4, ".png") == 0 ? std::string()
                                                                      : Str("'", f, "' does not end in .png");
     }},
    {"dump-ui", "dump-ui", 0, 0, nullptr},
    {"log", "log TEXT", 1, kMany, nullptr},
    {"quit", "quit", 0, 0, nullptr},
};

const BuiltIn* FindBuiltIn(std::string_view name) {
  for (const BuiltIn& b : kBuiltIns)
    if (name == b.name) return &b;
  return nullptr;
}

std::string KnownCommands() {
  std::string out;
  for (const BuiltIn& b : kBuiltIns) out += Str(out.empty() ? "" : ", ", b.name);
  // The separator needs no test for an empty list, because the built-in names are already in it.
  for (const auto& [name, spec] : Registry()) out += Str(", ", name);
  return out;
}

struct KeyName {
  const char* name;
  Key key;
};
// One key may have several names. ScriptKeyName returns the first match, so "escape" has to stay
// ahead of "back" to remain the name written for Key::Back.
const KeyName kKeys[] = {{"escape", Key::Back}, {"back", Key::Back}, {"enter", Key::Enter},
                         {"space", Key::Space}, {"left", Key::Left}, {"right", Key::Right},
                         {"up", Key::Up},       {"down", Key::Down}, {"f11", Key::F11}};

}  // namespace

// ---- ScriptCommand ----

std::string ScriptCommand::Rest(std::size_t index) const {
  if (index >= args.size()) return {};
  // starts points at the opening quote, which is how a quoted word is told from a bare one after
  // its quotes were removed. With log "a b" the source begins with the quote and the result is a
  // b.
  if (index + 1 == args.size() && index < starts.size() && starts[index] < source.size() && source[starts[index]] == '"')
    return args[index];
  // A command made by Of has no starts or source, so its words are joined with single spaces
  // instead.
  if (index >= starts.size()) {
    std::string out;
    for (std::size_t i = index; i < args.size(); ++i) out += Str(i > index ? " " : "", args[i]);
    return out;
  }
  // Taken from the source, not from args, so inner spacing and quotes survive: a "b" c stays
  // exactly so. The blanks before a comment are still in the source and are trimmed here.
  std::string rest = source.substr(starts[index]);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.pop_back();
  return rest;
}

ScriptCommand ScriptCommand::Of(std::string name, std::vector<std::string> args) {
  // line stays 0 and starts stays empty; Where and Rest recognise a driver's command by these.
  ScriptCommand c;
  c.name = std::move(name);
  c.args = std::move(args);
  return c;
}

std::string ScriptCommand::Where(std::string_view file) const {
  std::string what = name;
  for (const std::string& a : args) what += Str(" ", a.find(' ') != std::string::npos ? Script::Quote(a) : a);
  if (line <= 0) return what;
  return file.empty() ? Str("line ", line, ": ", what) : Str(file, ":", line, ": ", what);
}

// ---- ScriptCommands ----

void ScriptCommands::Register(std::string name, ScriptCommandSpec spec) { Registry()[std::move(name)] = std::move(spec); }

const ScriptCommandSpec* ScriptCommands::Find(std::string_view name) {
  const auto it = Registry().find(name);
  // Map nodes do not move, so the pointer stays valid while other names are added. Registering the
  // same name again overwrites the spec it points to.
  return it == Registry().end() ? nullptr : &it->second;
}

const std::vector<std::string>& ScriptCommands::BuiltIn() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& b : kBuiltIns) out.emplace_back(b.name);
    return out;
  }();
  return names;
}

// ---- words ----

bool Script::SplitWords(std::string_view line, std::vector<std::string>& words, std::vector<std::size_t>& starts,
                        std::size_t& end, std::string& error) {
  words.clear();
  starts.clear();
  end = line.size();
  std::size_t i = 0;
  // Counting '\r' as a blank lets files with CRLF line ends read the same.
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (i < line.size()) {
    while (i < line.size() && space(line[i])) ++i;
    if (i >= line.size()) break;
    // Only tested where a word begins, so a#b is one word while a #b is a word and a comment.
    if (line[i] == '#') {
      end = i;
      break;
    }
    starts.push_back(i);
    std::string word;
    if (line[i] == '"') {
      const std::size_t open = i++;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // The character after a backslash is consumed here, so \" does not close the word. An
        // escape with no meaning of its own yields the character itself: \q gives q.
        if (c == '\\' && i < line.size()) {
          const char n = line[i++];
          // \b and \e: a backspace and Escape, for text typed into a field.
          word += n == 'n' ? '\n' : n == 't' ? '\t' : n == 'b' ? '\b' : n == 'e' ? '\x1b' : n;
        } else {
          word += c;
        }
      }
      if (!closed) {
        error = Str("the quote at column ", open + 1, " is not closed");
        return false;
      }
      // A comment may follow the closing quote directly, but "a"b is an error rather than two
      // words or one.
      if (i < line.size() && !space(line[i]) && line[i] != '#') {
        error = Str("a quoted word runs into '", line.substr(i, 1), "' at column ", i + 1, " (leave a space after the quote)");
        return false;
      }
    } else {
      while (i < line.size() && !space(line[i])) word += line[i++];
    }
    // An empty pair of quotes arrives here as an empty word and counts as an argument.
    words.push_back(std::move(word));
  }
  return true;
}

std::string Script::Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    // A script line cannot contain a line break, so it has to be written as an escape. A tab may
    // stand as it is inside quotes.
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  out += '"';
  return out;
}

bool ParseScriptNumber(std::string_view text, double& out) {
  if (text.empty()) return false;
  // from_chars takes no leading plus sign, so it is dropped first.
  if (text.front() == '+') text.remove_prefix(1);
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
  // This libc++ (the browser build's) has no from_chars for doubles: strtod on the same
  // characters from_chars takes (no spaces, no hex, no words), in the "C" locale the game keeps.
  if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) return false;
  // strtod needs a terminating null, which a string_view does not promise.
  const std::string copy(text);
  char* end = nullptr;
  out = std::strtod(copy.c_str(), &end);
  return end == copy.c_str() + copy.size() && std::isfinite(out);
#else
  // The whole text must be used up, so "1.5s" is refused, and isfinite turns away "inf" and "nan",
  // which from_chars reads. out may have been written even when the result is false.
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
#endif
}

std::optional<Key> ScriptKey(std::string_view name) {
  for (const KeyName& k : kKeys)
    if (name == k.name) return k.key;
  return std::nullopt;
}

const char* ScriptKeyName(Key key) {
  for (const KeyName& k : kKeys)
    if (k.key == key) return k.name;
  return "?";
}

// ---- Script ----

std::optional<Script> Script::Parse(std::string_view text, std::vector<ScriptError>& errors) {
  Script script;
  // The caller's list may already hold errors, so only those added by this call decide the result.
  const std::size_t errorsBefore = errors.size();
  int lineNo = 0;
  std::size_t pos = 0;
  // Each round moves pos one past the line break or past the end of the text, which ends the loop.
  // Text ending in a line break gives one last empty line, which is skipped.
  while (pos <= text.size()) {
    std::size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    const std::string_view line = text.substr(pos, nl - pos);
    pos = nl + 1;
    // Counted before any continue, so blank and bad lines keep the numbers right.
    ++lineNo;
    std::vector<std::string> words;
    std::vector<std::size_t> starts;
    std::size_t end = 0;
    std::string error;
    if (!SplitWords(line, words, starts, end, error)) {
      errors.push_back({lineNo, error});
      continue;
    }
    if (words.empty()) continue;
    ScriptCommand c;
    c.line = lineNo;
    c.name = words.front();
    // Source begins at the first argument, and starts are shifted to match. For "tap  A/B # x" the
    // word starts are 0 and 5 and end is 9, so source is "A/B " and the argument starts at 0.
    // Without arguments source is empty.
    const std::size_t argFrom = words.size() > 1 ? starts[1] : end;
    c.source = std::string(line.substr(argFrom, end - argFrom));
    for (std::size_t i = 1; i < words.size(); ++i) {
      c.args.push_back(std::move(words[i]));
      c.starts.push_back(starts[i] - argFrom);
    }
    // Built-in names are tried first, so a registered command of the same name is not reached.
    if (const BuiltIn* b = FindBuiltIn(c.name)) {
      if (c.args.size() < b->minArgs || c.args.size() > b->maxArgs) {
        const std::string count = b->minArgs == b->maxArgs ? Str(b->minArgs)
                                  : b->maxArgs == kMany    ? Str(b->minArgs, " or more")
                                                           : Str(b->minArgs, " or ", b->maxArgs);
        errors.push_back({lineNo, Str(c.name, " takes ", count, count == "1" ? " argument" : " arguments", ", not ",
                                      c.args.size(), " (", b->usage, ")")});
        continue;
      }
      if (b->check)
        if (std::string e = b->check(c); !e.empty()) {
          errors.push_back({lineNo, Str(c.name, ": ", e, " (", b->usage, ")")});
          continue;
        }
    } else if (const ScriptCommandSpec* spec = ScriptCommands::Find(c.name)) {
      // Words are not counted for a registered command, so its check must cope with any number,
      // none included.
      if (spec->check)
        if (std::string e = spec->check(c); !e.empty()) {
          errors.push_back({lineNo, Str(c.name, ": ", e, " (", spec->usage, ")")});
          continue;
        }
    } else {
      errors.push_back({lineNo, Str("unknown command '", c.name, "' (commands: ", KnownCommands(), ")")});
      continue;
    }
    script.commands_.push_back(std::move(c));
  }
  if (errors.size() > errorsBefore) return std::nullopt;
  return script;
}

std::optional<Script> Script::Load(const std::string& file, std::vector<ScriptError>& errors) {
  std::string why;
  const std::optional<std::string> text = ReadRegularFile(file, kMaxBytes, why);
  if (!text) {
    errors.push_back({0, Str("cannot be read as a script: ", why)});
    return std::nullopt;
  }
  return Parse(*text, errors);
}

bool Script::NeedsPictures() const {
  // Goes by the built-in name alone; a registered command that needs pictures is not noticed.
  for (const ScriptCommand& c : commands_)
    if (c.name == "screenshot") return true;
  return false;
}

}  // namespace engine
