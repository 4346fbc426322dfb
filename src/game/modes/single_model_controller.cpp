/*
 * Runs a single-player game as a chain of routines and event handlers around one flag, _isTimeOut.
 * StartGame resets the state, Play leads through an optional briefing to the countdown, and
 * GameStarted clears the flag. The clock or a mode's hook sets it again, and TimeOut then hands
 * over to the mode after a short delay. Shooter events feed the ledger _player, and each verdict
 * is followed by the level and task checks. Start must run before StartGame, because it loads the
 * level, the task and the reward rule.
 */
#include "game/modes/single_model_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/animator.h"
#include "engine/ui/text.h"
#include "game/audio/game_bmg_controller.h"
#include "game/audio/game_sound_controller.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/common/saturate.h"
#include "game/common/saves/settings_keys.h"
#include "game/court/hoop_core.h"
#include "game/flow/game_scene_manager.h"
#include "game/hud/plus_score_text.h"
#include "game/match/game_manager.h"
#include "game/panels/panel_manager.h"
#include "game/player/global_data.h"
#include "game/player/wallet.h"
#include "game/shot/shoot_base.h"

namespace game {

// The products are formed in long long so that large counts cannot overflow before the final
// narrowing to int. A divisor below 1 is treated as 1, which avoids a division by zero. With 3
// clean goals at 2 coins, a score of 57 over a divisor of 10 and 4 board goals at 1 coin, the
// result is 6 + 5 + 4 = 15.
int RewardCond::GetReward() const {
  const long long coins = static_cast<long long>(clearGoals) * rule.clearGoalCoins + score / std::max(1, rule.scoreDivisor) +
                          static_cast<long long>(hoopGoals) * rule.hoopGoalCoins;
  return SaturateToInt(coins);
}

// Starting from a copy of the snapshot carries the rule along; the three counts are then replaced
// by differences. A ledger score of 120 against a snapshot of 80 earns on 40 points.
RewardCond SingleModelController::Earned() const {
  RewardCond earned = _rewardFrom;
  earned.score = _player.Score() - _rewardFrom.score;
  earned.clearGoals = _player.ClearGoals() - _rewardFrom.clearGoals;
  earned.hoopGoals = _player.HoopGoals() - _rewardFrom.hoopGoals;
  return earned;
}

// Moves only the counts and leaves the rule alone, so Earned reads zero until the next credited
// goal.
void SingleModelController::ResetReward() {
  _rewardFrom.score = _player.Score();
  _rewardFrom.clearGoals = _player.ClearGoals();
  _rewardFrom.hoopGoals = _player.HoopGoals();
}

// ---- properties ----

void SingleModelController::SetLeftTime(int v) {
  _leftTime = v;
  if (engine::ui::Text* t = _timeText.Get()) t->SetText(std::to_string(v));
}

void SingleModelController::SetLeftBall(int v) {
  _leftBall = v;
  if (engine::ui::Text* t = _ballText.Get()) t->SetText(std::to_string(v));
}

// A time bonus can lift the seconds left above the game's time, hence the clamp: 70 of 60 seconds
// still fills to 1. The casts keep the division from truncating to 0 or 1.
float SingleModelController::TimeFill() const {
  const int total = GameTime();
  if (total <= 0) return 0;
  return std::clamp(static_cast<float>(_leftTime) / static_cast<float>(total), 0.0f, 1.0f);
}

// The level's limit wins over the scene's value, and that over the table's; zero or less at one
// step means "not set" and falls through to the next. With limitTime 0 and _gameTime 45 the game
// lasts 45 seconds whatever the table says.
int SingleModelController::GameTime() const {
  if (_currentLevel && _currentLevel->limitTime > 0) return _currentLevel->limitTime;
  return _gameTime > 0 ? _gameTime : Profile().gameTime;
}

int SingleModelController::BallCount() const {
  if (_currentLevel && _currentLevel->limitBall > 0) return _currentLevel->limitBall;
  return _ballCount > 0 ? _ballCount : Profile().ballCount;
}

// The floor of 1 means an accepted relive has at least one ball or second to give.
int SingleModelController::ReliveExtra() const {
  return std::max(1, _reliveExtra > 0 ? _reliveExtra : Profile().reliveExtra);
}

int SingleModelController::ReliveCost() const { return _reliveCost > 0 ? _reliveCost : Profile().reliveCost; }

// ---- start-up ----

void SingleModelController::Awake() { GameController::Awake(); }

void SingleModelController::OnEnable() {
  ListenToShooter();
  Listen(ShootBase::EventShoot, &SingleModelController::OnShoot);
  Listen(HoopCore::EventBonusShow, &SingleModelController::HoopBonusShow);
}

void SingleModelController::Start() {
  // StartMode calls this method directly as well, so the guard keeps a second call from making
  // another player and restarting the music.
  if (_started) return;
  _started = true;
  GameController::Start();
  if (GameBMGController::share) GameBMGController::share->PlayInGame();
  if (engine::Scene* scene = GetScene()) _canvas = scene->FindWithTag("Canvas");
  if (GameManager* manager = engine::Share<GameManager>::Need()) {
    _singleType = manager->singleModeType;
    _currentLevel = manager->currentLevel;
    _currentTask = manager->currentTask;
  }
  _isLevelMode = _currentLevel != nullptr;
  _isTaskMode = _currentTask != nullptr;
  // A snapshot of zeros makes the reward count the whole ledger until ResetReward moves it.
  _rewardFrom = RewardCond{};
  _rewardFrom.rule = ModeTables::Current().reward;
  if (engine::Object* player = engine::Resources::Instantiate("Prefabs/Player")) {
    if (HoopCore::share) player->SetPosition(HoopCore::share->PlayerPosition());
    _player.shootor = player->GetComponent<ShootBase>();
    // OnEnable's own call finds no shooter if it ran before this point, so the verdict events are
    // hooked up here, once the shooter exists.
    ListenToShooter();
    _player.InitBall();
  }
}

void SingleModelController::ListenToShooter() {
  if (ShootBase* shooter = Shooter()) {
    Listen(shooter->EventOnGoal, &SingleModelController::BallOnGoal);
    Listen(shooter->EventOnFail, &SingleModelController::BallOnFail);
  }
}

void SingleModelController::StartMode(GameModel model, int scorePercent, int ballPercent, int timePercent) {
  // The qualified call runs this class's start-up even when a subclass overrides Start; a virtual
  // call from an override that uses StartMode would enter itself again.
  SingleModelController::Start();
  _gameModel = model;
  // The mode's bonus mix is set before StartGame because a level game replaces it there through
  // InitLevelData.
  if (HoopCore::share) HoopCore::share->SetPercent(scorePercent, ballPercent, timePercent);
  StartGame();
}

// ---- a game ----

void SingleModelController::StartGame() {
  // Routines of the previous game go first; a leftover clock or countdown would otherwise act on
  // the new one. Resume follows because a replay can come from the pause panel.
  StopAllRoutines();
  Resume();
  _videoReliveTimes = 0;
  // Stays true until GameStarted, which keeps Update from draining the meter or timing a bonus
  // during the briefing and countdown.
  _isTimeOut = true;
  _isOver = false;
  _targetEnded = false;
  _reliveOffered = false;
  _rewardPaid = false;
  _countDown = 0;
  _bonusWillShow = false;
  _energyUpdateTime = 0;
  _decay = EnergyDecay{};
  if (HoopCore::share) HoopCore::share->HideBonus();
  // Called directly as well, so that a fresh wait is drawn even when there is no hoop to report a
  // hidden bonus.
  HoopHide();
  if (engine::Object* tip = _bonusGetTip.Get()) tip->SetActive(false);
  if (engine::Object* tip = _bonusActiveTip.Get()) tip->SetActive(false);
  _player.Reset();
  _recordAtStart = GlobalData::share ? GlobalData::share->GetSingleRecord(_singleType) : 0;
  _briefingOpen = false;
  // A level without a briefing panel assigned goes straight to the countdown.
  _briefingDue = _isLevelMode && _missionDisplay.Get();
  if (_isLevelMode) InitLevelData();
}

void SingleModelController::Play() {
  CloseSubPanel();
  if (_briefingDue) {
    // The in-game panel behind, so the briefing sits over the court it is about.
    _briefingDue = false;
    _briefingOpen = true;
    OpenPanel(_mainMenu.Get());
    OpenSubPanel(_missionDisplay.Get());
    return;
  }
  PlayImmediate();
}

void SingleModelController::BriefingDone() {
  // Ignores a second press, which would otherwise start a second countdown beside the first.
  if (!_briefingOpen) return;
  _briefingOpen = false;
  CloseSubPanel();
  Resume();
  PlayImmediate();
}

void SingleModelController::PlayImmediate() {
  _reliveOffered = false;
  OpenPanel(_mainMenu.Get());
  StartRoutine(CountDownRoutine());
}

// The label is fetched again after each wait, since the text may have been destroyed while the
// routine was suspended. _countDown is also what lets PauseBtnCallback tell a countdown from a
// finished game.
engine::Routine SingleModelController::CountDownRoutine() {
  EventGameStart.Raise(false);
  co_await engine::WaitForEndOfFrame();
  if (GameSoundController::share) GameSoundController::share->PlayBegin();
  // Asked now, the host's answer is in long before the game can run out and offer a relive.
  if (GameSDKManager::share) GameSDKManager::share->CheckHasVideo();
  engine::ui::Text* label = _countDownText.Get();
  if (label) label->GetObject()->SetActive(true);
  for (int n = 3; n >= 1; --n) {
    _countDown = n;
    if (GameSoundController::share) GameSoundController::share->PlayCountDown();
    if ((label = _countDownText.Get())) label->SetText(std::to_string(n));
    // A second at the speed the game runs; started while paused it still waits for the resume.
    const float scale = engine::Time::TimeScale();
    // At a time scale of 2 this waits 2 scaled seconds, which is one real second.
    co_await engine::WaitForSeconds(scale > 0 ? scale : 1.0f);
  }
  _countDown = 0;
  if ((label = _countDownText.Get())) label->GetObject()->SetActive(false);
  GameStarted();
}

void SingleModelController::GameStarted() {
  // Listeners run while _isTimeOut is still true; play opens only after they return.
  EventGameStart.Raise(true);
  _isTimeOut = false;
  if (_gameModel == GameModel::TIME) StartRoutine(ClockRoutine());
}

engine::Routine SingleModelController::ClockRoutine() {
  while (!_isTimeOut) {
    co_await engine::WaitForSeconds(1);
    // The game may have ended during the wait, for example by an open relive offer, and must not
    // lose another second or time out twice.
    if (_isTimeOut) co_return;
    // Reads the value afresh, so a bonus won during the wait is kept: 10 seconds plus a bonus of 5
    // tick down to 14.
    SetLeftTime(LeftTime() - 1);
    GameSoundController* sound = GameSoundController::share;
    if (LeftTime() >= 1 && LeftTime() <= 5 && sound) sound->PlayTimeAlert();
    if (LeftTime() <= 0) {
      if (sound) sound->PlayEnd();
      _isTimeOut = true;
      const ShootBase* shooter = Shooter();
      // A ball in the air is judged first; the mode's goal and miss hooks then time out.
      if (!shooter || !shooter->BallIsShooting()) TimeOut();
      co_return;
    }
  }
}

void SingleModelController::TimeOut() {
  // Set here too, because a mode can call TimeOut without the clock having run out.
  _isTimeOut = true;
  SetLeftTime(0);
  StartRoutine(TimeOutRoutine());
}

// The second's delay leaves the last shot's floating score on view; the tips and that label are
// cleared before the mode opens its panel.
engine::Routine SingleModelController::TimeOutRoutine() {
  co_await engine::WaitForSeconds(1);
  if (engine::Object* tip = _bonusGetTip.Get()) tip->SetActive(false);
  if (engine::Object* tip = _bonusActiveTip.Get()) tip->SetActive(false);
  if (PlusScoreText* label = _plusScoreText.Get()) label->AnimationComplete();
  TimeOutDoSomething();
}

void SingleModelController::Update() {
  if (_isTimeOut) return;
  const float dt = engine::Time::DeltaTime();
  _decay.Step(_player, dt, static_cast<float>(_energyDecreaseAmp));

  _bonusUpdateTime += dt;
  HoopCore* hoop = HoopCore::share;
  if (!hoop || hoop->IsBonusShow()) return;
  // The flag remembers that a bonus is due while a ball is in flight. With a wait of 6, a timer
  // reaching 6 in mid-flight sets it, and the bonus shows on the first frame without a flying
  // ball. A missing shooter counts as no ball in flight.
  if (_bonusUpdateTime >= static_cast<float>(_hoopBonusCond)) _bonusWillShow = true;
  else if (!_bonusWillShow) return;
  const ShootBase* shooter = Shooter();
  if (shooter && shooter->BallIsShooting()) return;
  _bonusUpdateTime = 0;
  _bonusWillShow = false;
  hoop->ShowBonus();
}

void SingleModelController::ResetHoopBonusCondition() { _hoopBonusCond = engine::Random::Range(4, 8); }

// Runs at the start of a game and whenever the hoop reports its bonus gone, so the wait is
// measured from the disappearance and not from the last show.
void SingleModelController::HoopHide() {
  ResetHoopBonusCondition();
  _bonusUpdateTime = 0;
}

void SingleModelController::HoopBonusShow(bool isShow) {
  if (!isShow) {
    HoopHide();
    return;
  }
  if (engine::Object* tip = _bonusActiveTip.Get()) tip->SetActive(true);
  if (GameSoundController::share) GameSoundController::share->HoopBonusShow();
}

// ---- shots ----

void SingleModelController::OnShoot(ShootBase*) {
  // Counted before the hook, so a mode's BallShoot already sees this launch in the ledger.
  _player.SetShots(_player.Shots() + 1);
  BallShoot();
}

// The checks come last because OnGoal writes the score and counts they test.
void SingleModelController::BallOnGoal(GoalType type, ShootBase*) {
  engine::Log::Line(type == GoalType::CLEAR ? "goal CLEAR" : type == GoalType::HOOP ? "goal HOOP" : "goal NORMAL");
  OnGoal(type);
  LevelChecking();
  TaskChecking();
}

void SingleModelController::BallOnFail(ShootBase*) {
  engine::Log::Line("miss");
  // Misses are counted here and not in the OnFail hook, whose base version is empty; an override
  // need not call it. Goals differ: their credit is in the base OnGoal.
  _player.CountMiss();
  OnFail();
  LevelChecking();
  TaskChecking();
}

void SingleModelController::OnGoal(GoalType type) {
  HoopCore* hoop = HoopCore::share;
  // Taken before HideBonus below, while the hoop still shows the bonus. The credit is held by
  // value, so its points remain usable afterwards.
  const GoalCredit credit = _player.CreditGoal(type, BonusOnShow::Of(hoop), CreditRule::SinglePlayer);
  if (credit.takesBonus) {
    // Goes through the setter so the label follows: 3 balls left and a bonus of 2 show 5.
    if (credit.bonusType == HoopBonusType::BALL) SetLeftBall(LeftBall() + credit.bonusValue);
    if (credit.bonusType == HoopBonusType::TIME) SetLeftTime(LeftTime() + credit.bonusValue);
    if (engine::Object* tip = _bonusGetTip.Get()) tip->SetActive(true);
    if (hoop) hoop->HideBonus();
  }
  _player.CountGoal(type, credit);
  if (PlusScoreText* label = _plusScoreText.Get()) label->Show(type, credit.points);
  // The charge comes first in the condition, so the meter fills with or without a sound
  // controller.
  if (_player.ChargeEnergy(static_cast<float>(_energyIncreaseAmp)) && GameSoundController::share)
    GameSoundController::share->PlayComboFire();
  if (hoop) hoop->PlayGoalEffect(static_cast<int>(type));
}

void SingleModelController::NextBall() { _player.ResetBallPos(); }

// ---- the end of a game ----

void SingleModelController::OfferRelive() {
  _isTimeOut = true;
  // The answers to the offer act only while this is set, and each accepted or declined offer
  // clears it, so one offer takes one answer.
  _reliveOffered = true;
  OpenSubPanel(_extraMenu.Get());
}

// The base version only does the bookkeeping and ignores the amount; adding the balls or seconds
// and resuming play is left to the override.
void SingleModelController::Relive(int, bool isVideo) {
  if (isVideo) _videoReliveTimes += 1;
  _reliveOffered = false;
}

void SingleModelController::ReliveByVideo() {
  if (!_reliveOffered || IsVideoReliveMax()) return;
  Relive(ReliveExtra(), true);
}

bool SingleModelController::ReliveByCash() {
  // Tested before any cash is taken, so a repeated press after an accepted offer costs nothing.
  // When the cash is short the offer stays open and can still be answered.
  if (!_reliveOffered) return false;
  if (!PayReliveCash(ReliveCost())) {
    engine::Log::Line(engine::Str("relive: ", ReliveCost(), " cash needed; the shop's cash page would open"));
    return false;
  }
  Relive(ReliveExtra(), false);
  return true;
}

// Without GlobalData neither the record nor the coins are saved. The transaction object lives to
// the end of the function and so spans both writes. An equal score does not rewrite the record.
void SingleModelController::SaveResult(SingleType mode, int score, int reward) {
  GlobalData* data = GlobalData::share;
  if (!data) return;
  SavesTransaction tx;
  if (score > data->GetSingleRecord(mode)) data->SingleRecordFlush(mode, score);
  Wallet::Earn(MoneyType::Coin, reward, engine::Str("a game of ", SingleTypeName(mode)));
}

bool SingleModelController::PayReliveCash(int cost) {
  return GlobalData::share && Wallet::Spend(MoneyType::Cash, cost, "a relive");
}

void SingleModelController::DeclineRelive() {
  if (!_reliveOffered) return;
  _reliveOffered = false;
  GameOver();
}

// Stores a higher score only; coins and the result panel come from PayAndShowResult.
void SingleModelController::GameOver() {
  GlobalData* data = GlobalData::share;
  if (data && GetScore() > data->GetSingleRecord(_singleType)) data->SingleRecordFlush(_singleType, GetScore());
}

void SingleModelController::PayAndShowResult() {
  _isTimeOut = true;
  _reliveOffered = false;
  // Two guards: _isOver stops a second panel and event, while _rewardPaid protects the payment by
  // itself. StartGame clears both.
  if (_isOver) return;
  _isOver = true;
  if (!_rewardPaid) {
    _rewardPaid = true;
    _lastReward = GetReward();
    SaveResult(_singleType, GetScore(), _lastReward);
  }
  CloseSubPanel();
  OpenPanel(_gameOverMenu.Get());
  // Read after SaveResult, so a new best is reported as the record: 42 against a stored 30 gives
  // 42, while _recordAtStart still holds 30. Without saved data the score stands in.
  const int record = GlobalData::share ? GlobalData::share->GetSingleRecord(_singleType) : GetScore();
  engine::Log::Line(engine::Str("game over ", SingleTypeName(_singleType), " score ", GetScore(), " coins +",
                                _lastReward, " record ", record));
  EventGameFinished.Raise(_singleType, GetScore(), _lastReward, record);
}

// ---- panels ----

void SingleModelController::OpenPanel(engine::ui::Animator* panel) {
  if (PanelManager* manager = _menuManager.Get(); manager && panel) manager->OpenPanel(panel);
}

void SingleModelController::OpenSubPanel(engine::ui::Animator* panel) {
  if (PanelManager* manager = _menuManager.Get(); manager && panel) manager->OpenSubPanel(panel);
}

void SingleModelController::CloseSubPanel() {
  if (PanelManager* manager = _menuManager.Get()) manager->CloseCurrentSubPanel();
}

void SingleModelController::PauseBtnCallback() {
  // A pause is allowed in play and during the countdown. With _isTimeOut set, a countdown at 2 can
  // be paused, but at 0 the press is ignored, as after a time-out.
  if (_isTimeOut && _countDown == 0) return;
  Pause();
  OpenSubPanel(_pauseMenu.Get());
}

void SingleModelController::ResumeBtnCallback() {
  if (!_isPause) return;
  CloseSubPanel();
  Resume();
}

void SingleModelController::ReplayBtnCallback() {
  if (_isLevelMode) {
    // From the pause panel: the level start panel again (an energy unit for the replay).
    Retry(1);
    return;
  }
  CloseSubPanel();
  // Lifts the pause itself through Resume.
  StartGame();
}

void SingleModelController::HomeBtnCallback() {
  // The time scale must be restored before leaving, or the menu would inherit the frozen time of
  // the pause.
  Resume();
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  if (GameSceneManager* scenes = engine::Share<GameSceneManager>::Need()) scenes->GotoMainMenuScene(MenuType::SinglePalyer);
}

}  // namespace game
