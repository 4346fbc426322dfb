#pragma once
// The game's own named sprites, painted by code into the UI atlas the first time each is asked
// for (engine::ui::Sprites::Get). The game library defines them as it loads (a static
// initialiser, as the scenes register themselves), so any screen can name them:
//
//   "coin", "cash"          the two currencies: a gold coin with a star, a green bank note
//   "energy"                the energy bolt
//   "cup", "cup_silver"     the tournament's and the winner's gold cup, the runner-up's silver
//   "head0" ... "head11"    entrants' heads: a face, hair and a jersey in a round badge
//   "stop_done", "stop_open", "stop_locked"   the journey's stops: passed, to play, locked
//   "tree", "pin"           the journey's scenery and the marker over the current stop
//   "rim"                   a rounded rim alone, nine-sliced, white (tint it): a winner's frame
//   "medal1" ... "medal3"   gold, silver and bronze medals with their place
//   "video"                 the watch-a-video reward
//   "ball"                  the catalogue's Classic ball, as the store pictures it
//   "note", "speaker"       the music and the sound-effects switches
//
// All keep their own colours except "video", "note" and "speaker", which are white (tint them).
#include <string_view>

#include "engine/ui/sprite.h"
#include "game/common/balls/ball_look.h"

namespace game {

class GameSprites {
 public:
  static constexpr int kHeads = 12;
  /// The name of head `i` (taken round the twelve).
  static const char* HeadName(int i);
  /// The head an entrant of this name always has.
  static const char* EntrantHead(std::string_view name);
  /// The player's own head: the face from their name, the jersey in the colours of `ball`.
  static engine::ui::Sprite PlayerHead(std::string_view name, const BallLook& ball);
  /// The player's head as the saves have it: their name and the ball in use.
  static engine::ui::Sprite PlayerHead();

  /// Defines every picture above by name; later calls do nothing. Only a program that links
  /// part of the game library (not the whole archive) needs to call it.
  static void Define();
};

}  // namespace game
