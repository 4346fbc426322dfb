#pragma once
// Input scripts: plain text, one command a line, `#` at the start of a word begins a comment.
// Words are separated by spaces; a word in double quotes keeps its spaces (\" and \\ inside;
// \n, \t, and \b and \e for a backspace and Escape typed into a text field).
// A command whose last argument is a text takes the rest of the line as it stands, or the one
// quoted word there.
//
//   wait S                     S seconds of the game's clock (unscaled: a pause still counts)
//   wait-until PATH [S]        until the widget at PATH is shown, at most S seconds (10)
//   tap PATH                   taps the widget (Canvas/PlayBtn): it must be shown, topmost under
//                              its centre and interactable
//   swipe X0 Y0 X1 Y1 S        a drag in screen fractions (0..1, origin bottom-left) over S s
//   key NAME                   escape (the back key), enter, space, left, right, up, down
//   type TEXT                  types TEXT into the text field that has focus (tap it first)
//   expect-setting KEY VALUE   the stored value (an int compares as its decimal text)
//   expect-shown PATH          the widget exists and is shown
//   expect-hidden PATH         the widget is missing or hidden
//   expect-text PATH TEXT      the widget's text (its own Text, else its first Text below it),
//                              tags removed
//   screenshot FILE            writes the last drawn frame as a PNG
//   dump-ui                    prints the shown widgets (see ui_dump.h)
//   log TEXT                   one log line
//   quit                       ends the run here, status 0
//
// Programs add commands of their own with ScriptCommands::Register before the script is read
// (a game's host answers and wall clock), each with a check that runs when the file is read,
// so every error of a script is reported, with its line, before anything runs.
//
// Exit statuses of a run: 0 every line ran and every check held, 2 the script does not read
// (nothing ran), 3 a step could not be done, 4 a check failed.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace engine {

/// The status a script run ends with.
enum class ScriptStatus { Ok = 0, BadScript = 2, StepFailed = 3, CheckFailed = 4 };

/// One command of a script, or one a driver made.
struct ScriptCommand {
  int line = 0;  ///< 1-based line in its file; 0 for a command a driver made
  std::string name;
  std::vector<std::string> args;  ///< the words after the name, quotes removed
  std::string source;             ///< the line as written (after the name, comment removed)
  std::vector<std::size_t> starts;  ///< where each argument starts in `source`

  /// The text from argument `index` to the end of the line: the word itself when it was quoted
  /// and is the last one, else the line as written from there ("" past the end).
  std::string Rest(std::size_t index) const;
  /// A command from words (drivers).
  static ScriptCommand Of(std::string name, std::vector<std::string> args);
  /// "line 12: tap Canvas/PlayBtn" or "tap Canvas/PlayBtn" for a driver's command.
  std::string Where(std::string_view file = {}) const;
};

/// What running one command came to.
struct ScriptResult {
  ScriptStatus status = ScriptStatus::Ok;
  std::string message;

  static ScriptResult Ok() { return {}; }
  static ScriptResult StepFailed(std::string why) { return {ScriptStatus::StepFailed, std::move(why)}; }
  static ScriptResult CheckFailed(std::string why) { return {ScriptStatus::CheckFailed, std::move(why)}; }
};

/// A program's own command.
struct ScriptCommandSpec {
  /// "host METHOD TEXT": shown in errors.
  std::string usage;
  /// Checks the arguments when the script is read: "" when fine, else what is wrong.
  std::function<std::string(const ScriptCommand&)> check;
  /// Runs between two frames.
  std::function<ScriptResult(const ScriptCommand&)> run;
};

class ScriptCommands {
 public:
  /// Adds (or replaces) a command. Meant for namespace-scope statics, before main.
  static void Register(std::string name, ScriptCommandSpec spec);
  /// nullptr for a name never registered.
  static const ScriptCommandSpec* Find(std::string_view name);
  /// The engine's own command names, in the order above.
  static const std::vector<std::string>& BuiltIn();
};

/// A line that does not read.
struct ScriptError {
  int line = 0;
  std::string message;
};

class Script {
 public:
  /// Reads a whole script. Every error is collected (with its line); nullopt when there is any.
  static std::optional<Script> Parse(std::string_view text, std::vector<ScriptError>& errors);
  /// The largest script file read.
  static constexpr std::size_t kMaxBytes = 1024 * 1024;
  /// Reads a file: a file that cannot be read, is no regular file (a directory, a pipe, a
  /// device) or is larger than kMaxBytes is one error at line 0.
  static std::optional<Script> Load(const std::string& file, std::vector<ScriptError>& errors);

  const std::vector<ScriptCommand>& Commands() const { return commands_; }
  /// Whether some command draws a picture (the app then opens a renderer even headless).
  bool NeedsPictures() const;

  /// Splits one line into words (quotes, escapes and comments as above). false and `error`
  /// for an unterminated quote.
  static bool SplitWords(std::string_view line, std::vector<std::string>& words,
                         std::vector<std::size_t>& starts, std::size_t& end, std::string& error);
  /// A word in double quotes with \" and \\ escaped, so SplitWords gives it back.
  static std::string Quote(std::string_view text);

 private:
  std::vector<ScriptCommand> commands_;
};

/// Parses a number as scripts write it ("1.5", "-2", "3e2"); false for anything else.
bool ParseScriptNumber(std::string_view text, double& out);

/// The key a `key` command names ("escape" is the back key).
std::optional<Key> ScriptKey(std::string_view name);
/// The name scripts and replays use for a key.
const char* ScriptKeyName(Key key);

}  // namespace engine
