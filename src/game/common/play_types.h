#pragma once
// The enumerations that say what kind of game is being played and which menu opens. Values are
// stable: some are persisted or passed to the host activity as numbers.
#include <string>

namespace game {

/// How a game ends: on a clock or when the balls run out.
enum class GameModel { NONE = 0, TIME = 1, COUNT = 2 };

/// The kind of match controller a game scene creates.
enum class ControllerMode { None = -1, NewGuide = 0, Classic = 1, Tourament = 2, Single = 3 };

/// The six single-player modes.
enum class SingleType {
  NONE = -1,
  CHALLENGE = 0,
  ARCADE = 1,
  TIME_ATTACK = 2,
  NOT_MISS = 3,
  FREE_THROW = 4,
  THREE_POINT = 5,
};

/// Which menu the menu scene opens.
enum class MenuType { Main = 0, Missions = 1, CSMath = 2, ClassicSelect = 3, SinglePalyer = 4 };

/// The upper-case name of a single-player mode ("ARCADE"), as analytics events send it; "NONE"
/// for anything else.
const char* SingleTypeName(SingleType type);

/// The match scene of venue `venue`: "S" + its number ("S1" to "S5" are registered; any other
/// number names no scene, and a load of it is refused).
std::string VenueScene(int venue);

}  // namespace game
