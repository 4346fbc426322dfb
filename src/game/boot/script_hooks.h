#pragma once
// The game's side of scripts and replays: the commands only the game can carry out, the outside
// events a replay must give back, and the parts of the game's state a replay compares.
//
//   host METHOD TEXT       a host answer, as if the host activity had called METHOD with TEXT
//   clock +S               moves the game's wall clock S seconds on (-S: back)
//   clock "yyyy-MM-dd HH:mm:ss"   moves it to that local time
//
// A clock move goes at most 1e10 seconds (about 317 years) either way. Both are noted in a
// recording ("host" and "clock" events) and come back in its replay; a clock move is kept as
// the whole seconds it moved, so a replay sees the same instants, and a replay's move beyond
// the bound, or a host answer without a method name, is refused when the file is read. The state a
// replay compares adds, to the store's values, every score ledger of the scene and the position
// of every ball. While a run is recorded or replayed the wall clock is pinned to the
// recording's start (see SettingsText::PinClock).
//
// All of it registers itself before main (script_hooks.cpp).
#include <chrono>
#include <string_view>

namespace game {

class ScriptHooks {
 public:
  /// Delivers a host answer (and notes it while recording).
  static void DeliverHostAnswer(std::string_view method, std::string_view text);
  /// Moves the wall clock (and notes it while recording).
  static void MoveClock(std::chrono::seconds by);
};

}  // namespace game
