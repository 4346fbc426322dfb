#pragma once
// PracticeCourt: the development driver of a venue scene until the match controllers take over.
// It stands in as a minimal match controller (the game has started and never times out, so the
// shooter's gates open), makes the player's shooter from "Prefabs/Player", places it at random
// spots and logs each verdict as one line: "goal CLEAR", "goal NORMAL", "goal HOOP" or "miss".
//
// With `bot` it swipes by itself through a scripted input backend: the planned swipe (0.2
// screen heights from the ball, ending over the hoop) as the human hand makes it
// (shot/human_hand.h).
//
// With `coach` (the default) it adds the practice coach
// (modes/practice_coach.h): the arc while dragging and the card after each shot.
//
// Tests and tools turn `autoPlace` off and place the shooter themselves.
#include <string>

#include "engine/input/scripted_input.h"
#include "engine/math/math.h"
#include "game/common/shot_types.h"
#include "game/modes/bot_input.h"
#include "game/match/game_controller.h"
#include "game/shot/player_shooter.h"

namespace game {

/// A swipe in screen pixels (origin bottom-left).
struct PlannedSwipe {
  engine::Vector2 from{0};
  engine::Vector2 to{0};
  bool valid = false;
};

class PracticeCourt : public GameController {
 public:
  /// Place the shooter at a random spot at start and after every verdict.
  bool autoPlace = true;
  /// Swipe by itself.
  bool bot = false;
  /// Show the practice coach.
  bool coach = true;
  /// Frames the bot's swipe takes, and frames it waits before each swipe.
  int botSwipeFrames = 12;
  int botWaitFrames = 20;

  ~PracticeCourt() override;

  ShootTest* Shooter() const { return _shooter.Get(); }
  /// The scripted input the bot swipes through (with `bot` it owns the pointer; the window keeps
  /// its keys, resizes and quit).
  engine::ScriptedInput& Script() { return _script; }

  /// The swipe that shoots the shooter's resting ball at the hoop: from the ball's screen point
  /// up by `length` screen heights, ending `aimOffsetPixels` to the right of the hoop's screen
  /// x. Invalid without a main camera, a ball or a ring.
  static PlannedSwipe PlanSwipe(const ShootTest& shooter, float length, float aimOffsetPixels = 0);
  /// The swipe of the shooter's taught length for its spot (ShootTest::TaughtSwipe), at the hoop.
  static PlannedSwipe PlanSwipe(const ShootTest& shooter) { return PlanSwipe(shooter, shooter.TaughtSwipe()); }
  /// The verdict's log line: "goal CLEAR", "goal NORMAL", "goal HOOP".
  static std::string GoalLine(GoalType type);

  /// The court's home button: the main menu (and, played as the tutorial, the tutorial done).
  void HomeBtnCallback();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ListenToShooter();
  void OnGoal(GoalType type, ShootBase* shooter);
  void OnFail(ShootBase* shooter);
  void RestoreInput();

  engine::Ref<ShootTest> _shooter;
  engine::ScriptedInput _script;
  BotInput _botInput;
  engine::InputBackend* _previousInput = nullptr;
  bool _inputInstalled = false;
  int _wait = 0;
};

}  // namespace game
