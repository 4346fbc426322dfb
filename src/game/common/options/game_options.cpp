/*
 * Declares the game's command line to the engine before main, then reads the parsed values back as
 * typed answers. Values are checked in two stages: a check attached to one option judges its text
 * alone, while the command-line check at the end judges options together. The number and time
 * checks call the same parsers as the accessors, so what is accepted and what is later read cannot
 * drift apart. The set of hosts depends on the build's macros.
 */
#include "game/common/options/game_options.h"

#include <algorithm>
#include <functional>

#include "engine/app/app.h"
#include "engine/core/app_identity.h"
#include "engine/core/paths.h"
#include "game/common/saves/settings_text.h"
#include "game/common/text/language.h"

namespace game {
namespace {
constexpr const char* kBot = "--bot";
constexpr const char* kHost = "--host";
constexpr const char* kMode = "--mode";
constexpr const char* kServer = "--server";
constexpr const char* kNow = "--now";
constexpr const char* kMission = "--mission";
constexpr const char* kLevel = "--level";
constexpr const char* kLang = "--lang";
constexpr const char* kVerify = "--verify";

// Builds a check for an option's text: an empty result accepts it, anything else is the error to
// show. `what` is captured by value because the returned function outlives this call. For
// "mission", the text "0" gives "'0' is not a mission number: expected a whole number from 1".
std::function<std::string(const std::string&)> NumberCheck(std::string what) {
  return [what](const std::string& v) -> std::string {
    if (GameOptions::PositiveNumber(v) > 0) return {};
    return "'" + v + "' is not a " + what + " number: expected a whole number from 1";
  };
}

// Runs during static initialisation, before main. The option names above are constexpr, so they
// are ready by then whatever the order of other initialisers.
[[maybe_unused]] const bool kRegistered = [] {
  engine::AppIdentity::Set({"hoopflick", "Hoop Flick", "Hoop Flick: flick the ball into the hoop.", HOOPFLICK_VERSION});
  // The ball catalogue tells the game's data/ folder from any other.
  engine::Paths::SetContentMarker("balls.json");
  engine::App::AddFlag(kBot, "Let the game play by itself: with --scene the court shoots, without it a bot plays through the screens");
#if HOOPFLICK_DEV_HOST && HOOPFLICK_NET_HOST
  engine::App::AddOption(kHost, "Host activity: null (default), dev, or net (the game's server: --server, HOOPFLICK_SERVER or the saves')", "null", {"null", "dev", "net"});
#elif HOOPFLICK_DEV_HOST
  engine::App::AddOption(kHost, "Host activity: null (default) or dev", "null", {"null", "dev"});
#else
  // A release build has no development host: --help lists only the hosts it has, and any other
  // value, dev too, is a bad command line rather than a quiet fall-back to null.
  static const std::string kHosts = HOOPFLICK_NET_HOST ? "the hosts of this build are null and net" : "the only host is null";
  // HOOPFLICK_NET_HOST is used here as an ordinary expression, so it must be defined as a value
  // such as 0 or 1, even in a build without that host. The check can use kHosts without capturing
  // it because kHosts is static.
  engine::App::AddOption(kHost, HOOPFLICK_NET_HOST ? "Host activity: null (default) or net (the game's server)" : "Host activity: null (the only host of this build)", "null",
                         [](const std::string& v) -> std::string {
                           if (v == "null" || (HOOPFLICK_NET_HOST && v == "net")) return {};
                           if (v == "dev") return "this build has no development host (dev); " + kHosts;
                           return "'" + v + "' is not a host of this build; " + kHosts;
                         });
#endif
  engine::App::AddRunOption(kServer, "The game's server for --host net, as http://HOST:PORT", "");
  engine::App::AddOption(kMode, "With --scene S1..S5: start this single-player mode", "",
                         {"ARCADE", "TIME_ATTACK", "NOT_MISS", "FREE_THROW", "THREE_POINT", "CHALLENGE"});
  engine::App::AddOption(kMission, "With --scene S1..S5: start this mission (its number in the mission list)", "",
                         NumberCheck("mission"));
  engine::App::AddOption(kLevel, "With --scene S1..S5: start this journey level", "", NumberCheck("level"));
  engine::App::AddOption(kNow, "Start the game's clock at this local time, \"yyyy-MM-dd HH:mm:ss\"", "",
                         [](const std::string& v) -> std::string {
                           if (SettingsText::ParseTime(v)) return {};
                           return "'" + v + "' is not a local time \"yyyy-MM-dd HH:mm:ss\"";
                         });
  // Offered() is called inside the check, so registering the option does not depend on language
  // data being ready before main.
  engine::App::AddOption(kLang, "Show the game in this language (en, de, es, fr, ja, pt-BR, ru, zh-Hans); default: the one chosen in the settings, else the system's", "",
                         [](const std::string& v) -> std::string {
                           const std::vector<std::string> offered = language::Offered();
                           if (std::find(offered.begin(), offered.end(), v) != offered.end()) return {};
                           std::string list;
                           for (const std::string& t : offered) list += (list.empty() ? "" : ", ") + t;
                           return "'" + v + "' is not a language of the game: expected one of " + list;
                         });
  engine::App::AddRunFlag(kVerify, "With --replay: print the replayed game's result (mode, score, coins, goals, shots, state hash) as one JSON line");
  // This rule needs two options at once, which a check on a single value cannot see.
  engine::App::AddCommandLineCheck([](const engine::AppOptions& o) -> std::string {
    if (o.Flag(kVerify) && o.replay.empty()) return "--verify reads a replay: give --replay FILE";
    return {};
  });
  engine::App::SetFirstScene("LogoScene");
  return true;
}();
}  // namespace

// With --bot given, an empty scene name selects PlayerBot() and any other selects this one;
// without the flag both are false.
bool GameOptions::Bot() { return engine::App::Options().Flag(kBot) && !engine::App::Options().scene.empty(); }
bool GameOptions::PlayerBot() { return engine::App::Options().Flag(kBot) && engine::App::Options().scene.empty(); }
std::string GameOptions::Language() { return engine::App::Options().Value(kLang); }
bool GameOptions::Verify() { return engine::App::Options().Flag(kVerify); }
std::string GameOptions::Host() { return engine::App::Options().Value(kHost); }
std::string GameOptions::Server() { return engine::App::Options().Value(kServer); }

// Compares the text with each mode's name, so the spellings live in SingleTypeName. The loop needs
// the enumerators to run without gaps from 0 to THREE_POINT; a mode added after that needs a new
// upper bound. An option left out matches no name and gives NONE.
SingleType GameOptions::Mode() {
  const std::string name = engine::App::Options().Value(kMode);
  for (int i = 0; i <= static_cast<int>(SingleType::THREE_POINT); ++i)
    if (name == SingleTypeName(static_cast<SingleType>(i))) return static_cast<SingleType>(i);
  return SingleType::NONE;
}

// Zero doubles as the failure result, which is why "0" and "000" count as invalid too. Leading
// zeros are otherwise accepted: "042" gives 42.
int GameOptions::PositiveNumber(const std::string& text) {
  // Six digits keep n at 999999 or less, so the multiplication below cannot overflow an int.
  if (text.empty() || text.size() > 6) return 0;
  int n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return 0;
    // Shifts the digits so far one decimal place and adds the next: "107" goes 1, 10, 107.
    n = n * 10 + (c - '0');
  }
  return n;
}

int GameOptions::Mission() { return PositiveNumber(engine::App::Options().Value(kMission)); }
int GameOptions::Level() { return PositiveNumber(engine::App::Options().Value(kLevel)); }

std::optional<WallClock::TimePoint> GameOptions::StartTime() {
  return SettingsText::ParseTime(engine::App::Options().Value(kNow));
}

}  // namespace game
