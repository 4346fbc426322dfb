#pragma once
// The game-play enumerations and records of a shot: how a goal was scored, who shot, where the
// shooter stands and what the hoop bonus gives.

namespace game {

/// NORMAL touched the ring (not the board), CLEAR touched neither ("PERFECT SHOT!"), HOOP touched
/// the board.
enum class GoalType { NORMAL = 0, CLEAR = 1, HOOP = 2 };

enum class ShootorType { PLAYER = 0, COMPETITOR = 1 };

/// The sideways offset that stands two shooters side by side at one spot: the player RIGHT, the
/// computer LEFT.
enum class PositionDirection { CENTER = 0, LEFT = 1, RIGHT = 2 };

enum class HoopBonusType { NONE = 0, SCORE = 1, BALL = 2, TIME = 3 };

/// A shooting spot around the hoop.
struct ShootPoint {
  float angle = 0;  ///< degrees around the hoop, 0 straight in front
  float z = 0;      ///< world units from the hoop
};

}  // namespace game
