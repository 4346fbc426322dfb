/*
 * Runs the tutorial as a step counter: Step adds one to _step and then sets up the texts, finger
 * and shooting for the new number. Taps on the guide layer, the swipe read in Update and the
 * shooter's goal and fail events drive it, each acting only in the steps it belongs to. Start must
 * make the player before StartGame, which places the ball and takes the first step. The skip
 * question sets _isPause and a zero time scale, and each way out of it puts back the scale saved
 * in Start.
 */
#include "game/modes/new_guide_controller.h"
#include "engine/core/messages.h"

#include "game/shot/player_shooter.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/tween/tween.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/game_bmg_controller.h"
#include "game/audio/game_sound_controller.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/common/saturate.h"
#include "game/common/saves/settings_keys.h"
#include "game/court/hoop_core.h"
#include "game/flow/game_scene_manager.h"
#include "game/hud/plus_score_text.h"
#include "game/panels/coins_animate.h"
#include "game/panels/panel_manager.h"
#include "game/player/global_data.h"
#include "game/player/wallet.h"
#include "game/shot/player_shooter.h"
#include "game/shot/shoot_base.h"

namespace game {
namespace ui = engine::ui;

void NewGuideController::OnEnable() {
  // Hooks up nothing while the player has no shooter, so Start calls it again once it has made
  // one.
  ListenToShooter();
  Listen(HoopCore::EventBonusShow, &NewGuideController::OnBonusShow);
}

void NewGuideController::Start() {
  GameController::Start();
  if (GameBMGController::share) GameBMGController::share->PlayInGame();
  // Kept for the skip and home paths, which put this value back instead of assuming 1.
  _timeScale = engine::Time::TimeScale();
  if (HoopCore::share) HoopCore::share->SetPercent(100, 0, 0);
  // Step adds one before it switches, so 0 here makes the first call run case 1.
  _step = 0;
  if (engine::Object* player = engine::Resources::Instantiate("Prefabs/Player")) {
    if (HoopCore::share) player->SetPosition(HoopCore::share->PlayerPosition());
    _player.shootor = player->GetComponent<ShootBase>();
    ListenToShooter();
    _player.InitBall();
  }
  // The resting place must be read before the first ShowFinger, because the tween moves the object
  // itself.
  if (ui::Image* finger = _finger.Get()) _fingerPos = finger->GetObject()->LocalPosition();
  if (ui::Text* t = _coinText.Get()) t->SetText(std::to_string(_coinBonus));
  if (ui::Text* t = _cashText.Get()) t->SetText(std::to_string(_cashBonus));
  StartGame();
  Analytics("enter");
}

void NewGuideController::Analytics(const char* what) {
  if (GameSDKManager::share) GameSDKManager::share->UmengOnEventValue("tutorial", "tutorial", what, 1);
}

void NewGuideController::StartGame() {
  StopAllRoutines();
  _isTimeOut = false;
  if (HoopCore::share) HoopCore::share->HideBonus();
  if (engine::Object* tip = _bonusGetTip.Get()) tip->SetActive(false);
  if (engine::Object* tip = _bonusActiveTip.Get()) tip->SetActive(false);
  _player.Reset();
  _goalCount = 0;
  PlaceBall();
  Step();
}

void NewGuideController::PlaceBall() { _player.ResetBallPos(_fixPoint, PositionDirection::CENTER); }

// Types the sentence over kTypeSeconds and, with tipAfter, lets the tap tip appear when the typing
// completes, so a tap can't cut the sentence short. Without a label the tip comes at once;
// otherwise steps 1 and 4 would wait for a tap that is never enabled.
void NewGuideController::Type(const std::string& text, bool tipAfter) {
  ui::Text* label = _guideText.Get();
  if (!label) {
    if (tipAfter) ShowTapTip();
    return;
  }
  // Ends a sentence still being typed, so two tweens don't write to one label.
  engine::Tweens::Kill(label);
  label->SetText("");
  // The tween can outlast this controller or the label, so its callbacks hold Refs and look the
  // objects up again on each call.
  engine::Ref<NewGuideController> self(this);
  engine::Ref<ui::Text> target(label);
  engine::Tweens::Text(
      label, [target](const std::string& s) {
        if (ui::Text* t = target.Get()) t->SetText(s);
      },
      text, kTypeSeconds, true)
      .OnComplete([self, tipAfter] {
        if (NewGuideController* c = self.Get(); c && tipAfter) c->ShowTapTip();
      });
}

void NewGuideController::ShowFinger() {
  ui::Image* finger = _finger.Get();
  if (!finger) return;
  engine::Object* o = finger->GetObject();
  engine::Tweens::Kill(o);
  // The move below is relative, so it must start from the saved place; from wherever the last loop
  // stopped, the finger would climb further with each showing.
  o->SetLocalPosition(_fingerPos);
  o->SetActive(true);
  // The swipe the shooter is taught for this spot, in the layer's own units: a release there
  // launches at the planned speed.
  float height = static_cast<float>(engine::Screen::Height());
  if (ui::RectTransform* parent = ui::RectTransform::Of(o)->ParentRect()) height = parent->Size().y;
  // With a share of 0.2 and a parent 1000 units high the finger rises 200 units in two seconds. It
  // then jumps back and repeats without end until HideFinger kills the tween.
  engine::Tweens::LocalMove(o, {0, DemoSwipe() * height, 0}, 2)
      .SetRelative()
      .SetEase(engine::Ease::OutQuad)
      .SetLoops(-1, engine::LoopType::Restart);
}

float NewGuideController::DemoSwipe() const {
  // The cast gives null both for no shooter and for one of another type, and either case falls
  // back to kSwipeShare.
  const auto* player = dynamic_cast<const ShootTest*>(Shooter());
  return player ? player->TaughtSwipe() : kSwipeShare;
}

void NewGuideController::HideFinger() {
  ui::Image* finger = _finger.Get();
  if (!finger) return;
  engine::Tweens::Kill(finger->GetObject());
  finger->GetObject()->SetActive(false);
}

void NewGuideController::Step() {
  // Under the skip question the call is dropped, not queued: the counter stays where it is.
  if (_isPause) return;
  // Taps are off at the start of each step, and only ShowTapTip turns them on again, so a fast
  // double tap can't jump over a sentence.
  _tapEnable = false;
  _step += 1;
  // Each step begins with the game start event lowered; steps 3 and 5, the ones with shots to
  // make, raise it again below.
  EventGameStart.Raise(false);
  auto show = [](auto& ref, bool on) {
    if (auto* w = ref.Get()) w->GetObject()->SetActive(on);
  };
  switch (_step) {
    case 1:
      if (PanelManager* m = _panelManager.Get(); m && _tipPanel.Get()) m->OpenPanel(_tipPanel.Get());
      show(_guideText, true);
      show(_tipText, false);
      HideFinger();
      if (engine::Object* balls = _ballPanel.Get()) balls->SetActive(false);
      Type(engine::Tr(kStep1), true);
      break;
    case 2:
      show(_tipText, false);
      Type(engine::Tr(kStep2), false);
      ShowFinger();
      break;
    case 3:
      Type(engine::Tr(kStep3), false);
      HideFinger();
      EventGameStart.Raise(true);
      break;
    case 4:
      Type(engine::Tr(kStep4), true);
      break;
    case 5:
      show(_tipText, false);
      show(_guideText, false);
      if (engine::Object* balls = _ballPanel.Get()) balls->SetActive(true);
      EventGameStart.Raise(true);
      break;
    case 6:
      Type(engine::Tr(kStep6), false);
      // Paid before the dialog opens, so the bonus depends neither on the dialog being set nor on
      // what the player presses there.
      FinishGuide();
      if (PanelManager* m = _panelManager.Get(); m && _rewardDialog.Get()) {
        m->OpenSubPanel(_rewardDialog.Get());
        CoinsAnimate::Pay(0, _rewardDialog->GetObject());
      }
      engine::Log::Line(engine::Str("tutorial finished: +", _coinBonus, " coins, +", _cashBonus, " cash"));
      Analytics("finish");
      break;
    default: break;
  }
}

void NewGuideController::FinishGuide() {
  SavesTransaction tx;
  // _bonusPaid keeps a second call in the same visit from paying again, while the flag below is
  // written on every call.
  if (GlobalData::share && !_bonusPaid) {
    _bonusPaid = true;
    Wallet::Earn(MoneyType::Coin, _coinBonus, "the tutorial's bonus");
    Wallet::Earn(MoneyType::Cash, _cashBonus, "the tutorial's bonus");
  }
  keys::NewGuide.SetInt(0);
}

void NewGuideController::Update() {
  if (_step != 2 || _isPause) return;
  if (engine::Input::PointerDown()) _beginPos = engine::Input::PointerPosition();
  else if (engine::Input::PointerHeld()) {
    const float height = static_cast<float>(engine::Screen::Height());
    // The difference is signed, so only an upward swipe counts. On a screen 2000 pixels high, a
    // press at y 500 passes once it reaches 900, since 400 / 2000 is 0.2. Step then moves _step to
    // 3, which closes this test for the next frame.
    if (height > 0 && (engine::Input::PointerPosition() - _beginPos).y / height >= kSwipeShare) Step();
  }
}

void NewGuideController::GuideLayerClick() {
  if (_tapEnable) Step();
}

void NewGuideController::ShowTapTip() {
  _tapEnable = true;
  if (ui::Text* t = _tipText.Get()) t->GetObject()->SetActive(true);
}

void NewGuideController::ListenToShooter() {
  if (ShootBase* shooter = Shooter()) {
    Listen(shooter->EventOnGoal, &NewGuideController::OnGoal);
    Listen(shooter->EventOnFail, &NewGuideController::OnFail);
  }
}

void NewGuideController::OnGoal(GoalType type, ShootBase*) {
  // Worked out before the energy is charged below, so this basket's charge can't change its own
  // points. With a factor of 2 a clean goal gives 6 and the other kinds 4.
  const int points = (type == GoalType::CLEAR ? 3 : 2) * _player.ScoreFactor();
  _player.SetGoals(_player.Goals() + 1);
  _player.SetScore(SaturatingAdd(_player.Score(), points));
  if (PlusScoreText* label = _plusScoreText.Get()) label->Show(type, points);
  // The charge stands left of the && so that it happens even without a sound controller.
  if (_player.ChargeEnergy(static_cast<float>(_energyIncreaseAmp)) && GameSoundController::share)
    GameSoundController::share->PlayComboFire();
  if (HoopCore::share) HoopCore::share->PlayGoalEffect(static_cast<int>(type));
  PlaceBall();
  // The free shot takes _step from 3 to 4, so the test for 5 below fails and that goal is not
  // counted among the three baskets.
  if (_step == 3) Step();
  if (_step == 5) {
    // The count is the index of the picture to light: the first basket lights picture 0, and the
    // third lights picture 2, brings the count to 3 and moves on to step 6.
    if (_goalCount < kBaskets)
      if (ui::Image* ball = _ballImages[_goalCount].Get()) ball->SetColor(engine::Color::White());
    _goalCount += 1;
    if (_goalCount >= kBaskets) Step();
  }
}

void NewGuideController::OnFail(ShootBase*) {
  PlaceBall();
  if (_step == 3) {
    // Step adds one, so setting 1 here replays step 2 with its sentence and finger.
    _step = 1;
    Step();
  }
}

void NewGuideController::OnBonusShow(bool isShow) {
  if (!isShow) {
    HoopHide();
    return;
  }
  if (engine::Object* tip = _bonusActiveTip.Get()) tip->SetActive(true);
  if (GameSoundController::share) GameSoundController::share->HoopBonusShow();
}

void NewGuideController::HomeButtonCallback() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  // Leaving a question open would leave the game frozen in the next scene.
  engine::Time::SetTimeScale(_timeScale);
  _isPause = false;
  if (GameSceneManager* scenes = engine::Share<GameSceneManager>::Need()) scenes->GotoLevelScene(0, -1);
}

void NewGuideController::SkipButtonCallback() {
  // Refuses a second question while one is open, and any skip once step 6 has paid the bonus.
  if (_isPause || _step >= 6) return;
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  engine::Object* parent = _tipPanel.Get() ? _tipPanel.Get()->GetObject() : GetObject();
  engine::Ref<NewGuideController> self(this);
  if (_confirmDialog)
    _confirmDialog(parent, engine::Tr(kSkipQuestion),
                   [self] {
                     if (NewGuideController* c = self.Get()) c->SkipConfirm();
                   },
                   [self] {
                     if (NewGuideController* c = self.Get()) c->SkipCancel();
                   });
  // Both are needed: the flag stops Step and the swipe test, which don't depend on the time scale,
  // and the zero scale halts scaled game time.
  _isPause = true;
  engine::Time::SetTimeScale(0);
}

void NewGuideController::SkipConfirm() {
  _isPause = false;
  // Put back before the scene changes, because the time scale is global and would carry over into
  // the menu.
  engine::Time::SetTimeScale(_timeScale);
  keys::NewGuide.SetInt(0);
  engine::Log::Line("tutorial skipped: no bonus");
  Analytics("skip");
  if (GameSceneManager* scenes = engine::Share<GameSceneManager>::Need()) scenes->GotoMainMenuScene(MenuType::Main);
}

void NewGuideController::SkipCancel() {
  _isPause = false;
  engine::Time::SetTimeScale(_timeScale);
}

void NewGuideController::RewardOkCallback() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  if (GameSceneManager* scenes = engine::Share<GameSceneManager>::Need()) scenes->GotoMainMenuScene(MenuType::Main);
}

}  // namespace game
