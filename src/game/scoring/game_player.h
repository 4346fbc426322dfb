#pragma once
// GamePlayer: the score ledger of one shooter in a match. It keeps the score, the score factor,
// the fire meter and fire mode, the counts that missions and journey levels test, the index of
// the shooter's current spot, and the fire meter's widget. A match controller owns one per
// shooter (a plain record, not a component) and applies the rules below to it. Every goal is
// counted here and nowhere else; the score boxes read Score every frame (hud/shown_number.h).
//
// Properties write through to the fire meter:
//   ScoreFactor  the energy bar's label reads "X1" or "X2"
//   Energy       clamped to 0..100; the bar fills to Energy / 100
//   EnergyBonus  fire mode: the shooter's balls burn, and the bar takes its fire look
//
// The goal credit rule (points p of one goal, f = ScoreFactor):
//   CLEAR                                         3 f
//   NORMAL                                        2 f
//   HOOP, no bonus on show                        2 f
//   HOOP, SCORE bonus of value v (2, 4, 6)        (v + 2) f
//   HOOP, BALL or TIME bonus                      2 f in single-player and tutorial games,
//                                                 0 in versus matches
//   HOOP, a bonus on show without a kind          2 f: the shot was banked off the board, so it
//                                                 earns what a board goal earns; it still takes
//                                                 (hides) the bonus and fills no bonus counter
// A HOOP goal while a bonus is on show takes it: the controller hides it and pays the balls or
// seconds of a BALL or TIME bonus.
//
// The fire meter: each goal outside fire mode adds the controller's increase (40); reaching 100
// starts fire mode (factor 2, burning balls) from the next goal on, so the goal that fills the
// meter is credited at the old factor. During fire mode goals add nothing. EnergyDecay takes 1
// off every 0.1 s (with the usual decrease of 10), and fire mode ends when the meter is empty.
#include <array>
#include <string>

#include "engine/core/handle.h"
#include "game/common/shot_types.h"

namespace engine::ui {
class Text;
}

namespace game {

class EnergyBar;
class HoopCore;
class ShootBase;

/// Which kind of controller credits a goal: single-player and tutorial games pay a board goal
/// on a ball or time bonus with points; versus matches pay it nothing.
enum class CreditRule { SinglePlayer, Versus };

/// The hoop bonus at the moment a goal went in.
struct BonusOnShow {
  bool shown = false;
  HoopBonusType type = HoopBonusType::NONE;
  int value = 0;

  /// What `hoop` shows now (nothing without a hoop).
  static BonusOnShow Of(const HoopCore* hoop);
};

/// The credit of one goal.
struct GoalCredit {
  int points = 0;
  /// A HOOP goal while a bonus was on show: the controller hides the bonus and pays it.
  bool takesBonus = false;
  HoopBonusType bonusType = HoopBonusType::NONE;
  int bonusValue = 0;
  /// The hoopBonus counter the taken bonus adds to (0 to 4), or -1.
  int bonusSlot = -1;
};

class GamePlayer {
 public:
  static constexpr int kHoopBonusKinds = 5;
  static constexpr float kEnergyMax = 100;
  static constexpr int kFireFactor = 2;

  // ---- the shooter and the widgets (set by the controller and its scene data) ----
  engine::Ref<ShootBase> shootor;
  engine::Ref<engine::ui::Text> nameText;
  engine::Ref<EnergyBar> energyBar;

  // ---- state ----
  int _scoreFactor = 1;
  int _posIndex = 0;
  int _score = 0;
  float _energy = 0;
  bool _energyBonus = false;
  int _shots = 0;
  int _goals = 0;
  int _clearGoals = 0;
  int _hoopGoals = 0;
  int _combs = 0;
  int _maxCombs = 0;
  int _clearCombs = 0;
  /// Bonuses taken: [0] score +2, [1] score +4, [2] score +6, [3] extra ball, [4] extra time.
  std::array<int, kHoopBonusKinds> hoopBonus{};

  // ---- properties ----
  int Score() const { return _score; }
  void SetScore(int value);
  int ScoreFactor() const { return _scoreFactor; }
  void SetScoreFactor(int value);
  /// 0 to 100.
  float Energy() const { return _energy; }
  void SetEnergy(float value);
  bool EnergyBonus() const { return _energyBonus; }
  void SetEnergyBonus(bool on);
  int PosIndex() const { return _posIndex; }
  void SetPosIndex(int v) { _posIndex = v; }
  int Shots() const { return _shots; }
  void SetShots(int v) { _shots = v; }
  int Goals() const { return _goals; }
  void SetGoals(int v) { _goals = v; }
  int ClearGoals() const { return _clearGoals; }
  void SetClearGoals(int v) { _clearGoals = v; }
  int HoopGoals() const { return _hoopGoals; }
  void SetHoopGoals(int v) { _hoopGoals = v; }
  /// Goals in a row, this one included; a miss ends the run.
  int Combs() const { return _combs; }
  int MaxCombs() const { return _maxCombs; }
  void SetMaxCombs(int v) { _maxCombs = v; }
  int ClearCombs() const { return _clearCombs; }
  void SetClearCombs(int v) { _clearCombs = v; }
  /// All five bonus counters together.
  int HoopBonusCount() const;

  // ---- the shooter ----
  void InitBall();
  /// A random spot (the player's shooter; the computer's ignores it).
  void ResetBallPos();
  void ResetBallPos(ShootPoint spot, PositionDirection dir);
  /// RIGHT of the spot for the player, LEFT for the computer: side by side at one spot.
  void ResetBallPos(ShootPoint spot);
  /// A new match: score, factor, meter and fire mode through the properties, every count and
  /// bonus counter to 0, then the shooter's ClearBalls.
  void Reset();
  void ClearBalls();

  // ---- the rules ----
  /// The credit of a goal of `type` with `bonus` on show, at `scoreFactor`.
  static GoalCredit CreditFor(GoalType type, const BonusOnShow& bonus, int scoreFactor, CreditRule rule);
  /// Credits a goal at the current factor: Score += the points. Returns the credit.
  GoalCredit CreditGoal(GoalType type, const BonusOnShow& bonus, CreditRule rule);
  /// The fire meter on a goal: outside fire mode Energy += increaseAmp, and a full meter starts
  /// fire mode. Returns true when this goal started it (the controller plays the fire sound).
  bool ChargeEnergy(float increaseAmp);
  /// The counts of one goal: Goals, the run of goals (Combs, and MaxCombs the longest),
  /// ClearGoals and ClearCombs, HoopGoals and the bonus counter of a taken bonus. The only place
  /// a goal is counted: controllers, targets and rewards read these.
  void CountGoal(GoalType type, const GoalCredit& credit);
  /// A miss ends the run of goals and the run of clean goals.
  void CountMiss() { _combs = _clearCombs = 0; }
  /// The counter index of a bonus (score 2/4/6: 0..2, ball 3, time 4), or -1 for none.
  static int BonusSlot(HoopBonusType type, int value);
};

/// The fire meter's decay, the one rule of every controller: frame times are summed, and the frame
/// at which the sum reaches 0.1 s drops it to 0 and takes decreaseAmp x 0.1 off each ledger it
/// drains; an emptied meter ends fire mode. With the default 10 a full meter lasts 10 s at 60
/// frames a second, in a single-player game and a versus match alike.
struct EnergyDecay {
  static constexpr float kTick = 0.1f;  ///< seconds
  float _timer = 0;

  /// One frame of `dt` seconds for one ledger. Returns true when fire mode ended in it.
  bool Step(GamePlayer& player, float dt, float decreaseAmp) { return Tick(dt) && Drain(player, decreaseAmp); }
  /// One frame of `dt` seconds: true when a decay step falls in it (a controller with two ledgers
  /// then drains both with one clock).
  bool Tick(float dt);
  /// One decay step of `player`'s meter. Returns true when fire mode ended in it.
  static bool Drain(GamePlayer& player, float decreaseAmp);
};

}  // namespace game
