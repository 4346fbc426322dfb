// The command line: the engine's options, the ones the program adds before main (App::AddFlag,
// App::AddOption), their values checked as plain decimals within their bounds, and the program's
// checks of the whole line.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <deque>
#include <filesystem>
#include <iostream>
#include <locale>
#include <sstream>

#include "engine/app/app.h"
#include "engine/app/internal/run.h"
#include "engine/core/app_identity.h"
#include "engine/core/log.h"
#include "engine/store/settings_store.h"

namespace engine {
namespace {
using app_detail::Prefix;

// One argument registered before Parse builds the command line. A flag uses only its name, help
// and run mark; an option also has a default and either a list of choices or a check.
struct AddedArgument {
  std::string name;  // "--name"
  std::string help;
  bool flag = false;
  std::string defaultValue;
  std::vector<std::string> choices;
  std::function<std::string(const std::string&)> check;
  bool run = false;  // App::AddRunFlag
};
// The list is a local static, built on first use, so static initialisers in other source files can
// register arguments whatever order they run in.
std::vector<AddedArgument>& Added() {
  static std::vector<AddedArgument> added;
  return added;
}
std::vector<std::function<std::string(const AppOptions&)>>& LineChecks() {
  static std::vector<std::function<std::string(const AppOptions&)>> checks;
  return checks;
}
// The pointer leads into the vector, so it holds only until the next argument is added. With a
// repeated name the first entry wins.
const AddedArgument* FindAdded(std::string_view name) {
  for (const AddedArgument& a : Added())
    if (a.name == name) return &a;
  return nullptr;
}

// Plain decimal digits only: no sign, no spaces, no "0x", nothing after the number.
template <class T>
bool ParseDecimal(std::string_view text, T lo, T hi, T& out) {
  // Twenty digits is the length of the largest 64-bit value, 18446744073709551615. Leading zeros
  // count towards that length.
  if (text.empty() || text.size() > 20) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  unsigned long long v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Twenty digits can still overflow, as 99999999999999999999 does; from_chars then reports it in
  // ec.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  // The bounds are compared before the value is narrowed, so 4294967296 is refused as a 32-bit
  // seed instead of wrapping to 0. The casts need lo and hi to be non-negative.
  if (v < static_cast<unsigned long long>(lo) || v > static_cast<unsigned long long>(hi)) return false;
  out = static_cast<T>(v);
  return true;
}

// Splits at the first x of either case. "540x960x2" leaves "960x2" as the height, which fails the
// digit test. The outputs are written only once both halves are good, so a bad text leaves them
// unchanged.
bool ParseSize(const std::string& text, int& w, int& h) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  int a = 0, b = 0;
  if (!ParseDecimal<int>(std::string_view(text).substr(0, x), 64, 8192, a) ||
      !ParseDecimal<int>(std::string_view(text).substr(x + 1), 64, 8192, b))
    return false;
  w = a;
  h = b;
  return true;
}

// Seconds as digits with an optional fraction ("2", "0.5"): no sign, exponent, nan or inf.
bool ParseSeconds(const std::string& text, double hi, double& out) {
  // Without a dot the position is npos, and substr then takes the whole text as the integer part.
  const std::size_t dot = text.find('.');
  const std::string_view whole = std::string_view(text).substr(0, dot);
  const std::string_view frac = dot == std::string::npos ? std::string_view() : std::string_view(text).substr(dot + 1);
  auto digits = [](std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // One side of the dot may be empty, so "5." and ".5" pass but "." does not. A second dot stays
  // in the fraction and fails the digit test.
  if ((whole.empty() && frac.empty()) || !digits(whole) || !digits(frac)) return false;
  // A stream in the classic locale, not from_chars: the browser build's C++ library reads no
  // floating point with from_chars. The text is already plain digits and one dot.
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  double v = 0;
  in >> v;
  // A very long run of digits can exceed a double's range even though each character was accepted.
  if (in.fail() || !std::isfinite(v) || v < 0 || v > hi) return false;
  out = v;
  return true;
}

// The integer division gives 35791394 seconds, and 35791394 * 60 = 2147483640 is just below
// INT_MAX.
constexpr double kMaxAt = static_cast<double>(INT_MAX / 60);  // the picture's frame fits an int

// Turns the texts CLI11 collected into typed fields of `out`. An argument that was not given is
// skipped, so its field keeps its default. A bad value throws a ValidationError, which Parse
// reports like CLI11's own errors.
void CheckValues(const CLI::App& cli, const std::string& size, const std::string& frames,
                 const std::string& seed, const std::string& at, AppOptions& out) {
  auto given = [&cli](const char* name) { return cli.count(name) > 0; };
  if (given("--size") && !ParseSize(size, out.width, out.height))
    throw CLI::ValidationError("--size", "expected WxH, each a whole number from 64 to 8192 (e.g. 540x960)");
  if (given("--frames") && !ParseDecimal<int>(frames, 1, INT_MAX, out.frames))
    throw CLI::ValidationError("--frames", Str("expected a whole number of frames from 1 to ", INT_MAX));
  if (given("--seed") && !ParseDecimal<std::uint32_t>(seed, 0, UINT32_MAX, out.seed))
    throw CLI::ValidationError("--seed", Str("expected a whole number from 0 to ", UINT32_MAX));
  if (given("--at") && !ParseSeconds(at, kMaxAt, out.at))
    throw CLI::ValidationError("--at", Str("expected game seconds from 0 to ", static_cast<long long>(kMaxAt), " (e.g. 1.5)"));
  // An empty path would mean the working folder, or for --data-dir the player's own saves.
  for (const auto& [name, value] : {std::pair<const char*, const std::string*>{"--data-dir", &out.dataDir},
                                    {"--screenshot", &out.screenshot}, {"--script", &out.script},
                                    {"--record", &out.record}, {"--replay", &out.replay}, {"--tour", &out.tour}})
    if (given(name) && value->empty()) throw CLI::ValidationError(name, "expected a path, not an empty text");
  if (given("--screenshot")) {
    std::string ext = std::filesystem::path(out.screenshot).extension().string();
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext != ".png") throw CLI::ValidationError("--screenshot", "pictures are written as PNG: give a file name ending in .png");
  }
  if (given("--data-dir")) {
    std::error_code ec;
    // The length is measured on the absolute path with the file name appended, so a short relative
    // folder can still be too long when the working folder is deeply nested.
    const std::filesystem::path db = std::filesystem::absolute(out.dataDir, ec) / "settings.db";
    const std::size_t most = SettingsStore::MaxPathLength();
    if (db.string().size() > most)
      throw CLI::ValidationError("--data-dir", Str("the saves' path would be ", db.string().size(),
                                                   " characters long; the store takes at most ", most));
  }
}
}  // namespace

// Parse stores a flag only when it was given, so a missing entry means false.
bool AppOptions::Flag(std::string_view name) const {
  const auto it = added.find(name);
  return it != added.end() && it->second == "true";
}

// Before Parse has filled `added`, an option still answers with its registered default. An unknown
// name, or a flag that was not given, yields an empty text.
std::string AppOptions::Value(std::string_view name) const {
  if (const auto it = added.find(name); it != added.end()) return it->second;
  const AddedArgument* a = FindAdded(name);
  return a && !a->flag ? a->defaultValue : std::string();
}

// The checks run in the order they were added, after all values are in place. An empty answer
// accepts the line; the first non-empty one stops the parse and becomes the error message.
void App::AddCommandLineCheck(std::function<std::string(const AppOptions&)> check) {
  LineChecks().push_back(std::move(check));
}

void App::AddFlag(std::string name, std::string help) {
  Added().push_back({std::move(name), std::move(help), true, {}, {}, {}});
}

void App::AddRunFlag(std::string name, std::string help) {
  AddFlag(std::move(name), std::move(help));
  // AddFlag has just appended the entry, so back() is the one to mark.
  Added().back().run = true;
}

bool app_detail::IsRunFlag(std::string_view name) {
  const AddedArgument* a = FindAdded(name);
  return a && a->run;
}

void App::AddOption(std::string name, std::string help, std::string defaultValue, std::vector<std::string> choices) {
  Added().push_back({std::move(name), std::move(help), false, std::move(defaultValue), std::move(choices), {}});
}

void App::AddOption(std::string name, std::string help, std::string defaultValue,
                    std::function<std::string(const std::string&)> check) {
  Added().push_back({std::move(name), std::move(help), false, std::move(defaultValue), {}, std::move(check)});
}

// Returns -1 when the program should go on, otherwise the exit status: 0 after help or version, 1
// when the options themselves clash, 2 for a line the user got wrong.
int App::Parse(int argc, char** argv, AppOptions& out) {
  const AppIdentity& id = AppIdentity::Get();
  CLI::App cli{id.summary, id.program};
  // Numbers are read as text and checked here: CLI11 takes "0x10" as 16, accepts " 960" and
  // prints a double's whole range as the bound.
  std::string size, frames, seed, at;
  // The program's own values land here first (stable addresses for CLI11), then in out.added.
  std::deque<bool> flags;
  // Growing a deque at its end leaves references to earlier elements valid, while a vector could
  // move them from under CLI11. A vector<bool> could not hand out a bool& at all.
  std::deque<std::string> values;
  try {
    cli.add_flag("--headless", out.headless, "Run without a window (fixed 1/60 s frames)");
    cli.add_option("--frames", frames, "Stop after N frames");
    cli.add_option("--seed", seed, "Seed of the random generator (0 to 4294967295)");
    cli.add_option("--data-dir", out.dataDir, "Folder of the saves (default $XDG_DATA_HOME/" + id.program + ")");
    cli.add_option("--scene", out.scene, "Start at this scene (development)");
    cli.add_option("--size", size, "Window size WxH (default 540x960)");
    cli.add_flag("--fullscreen", out.fullscreen, "Start full screen (F11 toggles)");
    cli.add_option("--screenshot", out.screenshot, "Render offscreen and write a PNG (FILE.png), then exit");
    cli.add_option("--at", at, "Game seconds before the screenshot (default 1)");
    cli.add_option("--script", out.script, "Run an input script (taps, swipes, waits, checks)");
    CLI::Option* record = cli.add_option("--record", out.record, "Record the run into a replay file");
    CLI::Option* replay = cli.add_option("--replay", out.replay, "Play a recorded run back and compare its end state");
    record->excludes(replay);
    // Excluding by name looks the option up at once and throws a ConstructionError if it does not
    // exist yet, so --script and the options named below must be added before this point.
    replay->excludes("--script");
    // A replay starts the way its recording did.
    for (const char* taken : {"--frames", "--seed", "--scene", "--size"}) replay->excludes(taken);
    cli.add_flag("--dump-ui", out.dumpUi, "Print the shown widgets with their paths at the end");
    cli.add_option("--tour", out.tour, "Visit every screen and write one PNG each plus index.html into DIR")
        ->excludes("--script")
        ->excludes(replay);
    for (const AddedArgument& a : Added()) {
      if (a.flag) {
        cli.add_flag(a.name, flags.emplace_back(false), a.help);
      } else {
        CLI::Option* option = cli.add_option(a.name, values.emplace_back(a.defaultValue), a.help);
        if (!a.choices.empty()) option->check(CLI::IsMember(a.choices));
        // The check is copied into the validator. CLI11 takes an empty answer as success and any
        // other text as the reason for refusal.
        if (a.check) option->check(CLI::Validator([check = a.check](std::string& v) { return check(v); }, ""));
      }
    }
    cli.set_version_flag("--version", id.program + " " + id.version);
  } catch (const CLI::ConstructionError& e) {
    // A flag the program added clashes with another one: a programming error, not the user's.
    std::cerr << Prefix() << "cannot build the command line: " << e.what() << "\n";
    return 1;
  }
  try {
    cli.parse(argc, argv);
    CheckValues(cli, size, frames, seed, at, out);
    // Flags and options were placed in separate deques in registration order, so this loop must
    // walk Added() the same way with one counter for each. A flag, an option and another flag read
    // flags[0], values[0] and flags[1].
    std::size_t flag = 0, value = 0;
    for (const AddedArgument& a : Added()) {
      if (a.flag) {
        if (flags[flag++]) out.added[a.name] = "true";
      } else {
        // Options are stored even when they were not given, with the default their slot was
        // created with.
        out.added[a.name] = values[value++];
      }
    }
    for (const auto& check : LineChecks())
      if (std::string why = check(out); !why.empty()) throw CLI::ValidationError(why);
  } catch (const CLI::CallForHelp& e) {
    // CLI11's help and version requests are ParseErrors too, so their handlers must stand before
    // the general one, or asking for help would end with status 2.
    std::cout << cli.help();
    return 0;
  } catch (const CLI::CallForVersion& e) {
    std::cout << e.what() << "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << Prefix() << e.what() << "\n\n" << cli.help();
    return 2;
  }
  return -1;
}

}  // namespace engine
