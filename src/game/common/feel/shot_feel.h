#pragma once
// ShotFeel: the scene data that decides how a swipe plays, in one record: how much the swipe's
// length changes the forward speed, the planned flight times, how far above the rim the launch
// aims, the ball's spin and the surfaces of ball, rim and board. The court builder and the
// shooter templates read it when they make a court or a shooter; data/feel.json overrides the
// built-in values (read through DataTable, so a bad file is one log line and these values), and
// the developer overlay changes them live and prints them back as that file's JSON.
#include <filesystem>
#include <string>

#include "engine/physics/physic_material.h"
#include "game/common/feel/swipe_reach.h"

namespace game {

struct ShotFeel {
  /// Metres per second of forward speed per screen height of swipe beyond the planned 0.2.
  float forceFactor = 1.85f;
  /// How the swipe's length grows with the distance and how much speed a share of it buys. Off
  /// (gain 0): the plain rule, every spot taught 0.2 screen heights and each screen height beyond
  /// it adding forceFactor m/s; the other values are the reach a gain above 0 turns on.
  SwipeReach swipe{.gain = 0, .gainGrowth = -0.3f, .length = 0.2f, .distance = 4.2f, .growth = 0.6f};
  /// Planned flight, seconds, at the nearest (1 m) and the farthest (7.17 m) spot.
  float flyTimeMin = 1.3f;
  float flyTimeMax = 1.55f;
  /// Metres the aim point (the "ring" object) stands above the rim's centre.
  float aimAboveRim = 0.0125f;
  /// Metres past the rim's centre, along the shot, the planned flight aims: `aimDepth` straight
  /// on, growing by `aimDepthSide` times the sine of the spot's side angle, so the planned swipe
  /// sits in the middle of the band of lengths that score.
  float aimDepth = 0.01f;
  float aimDepthSide = -0.01f;
  /// Spin at launch, radians per second about the ball's own x axis: negative is backspin, which
  /// takes the pace off a ball that meets the board or the back of the rim.
  float spin = -10;
  engine::PhysicMaterial ball{0.7f, 0.6f};
  engine::PhysicMaterial rim{0.6f, 0.3f};
  engine::PhysicMaterial board{0.5f, 0.35f};

  /// The values in play: data/feel.json the first time it is asked for (or the built-in ones),
  /// then whatever Set gave it.
  static const ShotFeel& Current();
  /// Replaces the values in play; courts and shooters made afterwards use them.
  static void Set(const ShotFeel& feel);
  /// `file` (empty: feel.json in the content folder) over the built-in values: a field the file
  /// leaves out, or gives as anything but a number in its range, keeps its built-in value with
  /// one log line.
  static ShotFeel Read(const std::filesystem::path& file = {});
  /// The JSON document Read takes.
  std::string ToJson() const;

  bool operator==(const ShotFeel&) const = default;
};

}  // namespace game
