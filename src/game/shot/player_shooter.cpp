/*
 * Runs the player's side of a shot: it places the shooter, camera and ball, reads the swipe and
 * launches. ResetPos starts a routine that moves the camera, waits for it and then raises the
 * ball; the drag handlers work under the two ready flags, and a long enough release goes through
 * Shoot, which lowers the ball's flag and sends the camera after it. A drag towards the board also
 * starts a bank search, spread over frames and finished in PlanLaunch if the release comes first.
 * Goals and misses update the streak, the sounds and the camera's ball.
 */
#include "game/shot/player_shooter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/pointer_dispatch.h"
#include "engine/input/screen.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/audio/game_sound_controller.h"
#include "game/common/saves/settings_keys.h"
#include "game/court/crowd_core.h"
#include "game/match/game_controller.h"
#include "game/player/ball.h"
#include "game/shot/ball_core.h"
#include "game/shot/launch_rule.h"
#include "game/shot/main_camera_core.h"

namespace game {

using engine::Vector3;
namespace math = engine::math;

namespace {
/// The rim's centre (world), or nothing when the ring has no rim.
bool RimCentre(const engine::Object* ring, Vector3& out) {
  // On failure out is left untouched, so callers must test the result before using it.
  const auto* rim = ring ? ring->GetComponent<engine::RingCollider>() : nullptr;
  if (!rim) return false;
  out = rim->WorldCenter();
  return true;
}
/// The aiming ray sees the default layer only.
constexpr int kAimLayerMask = 1;
constexpr float kAimDistance = 100;
}  // namespace

void ShootTest::OnEnable() {
  ShootBase::OnEnable();
  Listen(MainCameraCore::EventCameraReady, &ShootTest::OnCameraReady);
  Listen(GameController::EventGameStart, &ShootTest::OnGameStart);
}

void ShootTest::Init() {
  _controller = GameController::share;
  _shootorType = ShootorType::PLAYER;
  _ballProfile = Ball::InUse();
  if (_ballProfile) _ballMat = BallCore::MaterialFor(*_ballProfile);
  // The ball is pooled before the camera is set up, because the camera is handed whatever
  // _currentBall holds at that point.
  PoolBall();
  if (GameSoundController* sounds = GameSoundController::share) sounds->StartCrowd(CourtVenue());
  if (MainCameraCore* camera = MainCameraCore::share) {
    camera->SetLookDefault(_cameraDefaultLook.Get());
    camera->SetLookBall(_currentBall ? _currentBall->GetObject() : nullptr);
    camera->SetRing(_ringTrans.Get());
  }
}

int ShootTest::CourtVenue() const {
  // The courts' scenes are "S" and the venue's number; any other scene has no stands.
  const engine::Scene* scene = GetObject()->GetScene();
  const std::string& name = scene ? scene->Name() : std::string();
  // "S4" gives 4, while "S0", "S10" and an empty name give 0.
  if (name.size() != 2 || name[0] != 'S' || name[1] < '1' || name[1] > '9') return 0;
  return name[1] - '0';
}

void ShootTest::OnDestroy() {
  if (GameSoundController* sounds = GameSoundController::share) sounds->StopCrowd();
  ShootBase::OnDestroy();
}

// ---- placement ----

void ShootTest::ResetPos() {
  const int angle = engine::Random::Range(-70, 70);
  // The depth stays within 2 to 6.8 whatever range the scene data sets.
  const float z = math::Clamp(engine::Random::Range(_distanceMinZ, _distanceMaxZ), 2.0f, 6.8f);
  ResetPos(ShootPoint{static_cast<float>(angle), z}, PositionDirection::CENTER);
}

void ShootTest::ResetPos(ShootPoint pos) { ResetPos(pos, PositionDirection::CENTER); }

void ShootTest::ResetPos(ShootPoint pos, PositionDirection dir) {
  // A newer placement replaces one still waiting, so one ball rises, once.
  if (_placing) StopRoutine(_placing);
  _placing = StartRoutine(PlaceRoutine(pos, dir));
}

engine::Routine ShootTest::PlaceRoutine(ShootPoint pos, PositionDirection dir) {
  // The time scale is read once, as the wait begins: at 0.5, half as many seconds are asked for.
  if (_onGoal) co_await engine::WaitForSeconds(kAfterGoalWait * engine::Time::TimeScale());
  ResetCamera(pos, dir);
  // The wait stands before the test, so at least one fixed step passes even when both conditions
  // already hold.
  do {
    co_await engine::WaitForFixedUpdate();
  } while (!(_cameraIsReady && !_isShooting));
  // Cleared before the ball is placed, so a later ResetPos does not try to stop a routine that has
  // done its waiting.
  _placing = 0;
  ResetBall();
}

void ShootTest::ResetCamera(ShootPoint pos, PositionDirection dir) {
  ShootBase::ResetPos(pos, dir);
  // Worked out in the shooter's frame after the base placement. With a pos.z of 4 and an offset of
  // (0, 0.55, -2.6) the camera stands at local (0, 0.55, -6.6).
  const Vector3 cameraPos = GetObject()->TransformPoint(Vector3(0, 0, -pos.z) + _cameraDeltaPos);
  // This must precede reset: the camera's handler stores the new spot, and reset jumps to whatever
  // is stored.
  EventCameraPosChange.Raise(cameraPos);
  if (MainCameraCore::share) MainCameraCore::share->reset();
}

void ShootTest::ResetBall() {
  BallCore* core = _currentBall.Get();
  if (!core) return;
  // A ball placed again is not ready until it has risen again.
  if (_ballIsReady) {
    _ballIsReady = false;
    EventBallIsReady.Raise(false);
  }
  engine::Object* ball = ParkCurrentBall();
  // The old search belongs to the previous spot. Left in place it would still count as started,
  // and StartBankSearch would refuse to begin a new one.
  _bankSearch = {};
  // The ball starts kRiseDepth below the shooting point and rises to it. Readiness comes only from
  // the tween's completion, so killing the rise early would leave the ball unready.
  Vector3 local = GetObject()->InverseTransformPoint(_shootPoint);
  local.y -= kRiseDepth;
  ball->SetLocalPosition(local);
  ball->SetActive(true);
  engine::Tweens::Move(ball, _shootPoint, kRiseSeconds)
      .SetEase(engine::Ease::OutCubic)
      .OnComplete([this] {
        _ballIsReady = true;
        EventBallIsReady.Raise(true);
      });
}

// The fresh ball stays unready until ResetBall has raised it, and the camera has to be pointed at
// it because it still holds the old one.
void ShootTest::ClearBalls() {
  ShootBase::ClearBalls();
  if (_ballIsReady) {
    _ballIsReady = false;
    EventBallIsReady.Raise(false);
  }
  PoolBall();
  if (MainCameraCore::share)
    MainCameraCore::share->SetLookBall(_currentBall ? _currentBall->GetObject() : nullptr);
}

// ---- verdicts ----

void ShootTest::OnGoal(GoalType type) {
  ShootBase::OnGoal(type);
  if (MainCameraCore::share)
    MainCameraCore::share->SetLookBall(_currentBall ? _currentBall->GetObject() : nullptr);
  // Raised before the streak grows, so a listener reading comb sees the count without this goal.
  EventOnGoal.Raise(type, this);
  comb += 1;
  if (GameSoundController* sounds = GameSoundController::share) {
    // The cheer stops growing at the third goal in a row, while the crowd gets the full count: a
    // streak of 5 passes 3 here and 5 below.
    sounds->PlayCheers(std::min(comb, 3));
    sounds->SetCrowdStreak(comb);
  }
  if (type == GoalType::CLEAR && MainCameraCore::share) MainCameraCore::share->Shake();
}

void ShootTest::OnFail() {
  ShootBase::OnFail();
  if (MainCameraCore::share)
    MainCameraCore::share->SetLookBall(_currentBall ? _currentBall->GetObject() : nullptr);
  // Raised before comb is cleared, so listeners can still read the streak that has just ended.
  EventOnFail.Raise(this);
  comb = 0;
  if (GameSoundController* sounds = GameSoundController::share) sounds->PlaySigh();
  if (CrowdCore* crowd = CrowdCore::share) crowd->Groan();
}

// ---- the gesture ----

bool ShootTest::OnScreen(const Vector3& p) {
  return p.x >= 0 && p.x <= static_cast<float>(engine::Screen::Width()) && p.y >= 0 &&
         p.y <= static_cast<float>(engine::Screen::Height());
}

// Spends one frame's budget of look-aheads, and only while the ball is ready and a started search
// is unfinished.
void ShootTest::StepBankSearch() {
  if (!_ballIsReady || !_bankSearch.Started() || _bankSearch.Done()) return;
  engine::PhysicsWorld* world = engine::Physics::ActiveWorld();
  if (engine::Rigidbody* rb = _currentBody.Get(); rb && world) _bankSearch.Step(*world, *rb, kBankLookAheadsPerFrame);
}

void ShootTest::Update() {
  // A frame's share of the bank's search, begun on an earlier frame of the drag.
  StepBankSearch();
  engine::DispatchPointer(
      _ballIsReady && _cameraIsReady, [this](const Vector3& p) { mouseBegin(p); },
      [this](const Vector3& p) { mouseMove(p); }, [this](const Vector3& p) { mouseEnd(p); },
      [this](const Vector3& p) { _beginPos = p; });
  // Comes after the shooter's own handlers: when a release has just launched the ball, LookAtBall
  // has already cleared the camera's ready flag before the camera checks it.
  if (MainCameraCore::share) MainCameraCore::share->UpdateCamera();
}

void ShootTest::mouseBegin(const Vector3& p) {
  _beginPos = p;
  _curPos = p;
  // The finger takes the ball over from a return still under way.
  if (BallCore* core = _currentBall.Get()) engine::Tweens::Kill(core->GetObject());
}

void ShootTest::mouseMove(const Vector3& p) {
  _curPos = p;
  if (!OnScreen(p)) {
    _beginPos = _curPos;
    // BallMoveBack kills the ball's tweens. During the rise that would lose the completion that
    // makes the ball ready, hence the test.
    if (_ballIsReady) BallMoveBack();
    return;
  }
  BallCore* core = _currentBall.Get();
  if (!core) return;
  engine::Object* ball = core->GetObject();
  const float height = static_cast<float>(std::max(engine::Screen::Height(), 1));
  const float f = (_curPos.y - _beginPos.y) / height;
  const float t = math::Clamp01(damping * engine::Time::DeltaTime());

  // The lift stops at a fifth of the screen height either way: a drag over half the screen still
  // raises the ball by 0.2 * _verticalMoveConstant.
  const Vector3 target = _shootPoint + math::kUp * (math::Clamp(f, -0.2f, 0.2f) * _verticalMoveConstant);
  ball->SetPosition(math::Lerp(ball->Position(), target, t));

  engine::render::Camera* camera = engine::render::Camera::Main();
  if (!camera) return;
  const engine::render::Ray ray = camera->ScreenPointToRay(p);
  // A ray that meets nothing ends the step here, with the ball moved but not turned.
  if (!engine::Physics::Raycast(ray.origin, ray.direction, kAimDistance, kAimLayerMask, _hit)) return;
  Vector3 local = ball->InverseTransformPoint(_hit.point);
  local.y = 0;
  // Yaw is measured from the ball's own forward axis: a point straight ahead has theta 90 and
  // bearing 0, one ahead and equally far to the right has theta 45 and bearing 45. As the point is
  // in the ball's frame, the bearing is added to the yaw it already has.
  const float theta = std::atan2(local.z, local.x) * math::kRad2Deg;
  const float bearing = 90.0f - theta;
  const Vector3 euler(-f * _rotateVerticalDeg, ball->LocalEulerAngles().y + bearing, 0);
  ball->SetLocalRotation(math::Slerp(ball->LocalRotation(), math::Euler(euler), t));
  // The finger is over the board, or heading for it: the bank's search begins, to be done by
  // the release.
  if (!_bankSearch.Started() && (AimedAtBoard() || HeadingForBoard())) {
    StartBankSearch();
    StepBankSearch();
  }
}

bool ShootTest::HeadingForBoard() const {
  const float height = static_cast<float>(std::max(engine::Screen::Height(), 1));
  const Vector3 d = _curPos - _beginPos;
  // Too little of the swipe yet to tell where it goes.
  if (d.y < kHeadingAfter * height) return false;
  const BallCore* core = _currentBall.Get();
  const engine::render::Camera* camera = engine::render::Camera::Main();
  Vector3 rim;
  if (!core || !camera || !RimCentre(_ringTrans.Get(), rim)) return false;
  // Extends the swipe in a straight line to its taught length. If that is 0.4 of a 1000 high
  // screen and the finger has gone 30 across and 200 up, the factor is 2 and the end lies 60
  // across. The test above keeps d.y from being zero as long as kHeadingAfter is positive.
  const float endX = _beginPos.x + d.x * (TaughtSwipe() * height / d.y);
  return bank_shot::AimedAtBoard(endX, *camera, core->GetObject()->Position(), rim);
}

void ShootTest::mouseEnd(const Vector3& p) {
  _curPos = p;
  if (OnScreen(p)) {
    const float height = static_cast<float>(std::max(engine::Screen::Height(), 1));
    const float f = (_curPos.y - _beginPos.y) / height;
    // A swipe must climb more than a tenth of the screen: on a height of 1000, 150 shoots and 80
    // sends the ball back.
    if (f > 0.1f && ShotAllowed()) {
      // ReleaseSpeed takes the present _zVelocity as input and its result replaces it, so a second
      // call for the same release would start from the changed value.
      _zVelocity = ReleaseSpeed(f);
      Shoot();
      return;
    }
  }
  _beginPos = _curPos;
  if (_ballIsReady) BallMoveBack();
}

bool ShootTest::ShotAllowed() const {
  if (!_gameStart) return false;
  const GameController* controller = _controller.Get();
  // Without a controller, a started game is enough.
  return !controller || (!controller->IsTimeOut() && !controller->IsPause());
}

float ShootTest::ShotForce() const {
  const bool tutorialPending = keys::NewGuide.GetOnceMarker(0) == 1;
  if (tutorialPending || !_ballProfile) return _forceFactor;
  // A ball speed of 100 leaves the factor as it is; 110 adds 0.1.
  return _forceFactor + _ballProfile->speed / 100.0f - 1.0f;
}

float ShootTest::SpotDistance() const { return math::Magnitude(GetObject()->InverseTransformPoint(_shootPoint)); }

float ShootTest::TaughtSwipe() const { return launch_rule::TaughtSwipe(_swipeReach, SpotDistance()); }

float ShootTest::ReleaseSpeed(float f) const {
  const float force = ShotForce();
  // The ball's force relative to the plain factor: 2.1 over 2 gives 1.05. A factor near zero falls
  // back to 1 instead of being divided by.
  const float share = _forceFactor > 1e-4f ? force / _forceFactor : 1.0f;
  return launch_rule::SwipeSpeed(_swipeReach, _zVelocity, SpotDistance(), f, force, share);
}

bool ShootTest::AimedAtBoard() const {
  const BallCore* core = _currentBall.Get();
  const engine::render::Camera* camera = engine::render::Camera::Main();
  Vector3 rim;
  if (!core || !camera || !RimCentre(_ringTrans.Get(), rim)) return false;
  return bank_shot::AimedAtBoard(_curPos.x, *camera, core->GetObject()->Position(), rim);
}

void ShootTest::StartBankSearch() {
  Vector3 rim;
  // Does nothing once a search has started, so PlanLaunch can call it again without losing
  // progress.
  if (_bankSearch.Started() || !RimCentre(_ringTrans.Get(), rim)) return;
  _bankSearch = bank_shot::Search(_shootPoint + math::kUp * kBankPlanLift, rim, _yVelocity, _ballRadius);
}

bool ShootTest::BankPending() const { return AimedAtBoard() && !_bankSearch.Done(); }

// Swaps the base launch for a bank shot when the finger is over the board. Whenever something
// needed is absent, or the search yields no valid plan, the base launch is used.
ShootBase::Launch ShootTest::PlanLaunch(float forward) {
  BallCore* core = _currentBall.Get();
  engine::Rigidbody* rb = _currentBody.Get();
  engine::PhysicsWorld* world = engine::Physics::ActiveWorld();
  Vector3 rim;
  if (!core || !rb || !world || !RimCentre(_ringTrans.Get(), rim) || !AimedAtBoard()) return ShootBase::PlanLaunch(forward);
  const Vector3 from = core->GetObject()->Position();
  // The plan's pace is the spot's planned forward speed; the release's share of it scales it.
  const float planned = _plannedZVelocity;
  StartBankSearch();
  // A release quicker than the search: the rest of it runs now.
  if (!_bankSearch.Done()) _bankSearch.Step(*world, *rb, std::numeric_limits<int>::max());
  const bank_shot::Plan& plan = _bankSearch.Result();
  // The test on planned also guards the division below. A forward speed of 6 against a planned 5
  // scales the pace by 1.2.
  if (!plan.valid || planned <= 0) return ShootBase::PlanLaunch(forward);
  const Vector3 velocity = bank_shot::Velocity(plan, from, world->Gravity(), forward / planned);
  return {velocity, bank_shot::Spin(velocity, _yVelocity)};
}

void ShootTest::BallMoveBack() {
  BallCore* core = _currentBall.Get();
  if (!core) return;
  engine::Object* ball = core->GetObject();
  // Clears an earlier return first, so two tweens never pull the same ball. The ready flag stays
  // as it is, which lets the finger catch the ball on its way back.
  engine::Tweens::Kill(ball);
  engine::Tweens::Move(ball, _shootPoint, 0.4f).SetEase(engine::Ease::OutCubic);
  engine::Tweens::LocalRotateQuaternion(ball, math::Identity(), 0.8f).SetEase(engine::Ease::OutCubic);
}

void ShootTest::Shoot() {
  if (GameSoundController::share) GameSoundController::share->PlayShootBall();
  ShootReset();
  EventShoot.Raise(this);
  // Lowered before the launch, so listeners know the ball is gone by the time it flies.
  _ballIsReady = false;
  EventBallIsReady.Raise(false);
  _releasing = true;
  LaunchBall();
  _releasing = false;
  // Last, so the follow starts once the ball is launched. It also lowers the camera's ready flag,
  // which PlaceRoutine waits on until the next reset.
  if (MainCameraCore::share) MainCameraCore::share->LookAtBall();
}

}  // namespace game
