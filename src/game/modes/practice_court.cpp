/*
 * Sets up a practice game without steps or rewards: Start makes the player, listens to its
 * shooter, optionally adds the coach and raises the game start event. Each goal or miss is logged
 * and, with autoPlace, the ball is placed for another shot. In bot mode a scripted input backend
 * wraps the current one, and Update queues a planned swipe whenever ball and camera are ready.
 * That backend is a member of this object, so it must be taken out before the object goes.
 */
#include "game/modes/practice_court.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "game/audio/game_bmg_controller.h"
#include "game/audio/game_sound_controller.h"
#include "game/flow/game_scene_manager.h"
#include "game/court/hoop_core.h"
#include "game/modes/practice_coach.h"
#include "game/shot/ball_core.h"
#include "game/shot/human_hand.h"
#include "game/shot/player_shooter.h"

namespace game {

// Covers an object that goes without OnDestroy; after OnDestroy the installed flag makes this call
// do nothing.
PracticeCourt::~PracticeCourt() { RestoreInput(); }

void PracticeCourt::Awake() { GameController::Awake(); }

void PracticeCourt::OnEnable() { ListenToShooter(); }

void PracticeCourt::ListenToShooter() {
  if (ShootTest* shooter = _shooter.Get()) {
    Listen(shooter->EventOnGoal, &PracticeCourt::OnGoal);
    Listen(shooter->EventOnFail, &PracticeCourt::OnFail);
  }
}

void PracticeCourt::OnDestroy() {
  RestoreInput();
  GameController::OnDestroy();
}

void PracticeCourt::RestoreInput() {
  if (!_inputInstalled) return;
  // Puts the old backend back only if ours is still the current one, so a backend set later by
  // someone else stays.
  if (engine::Input::Backend() == &_botInput) engine::Input::SetBackend(_previousInput);
  _inputInstalled = false;
}

void PracticeCourt::Start() {
  // The match music, as the loading screen would have started it.
  if (GameBMGController::share) GameBMGController::share->PlayInGame();
  GameController::Start();
  _gameModel = GameModel::NONE;
  _isTimeOut = false;
  if (bot && !_inputInstalled) {
    // Read before the bot's backend is set, or the bot would get itself as its base.
    _previousInput = engine::Input::Backend();
    _botInput.base = _previousInput;
    _botInput.script = &_script;
    engine::Input::SetBackend(&_botInput);
    _inputInstalled = true;
  }
  engine::Object* player = engine::Resources::Instantiate("Prefabs/Player");
  if (!player) return;
  if (HoopCore::share) player->SetPosition(HoopCore::share->PlayerPosition());
  _shooter = player->GetComponent<ShootTest>();
  if (!_shooter) return;
  ListenToShooter();
  _shooter->Init();
  // The coach hooks its shooter's events in its own OnEnable, so it needs the shooter handed over
  // at construction.
  if (coach) GetObject()->AddComponent<PracticeCoach>(_shooter.Get());
  EventGameStart.Raise(true);
  if (autoPlace) _shooter->ResetPos();
}

void PracticeCourt::HomeBtnCallback() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  if (GameSceneManager* scenes = engine::Share<GameSceneManager>::Need()) scenes->GotoMainMenuScene(MenuType::Main);
}

std::string PracticeCourt::GoalLine(GoalType type) {
  switch (type) {
    case GoalType::CLEAR: return "goal CLEAR";
    case GoalType::NORMAL: return "goal NORMAL";
    case GoalType::HOOP: return "goal HOOP";
  }
  // Reached only by a value outside the three named kinds.
  return "goal";
}

void PracticeCourt::OnGoal(GoalType type, ShootBase*) {
  engine::Log::Line(GoalLine(type));
  if (autoPlace) _shooter->ResetPos();
}

void PracticeCourt::OnFail(ShootBase*) {
  engine::Log::Line("miss");
  if (autoPlace) _shooter->ResetPos();
}

PlannedSwipe PracticeCourt::PlanSwipe(const ShootTest& shooter, float length, float aimOffsetPixels) {
  PlannedSwipe swipe;
  const engine::render::Camera* camera = engine::render::Camera::Main();
  const BallCore* ball = shooter.CurrentBall();
  const engine::Object* ring = shooter._ringTrans.Get();
  if (!camera || !ball || !ring) return swipe;
  const engine::Vector3 ballScreen = camera->WorldToScreenPoint(ball->GetObject()->Position());
  const engine::Vector3 ringScreen = camera->WorldToScreenPoint(ring->Position());
  swipe.from = {ballScreen.x, ballScreen.y};
  // The ring gives only the sideways aim; the rise comes from length alone. With the ball at (540,
  // 300), the ring at x 560, no offset, a length of 0.25 and a screen 1920 high, the swipe ends at
  // (560, 780).
  swipe.to = {ringScreen.x + aimOffsetPixels,
              ballScreen.y + length * static_cast<float>(engine::Screen::Height())};
  swipe.valid = true;
  return swipe;
}

void PracticeCourt::Update() {
  ShootTest* shooter = _shooter.Get();
  if (!bot || !shooter) return;
  if (!shooter->BallIsReady() || !shooter->CameraIsReady() || !_script.Empty()) {
    // The count starts over on each frame that isn't ready or still has script to play, so the
    // pause is measured from the last such frame.
    _wait = botWaitFrames;
    return;
  }
  // With botWaitFrames at 3, three ready frames pass and the fourth swipes; at 0 the first ready
  // frame does.
  if (_wait-- > 0) return;
  PlannedSwipe swipe = PlanSwipe(*shooter);
  if (!swipe.valid) return;
  HumanHand().Swipe(swipe.from, swipe.to, static_cast<float>(engine::Screen::Width()));
  _script.Swipe(swipe.from, swipe.to, botSwipeFrames);
}

}  // namespace game
