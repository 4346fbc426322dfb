#pragma once
// An entrant of a versus match or tournament, and the player's own card.
#include <string>

namespace game {

struct PlayerInfo {
  std::string id;
  std::string name;
  int force = 0;  ///< playing strength shown on the versus screens
};

}  // namespace game
