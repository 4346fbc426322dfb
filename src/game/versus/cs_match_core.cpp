#include "game/versus/cs_match_core.h"

namespace game {

void CSMatchCore::Awake() { share = this; }

void CSMatchCore::OnDestroy() {
  if (share == this) share = nullptr;
}

}  // namespace game
