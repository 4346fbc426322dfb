/*
 * Runs a timed shooting match between two ledgers, from making the shooters to the call of
 * OnGameOver. Shot, goal and miss events of both shooters reach the same handlers, which pick the
 * side through IsPlayer; a goal or miss then puts that side's ball back at a spot. The clock,
 * overtime and decision wait are tied together by _isTimeOut, _waiting and _deciding: once
 * _isTimeOut is set, landing balls call TimeOut as the clock did. StartVersus must come before
 * InitData, and InitData before Play.
 */
#include "game/versus/versus_controller.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/game_sound_controller.h"
#include "game/court/hoop_core.h"
#include "game/hud/plus_score_text.h"
#include "game/panels/panel_manager.h"
#include "game/shot/shoot_base.h"

namespace game {

void MultiModelController::SetLeftTime(int v) {
  _leftTime = v;
  if (engine::ui::Text* t = _timeText.Get()) t->SetText(std::to_string(v));
  if (engine::ui::Image* i = _timeImage.Get(); i && _gameTime > 0)
    i->SetFillAmount(static_cast<float>(v) / static_cast<float>(_gameTime));
}

void MultiModelController::OnEnable() {
  Listen(ShootBase::EventOnGoal, &MultiModelController::BallOnGoal);
  Listen(ShootBase::EventOnFail, &MultiModelController::BallOnFail);
  Listen(ShootBase::EventShoot, &MultiModelController::BallOnShoot);
  Listen(HoopCore::EventBonusShow, &MultiModelController::HoopBonusShow);
}

void MultiModelController::StartVersus() {
  GameController::Start();
  _timeScale = engine::Time::TimeScale();
  for (auto [ledger, name] : {std::pair{&_player, "Prefabs/Player"}, std::pair{&_competitor, "Prefabs/Competitor"}}) {
    engine::Object* made = engine::Resources::Instantiate(name);
    if (!made) continue;
    if (HoopCore::share) made->SetPosition(HoopCore::share->PlayerPosition());
    ledger->shootor = made->GetComponent<ShootBase>();
  }
  if (ShootBase* s = _player.shootor.Get()) s->Init();
  if (ShootBase* s = _competitor.shootor.Get()) s->Init();
  ResetHoopBonusCondition();
}

// A null or unknown shooter is not the player, so the handlers count its events for the
// competitor.
bool MultiModelController::IsPlayer(const ShootBase* s) const { return s && s == _player.shootor.Get(); }

ShootPoint MultiModelController::SpotAt(int index) const {
  if (_shootPoints.empty()) return ShootPoint{};
  return _shootPoints[static_cast<std::size_t>(index) % _shootPoints.size()];
}

void MultiModelController::InitData() {
  // Comes first so that a countdown, clock or pending decision of the previous set can't run on
  // into the new one.
  StopAllRoutines();
  EventGameStart.Raise(false);
  SetLeftTime(_gameTime);
  _isTimeOut = false;
  _waiting = _deciding = false;
  for (GamePlayer* p : {&_player, &_competitor}) {
    p->SetScore(0);
    p->SetPosIndex(0);
    p->SetEnergy(0);
    p->SetEnergyBonus(false);
    p->SetScoreFactor(1);
  }
  if (ShootBase* s = _player.shootor.Get()) s->ResetPos(SpotAt(0), PositionDirection::RIGHT);
  _competitor.ResetBallPos(SpotAt(0));
}

void MultiModelController::Play() {
  if (PanelManager* m = _menuManager.Get(); m && _mainMenu.Get()) m->OpenPanel(_mainMenu.Get());
  StartRoutine(CountDownRoutine());
}

engine::Routine MultiModelController::CountDownRoutine() {
  co_await engine::WaitForEndOfFrame();
  GameSoundController* sound = GameSoundController::share;
  if (sound) sound->PlayBegin();
  if (engine::ui::Text* t = _countDownText.Get()) t->GetObject()->SetActive(true);
  for (_countDown = 3; _countDown > 0; --_countDown) {
    if ((sound = GameSoundController::share)) sound->PlayCountDown();
    if (engine::ui::Text* t = _countDownText.Get()) t->SetText(std::to_string(_countDown));
    // WaitForSeconds counts game time, so waiting as many seconds as the time scale takes about
    // one real second: at scale 2, two game seconds. A scale of 0 falls back to 1.
    const float scale = engine::Time::TimeScale();
    co_await engine::WaitForSeconds(scale > 0 ? scale : 1.0f);
  }
  if (engine::ui::Text* t = _countDownText.Get()) t->GetObject()->SetActive(false);
  StartGame();
}

void MultiModelController::StartGame() {
  // Cleared before the clock starts, since ClockRoutine quits at its first tick when it finds the
  // flag set. Overtime relies on this too.
  _isTimeOut = false;
  EventGameStart.Raise(true);
  StartRoutine(ClockRoutine());
}

engine::Routine MultiModelController::ClockRoutine() {
  while (true) {
    co_await engine::WaitForSeconds(1);
    if (_isTimeOut) co_return;
    SetLeftTime(_leftTime - 1);
    GameSoundController* sound = GameSoundController::share;
    if (_leftTime <= 5 && sound) sound->PlayTimeAlert();
    if (_leftTime <= 0) {
      if (sound) sound->PlayEnd();
      // Set before TimeOut, because a tie makes TimeOut call StartGame, which clears the flag
      // again and starts a new clock. This routine then returns, leaving one clock running.
      _isTimeOut = true;
      TimeOut();
      co_return;
    }
  }
}

// Runs again after the buzzer for as long as a ball is in flight. With both balls up, the first to
// land finds the other still flying and the match keeps waiting; the second leads to the
// comparison of scores.
void MultiModelController::TimeOut() {
  if (_deciding) return;
  const ShootBase* p = _player.shootor.Get();
  const ShootBase* c = _competitor.shootor.Get();
  PanelManager* m = _menuManager.Get();
  if ((p && p->BallIsShooting()) || (c && c->BallIsShooting())) {
    if (m && _waitingPanel.Get() && !_waiting) m->OpenSubPanel(_waitingPanel.Get());
    _waiting = true;
    return;
  }
  if (_waiting && m) m->CloseCurrentSubPanel();
  _waiting = false;
  if (_player.Score() != _competitor.Score()) {
    _deciding = true;
    StartRoutine(DecideRoutine());
    return;
  }
  engine::Log::Line("加时赛");
  SetLeftTime(10);
  _competitor.ResetBallPos(SpotAt(_competitor.PosIndex()));
  _player.ResetBallPos(SpotAt(_player.PosIndex()));
  StartGame();
}

engine::Routine MultiModelController::DecideRoutine() {
  co_await engine::WaitForSeconds(1.5);
  OnGameOver();
}

void MultiModelController::HoopHide() {
  _playerShoot = _competitorShoot = 0;
  ResetHoopBonusCondition();
}

// The goal is credited before TimeOut, so a ball that lands after the buzzer counts in the
// comparison of scores. The spot also advances first, from the last one back to 0, so a reset made
// by overtime already uses the new spot.
void MultiModelController::BallOnGoal(GoalType type, ShootBase* shootor) {
  GamePlayer& side = IsPlayer(shootor) ? _player : _competitor;
  OnGoal(type, side);
  side.SetPosIndex(side.PosIndex() + 1 >= static_cast<int>(_shootPoints.size()) ? 0 : side.PosIndex() + 1);
  if (_isTimeOut) TimeOut();
  side.ResetBallPos(SpotAt(side.PosIndex()));
}

void MultiModelController::BallOnFail(ShootBase* shootor) {
  GamePlayer& side = IsPlayer(shootor) ? _player : _competitor;
  OnFail(side);
  if (_isTimeOut) TimeOut();
  side.ResetBallPos(SpotAt(side.PosIndex()));
}

void MultiModelController::OnGoal(GoalType type, GamePlayer& side) {
  const bool isPlayer = &side == &_player;
  HoopCore* hoop = HoopCore::share;
  const GoalCredit credit = side.CreditGoal(type, BonusOnShow::Of(hoop), CreditRule::Versus);
  if (credit.takesBonus) {
    if (isPlayer)
      if (engine::Object* tip = _bonusGetTip.Get()) tip->SetActive(true);
    if (hoop) hoop->HideBonus();
  }
  // ChargeEnergy stands first in the condition so that the computer's meter is charged too; the
  // sound is for the player alone.
  if (side.ChargeEnergy(static_cast<float>(_energyIncreaseAmp)) && isPlayer && GameSoundController::share)
    GameSoundController::share->PlayComboFire();
  const int color = static_cast<int>(type);
  if (isPlayer)
    if (PlusScoreText* t = _playerPlusScore.Get()) t->SetDesc(type == GoalType::CLEAR ? "PERFECT SHOT!" : "", color);
  if (PlusScoreText* t = (isPlayer ? _playerPlusScore : _competitorPlusScore).Get()) {
    t->SetScore(engine::Str("+", credit.points, " pts!"), color);
    t->GetObject()->SetActive(true);
  }
}

// The sides count separately against one shared condition: at 4, three shots by each show nothing,
// and the fourth by either brings the bonus. The equality test relies on HoopHide returning both
// counters to 0.
void MultiModelController::BallOnShoot(ShootBase* shootor) {
  int& counter = IsPlayer(shootor) ? _playerShoot : _competitorShoot;
  counter += 1;
  HoopCore* hoop = HoopCore::share;
  if (hoop && !hoop->IsBonusShow() && counter == _hoopBonusCond) hoop->ShowBonus();
}

void MultiModelController::HoopBonusShow(bool isShow) {
  if (!isShow) {
    HoopHide();
    return;
  }
  if (engine::Object* tip = _bonusActiveTip.Get()) tip->SetActive(true);
  if (GameSoundController::share) GameSoundController::share->HoopBonusShow();
}

void MultiModelController::Update() {
  const float dt = engine::Time::DeltaTime();
  const float amp = static_cast<float>(_energyDecreaseAmp);
  _playerDecay.Step(_player, dt, amp);
  _competitorDecay.Step(_competitor, dt, amp);
}

}  // namespace game
