#pragma once
// The shot loop on the development court ("practice", venue 1): real Bullet, the real court, the null renderer, a
// settings store in a temporary folder, and swipes played through a scripted input backend.
// The practice court acts as the match controller; placing is left to the tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "engine/store/settings_store.h"
#include "game/modes/practice_court.h"
#include "game/shot/main_camera_core.h"
#include "game/shot/player_shooter.h"
#include "support/scratch_saves.h"

namespace shot_test {

/// One verdict as the class-wide events told it.
struct Verdict {
  bool goal = false;
  game::GoalType type = game::GoalType::CLEAR;
  game::ShootBase* shooter = nullptr;
};

inline const char* Name(const Verdict& v) {
  if (!v.goal) return "miss";
  switch (v.type) {
    case game::GoalType::CLEAR: return "goal CLEAR";
    case game::GoalType::NORMAL: return "goal NORMAL";
    case game::GoalType::HOOP: return "goal HOOP";
  }
  return "goal";
}

class ShotFixture : public ::testing::Test {
 protected:
  std::optional<test_support::ScratchSaves> saves_;
  std::unique_ptr<engine::Engine> engine_;
  engine::ScriptedInput script_;
  game::PracticeCourt* court_ = nullptr;
  game::ShootTest* shooter_ = nullptr;
  std::vector<Verdict> verdicts_;
  int shots_ = 0;
  int risen_ = 0;  ///< times a ball has risen into place

  void SetUp() override {
    saves_.emplace(std::string("shot_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::Log::SetEcho(false);
    engine::Screen::SetSize(540, 960);
    engine_ = std::make_unique<engine::Engine>();
    engine::Random::Seed(11);
    engine::Input::SetBackend(&script_);
    ASSERT_TRUE(engine_->Scenes().LoadSceneNow("practice"));
    court_ = engine_->Scenes().ActiveScene()->FindComponent<game::PracticeCourt>();
    ASSERT_NE(court_, nullptr);
    court_->autoPlace = false;
    game::ShootBase::EventShoot.Subscribe([this](game::ShootBase*) { ++shots_; }, this);
    game::ShootTest::EventBallIsReady.Subscribe([this](bool ready) { risen_ += ready ? 1 : 0; }, this);
    engine_->Run(1);
    shooter_ = court_->Shooter();
    ASSERT_NE(shooter_, nullptr);
    // The shooter's own verdicts: they go with it when the engine goes.
    shooter_->EventOnGoal.Subscribe(
        [this](game::GoalType t, game::ShootBase* s) { verdicts_.push_back({true, t, s}); }, this);
    shooter_->EventOnFail.Subscribe([this](game::ShootBase* s) { verdicts_.push_back({false, {}, s}); }, this);
  }

  void TearDown() override {
    game::ShootBase::EventShoot.UnsubscribeAll(this);
    game::ShootTest::EventBallIsReady.UnsubscribeAll(this);
    engine::Input::SetBackend(nullptr);
    engine_.reset();
    saves_.reset();
  }

  /// Runs frames until `done` holds (checked after each frame); false if it never did.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine_->Run(1);
    }
    return done();
  }

  bool Ready() const { return shooter_->BallIsReady() && shooter_->CameraIsReady(); }

  /// Places the shooter and waits for the ball to rise into place.
  void Place(game::ShootPoint spot, game::PositionDirection dir = game::PositionDirection::CENTER) {
    const int risen = risen_;
    shooter_->ResetPos(spot, dir);
    ASSERT_TRUE(RunUntil([&] { return risen_ > risen && Ready(); }, 300)) << "the ball never rose into place";
  }

  /// Screen heights of swipe per unit of `length` below: the spot's taught swipe over 0.2, so a
  /// length of 0.2 is the taught swipe wherever the ball stands and 0.3 is half as long again.
  float Taught() const { return shooter_->TaughtSwipe() / 0.2f; }

  /// Swipes from the resting ball: `length` (0.2: the taught swipe, see Taught) up, ending `aim`
  /// pixels right of the hoop. Returns the verdict of the shot (a miss-like empty verdict if
  /// none came).
  Verdict Shoot(float length = 0.2f, float aim = 0, int frames = 12) {
    const game::PlannedSwipe swipe = game::PracticeCourt::PlanSwipe(*shooter_, length * Taught(), aim);
    EXPECT_TRUE(swipe.valid);
    const std::size_t before = verdicts_.size();
    script_.Swipe(swipe.from, swipe.to, frames);
    const bool judged = RunUntil([&] { return verdicts_.size() > before; }, 900);
    EXPECT_TRUE(judged) << "the shot was never judged";
    return judged ? verdicts_.back() : Verdict{};
  }

  /// Drags from the resting ball `length` (as Shoot) up to `mark` (world) as the eye sees it,
  /// the finger still down at the end: the view turns with the finger, so each frame of the drag
  /// heads for where the mark stands on screen then.
  void DragToMark(const engine::Vector3& mark, float length = 0.2f, int frames = 12) {
    const game::PlannedSwipe swipe = game::PracticeCourt::PlanSwipe(*shooter_, length * Taught(), 0);
    ASSERT_TRUE(swipe.valid);
    script_.Press(swipe.from);
    engine_->Run(1);
    engine::Vector2 at = swipe.from;
    for (int i = 1; i <= frames; ++i) {
      const float markX = engine::render::Camera::Main()->WorldToScreenPoint(mark).x;
      at = at + (engine::Vector2(markX, swipe.to.y) - at) * (1.0f / static_cast<float>(frames - i + 1));
      script_.Drag(at, 1);
      engine_->Run(1);
    }
  }
  /// DragToMark, then the finger lifts over the mark: the verdict.
  Verdict ShootAtMark(const engine::Vector3& mark, float length = 0.2f, int frames = 12) {
    const std::size_t before = verdicts_.size();
    DragToMark(mark, length, frames);
    script_.Release();
    const bool judged = RunUntil([&] { return verdicts_.size() > before; }, 900);
    EXPECT_TRUE(judged) << "the shot was never judged";
    return judged ? verdicts_.back() : Verdict{};
  }

  Verdict PlaceAndShoot(game::ShootPoint spot, float length = 0.2f, float aim = 0) {
    Place(spot);
    return Shoot(length, aim);
  }
};

}  // namespace shot_test
