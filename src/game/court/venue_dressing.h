#pragma once
// The dressing of a venue around its court: the stands with their crowd (CrowdCore), the props
// (benches, banners, lamps, palms, a scoreboard) and the pools of light the lamps throw on the
// floor. All of it is scenery: nothing here has a collider or meets the ball (the court's walls
// stand in front of it). Each venue's set is keyed by its number, like the rest of its look.
#include "engine/core/object.h"
#include "engine/render/image.h"

namespace game {

class CrowdCore;

struct VenueDressing {
  CrowdCore* crowd = nullptr;     ///< the venue's spectators (every venue has some)
  int props = 0;                  ///< the props placed (benches, banners, lamps, palms, boards)
  int lightPools = 0;             ///< the pools of lamp light laid on the floor
};

/// Dresses venue `venue` (1 to 5) under `court`. `padding` is the picture of the venue's
/// padding (the hoop's stand wears it; the stands' barrier too).
VenueDressing BuildVenueDressing(engine::Object* court, int venue, engine::render::TexturePtr padding);

}  // namespace game
