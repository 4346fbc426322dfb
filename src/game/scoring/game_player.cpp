/*
 * Applies the scoring rules to one shooter's ledger, from the points of a goal to the fire meter
 * and the goal counts. A goal passes through separate calls: CreditGoal adds the points and
 * returns a GoalCredit, CountGoal takes that credit for the counters, and ChargeEnergy fills the
 * meter. Crediting has to precede charging, or the goal that starts fire mode would already earn
 * the doubled factor. EnergyDecay works against the charge over time and ends fire mode. Widget
 * and shooter references may be empty; the ledger then changes without them.
 */
#include "game/scoring/game_player.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/math/math.h"
#include "engine/ui/text.h"
#include "game/common/saturate.h"
#include "game/court/hoop_core.h"
#include "game/hud/energy_bar.h"
#include "game/shot/shoot_base.h"

namespace game {

BonusOnShow BonusOnShow::Of(const HoopCore* hoop) {
  if (!hoop || !hoop->IsBonusShow()) return {};
  return {true, hoop->BonusType(), hoop->BonusValue()};
}

// ---- properties ----

void GamePlayer::SetScore(int value) { _score = value; }

void GamePlayer::SetScoreFactor(int value) {
  _scoreFactor = value;
  if (EnergyBar* bar = energyBar.Get()) bar->SetText(engine::Str("X", value));
}

// The clamp makes the limits exact: 80 + 40 is stored as 100, not 120. ChargeEnergy and Drain
// depend on this when they compare with the limits by equality.
void GamePlayer::SetEnergy(float value) {
  _energy = engine::math::Clamp(value, 0.0f, kEnergyMax);
  if (EnergyBar* bar = energyBar.Get()) bar->SetProgress(_energy / kEnergyMax);
}

// Leaves the score factor and the meter alone; ChargeEnergy, Drain and Reset set the factor
// alongside it.
void GamePlayer::SetEnergyBonus(bool on) {
  _energyBonus = on;
  if (ShootBase* shooter = shootor.Get()) shooter->SetBallFire(on);
  if (EnergyBar* bar = energyBar.Get()) bar->SetStatus(on);
}

int GamePlayer::HoopBonusCount() const {
  int sum = 0;
  for (int n : hoopBonus) sum += n;
  return sum;
}

// ---- the shooter ----

void GamePlayer::InitBall() {
  if (ShootBase* shooter = shootor.Get()) shooter->Init();
}

void GamePlayer::ResetBallPos() {
  if (ShootBase* shooter = shootor.Get()) shooter->ResetPos();
}

void GamePlayer::ResetBallPos(ShootPoint spot, PositionDirection dir) {
  if (ShootBase* shooter = shootor.Get()) shooter->ResetPos(spot, dir);
}

void GamePlayer::ResetBallPos(ShootPoint spot) {
  ShootBase* shooter = shootor.Get();
  if (!shooter) return;
  shooter->ResetPos(spot, shooter->SType() == ShootorType::PLAYER ? PositionDirection::RIGHT
                                                                  : PositionDirection::LEFT);
}

// Goes through the setters so that the bar and the burning balls are reset too. The spot index
// _posIndex keeps its value.
void GamePlayer::Reset() {
  SetScore(0);
  SetScoreFactor(1);
  SetEnergy(0);
  SetEnergyBonus(false);
  _combs = _maxCombs = _clearCombs = _clearGoals = _hoopGoals = _shots = _goals = 0;
  hoopBonus.fill(0);
  ClearBalls();
}

void GamePlayer::ClearBalls() {
  if (ShootBase* shooter = shootor.Get()) shooter->ClearBalls();
}

// ---- the rules ----

int GamePlayer::BonusSlot(HoopBonusType type, int value) {
  switch (type) {
    // Values 2, 4 and 6 give slots 0, 1 and 2. The clamp keeps other values within the score
    // slots: 0 gives 0 and 8 gives 2.
    case HoopBonusType::SCORE: return engine::math::Clamp(value / 2 - 1, 0, 2);
    case HoopBonusType::BALL: return 3;
    case HoopBonusType::TIME: return 4;
    case HoopBonusType::NONE: break;
  }
  return -1;
}

GoalCredit GamePlayer::CreditFor(GoalType type, const BonusOnShow& bonus, int scoreFactor, CreditRule rule) {
  GoalCredit credit;
  switch (type) {
    // Clean and normal goals return before the bonus is looked at, so takesBonus stays false and
    // the bonus remains on show.
    case GoalType::CLEAR: credit.points = SaturatingMul(3, scoreFactor); return credit;
    case GoalType::NORMAL: credit.points = SaturatingMul(2, scoreFactor); return credit;
    case GoalType::HOOP: break;
  }
  credit.points = SaturatingMul(2, scoreFactor);
  if (!bonus.shown) return credit;
  credit.takesBonus = true;
  credit.bonusType = bonus.type;
  credit.bonusValue = bonus.value;
  credit.bonusSlot = BonusSlot(bonus.type, bonus.value);
  switch (bonus.type) {
    // With a bonus of 4 at factor 2 this is (4 + 2) x 2 = 12, replacing the 4 points set above.
    case HoopBonusType::SCORE: credit.points = SaturatingMul(SaturatingAdd(bonus.value, 2), scoreFactor); break;
    case HoopBonusType::BALL:
    case HoopBonusType::TIME:
      // Only the points drop to 0; takesBonus stays true, so the controller still has the bonus to
      // pay.
      if (rule == CreditRule::Versus) credit.points = 0;
      break;
    case HoopBonusType::NONE: break;  // a board goal's own points (see the header)
  }
  return credit;
}

GoalCredit GamePlayer::CreditGoal(GoalType type, const BonusOnShow& bonus, CreditRule rule) {
  const GoalCredit credit = CreditFor(type, bonus, _scoreFactor, rule);
  SetScore(SaturatingAdd(_score, credit.points));
  return credit;
}

bool GamePlayer::ChargeEnergy(float increaseAmp) {
  if (_energyBonus) return false;
  SetEnergy(_energy + increaseAmp);
  // Starting from an empty meter with no decay, increases of 40 give 40, 80 and then 100, so the
  // third goal starts fire mode.
  if (_energy != kEnergyMax) return false;
  SetScoreFactor(kFireFactor);
  SetEnergyBonus(true);
  return true;
}

void GamePlayer::CountGoal(GoalType type, const GoalCredit& credit) {
  _goals += 1;
  _combs += 1;
  if (type == GoalType::CLEAR) {
    _clearGoals += 1;
    _clearCombs += 1;
  } else {
    // A goal that is not clean ends the clean run, while the general run in _combs goes on.
    _clearCombs = 0;
  }
  if (type == GoalType::HOOP) {
    _hoopGoals += 1;
    // A bonus without a kind has slot -1, which must not be used as an index.
    if (credit.takesBonus && credit.bonusSlot >= 0 && credit.bonusSlot < kHoopBonusKinds)
      hoopBonus[credit.bonusSlot] += 1;
  }
  _maxCombs = std::max(_maxCombs, _combs);
}

// ---- decay ----

bool EnergyDecay::Tick(float dt) {
  _timer += dt;
  if (_timer < kTick) return false;
  // The excess over 0.1 s is dropped, so a frame gives one decay step at most: a 0.35 s frame
  // drains once, not three times.
  _timer = 0;
  return true;
}

bool EnergyDecay::Drain(GamePlayer& player, float decreaseAmp) {
  // An already empty meter stops here, so the end of fire mode is reported once.
  if (player.Energy() <= 0) return false;
  player.SetEnergy(player.Energy() - decreaseAmp * kTick);
  if (player.Energy() != 0) return false;
  // Read before the flag is cleared below. A meter that empties outside fire mode also sets the
  // factor to 1, but returns false.
  const bool wasFire = player.EnergyBonus();
  player.SetScoreFactor(1);
  player.SetEnergyBonus(false);
  return wasFire;
}

}  // namespace game
