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

  // ---- the venue's money (venue 1 to 5; the fee table is GlobalData's) ----
  /// The coins a match at `venue` costs; 0 without player data or for an unknown venue.
  static int EntryFee(int venue);
  /// The pot a win at `venue` pays: both sides' fees, twice the entry fee, counted in 64 bits
  /// and kept within an int. The venue cards, the matchmaking panel and the result screen show
  /// it; OnGameOver pays it.
  static int Pot(int venue);
  /// Takes the fee of `venue` as matchmaking ends (the coins may have changed since the venue
  /// was chosen). False, with nothing taken, when the coins are short or the fee is not above 0.
  static bool ChargeFee(int venue);
  /// Gives back `fee` coins taken by ChargeFee when the match's scene was refused.
  static void RefundFee(int fee);
  /// Pays a win's pot at `venue`; returns the coins paid.
  static int PayPot(int venue);

  /// The venue's pot, Pot(Venue()).
  int Prize() const;
  /// The coins this match paid (0 before the decision and for a loss).
  int PrizePaid() const { return _prizePaid; }
  /// The ghost the computer's side plays (0: the computer plays itself), and its card name.
  long long GhostId() const { return _ghostId; }
  const std::string& GhostName() const { return _ghostName; }

 protected:
  void OnGoal(GoalType type, GamePlayer& player) override { MultiModelController::OnGoal(type, player); }
  void OnGameOver() override;

 private:
  /// A ghost the matchmaking found for this venue replaces the computer's own shots.
  void TakeGhost();

  bool _potPaid = false;
  long long _ghostId = 0;
  std::string _ghostName;
  int _prizePaid = 0;
};

}  // namespace game
