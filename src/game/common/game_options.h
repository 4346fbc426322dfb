#pragma once
// The game's side of the command line and of the app's start: its names, its own flags and
// options (added to the engine's, so --help lists them all) and its first scene, all given to
// the app before main by game_options.cpp.
//
//   --bot            the practice court and the swipe demo shoot by themselves
//   --host null|dev  the host activity: null drops every request (the desktop default), dev
//                    answers the way the development short-cuts do
#include <string>

namespace game {

class GameOptions {
 public:
  /// --bot was given.
  static bool Bot();
  /// The --host value: "null" (default) or "dev".
  static std::string Host();
};

}  // namespace game
