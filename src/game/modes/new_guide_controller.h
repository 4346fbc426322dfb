#pragma once
// NewGuideController: a new player's first game, the guided tutorial. No clock, no ball count,
// no relive, no reward formula, no record: a typed guide sentence and a finger hint, one free
// shot, then three baskets, and a coin and cash bonus paid once with "New_Guide" set to 0.
//
// The steps:
//   1  "Hey! Let's shoot!", then the tap tip            waits for a tap on the guide layer
//   2  the swipe demonstration, the finger rising       waits for a swipe up of 0.2 screen heights
//   3  the free shot (shooting on)                      a goal goes on; a miss goes back to 2
//   4  "Well done! ...", then the tap tip               waits for a tap
//   5  three baskets, one ball picture lit for each     (shooting on)
//   6  the bonus paid, the reward dialog, "New_Guide" 0 the player's choice on the dialog
// Skip asks first (the game stands still, no step advances under the question); a confirmed
// skip pays nothing and sets "New_Guide" to 0. Home leaves it at 1, so the start screen offers
// the tutorial again.
#include <array>
#include <functional>
#include <string>

#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "game/common/shot_types.h"
#include "game/match/game_controller.h"
#include "game/scoring/game_player.h"
#include "game/shot/shoot_base.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Animator;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class PanelManager;
class PlusScoreText;

class NewGuideController : public GameController {
 public:
  static constexpr const char* kStep1 = "new_guide.step1";  // catalogue id
  static constexpr const char* kStep2 = "new_guide.step2";  // catalogue id
  static constexpr const char* kStep3 = "new_guide.step3";  // catalogue id
  static constexpr const char* kStep4 = "new_guide.step4";  // catalogue id
  static constexpr const char* kStep6 = "new_guide.step6";  // catalogue id
  static constexpr const char* kSkipQuestion = "new_guide.skip_question";  // catalogue id
  /// The share of the screen height a swipe must rise in step 2, and the finger hint travels.
  static constexpr float kSwipeShare = 0.2f;
  static constexpr float kTypeSeconds = 1;
  static constexpr int kBaskets = 3;

  /// Makes the confirmation dialog under `parent` with `text`; confirm and cancel are what its
  /// two buttons do (installed by the scene: the dialog is a screen, above this floor).
  using ConfirmFactory = std::function<void(engine::Object* parent, const std::string& text,
                                            std::function<void()> confirm, std::function<void()> cancel)>;

  // ---- scene data ----
  GamePlayer _player;
  engine::Ref<PlusScoreText> _plusScoreText;
  int _energyIncreaseAmp = 40;
  ShootPoint _fixPoint{0, 4.2f};
  engine::Ref<PanelManager> _panelManager;
  engine::Ref<engine::ui::Animator> _tipPanel;
  engine::Ref<engine::ui::Animator> _rewardDialog;
  engine::Ref<engine::ui::Text> _guideText;
  engine::Ref<engine::ui::Text> _tipText;
  engine::Ref<engine::ui::Image> _finger;
  engine::Ref<engine::Object> _ballPanel;
  std::array<engine::Ref<engine::ui::Image>, kBaskets> _ballImages;
  engine::Ref<engine::ui::Text> _coinText, _cashText;
  ConfirmFactory _confirmDialog;
  int _coinBonus = 200;
  int _cashBonus = 5;

  // ---- state ----
  int _step = 0;
  bool _tapEnable = false;
  engine::Vector2 _beginPos;
  engine::Vector3 _fingerPos;
  int _goalCount = 0;

  int CurrentStep() const { return _step; }
  bool TapEnabled() const { return _tapEnable; }
  /// The bonus of step 6 was paid in this visit.
  bool BonusPaid() const { return _bonusPaid; }
  ShootBase* Shooter() const { return _player.shootor.Get(); }
  /// Screen heights the finger hint rises: the player shooter's taught swipe for its spot (the
  /// swipe test's share without one).
  float DemoSwipe() const;
  GamePlayer& Player() { return _player; }

  void StartGame() override;
  void Step();
  void GuideLayerClick();
  void ShowTapTip();
  void HomeButtonCallback();
  void SkipButtonCallback();
  void SkipConfirm();
  void SkipCancel();
  /// The reward dialog's button: on to the main menu.
  void RewardOkCallback();
  /// The tutorial's end (step 6): the new player's bonus, once (`_coinBonus` coins and
  /// `_cashBonus` cash through the Wallet), and "New_Guide" 0, in one transaction.
  void FinishGuide();

  void Awake() override { GameController::Awake(); }
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  /// The verdicts of the tutorial's own shooter, heard from it alone.
  void ListenToShooter();
  void OnGoal(GoalType type, ShootBase* shooter);
  void OnFail(ShootBase* shooter);
  void OnBonusShow(bool isShow);
  void Type(const std::string& text, bool tipAfter);
  void ShowFinger();
  void HideFinger();
  void PlaceBall();
  void Analytics(const char* what);

  bool _bonusPaid = false;
};

}  // namespace game
