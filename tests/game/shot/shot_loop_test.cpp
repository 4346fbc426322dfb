// The shot loop end to end: swipes through scripted input, real physics on the real court.
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/audio/game_sound_controller.h"
#include "game/player/ball_profile.h"
#include "game/shot/launch_rule.h"
#include "game/shot/shot_fixture.h"

namespace shot_test {
namespace {

using engine::Vector3;
using game::GoalType;
using game::PositionDirection;
using game::ShootPoint;

// Gives how far a camera's view is turned away from a point, whatever the distance. A result near
// zero means the camera looks straight at the target.
float AngleToLookAt(const engine::Object& camera, const Vector3& target) {
  return engine::math::Angle(camera.Forward(), target - camera.Position());
}

// ---- verdicts from real shots ----

TEST_F(ShotFixture, PlannedSwipeScoresFromTheDefaultSpots) {
  // The list mixes the nearest and farthest distances, 2 and 6.8, and the outermost angles, -70
  // and 69, with spots in between. The limits are the same ones RandomSpotsStayInTheirRange
  // checks, so random placement should not reach past what is tried here.
  const ShootPoint spots[] = {{0, 2}, {0, 4.085f}, {0, 6.8f}, {-45, 3}, {45, 5.5f}, {-70, 6.8f}, {69, 2}};
  for (const ShootPoint& spot : spots) {
    const Verdict v = PlaceAndShoot(spot);
    EXPECT_TRUE(v.goal) << "angle " << spot.angle << " z " << spot.z << ": " << Name(v);
  }
}

// The game's own rule teaches one length everywhere: the free-throw swipe scores from far out
// too. With the reach turned on, distance is a skill: that swipe falls short from far out, where
// the taught, longer swipe scores.
TEST_F(ShotFixture, FarSpotsNeedTheirOwnLongerSwipeOnlyWithTheReachOn) {
  const ShootPoint far[] = {{0, 6}, {45, 5.6f}, {-30, 6.8f}};
  for (const ShootPoint& spot : far) {
    Place(spot);
    EXPECT_FLOAT_EQ(shooter_->TaughtSwipe(), 0.2f) << "the shipped table, angle " << spot.angle << " z " << spot.z;
  }
  // From here on the taught swipe depends on the distance. The loop above had to run first,
  // because it needs the flat value of 0.2 for each far spot.
  shooter_->_swipeReach = ReachOn();
  Place({0, 4.2f});
  const float freeThrow = shooter_->TaughtSwipe();
  for (const ShootPoint& spot : far) {
    Place(spot);
    EXPECT_GT(shooter_->TaughtSwipe(), freeThrow * 1.15f) << "angle " << spot.angle << " z " << spot.z;
    // Shoot gets 0.2 shrunk by the ratio of the free-throw swipe to this spot's taught one. Since
    // the taught swipe is more than 1.15 times as long, the argument is below 0.2 / 1.15, about
    // 0.174.
    const Verdict same = Shoot(0.2f * freeThrow / shooter_->TaughtSwipe());
    EXPECT_FALSE(same.goal) << "the free-throw swipe from angle " << spot.angle << " z " << spot.z << ": " << Name(same);
    // The shot above used up the placed ball, so the spot is set up again before the default swipe
    // is tried from it.
    const Verdict taught = PlaceAndShoot(spot);
    EXPECT_TRUE(taught.goal) << "the taught swipe from angle " << spot.angle << " z " << spot.z << ": " << Name(taught);
  }
}

// Varies only the swipe length and the sideways aim and leaves the contacts to the physics. The
// judging rules themselves are tested apart from flight further down, with contacts reported by
// hand.
TEST_F(ShotFixture, VerdictFollowsWhatTheBallTouched) {
  struct Case {
    const char* what;
    ShootPoint spot;
    float length;
    float aim;
    const char* verdict;
  };
  const Case cases[] = {
      // Each case sits in the middle of a band of swipes that give the same verdict.
      {"long swipe banks off the board", {0, 3}, 0.48f, 0, "goal HOOP"},
      {"aim a little wide clips the ring", {0, 3}, 0.2f, 28, "goal NORMAL"},
      {"short swipe falls short", {0, 4}, 0.11f, 0, "miss"},
  };
  for (const Case& c : cases) {
    const Verdict v = PlaceAndShoot(c.spot, c.length, c.aim);
    // Both sides are C strings, so the text has to be compared; a plain equality check would
    // compare the pointers.
    EXPECT_STREQ(Name(v), c.verdict) << c.what;
  }
}

TEST_F(ShotFixture, ShortShotMissesOnTheFloorAndItsBallVanishesTwoSecondsLater) {
  Place({0, 4});
  // The pointer is kept before the shot because CurrentBall() already names the next ball when
  // Shoot returns with the verdict.
  game::BallCore* ball = shooter_->CurrentBall();
  const Verdict v = Shoot(0.11f);
  ASSERT_FALSE(v.goal);
  EXPECT_TRUE(ball->dropDown) << "the miss came from the floor";
  EXPECT_NE(shooter_->CurrentBall(), ball) << "the next ball is taken at once";
  // Time is counted in frames at 60 a second, from the moment the verdict is in. 114 frames are
  // 1.9 s, and the 15 that follow make 129, or 2.15 s, so the two checks enclose the two-second
  // limit from both sides.
  engine_->Run(static_cast<int>(1.9 * 60));
  EXPECT_TRUE(ball->GetObject()->ActiveSelf()) << "still in play 1.9 s after landing";
  engine_->Run(static_cast<int>(0.25 * 60));
  EXPECT_FALSE(ball->GetObject()->ActiveSelf()) << "gone a little after 2 s, back in the pool";
}

TEST_F(ShotFixture, ScoredBallThatLandsRaisesNoMiss) {
  const Verdict v = PlaceAndShoot({0, 3});
  ASSERT_TRUE(v.goal);
  // Four seconds leave the scored ball time to reach the floor. A landing judged as a miss would
  // then show up as a second entry in verdicts_.
  engine_->Run(4 * 60);
  EXPECT_EQ(verdicts_.size(), 1u) << "landing after the goal must not count as a miss";
  EXPECT_FALSE(shooter_->BallIsShooting());
}

TEST_F(ShotFixture, CheerGrowsWithTheStreakAndRestartsAfterAMiss) {
  engine::Object* soundObject = engine_->Scenes().ActiveScene()->CreateObject("Sounds");
  auto* sounds = soundObject->AddComponent<game::GameSoundController>();
  // Four silent clips are enough, since only their names matter: the number in each name tells
  // which index of the list was played.
  for (int i = 0; i < 4; ++i)
    sounds->cheers.push_back(
        std::make_shared<engine::AudioClip>("cheer" + std::to_string(i), 8000, 1, std::vector<float>(80, 0.0f)));
  engine::AudioDevice::ClearRecord();
  std::vector<std::string> heard;
  // Rebuilds the list from the whole record at each call, so it holds the cheers since ClearRecord
  // and not just those since the last call. The rfind test at position 0 keeps only clips whose
  // name starts with "cheer".
  auto cheersSoFar = [&] {
    heard.clear();
    for (const auto& e : engine::AudioDevice::Record())
      if (e.kind == engine::AudioEvent::Kind::PlayOneShot && e.clip.rfind("cheer", 0) == 0) heard.push_back(e.clip);
    return heard;
  };
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(PlaceAndShoot({0, 3}).goal);
  // The streak after the goal is the index, held at the last clip: goals one to three play cheer1
  // to cheer3, and the fourth, with comb at 4, plays cheer3 again. After one goal the index is
  // already 1, so cheer0 is not heard here.
  EXPECT_EQ(cheersSoFar(), (std::vector<std::string>{"cheer1", "cheer2", "cheer3", "cheer3"}));
  EXPECT_EQ(shooter_->comb, 4);
  ASSERT_FALSE(PlaceAndShoot({0, 4}, 0.11f).goal);
  EXPECT_EQ(shooter_->comb, 0);
  // The miss set comb back to 0, so this goal counts as the first of a new streak and its cheer is
  // cheer1, not cheer3.
  ASSERT_TRUE(PlaceAndShoot({0, 3}).goal);
  EXPECT_EQ(cheersSoFar().back(), "cheer1");
}

TEST_F(ShotFixture, NextBallRisesHalfASecondLaterAfterAGoal) {
  // Takes one shot, asks for a new placement and counts the frames until risen_ changes. Counting
  // starts after the verdict, so the different flight times of a miss and a goal stay out of the
  // result. The limit of 300 frames ends the loop if no ball rises.
  auto framesToReady = [&](float length) {
    Place({0, 4});
    const Verdict v = Shoot(length);
    const int risen = risen_;
    shooter_->ResetPos({0, 4});
    int frames = 0;
    while (risen_ == risen && frames < 300) {
      engine_->Run(1);
      ++frames;
    }
    return std::pair{v.goal, frames};
  };
  const auto [missed, afterMiss] = framesToReady(0.11f);
  const auto [scored, afterGoal] = framesToReady(0.2f);
  ASSERT_FALSE(missed);
  ASSERT_TRUE(scored);
  // Half a second is 30 frames at 60 a second. Taking the difference of the two counts cancels the
  // rise itself, which both contain, and the 2 frames of tolerance absorb rounding to whole
  // frames.
  EXPECT_NEAR(afterGoal - afterMiss, 30, 2);
}

// ---- the judging rules, from the ball's own reports to its shooter ----

TEST_F(ShotFixture, VerdictIsHoopIfTheBoardWasTouchedElseNormalIfTheRingElseClear) {
  engine::Scene& scene = *engine_->Scenes().ActiveScene();
  engine::Object* ring = scene.FindWithTag("ring");
  engine::Object* board = scene.FindWithTag("Board");
  engine::Object* t1 = scene.Find("trigger1");
  engine::Object* t2 = scene.Find("trigger2");
  ASSERT_TRUE(ring && board && t1 && t2);
  struct Case {
    std::vector<engine::Object*> contacts;
    const char* verdict;
  };
  // The first two rows differ only in the order of ring and board: the board decides the verdict
  // even when the ring was hit later. Each row ends with trigger1 before trigger2, the order of a
  // ball falling through.
  const Case cases[] = {
      {{ring, board, t1, t2}, "goal HOOP"},
      {{board, ring, t1, t2}, "goal HOOP"},
      {{ring, t1, t2}, "goal NORMAL"},
      {{t1, t2}, "goal CLEAR"},
  };
  for (const Case& c : cases) {
    Place({0, 3});
    game::BallCore* ball = shooter_->CurrentBall();
    // Launches without a gesture. The contacts are then reported in the same frame, with no
    // physics step between them, so the ball cannot add contacts of its own before the verdict is
    // read.
    shooter_->Shoot();
    const std::size_t before = verdicts_.size();
    for (engine::Object* other : c.contacts) {
      engine::Collision hit;
      hit.other = other;
      // The two net triggers and the solid parts reach the ball through different callbacks, so
      // each contact must go to the matching one.
      if (other == t1 || other == t2)
        ball->OnTriggerEnter(hit);
      else
        ball->OnCollisionEnter(hit);
    }
    ASSERT_EQ(verdicts_.size(), before + 1);
    EXPECT_STREQ(Name(verdicts_.back()), c.verdict);
    // The judged ball is still flying. It is run until it has landed or left play, so that it does
    // not carry over into the next case.
    RunUntil([&] { return !ball->GetObject()->ActiveSelf() || ball->dropDown; });
  }
}

TEST_F(ShotFixture, NetTriggerWithoutTheRingTriggerOnlySlowsTheBall) {
  Place({0, 3});
  game::BallCore* ball = shooter_->CurrentBall();
  shooter_->Shoot();
  engine_->Run(2);
  auto* body = ball->GetObject()->GetComponent<engine::Rigidbody>();
  const Vector3 before = body->Velocity();
  engine::Collision hit;
  hit.other = engine_->Scenes().ActiveScene()->Find("trigger2");
  ball->OnTriggerEnter(hit);
  // The speed falls to a third, for example from 6 to 2. Only the length of the velocity is
  // compared. With trigger1 not reported first, the shot stays open and gives no verdict.
  EXPECT_NEAR(engine::math::Magnitude(body->Velocity()), engine::math::Magnitude(before) / 3, 1e-3f);
  EXPECT_TRUE(verdicts_.empty());
  EXPECT_TRUE(shooter_->BallIsShooting());
}

TEST_F(ShotFixture, TwoShootersNeverJudgeEachOthersBalls) {
  // A second shooter on the same court, launching by the same rule.
  class Rival : public game::ShootBase {
   public:
    std::vector<std::string> verdicts;
    using ShootBase::ResetPos;
    // Puts the ball at its shoot point at once, unturned and active, so the rival can fire without
    // waiting for a rise. An override hides the base's other overloads, which is why the
    // using-declaration above is needed.
    void ResetPos(ShootPoint pos, PositionDirection dir) override {
      ShootBase::ResetPos(pos, dir);
      engine::Object* ball = CurrentBall()->GetObject();
      ball->SetPosition(_shootPoint);
      ball->SetLocalRotation(engine::math::Identity());
      ball->SetActive(true);
    }
    // Must follow a ResetPos, which plans _zVelocity: the extra speed is added to that plan and
    // would pile up over repeated calls. The yaw turns the ball first, since the launch has to
    // start from its new direction.
    void Fire(float yawDeg, float extraSpeed) {
      CurrentBall()->GetObject()->SetLocalEulerAngles({0, yawDeg, 0});
      _zVelocity += extraSpeed;
      ShootReset();
      LaunchBall();
    }
    void OnGoal(GoalType type) override {
      ShootBase::OnGoal(type);
      // Uses the same wording as Name does for the player, so both sides' verdicts can be compared
      // with the same texts.
      verdicts.push_back(type == GoalType::HOOP ? "goal HOOP" : type == GoalType::NORMAL ? "goal NORMAL" : "goal CLEAR");
    }
    void OnFail() override {
      ShootBase::OnFail();
      verdicts.push_back("miss");
    }
  };
  engine::Object* rivalObject = engine_->Scenes().ActiveScene()->CreateObject("Rival");
  rivalObject->SetPosition(shooter_->GetObject()->Position());
  auto* rival = rivalObject->AddComponent<Rival>();
  rival->_ballPrefab = shooter_->_ballPrefab;
  rival->_ringTrans = shooter_->_ringTrans;
  rival->_shootorType = game::ShootorType::COMPETITOR;
  rival->OnGoal(GoalType::CLEAR);  // takes its first ball
  // The goal above was only raised to get a ball, so its verdict is dropped before the real shots
  // are counted.
  rival->verdicts.clear();

  // The rival throws wide onto the floor while the player scores clean.
  rival->ResetPos({0, 4}, PositionDirection::LEFT);
  // The two stand on opposite sides of the same spot, so their balls do not start inside each
  // other.
  Place({0, 4}, PositionDirection::RIGHT);
  rival->Fire(25, 0);
  Verdict v = Shoot();
  // Shoot returns with the player's verdict, and the rival's ball may still be in the air then.
  // The rival's list is therefore waited for separately.
  RunUntil([&] { return !rival->verdicts.empty(); });
  EXPECT_STREQ(Name(v), "goal CLEAR");
  EXPECT_EQ(rival->verdicts, (std::vector<std::string>{"miss"}));

  // The rival banks one in off the board while the player falls short.
  engine_->Run(60);
  rival->verdicts.clear();
  rival->ResetPos({0, 4}, PositionDirection::LEFT);
  Place({0, 4}, PositionDirection::RIGHT);
  rival->Fire(0, 0.5f);
  v = Shoot(0.11f);
  RunUntil([&] { return !rival->verdicts.empty(); });
  EXPECT_STREQ(Name(v), "miss");
  EXPECT_EQ(rival->verdicts, (std::vector<std::string>{"goal HOOP"}));
  // Three more seconds let both balls finish. A ball judged twice or by the wrong shooter would
  // raise one of the counts: the rival's list was cleared for this round, while verdicts_ holds
  // the player's two shots.
  engine_->Run(3 * 60);
  EXPECT_EQ(rival->verdicts.size(), 1u);
  EXPECT_EQ(verdicts_.size(), 2u);
}

// ---- the gesture ----

TEST_F(ShotFixture, OnlyAnUpwardSwipeOfMoreThanATenthOfTheScreenShoots) {
  const float h = static_cast<float>(engine::Screen::Height());
  struct Case {
    const char* what;
    float dy;  // pixels
    bool shoots;
  };
  // The limit itself does not count as a shot. On a screen 960 pixels high, 96 pixels must do
  // nothing and 98 must shoot.
  const Case cases[] = {
      {"exactly a tenth", 0.1f * h, false},
      {"just above a tenth", 0.1f * h + 2, true},
      {"downwards", -0.2f * h, false},
  };
  for (const Case& c : cases) {
    Place({0, 4});
    // The planned speed is read before the swipe, because the shot replaces ZVelocity() with the
    // speed it really used.
    const float planned = shooter_->ZVelocity();
    const engine::Vector2 ball = game::PracticeCourt::PlanSwipe(*shooter_).from;
    const engine::Vector2 from(std::round(ball.x), std::round(ball.y));  // whole pixels: f is exact
    const int before = shots_;
    script_.Swipe(from, from + engine::Vector2(0, c.dy), 12);
    engine_->Run(14);
    EXPECT_EQ(shots_ - before, c.shoots ? 1 : 0) << c.what;
    if (c.shoots) {
      const float f = c.dy / h;
      // The 4 is the distance of the spot placed above. The last argument is the ball's force
      // relative to the shooter's own factor, which is 1 when the ball adds nothing.
      EXPECT_NEAR(shooter_->ZVelocity(), game::launch_rule::SwipeSpeed(shooter_->_swipeReach, planned, 4, f, shooter_->ShotForce(),
                                                                    shooter_->ShotForce() / shooter_->_forceFactor),
                  1e-4f)
          << c.what;
      RunUntil([&] { return !shooter_->BallIsShooting(); });
    } else {
      engine_->Run(60);
      game::BallCore* ball = shooter_->CurrentBall();
      EXPECT_LT(engine::math::Distance(ball->GetObject()->Position(), shooter_->ShootPointWorld()), 0.005f)
          << c.what << ": the ball goes back to its place";
      EXPECT_LT(engine::math::Angle(ball->GetObject()->LocalRotation(), engine::math::Identity()), 1.0f) << c.what;
      EXPECT_TRUE(shooter_->BallIsReady());
    }
  }
}

TEST_F(ShotFixture, SwipeBegunWhileTheBallRisesIsMeasuredFromWhenItIsReady) {
  shooter_->ResetPos({0, 4});
  engine_->Run(2);
  ASSERT_FALSE(shooter_->BallIsReady());
  // Press and travel 0.15 screen heights while the ball still rises, then hold there.
  const float h = static_cast<float>(engine::Screen::Height());
  const engine::Vector2 start(270, 200);
  script_.Press(start);
  script_.Drag(start + engine::Vector2(0, 0.15f * h), 5);
  // One-frame drags to the same point keep the finger down and still for up to a second, so it
  // rests at 0.15 when the ball becomes ready.
  for (int i = 0; i < 60; ++i) script_.Drag(start + engine::Vector2(0, 0.15f * h), 1);
  ASSERT_TRUE(RunUntil([this] { return Ready(); }, 60));
  // 0.05 more after the ball is ready: 0.2 from the press, but only 0.05 from readiness.
  script_.Clear();
  script_.Drag(start + engine::Vector2(0, 0.2f * h), 5);
  script_.Release();
  engine_->Run(8);
  EXPECT_EQ(shots_, 0) << "measured from the press it would have shot";
}

TEST_F(ShotFixture, BallSpeedCountsOnlyOnceTheTutorialIsDone) {
  game::BallProfile fast;
  fast.speed = 150;
  shooter_->_ballProfile = &fast;
  const float factor = shooter_->_forceFactor;
  EXPECT_FLOAT_EQ(shooter_->ShotForce(), factor) << "tutorial pending (New_Guide absent reads 1)";
  engine::SettingsStore::Default().SetInt("New_Guide", 0);
  EXPECT_FLOAT_EQ(shooter_->ShotForce(), factor + 0.5f);
  // The profile is a local variable, while the shooter belongs to the fixture and outlives it. The
  // pointer must be cleared before the function ends.
  shooter_->_ballProfile = nullptr;
}

TEST_F(ShotFixture, ReleaseBeforeTheStartDuringPauseOrAfterTimeOutReturnsTheBall) {
  struct Case {
    const char* what;
    std::function<void()> set, unset;
  };
  const Case cases[] = {
      {"before the start", [] { game::GameController::EventGameStart.Raise(false); },
       [] { game::GameController::EventGameStart.Raise(true); }},
      {"paused", [this] { court_->OnlinePause(); }, [this] { court_->OnlineResume(); }},
      {"timed out", [this] { court_->_isTimeOut = true; }, [this] { court_->_isTimeOut = false; }},
  };
  for (const Case& c : cases) {
    Place({0, 4});
    // The state is set only after Place, so the ball is ready and the swipe is a complete one; the
    // state alone must hold back the shot. unset then restores play for the next case.
    c.set();
    const game::PlannedSwipe swipe = game::PracticeCourt::PlanSwipe(*shooter_);
    script_.Swipe(swipe.from, swipe.to, 12);
    engine_->Run(40);
    EXPECT_EQ(shots_, 0) << c.what;
    EXPECT_TRUE(shooter_->BallIsReady()) << c.what;
    c.unset();
  }
}

// ---- placement ----

TEST_F(ShotFixture, PlacementPlansFlightTimeSpeedAndSideOffset) {
  struct Case {
    float z, flyTime;
  };
  // The rule with its own defaults (the feel's flight times are scene data).
  shooter_->_flyTimeMin = 1.1f;
  shooter_->_flyTimeMax = 1.5f;
  shooter_->_aimDepth = shooter_->_aimDepthSide = 0;
  // Flight time grows evenly with distance between the two limits. 4.085 is halfway from 1 to 7.17
  // and so gets 1.3, halfway from 1.1 to 1.5; its speed is 4.085 / 1.3, about 3.14.
  for (const Case c : {Case{1, 1.1f}, Case{4.085f, 1.3f}, Case{7.17f, 1.5f}}) {
    shooter_->ResetPos({0, c.z});
    EXPECT_NEAR(shooter_->FlyTime(), c.flyTime, 1e-4f) << "z " << c.z;
    EXPECT_NEAR(shooter_->ZVelocity(), c.z / c.flyTime, 1e-4f) << "z " << c.z;
  }
  // The aim depth carries the planned flight past the ring's centre, more from the side.
  shooter_->_aimDepth = 0.04f;
  shooter_->_aimDepthSide = 0.06f;
  for (const float angle : {0.0f, 30.0f, -30.0f}) {
    shooter_->ResetPos({angle, 4.085f});
    // At 30 degrees half of _aimDepthSide is added: (4.085 + 0.04 + 0.03) / 1.3, about 3.20. The
    // same value is expected at -30, so the side does not matter.
    EXPECT_NEAR(shooter_->ZVelocity(), (4.085f + 0.04f + (angle == 0 ? 0 : 0.03f)) / 1.3f, 1e-4f) << angle << " deg";
    EXPECT_EQ(shooter_->PlannedZVelocity(), shooter_->ZVelocity());
  }
  shooter_->_aimDepth = shooter_->_aimDepthSide = 0;
  shooter_->ResetPos({30, 5}, PositionDirection::CENTER);
  const Vector3 centre = shooter_->ShootPointWorld();
  shooter_->ResetPos({30, 5}, PositionDirection::LEFT);
  const Vector3 left = shooter_->ShootPointWorld();
  shooter_->ResetPos({30, 5}, PositionDirection::RIGHT);
  const Vector3 right = shooter_->ShootPointWorld();
  EXPECT_NEAR(engine::math::Distance(centre, left), 0.26f, 1e-3f) << "one ball diameter";
  EXPECT_NEAR(engine::math::Distance(centre, right), 0.26f, 1e-3f);
  const Vector3 towardHoop = shooter_->GetObject()->Position() - centre;
  // The sign of the cross product's y tells the side. Facing (0, 0, 1), an offset of (-0.26, 0, 0)
  // to the left gives y = -0.26, and its mirror image on the right gives a positive y.
  EXPECT_LT(glm::cross(towardHoop, left - centre).y, 0) << "LEFT stands to the left, seen from the spot";
  EXPECT_GT(glm::cross(towardHoop, right - centre).y, 0);
}

TEST_F(ShotFixture, RandomSpotsStayInTheirRange) {
  for (int i = 0; i < 200; ++i) {
    shooter_->ResetPos();
    // The shooter's object stands at the hoop and its turn sets the angle of the spot, so the flat
    // length of this offset is the distance z. Height is left out by using x and z only.
    const Vector3 local = shooter_->ShootPointWorld() - shooter_->GetObject()->Position();
    const float z = std::hypot(local.x, local.z);
    // Euler angles may come back as 290 where -70 is meant, so they are wrapped before being
    // compared with signed limits.
    const float angle = engine::math::WrapAngle(shooter_->GetObject()->LocalEulerAngles().y);
    EXPECT_GE(z, 2.0f - 1e-4f);
    EXPECT_LE(z, 6.8f + 1e-4f);
    EXPECT_GE(angle, -70.0f - 1e-3f);
    EXPECT_LE(angle, 69.0f + 1e-3f);
    EXPECT_FLOAT_EQ(angle, std::round(angle)) << "whole degrees";
  }
}

TEST_F(ShotFixture, FireSettingReachesTheCurrentBallAndEveryLaterOne) {
  Place({0, 3});
  shooter_->SetBallFire(true);
  EXPECT_TRUE(shooter_->CurrentBall()->fire->ActiveSelf());
  ASSERT_TRUE(Shoot().goal);
  // This is a different ball from the one lit above, so the setting has to be kept by the shooter
  // and handed on.
  EXPECT_TRUE(shooter_->CurrentBall()->fire->ActiveSelf()) << "the next ball burns too";
  shooter_->SetBallFire(false);
  EXPECT_FALSE(shooter_->CurrentBall()->fire->ActiveSelf());
}

// ---- the camera ----

TEST_F(ShotFixture, CameraRestsBehindTheSpotFollowsTheShotAndComesBack) {
  game::MainCameraCore* camera = game::MainCameraCore::share;
  ASSERT_NE(camera, nullptr);
  engine::Object& cam = *camera->GetObject();
  Place({20, 5});
  // The resting place is given in the shooter's local space, 5 back from the hoop plus the
  // camera's offset. TransformPoint turns it with the spot's 20 degrees.
  const Vector3 rest = shooter_->GetObject()->TransformPoint(Vector3(0, 0, -5) + shooter_->_cameraDeltaPos);
  EXPECT_LT(engine::math::Distance(cam.Position(), rest), 1e-4f);
  EXPECT_LT(AngleToLookAt(cam, shooter_->_cameraDefaultLook->Position()), 0.05f);

  const game::PlannedSwipe swipe = game::PracticeCourt::PlanSwipe(*shooter_);
  script_.Swipe(swipe.from, swipe.to, 12);
  ASSERT_TRUE(RunUntil([&] { return !camera->IsReady(); }, 20));
  // 126 frames are 2.1 s, a little more than the path takes, so the camera should have settled
  // near its end.
  engine_->Run(126);  // the scene's path is travelled in 1.9 s
  const Vector3 end = camera->PathEnd();
  EXPECT_NEAR(end.y, shooter_->_ringTrans->Position().y + 0.8f, 1e-4f);
  EXPECT_LT(engine::math::Distance(cam.Position(), end), 0.2f) << "above and in front of the ring";
  RunUntil([&] { return !verdicts_.empty(); });
  Place({-30, 3});
  const Vector3 rest2 = shooter_->GetObject()->TransformPoint(Vector3(0, 0, -3) + shooter_->_cameraDeltaPos);
  EXPECT_LT(engine::math::Distance(cam.Position(), rest2), 1e-4f);
}

TEST_F(ShotFixture, SwipesAreIgnoredWhileTheCameraFollows) {
  Place({0, 4});
  // Planned while the camera is at rest and then used twice with the same screen points, so only
  // the camera's state differs between the ignored swipe and the one that shoots.
  const game::PlannedSwipe swipe = game::PracticeCourt::PlanSwipe(*shooter_);
  game::MainCameraCore::share->LookAtBall();
  EXPECT_FALSE(shooter_->CameraIsReady());
  script_.Swipe(swipe.from, swipe.to, 12);
  engine_->Run(30);
  EXPECT_EQ(shots_, 0);
  game::MainCameraCore::share->reset();
  EXPECT_TRUE(shooter_->CameraIsReady());
  script_.Swipe(swipe.from, swipe.to, 12);
  engine_->Run(30);
  EXPECT_EQ(shots_, 1);
}

TEST_F(ShotFixture, DragOffTheScreenDriftsTheCameraBackToTheHoop) {
  engine::Object& cam = *game::MainCameraCore::share->GetObject();
  Place({0, 4});
  const Vector3 target = shooter_->_cameraDefaultLook->Position();
  const game::PlannedSwipe swipe = game::PracticeCourt::PlanSwipe(*shooter_);
  const float w = static_cast<float>(engine::Screen::Width());
  script_.Press(swipe.from);
  script_.Drag(swipe.from + engine::Vector2(0.4f * w, 0.1f * 960), 20);
  engine_->Run(21);
  const float turned = AngleToLookAt(cam, target);
  EXPECT_GT(turned, 5.0f) << "the finger turns the camera";
  // Forty pixels past the right edge puts the finger off the screen while it is still down. The 2
  // frames here and the 90 single ones below fill the 92 that are run.
  script_.Drag({w + 40, swipe.from.y + 100}, 2);
  for (int i = 0; i < 90; ++i) script_.Drag({w + 40, swipe.from.y + 100}, 1);
  engine_->Run(92);
  EXPECT_LT(AngleToLookAt(cam, target), 0.5f) << "back on the hoop while the finger is off the screen";
  EXPECT_LT(engine::math::Distance(shooter_->CurrentBall()->GetObject()->Position(), shooter_->ShootPointWorld()),
            0.005f);
  // The finger is now 100 pixels above where it pressed, more than a tenth of a 960-pixel screen,
  // yet letting go out here must not shoot.
  script_.Release();
  engine_->Run(2);
  EXPECT_EQ(shots_, 0);
}

}  // namespace
}  // namespace shot_test
