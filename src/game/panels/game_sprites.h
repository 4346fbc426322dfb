#pragma once
// The game's own named sprites, painted by code into the UI atlas the first time each is asked
// for (engine::ui::Sprites::Get). The game library defines them as it loads (a static
// initialiser, as the scenes register themselves), so any screen can name them:
//
//   "coin", "cash"          the two currencies: a gold coin with a star, a green bank note
//   "energy"                the energy bolt
//   "cup"                   the tournament cup
//   "medal1" ... "medal3"   gold, silver and bronze medals with their place
//   "video"                 the watch-a-video reward
//   "ball"                  the catalogue's Classic ball, as the store pictures it
//   "note", "speaker"       the music and the sound-effects switches
//
// All keep their own colours except "video", "note" and "speaker", which are white (tint them).
namespace game {

class GameSprites {
 public:
  /// Defines every picture above by name; later calls do nothing. Only a program that links
  /// part of the game library (not the whole archive) needs to call it.
  static void Define();
};

}  // namespace game
