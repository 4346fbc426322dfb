#include "game/versus/cs_match_core.h"

namespace game {

}  // namespace game
