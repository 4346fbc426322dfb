#pragma once
// PracticeScoring: the score ledger of the practice court, until the match controllers take
// over. It keeps a GamePlayer for the player's shooter with its widgets on the screen (score,
// fire meter, floating score), and does with each shot what a single-player game does:
//
//   launch   Shots += 1
//   goal     credited by the goal credit rule (a board goal on a bonus takes it and hides it),
//            counted, the floating score shows "+p pts!" (with "PERFECT SHOT!" for a clean
//            goal), the hoop plays the goal's effect, and the fire meter fills (a full meter
//            starts fire mode and plays the fire sound)
//   miss     the run of goals and of clean goals ends
//   always   the fire meter drains; a score bonus appears on the board after 4 to 7 seconds
//            without one, once no ball is in flight
//
// It takes the first player's shooter of the scene (the practice court makes it at start).
// Add it to the practice court's object; it makes its widgets in the scene's "Canvas" (made
// when the scene has none).
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/common/shot_types.h"
#include "game/hud/plus_score_text.h"
#include "game/hud/shown_number.h"
#include "game/scoring/game_player.h"

namespace game {

class ShootBase;

class PracticeScoring : public engine::Component {
 public:
  // ---- scene data ----
  float energyIncreaseAmp = 40;
  float energyDecreaseAmp = 10;
  /// Seconds without a bonus before the next one shows, drawn from this range.
  float bonusMinSeconds = 4, bonusMaxSeconds = 7;
  /// Weights of the score, ball and time bonuses (practice has no balls or clock to add to).
  int scorePercent = 100, ballPercent = 0, timePercent = 0;

  GamePlayer& Player() { return _player; }
  /// The score box, reading the ledger every frame.
  const engine::ui::Text* ScoreText() const;
  PlusScoreText* FloatingScore() const { return _plusScore.Get(); }
  /// The run of goals in a row.
  int Combs() const { return _player.Combs(); }
  /// Seconds without a bonus so far, and the seconds the next one waits for.
  float BonusTimer() const { return _bonusTimer; }
  float BonusCondition() const { return _bonusCond; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void BuildWidgets();
  bool Bind(ShootBase* shooter);
  void OnShoot(ShootBase* shooter);
  /// The verdicts of the bound shooter, heard from it alone.
  void ListenToShooter();
  void OnGoal(GoalType type, ShootBase* shooter);
  void OnFail(ShootBase* shooter);
  void OnBonusShow(bool shown);
  void DrawBonusCondition();

  GamePlayer _player;
  ShownNumber _score;
  EnergyDecay _decay;
  engine::Ref<PlusScoreText> _plusScore;
  float _bonusTimer = 0;
  float _bonusCond = 5;
};

}  // namespace game
