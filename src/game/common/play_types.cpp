/*
 * Gives modes and venues their text names; GameOptions::Mode() searches the mode names, so
 * changing one changes what it recognises.
 */
#include "game/common/play_types.h"

namespace game {

const char* SingleTypeName(SingleType type) {
  switch (type) {
    case SingleType::CHALLENGE: return "CHALLENGE";
    case SingleType::ARCADE: return "ARCADE";
    case SingleType::TIME_ATTACK: return "TIME_ATTACK";
    case SingleType::NOT_MISS: return "NOT_MISS";
    case SingleType::FREE_THROW: return "FREE_THROW";
    case SingleType::THREE_POINT: return "THREE_POINT";
    // NONE and values outside the enum both reach the final return.
    case SingleType::NONE: break;
  }
  return "NONE";
}

std::string VenueScene(int venue) {
  std::string name = std::to_string(venue);
  // Puts the letter before the digits: venue 3 gives "S3".
  name.insert(name.begin(), 'S');
  return name;
}

}  // namespace game
