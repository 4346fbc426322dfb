#pragma once
// The shower that celebrates a purchase or a reward: fifty icons, one a frame, each from the top
// edge at a random x across the screen, falling to below it in 0.3 to 0.8 s (ease InQuad) and
// removed when it lands. Started by the panel that shows it (StartRoutine(IconShower(...))), so
// hiding the panel ends it; its icons go with the panel.
#include <string>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class Object;
}

namespace game {

/// Icons showing the sprite `sprite`, children of `parent`.
engine::Routine IconShower(engine::Ref<engine::Object> parent, std::string sprite);

/// Icons still falling under `parent`.
int ShowerIcons(engine::Object* parent);

}  // namespace game
