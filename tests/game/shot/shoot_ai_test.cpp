// The computer shooter on the real court: its wait rules, its aim, and the two shooters side by
// side at one spot.
#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/physics/rigidbody.h"
#include "game/court/court_builder.h"
#include "game/court/hoop_core.h"
#include "game/match/game_controller.h"
#include "game/scoring/game_player.h"
#include "game/scoring/ledger_fixture.h"
#include "game/shot/player_shooter.h"
#include "game/shot/shoot_ai.h"

namespace ledger_test {
namespace {

using game::GoalType;
using game::PositionDirection;
using game::ShootAI;
using game::ShootBase;
using game::ShootPoint;

// Builds a court and a match controller in a fresh scene, then adds the computer shooter from its
// prefab. The order matters: the competitor is placed through HoopCore::share, so the court has to
// exist first. The tests drive the shooter with ResetPos and Start and watch it through shots_ and
// verdicts_.
class ComputerShooter : public LedgerFixture {
 protected:
  game::GameController* controller_ = nullptr;
  ShootAI* ai_ = nullptr;
  int shots_ = 0;
  // One entry per judged shot, oldest first. A miss is stored with CLEAR as a filler, so the
  // second value means something only when the first is true.
  std::vector<std::pair<bool, GoalType>> verdicts_;  // goal?, kind

  void SetUp() override {
    LedgerFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(LoadBuilt("ComputerShooter", [this](engine::Scene& s) {
      game::BuildCourt(s, 1);
      controller_ = s.CreateObject("Controller")->AddComponent<game::GameController>();
    }));
    // EventShoot is shared by every shooter, so the comparison keeps a player's shots out of the
    // count. The lambda reads ai_ when the event is raised, which is why it can be subscribed
    // before the shooter exists.
    ShootBase::EventShoot.Subscribe([this](ShootBase* s) { shots_ += s == ai_; }, this);
    engine::Object* competitor = engine::Resources::Instantiate("Prefabs/Competitor");
    ASSERT_NE(competitor, nullptr);
    competitor->SetPosition(game::HoopCore::share->PlayerPosition());
    ai_ = competitor->GetComponent<ShootAI>();
    ASSERT_NE(ai_, nullptr);
    // These two events belong to this one shooter, so verdicts_ holds the computer's results even
    // in a test that also has a player.
    ai_->EventOnGoal.Subscribe([this](GoalType t, ShootBase*) { verdicts_.push_back({true, t}); });
    ai_->EventOnFail.Subscribe([this](ShootBase*) { verdicts_.push_back({false, GoalType::CLEAR}); });
    ai_->Init();
    Frames(1);
  }

  void TearDown() override {
    // The event is static and outlives the fixture. A subscription left behind would call into a
    // destroyed test object.
    ShootBase::EventShoot.UnsubscribeAll(this);
    LedgerFixture::TearDown();
  }

  void Start() { game::GameController::EventGameStart.Raise(true); }
  // The count is the total since SetUp, not the number of new verdicts, so a test that shoots
  // repeatedly passes its earlier size plus one. Gives up after 900 frames and returns false.
  bool Judged(std::size_t count) {
    return RunUntil([&] { return verdicts_.size() >= count; }, 900);
  }
};

TEST_F(ComputerShooter, InitMakesTheComputerWithItsFirstBall) {
  EXPECT_EQ(ai_->SType(), game::ShootorType::COMPETITOR);
  EXPECT_NE(ai_->CurrentBall(), nullptr);
  // The timings in the tests below rest on this 0.8 s delay.
  EXPECT_FLOAT_EQ(ai_->_shootDelayTime, 0.8f);
  EXPECT_FLOAT_EQ(ai_->_shootOffset, 5);
}

TEST_F(ComputerShooter, ShootsTheDelayAfterAPlacementAndPlacesTheBallAtOnce) {
  Start();
  ai_->ResetPos({20, 4}, PositionDirection::CENTER);
  EXPECT_LT(glm::distance(ai_->CurrentBall()->GetObject()->Position(), ai_->ShootPointWorld()), 1e-4f)
      << "no rise: the ball is at the spot at once";
  EXPECT_TRUE(ai_->CurrentBall()->GetObject()->ActiveSelf());
  // Brackets the delay: nothing may fly by 0.78 s, and the next 0.05 s passes 0.8 s.
  Seconds(0.78);
  EXPECT_EQ(shots_, 0);
  Seconds(0.05);
  EXPECT_EQ(shots_, 1);
  ASSERT_TRUE(Judged(1));
}

TEST_F(ComputerShooter, TwoWaitsGiveOneShot) {
  ai_->ResetPos({0, 5}, PositionDirection::LEFT);  // a wait from the placement...
  Seconds(0.3);
  Start();  // ...and one from the start, 0.3 s later
  // The waits end 0.8 s and 1.1 s after the placement. This runs to 1.6 s, past both, so a second
  // shot would have been counted.
  Seconds(1.3);
  EXPECT_EQ(shots_, 1) << "the second wait finds the first shot in flight";
}

TEST_F(ComputerShooter, PlacementBeforeTheStartShootsOnlyAfterIt) {
  ai_->ResetPos({0, 3}, PositionDirection::CENTER);
  // Outlasts the placement's own 0.8 s wait, which therefore runs out before the game has started
  // and must not shoot.
  Seconds(2);
  EXPECT_EQ(shots_, 0);
  Start();
  Seconds(0.7);
  EXPECT_EQ(shots_, 0) << "the start begins a fresh wait";
  Seconds(0.15);
  EXPECT_EQ(shots_, 1);
  Start();  // a second start while started begins no wait
  Seconds(2);
  EXPECT_EQ(shots_, 1);
}

TEST_F(ComputerShooter, NoNewShotAfterTimeOutButTheFlightIsJudged) {
  Start();
  ai_->ResetPos({0, 4}, PositionDirection::CENTER);
  ASSERT_TRUE(RunUntil([&] { return shots_ == 1; }, 120));
  // Set only once the ball has left, so the test separates the two effects: the flight goes on to
  // its verdict, while the next placement yields no shot.
  controller_->_isTimeOut = true;
  ASSERT_TRUE(Judged(1)) << "the ball in flight still gets its verdict";
  ai_->ResetPos({0, 4}, PositionDirection::CENTER);
  Seconds(2);
  EXPECT_EQ(shots_, 1);
}

TEST_F(ComputerShooter, PauseHoldsTheWait) {
  Start();
  ai_->ResetPos({0, 4}, PositionDirection::CENTER);
  Seconds(0.4);
  engine::Time::SetTimeScale(0);
  // Longer than the 0.4 s still to wait, so a wait that ignored the time scale would shoot here.
  // Only 0.4 + 0.45 = 0.85 s of scaled time passes in all.
  Seconds(3);
  EXPECT_EQ(shots_, 0);
  engine::Time::SetTimeScale(1);
  Seconds(0.45);
  EXPECT_EQ(shots_, 1);
}

TEST_F(ComputerShooter, OffsetZeroShootsStraightAndScores) {
  ai_->_shootOffset = 0;
  Start();
  const ShootPoint spots[] = {{0, 1.5f}, {-60, 3}, {35, 5}, {70, 7.17f}};
  for (const ShootPoint& spot : spots) {
    const std::size_t before = verdicts_.size();
    ai_->ResetPos(spot, PositionDirection::CENTER);
    ASSERT_TRUE(RunUntil([&] { return ai_->BallIsShooting(); }, 120));
    // Turns the world velocity into the shooter's own axes, so x is sideways and z is forward
    // whatever the angle of the spot. It is read as soon as the launch is seen, before the ring
    // can deflect the ball.
    const engine::Vector3 local =
        ai_->GetObject()->InverseTransformDirection(ai_->CurrentBall()->GetObject()->GetComponent<engine::Rigidbody>()->Velocity());
    EXPECT_NEAR(local.x, 0, 1e-3f) << "no sideways speed at " << spot.angle << "/" << spot.z;
    EXPECT_NEAR(local.z, ai_->ZVelocity(), 1e-3f);
    ASSERT_TRUE(Judged(before + 1));
    EXPECT_TRUE(verdicts_.back().first) << "straight at the hoop from " << spot.angle << "/" << spot.z;
  }
}

TEST_F(ComputerShooter, AimErrorStaysWithinTheOffset) {
  ai_->_shootOffset = 12;
  Start();
  float lo = 0, hi = 0;
  for (int i = 0; i < 12; ++i) {
    const std::size_t before = verdicts_.size();
    ai_->ResetPos({0, 2}, PositionDirection::CENTER);
    ASSERT_TRUE(Judged(before + 1));
    const float e = ai_->LastAimError();
    ASSERT_LE(std::fabs(e), 12.0f);
    // Both extremes start at 0, so the final checks need at least one error on each side. Errors
    // of -5, 2 and 7 would leave lo at -5 and hi at 7.
    lo = std::min(lo, e);
    hi = std::max(hi, e);
  }
  EXPECT_LT(lo, -3);
  EXPECT_GT(hi, 3) << "errors fall on both sides";
}

TEST_F(ComputerShooter, StandsBesideThePlayerAndNeverJudgesTheirBall) {
  engine::Object* player = engine::Resources::Instantiate("Prefabs/Player");
  ASSERT_NE(player, nullptr);
  player->SetPosition(game::HoopCore::share->PlayerPosition());
  auto* shooter = player->GetComponent<game::ShootTest>();
  shooter->Init();
  game::GamePlayer you, computer;
  you.shootor = shooter;
  computer.shootor = ai_;
  const ShootPoint spot{30, 4};
  you.ResetBallPos(spot);
  computer.ResetBallPos(spot);
  Start();
  // Kept to show later that the computer's verdict did not make the player's shooter change balls.
  const game::BallCore* playerBall = shooter->CurrentBall();
  const engine::Vector3 mine = shooter->ShootPointWorld();
  const engine::Vector3 theirs = ai_->CurrentBall()->GetObject()->Position();
  // The ball's radius is 0.13 m, so a diameter to each side puts the centres 4 x 0.13 = 0.52 m
  // apart.
  EXPECT_NEAR(glm::distance(mine, theirs), 4 * 0.13f, 0.005f) << "each a ball diameter to its side of the spot";
  // Facing the hoop from the spot, the player stands on the right.
  const engine::Vector3 right = engine::math::Euler(0, spot.angle, 0) * engine::math::kRight;
  // The distance above cannot tell the sides apart. Projecting the gap onto the right-hand
  // direction gives about +0.52 as expected, and about -0.52 if the two were swapped.
  EXPECT_GT(glm::dot(mine - theirs, right), 0.2f) << "the player RIGHT, the computer LEFT";

  ASSERT_TRUE(Judged(1));
  // The computer's ball touched ring, triggers and floor; the player's shooter heard it all.
  EXPECT_EQ(shooter->CurrentBall(), playerBall) << "the computer's verdict left the player's ball alone";
  EXPECT_FALSE(shooter->BallIsShooting());
  EXPECT_FALSE(shooter->Passed1());
  EXPECT_FALSE(shooter->OnGoalFlag());
  EXPECT_EQ(shooter->CurrentGoalType(), GoalType::CLEAR);
}

TEST_F(ComputerShooter, AGhostsBallPassesThroughThePlayersBall) {
  engine::Object* player = engine::Resources::Instantiate("Prefabs/Player");
  ASSERT_NE(player, nullptr);
  player->SetPosition(game::HoopCore::share->PlayerPosition());
  auto* shooter = player->GetComponent<game::ShootTest>();
  shooter->Init();
  // The player's ball hangs loose (a body of its own, no gravity, clear of the floor), right in
  // the path of the ghost's recorded throw.
  engine::Object* ball = shooter->CurrentBall()->GetObject();
  ball->SetActive(true);
  const engine::Vector3 lying{0, 1.5f, -3};
  ball->SetPosition(lying);
  auto* body = ball->GetComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  // The body must be free to move: a kinematic ball would stay put even when struck, and the test
  // would prove nothing.
  body->SetIsKinematic(false);
  Frames(10);
  ASSERT_LT(glm::distance(ball->Position(), lying), 0.01f) << "the ball hangs still before the throw";

  game::GhostThrow t;
  t.frame = 0;
  t.verdict = "miss";
  // The path has 21 points 0.2 m apart at the hanging ball's height, and point 10 lies at z = -5 +
  // 2 = -3, exactly on its centre.
  for (int i = 0; i <= 20; ++i) t.path.push_back({0, 1.5f, -5 + 0.2f * static_cast<float>(i)});  // from z -5 to -1
  ai_->PlayGhost({t});
  ai_->ResetPos({0, 4}, PositionDirection::LEFT);
  Start();
  ASSERT_TRUE(RunUntil([&] { return shots_ >= 1; }, 60));
  EXPECT_EQ(ai_->CurrentBall()->GetObject()->Layer(), game::kGhostBallLayer);
  ASSERT_TRUE(Judged(1));
  // Gives a push from a late contact time to show as movement before the position is compared.
  Frames(10);
  EXPECT_TRUE(ball->ActiveInHierarchy());
  EXPECT_LT(glm::distance(ball->Position(), lying), 0.01f) << "the ghost's ball went through, not into, the player's";
}

}  // namespace
}  // namespace ledger_test
