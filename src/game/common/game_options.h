#pragma once
// The game's side of the command line and of the app's start: its names, its own flags and
// options (added to the engine's, so --help lists them all) and its first scene, all given to
// the app before main by game_options.cpp.
//
//   --bot            with --scene: the practice court and the swipe demo shoot by themselves;
//                    without: the player bot plays the whole game through its screens
//   --host null|dev  the host activity: null drops every request (the desktop default), dev
//                    answers the way the development short-cuts do
#include <string>

namespace game {

class GameOptions {
 public:
  /// --bot was given with --scene: the scene's own shooter bot.
  static bool Bot();
  /// --bot was given without --scene: the player bot drives the game from its first screen.
  static bool PlayerBot();
  /// The --host value: "null" (default) or "dev".
  static std::string Host();
};

}  // namespace game
