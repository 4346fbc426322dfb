/*
 * Switches the owning object off without destroying it.
 */
#include "game/panels/animate_complete.h"

#include "engine/core/object.h"

namespace game {

void AnimateComplete::Hide() { GetObject()->SetActive(false); }

}  // namespace game
