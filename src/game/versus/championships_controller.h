#pragma once
// ChampionshipsController: the player's tie of the tournament in the match scene, best of three
// sets against the computer shooter. Each set is one versus match; before it the set
// announcement (_roundPanel) shows for 2 s and then calls Play. At each set's end the scores are
// kept in _scoreSets, a cup flies to the set winner's marker (the effect bursts there as it
// lands), and 1 s later either the next set
// starts or, once a side has two sets, the result screen (_overPanel) opens. A third set is
// played only at one set all. Every set is played from the venue's spots with its hoop bonus
// weights (the venue record, data/venues.json), as a classic match there is.
//
// The computer plays every tie with the same shooter; only its aim differs, by the opponent's
// strength (data/entrants.json): the aim error is the shooter's own over strength / 100, so 100
// is the shooter as it is, 125 aims a fifth tighter and 80 a quarter wider.
#include <array>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/sprite.h"
#include "game/scoring/score_set.h"
#include "game/versus/multi_model_controller.h"

namespace engine::render {
class ParticleSystem;
}
namespace engine::ui {
class Image;
}

namespace game {

class ChampionshipsController : public MultiModelController {
 public:
  // ---- scene data ----
  engine::Ref<engine::ui::Animator> _overPanel;
  engine::Ref<engine::ui::Animator> _roundPanel;
  engine::Ref<engine::ui::Text> _roundText;
  std::array<engine::Ref<engine::ui::Image>, 3> _playerCups;
  std::array<engine::Ref<engine::ui::Image>, 3> _competitorCups;
  engine::Ref<engine::ui::Image> _actionCup;
  engine::ui::Sprite _winCup;
  /// Played at the set winner's marker as the cup lands on it.
  engine::Ref<engine::render::ParticleSystem> _cupEffect;

  // ---- state ----
  int _round = 0;
  std::array<ScoreSet, 3> _scoreSets{};
  int _playerWinTimes = 0;
  int _competitorWinTimes = 0;

  int Round() const { return _round; }
  void SetRound(int v);
  /// The tie is over (a side has two sets) and the result screen is open.
  bool TieOver() const { return _tieOver; }
  /// The sets each side has won so far (what the result screen shows and the bracket records).
  int PlayerSets() const { return _playerWinTimes; }
  int CompetitorSets() const { return _competitorWinTimes; }
  /// The player leaves the tie for the menu: the tournament ends with it.
  void Leave() override;

  /// The computer's largest aim error, degrees, against an opponent of strength `force`, from
  /// the shooter's own `base`; a strength of 0 or less keeps the base.
  static float AimErrorFor(float base, int force);

  void Start() override;
  void NextRound();
  /// The end of a set with these scores (what the buzzer's decision calls with the ledgers').
  void SetOver(int playerScore, int competitorScore);

 protected:
  void OnGoal(GoalType type, GamePlayer& player) override { MultiModelController::OnGoal(type, player); }
  void OnGameOver() override { SetOver(_player.Score(), _competitor.Score()); }

 private:
  engine::Routine CupRoutine(engine::Ref<engine::ui::Image> target);
  /// The effect over the marker, at its own depth.
  void PlaceCupEffect(const engine::ui::Image* target);
  void ActionComplete(engine::ui::Image* target);
  engine::Routine SetOverRoutine();
  bool _tieOver = false;
};

}  // namespace game
