#pragma once
// OnlineGames: every single-player game, journey level and classic match finished while the net
// host runs goes to the game's server: its board ("TIME_ATTACK", "LEVEL-3", "CLASSIC-2"), the
// score the player claims and the run's recording closed at the end of the frame the game ended
// in, queued by the net host (bridge/net_host.h), which sends it in the background.
#include <string>

namespace game {

class OnlineGames {
 public:
  /// The board of a single-player game (level 0: none) or of a classic match at `venue`.
  static std::string SingleBoard(const std::string& mode, int level);
  static std::string ClassicBoard(int venue);
};

}  // namespace game
