#pragma once
// The five plain single-player modes, thin subclasses of SingleModelController. Each decides
// how its game ends (a clock or a ball count), which bonuses the hoop shows, where the next
// ball stands and what happens when the game has run out:
//
//               model  bonus mix   placement            ends when               run out
//   Arcade      COUNT  75/25/0     the shooter's own    the last ball missed    relive offer
//   TimeAttack  TIME   75/0/25     the shooter's own    the clock               relive offer
//   NotMiss     COUNT  100/0/0     the shooter's own    the last ball missed    relive offer
//   FreeThrow   COUNT  75/25/0     always _fixPoint     the last ball missed    relive offer
//   ThreePoint  TIME   75/0/25     the rack's spot      the clock or ball 25    the result
//
// In the ball-count modes only a miss uses a ball (a ball bonus gives some back) and the game
// ends when a miss leaves none (at or below 0, so a count that starts empty still ends). Three
// point shoots five racks of five from _shootPoints[0..4]; a relive keeps the racks shot.
#include <array>

#include "engine/core/handle.h"
#include "game/modes/single_model_controller.h"

namespace engine {
class Object;
}

namespace game {

/// What the ball-count and clock modes share: the ball count or the clock at start, the relive
/// offer when the game has run out, the coins and the result when it is declined.
class PlainModeController : public SingleModelController {
 public:
  void StartGame() override;
  void Relive(int extra, bool isVideo) override;
  void GameOver() override;

 protected:
  void OnGoal(GoalType type) override;
  void OnFail() override;
  void TimeOutDoSomething() override { OfferRelive(); }
  /// The next ball: the shooter's own spot unless the mode fixes one.
  virtual void PlaceBall() { NextBall(); }
};

class ArcadeController : public PlainModeController {
 public:
  void Start() override { StartMode(GameModel::COUNT, 75, 25, 0); }
};

class TimeAttackController : public PlainModeController {
 public:
  void Start() override { StartMode(GameModel::TIME, 75, 0, 25); }
};

class NotMissController : public PlainModeController {
 public:
  void Start() override { StartMode(GameModel::COUNT, 100, 0, 0); }
};

class FreeThrowController : public PlainModeController {
 public:
  /// Scene data: the one spot every ball stands at (the table's when not set).
  ShootPoint _fixPoint{0, 0};

  void Start() override;

 protected:
  void PlaceBall() override;
};

class ThreePointController : public PlainModeController {
 public:
  static constexpr int kRacks = ModeTables::kRacks;
  static constexpr int kRackBalls = 5;
  static constexpr int kBalls = kRacks * kRackBalls;

  /// Scene data: the five spots, one per rack (the table's when not set).
  std::array<ShootPoint, kRacks> _shootPoints{};
  engine::Ref<engine::Object> ballPanel;
  engine::Ref<engine::ui::Text> ballText;
  int _pointIndex = 0;
  int _ballShoot = 0;
  bool _ballClear = false;

  void Start() override;
  void StartGame() override;
  void Relive(int extra, bool isVideo) override;
  /// Balls left of 25.
  int BallsLeft() const;
  /// "19 / 25", red at 5 or fewer.
  void UpdateBallText();

 protected:
  void OnGoal(GoalType type) override;
  void OnFail() override;
  void BallShoot() override;
  void TimeOutDoSomething() override { GameOver(); }
  void PlaceBall() override;

 private:
  void AfterShot();
};

}  // namespace game
