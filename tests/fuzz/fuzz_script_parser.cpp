// The input script reader, on any text: every error has its line, a script that reads keeps
// each command's line and words, and the words a script quotes come back as they were.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/script.h"

namespace {

// A program's own command with a check, as a game registers them.
[[maybe_unused]] const bool kRegistered = [] {
  engine::ScriptCommands::Register(
      "host", {"host METHOD TEXT",
               [](const engine::ScriptCommand& c) { return c.args.empty() ? "a method name expected" : ""; },
               [](const engine::ScriptCommand&) { return engine::ScriptResult::Ok(); }});
  return true;
}();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  std::vector<engine::ScriptError> errors;
  const auto script = engine::Script::Parse(text, errors);
  if (script.has_value() == !errors.empty()) std::abort();
  for (const engine::ScriptError& e : errors)
    if (e.line < 1 || e.line > lines || e.message.empty()) std::abort();
  if (!script) return 0;
  int last = 0;
  for (const engine::ScriptCommand& c : script->Commands()) {
    if (c.line <= last || c.line > lines || c.name.empty() || c.starts.size() != c.args.size()) std::abort();
    last = c.line;
    for (std::size_t i = 0; i < c.args.size(); ++i) {
      if (c.starts[i] >= c.source.size() && !c.args[i].empty()) std::abort();
      (void)c.Rest(i);
    }
    // Quoting every word and reading the line again gives the same words.
    std::string line = engine::Script::Quote(c.name);
    for (const std::string& a : c.args) line += " " + engine::Script::Quote(a);
    std::vector<std::string> words;
    std::vector<std::size_t> starts;
    std::size_t end = 0;
    std::string why;
    if (!engine::Script::SplitWords(line, words, starts, end, why) || words.size() != c.args.size() + 1 ||
        words[0] != c.name)
      std::abort();
    for (std::size_t i = 0; i < c.args.size(); ++i)
      if (words[i + 1] != c.args[i]) std::abort();
  }
  return 0;
}
