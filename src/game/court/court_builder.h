#pragma once
// The court of the five venue scenes: one layout, five looks. BuildCourt makes everything
// physical and visual of a venue (floor, walls, hoop with board, ring, triggers, rest zones and
// net, backdrop, lights) and hands back the nodes the shooters and the camera need.
//
// Layout (1 world unit = 1 metre; Y up; the hoop's axis is the world Y axis; shooters stand at
// -Z of it, so the board is behind the ring at +Z):
//
//   floor top            y = 0, a 60 x 60 slab tagged "Floor", walled in 24 m wide (x = ±12),
//                        from z = -14 to z = +8, walls 10 m high (nothing can leave)
//   rim                  centre (0, 3.05, 0), radius 0.235 to the tube's centre, tube radius
//                        0.012 (0.446 m clear inside, a 0.26 m ball has 9 cm to spare each side)
//   "ring"               the tagged object carrying the rim's collider; the object itself sits
//                        the feel's aimAboveRim above the rim: see "Aim height" below
//   board                1.8 x 1.05 x 0.05 m, its front face at z = 0.40 (0.153 m behind the
//                        rim), lower edge at 2.90 m; tag "Board"
//   trigger1             inside the ring just below its plane (y = 2.98); HoopTrigger kind Ring
//   trigger2             in the net, 0.35 m below the ring (y = 2.70); HoopTrigger kind Net
//   "PlayZone"           every rest place that is not the floor: the bracket between ring and
//                        board (a ball wedged there sits on it), the board's top edge, the
//                        post and its arm behind the board, the post's base
//   shooters' origin     (0, 1.0, 0): under the ring at ball height, so a ball resting at
//                        a spot is 1 m above the floor and rises 0.5 m into place from 0.5 m
//
// Aim height. The launch rule reads the ring's local height (in the hoop's frame, whose origin
// is the shooters' origin) as the rise to the ring: 2.0975 with the built-in feel. The physics steps gravity
// semi-implicitly at a fixed 0.01 s, which leaves a launched ball 1/2 g T dt (5 to 7 cm over
// flights of 1.1 to 1.5 s) below the exact parabola when it reaches the hoop's axis. The ring
// object stands that much above the rim, so a planned shot drops through the middle of the rim
// rather than skimming its front. The height is the feel's `aimAboveRim` (common/feel/shot_feel.h).
//
// Shooters are turned about the origin by a spot's angle and the ball rests at (0, 0, -z) in
// that frame: z from 1 to 7.17 covers a lay-up to a three-pointer.
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/common/venues/venue_table.h"

namespace game {

class HoopCore;
class NetCore;
class CrowdCore;

/// The court's dimensions in metres, shared by the builder, the tests and tools.
struct CourtLayout {
  static constexpr float kRingHeight = 3.05f;      ///< centre of the rim above the floor
  static constexpr float kRingRadius = 0.235f;     ///< rim centre line
  static constexpr float kRingTube = 0.012f;       ///< rim tube radius
  static constexpr float kShooterHeight = 1.0f;    ///< the shooters' origin and a resting ball
  static constexpr float kBoardFront = 0.40f;      ///< z of the board's front face
  static constexpr float kBoardWidth = 1.8f;
  static constexpr float kBoardHeight = 1.05f;
  static constexpr float kBoardThickness = 0.05f;
  static constexpr float kBoardBottom = 2.90f;     ///< lower edge above the floor
  static constexpr float kSquareWidth = 0.59f;     ///< the target square on the board, outside
  static constexpr float kSquareHeight = 0.45f;    ///< its lower edge at the rim's height
  static constexpr float kTrigger1Height = 2.98f;
  static constexpr float kTrigger2Height = 2.70f;
  static constexpr float kNetLength = 0.42f;
  static constexpr float kNetBottomRadius = 0.12f;
  static constexpr float kWallX = 12.0f;
  static constexpr float kWallBack = 8.0f;         ///< z of the wall behind the hoop
  static constexpr float kWallFront = -14.0f;      ///< z of the wall behind the shooters
  static constexpr float kWallHeight = 10.0f;
  static constexpr int kVenueCount = VenueTable::kVenues;
};

/// The balls' physics layers: every ball flies on kBallLayer (out of the aiming ray's way); a
/// ghost's balls fly on kGhostBallLayer, which the court keeps apart from kBallLayer, so a
/// recorded throw passes through the player's ball (and the ray misses it too).
inline constexpr int kBallLayer = engine::kIgnoreRaycastLayer;
inline constexpr int kGhostBallLayer = 8;

/// What the scene code wires the shooters and the camera to. Every pointer lives as long as
/// the scene (store them as Ref<> in components).
struct Court {
  engine::Object* root = nullptr;       ///< "Court", parent of everything below
  engine::Object* hoop = nullptr;       ///< "Hoop", carries HoopCore; at the shooters' origin
  HoopCore* hoopCore = nullptr;
  engine::Object* ring = nullptr;       ///< tag "ring"; its local y is the aim height (2.115)
  engine::Object* board = nullptr;      ///< tag "Board"
  engine::Object* floor = nullptr;      ///< tag "Floor"
  engine::Object* playerPos = nullptr;  ///< HoopCore::_playerTargetPos, (0, 1, 0), unturned
  NetCore* net = nullptr;               ///< NetCore::share as well
  CrowdCore* crowd = nullptr;           ///< the spectators (CrowdCore::share as well)
  engine::Object* cameraLook = nullptr; ///< what the resting camera looks at (the hoop)
  int venue = 1;                        ///< the look that was built, 1 to 5
};

/// Builds venue `venue` (1 to 5; anything else is clamped into that range) into `scene`.
/// Call it from a scene builder, inside its BuildScope, once per scene.
Court BuildCourt(engine::Scene& scene, int venue);

/// The venue's name from its record ("School Gym"), `venue` clamped as BuildCourt does.
const std::string& VenueName(int venue);

}  // namespace game
