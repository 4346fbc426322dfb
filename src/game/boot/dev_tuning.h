#pragma once
// The game's part of the developer overlay (engine/app/dev_overlay.h): the last shot's planned
// and actual release, and live sliders over the shot's feel (common/feel/shot_feel.h). A slider
// changes ShotFeel at once and pushes it into the court in play: the shooters' force, flight
// times and spin, and the surfaces of the ball, the rim and the board (the aim height moves
// with the next court). "print feel.json" writes the values in play to standard output as the
// JSON data/feel.json takes.
namespace game {

/// Fills the overlay's "Shot" and "Feel" sections; a second call adds nothing.
void RegisterDevTuning();

}  // namespace game
