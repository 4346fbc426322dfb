#pragma once
// PracticeCoach: the practice court's coach. While the finger drags a ready ball it draws a
// faint arc of where the ball would go if released now: the real launch rule fed with the swipe
// so far, run ahead by the real physics (PhysicsWorld::SimulateAhead), cut where it meets the
// floor. After each shot a small card (hud/shot_card.h) says how the release compared with the
// planned one and what happened:
//   "8 % long" / "5 % short" / "on pace"    the swipe's length against the one taught for the
//                                           spot (ShootTest::TaughtSwipe), what the finger
//                                           learns
//   "aim 2.1° left" / "aim straight"        the release's yaw off the line to the hoop
//   "aimed at the board"                    instead, for a release that banks
//   "touched ring, board, net" / "touched nothing"
//   for a miss, where it came down through the ring's height or first met the rim or the board,
//   from the ring's centre along the shot and across it: "0.31 m long, 0.08 m left", or
//   "short: under the ring".
// The practice court adds it; no match controller does, so every real mode plays without it.
#include <string>
#include <vector>

#include "engine/core/collision.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "game/common/shot_types.h"
#include "game/hud/shot_card.h"

namespace engine {
class Object;
}

namespace game {

class BallCore;
class ShootBase;
class ShootTest;

class PracticeCoach : public engine::Component {
 public:
  /// What the card reports on one shot.
  struct Report {
    float speedShare = 0;   ///< release forward speed over the planned one, minus 1
    float lengthShare = 0;  ///< the swipe's length over the taught one for the spot, minus 1
    float aimDegrees = 0;  ///< positive: right of the line to the hoop
    bool bank = false;     ///< released aimed at the board beside the ring
    bool ring = false, board = false, net = false;
    bool goal = false;
    GoalType type = GoalType::CLEAR;
    bool reachedRing = false;  ///< came down through the ring's height, or met the rim or board
    float longBy = 0;          ///< metres past the ring's centre along the shot (negative: short)
    float rightBy = 0;         ///< metres right of it (negative: left)
  };

  /// Seconds of flight the arc shows, and its dots.
  float arcSeconds = 1.8f;
  int arcDots = 30;

  /// The shooter coached, given when the coach is added: it hears that shooter alone.
  explicit PracticeCoach(ShootTest* coached = nullptr) : shooter(coached) {}
  engine::Ref<ShootTest> shooter;

  /// The card's title and lines for a report.
  static std::string Title(const Report& r);
  static std::vector<std::string> Lines(const Report& r);

  bool ArcShown() const { return _arcShown; }
  const Report& LastReport() const { return _report; }
  ShotCard* Card() const { return _card.Get(); }

  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;
  void FixedUpdate() override;

 private:
  void OnShoot(ShootBase* s);
  void OnGoal(GoalType type, ShootBase* s);
  void OnFail(ShootBase* s);
  void OnBallCollision(BallCore* ball, const engine::Collision& c);
  void OnBallTrigger(BallCore* ball, const engine::Collision& c);
  void ShowCard();
  void HideArc();
  void DrawArc();

  engine::Ref<ShotCard> _card;
  engine::Ref<engine::Object> _arc;
  std::vector<engine::Ref<engine::Object>> _dots;
  bool _arcShown = false;
  // The shot in flight.
  engine::Ref<BallCore> _ball;
  bool _tracking = false;
  engine::Vector3 _lastBallPos{0};
  Report _report;
};

}  // namespace game
