#pragma once
// The game's side of the command line and of the app's start: its names, its own flags and
// options (added to the engine's, so --help lists them all) and its first scene, all given to
// the app before main by game_options.cpp.
//
//   --bot            with --scene: the practice court and the swipe demo shoot by themselves;
//                    without: the player bot plays the whole game through its screens
//   --host null|dev  the host activity: null drops every request (the desktop default), dev
//                    answers the way the development short-cuts do (only in a build with the
//                    development host; a release build refuses it)
//   --mode M         with --scene S1..S5: that single-player mode starts at once (ARCADE,
//                    TIME_ATTACK, NOT_MISS, FREE_THROW, THREE_POINT, CHALLENGE)
//   --mission N      with --scene S1..S5: mission N starts at once (its scene: the mission's mode)
//   --level N        with --scene S1..S5: journey level N starts at once, no energy spent
//   --now T          the game's wall clock starts at local time T, "yyyy-MM-dd HH:mm:ss"
//   --verify         with --replay: print the replayed game's result as one JSON line on stdout
//                    (boot/verify_result.h)
// Which numbers and scenes go together is checked against the catalogues by boot/start_choice.
#include <optional>
#include <string>

#include "game/common/clock/wall_clock.h"
#include "game/common/play_types.h"

namespace game {

class GameOptions {
 public:
  /// --bot was given with --scene: the scene's own shooter bot.
  static bool Bot();
  /// --bot was given without --scene: the player bot drives the game from its first screen.
  static bool PlayerBot();
  /// The --host value: "null" (default) or "dev".
  /// --server: the game's server for the net host (empty: none given).
  static std::string Server();
  /// --lang: the language asked for ("" when not given).
  static std::string Language();
  static std::string Host();
  /// The --mode value, NONE without one.
  static SingleType Mode();
  /// The --mission and --level values, 0 without one.
  static int Mission();
  static int Level();
  /// A plain decimal from 1 to 999999 ("7"; not "+7", "0x7", " 7"), else 0.
  static int PositiveNumber(const std::string& text);
  /// --verify was given.
  static bool Verify();
  /// The --now value, nullopt without one.
  static std::optional<WallClock::TimePoint> StartTime();
};

}  // namespace game
