#pragma once
// ClassicModelController: the classic match, one set against the computer for the venue's fee.
// The fee was taken at the end of matchmaking; this controller pays the pot (twice the fee) to a
// winning player at once, exactly once, when the set is decided, then opens the score panel,
// whose follow-up in the match scene is the result screen. The venue is GameManager::sceneID
// (1 to 5); its spots and bonus weights come from the versus tables unless scene data set spots.
#include "game/versus/multi_model_controller.h"

namespace game {

class ClassicModelController : public MultiModelController {
 public:
  /// Raised once per decided match: the player won, and the coins paid (the pot, or 0).
  static inline engine::Event<bool, int> EventClassicOver;

  void Start() override;

  /// The venue played (1 to 5).
  int Venue() const;
  /// The venue's pot, twice its fee.
  int Prize() const;
  /// The coins this match paid (0 before the decision and for a loss).
  int PrizePaid() const { return _prizePaid; }

 protected:
  void OnGoal(GoalType type, GamePlayer& player) override { MultiModelController::OnGoal(type, player); }
  void OnGameOver() override;

 private:
  bool _potPaid = false;
  int _prizePaid = 0;
};

}  // namespace game
