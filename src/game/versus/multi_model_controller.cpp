/*
 * Runs one timed match between a player's shooter and a computer's. Routines drive the countdown
 * and the clock, while shooter events drive scoring, the move to the next spot and the end of
 * play. The two halves meet in TimeOut: the clock calls it at zero, and a goal or miss that
 * arrives with _isTimeOut set calls it again. _isTimeOut, _waiting and _decided say how far the
 * ending has got. InitData stops running routines, so Play has to come after it, and StartMulti
 * comes before both because it makes the shooters.
 */
#include "game/versus/multi_model_controller.h"

#include "engine/core/messages.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/saturate.h"
#include "game/audio/game_sound_controller.h"
#include "game/court/hoop_core.h"
#include "game/hud/plus_score_text.h"
#include "game/match/game_manager.h"
#include "game/panels/panel_manager.h"
#include "game/shot/shoot_ai.h"
#include "game/shot/shoot_base.h"
#include "game/common/venues/venue_table.h"

namespace game {

namespace {
GameSoundController* Sound() { return GameSoundController::share; }
}  // namespace

// ---- properties ----

int MultiModelController::Venue() const {
  const GameManager* manager = engine::Share<GameManager>::Need();
  return manager ? manager->sceneID : 1;
}

// The field is written first because TimeFill reads it for the image. The value is stored
// unclamped; the fill alone is limited to 0 to 1.
void MultiModelController::SetLeftTime(int v) {
  _leftTime = v;
  if (engine::ui::Text* t = _timeText.Get()) t->SetText(std::to_string(v));
  if (engine::ui::Image* image = _timeImage.Get()) image->SetFillAmount(TimeFill());
}

float MultiModelController::TimeFill() const {
  // A venue outside the table reads a length of 0: an empty clock, never a division by 0.
  if (_gameTime <= 0) return 0;
  // With 30 of 45 seconds left the fill is about 0.67. The clamp matters when _gameTime is shorter
  // than an overtime: 10 seconds left of 8 shows a full clock.
  return std::clamp(static_cast<float>(_leftTime) / static_cast<float>(_gameTime), 0.0f, 1.0f);
}

ShootBase* MultiModelController::PlayerShooter() const { return _player.shootor.Get(); }
ShootBase* MultiModelController::CompetitorShooter() const { return _competitor.shootor.Get(); }

// ---- start-up ----

void MultiModelController::OnEnable() {
  // Shooters that do not exist yet are skipped here; StartMulti calls ListenToShooters again once
  // it has made them.
  ListenToShooters();
  Listen(ShootBase::EventShoot, &MultiModelController::BallOnShoot);
  Listen(HoopCore::EventBonusShow, &MultiModelController::HoopBonusShow);
}

void MultiModelController::StartMulti() {
  // A second call must stop here, or it would instantiate another pair of shooters and replace the
  // first pair's references.
  if (_started) return;
  _started = true;
  GameController::Start();
  const engine::Vector3 at = HoopCore::share ? HoopCore::share->PlayerPosition() : engine::Vector3(0);
  if (engine::Object* player = engine::Resources::Instantiate("Prefabs/Player")) {
    player->SetPosition(at);
    _playerObject = player;
    _player.shootor = player->GetComponent<ShootBase>();
  }
  if (engine::Object* competitor = engine::Resources::Instantiate("Prefabs/Competitor")) {
    competitor->SetPosition(at);
    _competitorObject = competitor;
    _competitor.shootor = competitor->GetComponent<ShootBase>();
  }
  if (!_player.shootor || !_competitor.shootor)
    engine::Log::Line("versus: the match needs the shooters Prefabs/Player and Prefabs/Competitor");
  AimCompetitor();
  ListenToShooters();
  _player.InitBall();
  _competitor.InitBall();
  ResetHoopBonusCondition();
}

void MultiModelController::UseVenue(int number) {
  const VenueRecord& venue = VenueTable::Current().Of(number);
  // Spots already present, from scene data or an earlier call, stay; the bonus weights and the aim
  // error are replaced on every call.
  if (_shootPoints.empty()) _shootPoints = venue.spots;
  if (HoopCore::share) HoopCore::share->SetPercent(venue.bonus[0], venue.bonus[1], venue.bonus[2]);
  _venueAimError = venue.opponentAimError;
  AimCompetitor();
}

// Does nothing until the competitor has a ShootAI and UseVenue has stored an error. UseVenue and
// StartMulti both call it, so they can run in either order.
void MultiModelController::AimCompetitor() {
  if (auto* ai = dynamic_cast<ShootAI*>(_competitor.shootor.Get()); ai && _venueAimError) ai->_shootOffset = *_venueAimError;
}

// Out-of-range indexes go to the nearest end: with six spots, 6 gives the last and -1 the first.
// An empty list gives a fixed spot, because the clamp needs at least one element.
ShootPoint MultiModelController::SpotAt(int index) const {
  if (_shootPoints.empty()) return ShootPoint{0, 5};
  return _shootPoints[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(_shootPoints.size()) - 1))];
}

void MultiModelController::InitData() {
  // Comes first so that a countdown, clock or decision left over from the previous set cannot act
  // on the values reset below.
  StopAllRoutines();
  EventGameStart.Raise(false);
  _countDown = 0;
  _overtimes = 0;
  _decided = false;
  _waiting = false;
  _isPlayerWin = false;
  _decay = EnergyDecay{};
  SetLeftTime(_gameTime);
  // Nobody shoots until the countdown ends.
  _isTimeOut = true;
  for (GamePlayer* side : {&_player, &_competitor}) {
    side->SetScore(0);
    side->SetPosIndex(0);
    side->SetEnergy(0);
    side->SetEnergyBonus(false);
    side->SetScoreFactor(1);
  }
  _playerShoot = _competitorShoot = 0;
  if (HoopCore::share && HoopCore::share->IsBonusShow()) HoopCore::share->HideBonus();
  for (const auto& tip : {_bonusActiveTip, _bonusGetTip})
    if (engine::Object* o = tip.Get()) o->SetActive(false);
  _player.ResetBallPos(SpotAt(0), PositionDirection::RIGHT);
  _competitor.ResetBallPos(SpotAt(0));
}

void MultiModelController::Play() {
  OpenPanel(_mainMenu.Get());
  StartRoutine(CountDownRoutine());
}

engine::Routine MultiModelController::CountDownRoutine() {
  co_await engine::WaitForEndOfFrame();
  if (Sound()) Sound()->PlayBegin();
  engine::ui::Text* label = _countDownText.Get();
  if (label) label->GetObject()->SetActive(true);
  // The member itself is the loop variable, so CountDown() reports the number on screen and is
  // back at 0 when the loop ends. The label is fetched again after each wait instead of keeping a
  // raw pointer across the suspension.
  for (_countDown = 3; _countDown > 0; --_countDown) {
    if (Sound()) Sound()->PlayCountDown();
    if ((label = _countDownText.Get())) label->SetText(std::to_string(_countDown));
    // One real second at any time scale; started while the scale is 0 it waits a game second.
    const float scale = engine::Time::TimeScale();
    // WaitForSeconds counts game time, so the wait is scaled: at scale 2 it lasts 2 game seconds,
    // which pass in one real second.
    co_await engine::WaitForSeconds(scale > 0 ? scale : 1.0f);
  }
  if ((label = _countDownText.Get())) label->GetObject()->SetActive(false);
  StartGame();
}

void MultiModelController::StartGame() {
  // Cleared before the clock starts, since ClockRoutine ends as soon as it finds the flag set
  // after a wait.
  _isTimeOut = false;
  EventGameStart.Raise(true);
  StartRoutine(ClockRoutine());
}

engine::Routine MultiModelController::ClockRoutine() {
  while (true) {
    co_await engine::WaitForSeconds(1);
    if (_isTimeOut) co_return;
    SetLeftTime(LeftTime() - 1);
    if (LeftTime() <= 5 && Sound()) Sound()->PlayTimeAlert();
    // "At or below 0": a clock that starts at 0 still ends.
    if (LeftTime() <= 0) {
      if (Sound()) Sound()->PlayEnd();
      // Set before TimeOut, which clears it again when tied scores lead to overtime. Setting it
      // afterwards would block that overtime.
      _isTimeOut = true;
      TimeOut();
      // TimeOut may already have started a new clock for overtime, so this one has to end here;
      // otherwise two routines would take seconds off the same clock.
      co_return;
    }
  }
}

// ---- the buzzer ----

void MultiModelController::TimeOut() {
  // Once the set is decided, a late goal or miss must not start a second DecideRoutine.
  if (_decided) return;
  const ShootBase* mine = PlayerShooter();
  const ShootBase* theirs = CompetitorShooter();
  if ((theirs && theirs->BallIsShooting()) || (mine && mine->BallIsShooting())) {
    // TimeOut can run several times while balls are in the air, for instance when one lands before
    // the other; the flag opens the panel just once.
    if (!_waiting) {
      _waiting = true;
      if (PanelManager* manager = _menuManager.Get(); manager && _waitingPanel) manager->OpenSubPanel(_waitingPanel.Get());
    }
    return;
  }
  if (_waiting) {
    _waiting = false;
    if (PanelManager* manager = _menuManager.Get(); manager && _waitingPanel) manager->CloseSubPanel(_waitingPanel.Get());
  }
  if (_player.Score() != _competitor.Score()) {
    // Set before the routine starts, so the guard at the top already holds during the wait before
    // the result.
    _decided = true;
    StartRoutine(DecideRoutine());
    return;
  }
  engine::Log::Line("加时赛");
  _overtimes += 1;
  // The fill is still measured against _gameTime, so 10 seconds of a 45 second set start at about
  // 0.22, not at a full clock.
  SetLeftTime(kOvertimeSeconds);
  _isTimeOut = false;
  _player.ResetBallPos(SpotAt(_player.PosIndex()));
  _competitor.ResetBallPos(SpotAt(_competitor.PosIndex()));
  StartGame();
}

engine::Routine MultiModelController::DecideRoutine() {
  co_await engine::WaitForSeconds(kDecisionWait);
  EventMatchDecided.Raise(_player.Score() > _competitor.Score());
  OnGameOver();
}

// ---- shots ----

void MultiModelController::ListenToShooters() {
  for (ShootBase* shooter : {PlayerShooter(), CompetitorShooter()}) {
    if (!shooter) continue;
    Listen(shooter->EventOnGoal, &MultiModelController::BallOnGoal);
    Listen(shooter->EventOnFail, &MultiModelController::BallOnFail);
  }
}

// Whatever is not the player's shooter, null included, counts as the competitor.
GamePlayer& MultiModelController::SideOf(ShootBase* shootor) {
  return shootor && shootor == PlayerShooter() ? _player : _competitor;
}

void MultiModelController::BallOnGoal(GoalType type, ShootBase* shootor) {
  GamePlayer& side = SideOf(shootor);
  // The goal is credited before TimeOut below, which compares the scores; a last ball that breaks
  // a tie would otherwise lead to overtime.
  OnGoal(type, side);
  int next = side.PosIndex() + 1;
  // After the last spot the side starts over: with six spots, index 5 goes to 0. With an empty
  // list the index stays 0.
  if (next >= static_cast<int>(_shootPoints.size())) next = 0;
  // Stored before TimeOut, because overtime places both balls by PosIndex.
  side.SetPosIndex(next);
  if (_isTimeOut) TimeOut();
  side.ResetBallPos(SpotAt(next));
}

void MultiModelController::BallOnFail(ShootBase* shootor) {
  GamePlayer& side = SideOf(shootor);
  OnFail(side);
  if (_isTimeOut) TimeOut();
  // A miss leaves the index alone, so the side shoots again from the same spot.
  side.ResetBallPos(SpotAt(side.PosIndex()));
}

void MultiModelController::OnGoal(GoalType type, GamePlayer& side) {
  const bool isPlayer = IsPlayerSide(side);
  HoopCore* hoop = HoopCore::share;
  // Worked out first, from the bonus on show and the factor as they stand before HideBonus and
  // ChargeEnergy run below.
  const GoalCredit credit = GamePlayer::CreditFor(type, BonusOnShow::Of(hoop), side.ScoreFactor(), CreditRule::Versus);
  if (credit.takesBonus) {
    if (isPlayer)
      if (engine::Object* tip = _bonusGetTip.Get()) tip->SetActive(true);
    if (hoop) hoop->HideBonus();
  }
  // ChargeEnergy stands first in the condition so that it runs for both sides; the sound is
  // limited to the player. Moving isPlayer ahead of it would stop the computer's meter from
  // charging.
  if (side.ChargeEnergy(static_cast<float>(_energyIncreaseAmp)) && isPlayer && Sound()) Sound()->PlayComboFire();
  side.SetScore(SaturatingAdd(side.Score(), credit.points));
  const int colour = static_cast<int>(type);
  if (isPlayer)
    if (PlusScoreText* label = _playerPlusScore.Get()) label->SetDesc(type == GoalType::CLEAR ? "PERFECT SHOT!" : "", colour);
  if (PlusScoreText* label = (isPlayer ? _playerPlusScore : _competitorPlusScore).Get()) {
    label->SetScore(engine::Str("+", credit.points, engine::Tr("multi_model_controller.pts")), colour);
    label->GetObject()->SetActive(true);
  }
  if (hoop) hoop->PlayGoalEffect(colour);
}

void MultiModelController::BallOnShoot(ShootBase* shootor) {
  int& count = shootor && shootor == PlayerShooter() ? _playerShoot : _competitorShoot;
  count += 1;
  HoopCore* hoop = HoopCore::share;
  // One side's own count has to reach the condition, not the sum: with 4 needed, three shots each
  // show nothing, and the next shot by either side shows the bonus. Because the test is for
  // equality, a count that has passed the condition waits for HoopHide to reset it.
  if (hoop && !hoop->IsBonusShow() && count == _hoopBonusCond) hoop->ShowBonus();
}

void MultiModelController::HoopBonusShow(bool isShow) {
  if (!isShow) {
    HoopHide();
    return;
  }
  if (engine::Object* tip = _bonusActiveTip.Get()) tip->SetActive(true);
  if (Sound()) Sound()->HoopBonusShow();
}

void MultiModelController::HoopHide() {
  _playerShoot = _competitorShoot = 0;
  ResetHoopBonusCondition();
}

// ---- the fire meters' decay ----

void MultiModelController::Update() {
  // One decay clock serves both meters, so they drain in the same frame. No match state is tested
  // here, so the drain also goes on during the countdown and while waiting for a ball.
  if (!_decay.Tick(engine::Time::DeltaTime())) return;
  const float amp = static_cast<float>(_energyDecreaseAmp);
  EnergyDecay::Drain(_player, amp);
  EnergyDecay::Drain(_competitor, amp);
}

// ---- panels ----

void MultiModelController::OpenPanel(engine::ui::Animator* panel) {
  if (PanelManager* manager = _menuManager.Get(); manager && panel) manager->OpenPanel(panel);
}

void MultiModelController::PauseBtnCallback() {
  // After the decision the result is about to show, so no pause panel may open over it.
  if (_decided) return;
  OnlinePause();
  if (PanelManager* manager = _menuManager.Get(); manager && _pauseMenu) manager->OpenSubPanel(_pauseMenu.Get());
}

void MultiModelController::ResumeBtnCallback() {
  if (!_isPause) return;
  OnlineResume();
  if (PanelManager* manager = _menuManager.Get(); manager && _pauseMenu) manager->CloseSubPanel(_pauseMenu.Get());
}

}  // namespace game
