#pragma once
// A single-player game on the real "S1": the menus' choice written into GameManager, the
// controller creator making the single-player controller, real Bullet and the real court, the
// null renderer and audio, a settings store in a temporary folder, and swipes played through a
// scripted input backend. The mode tables are the built-in ones with short games.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "game/audio/game_sound_controller.h"
#include "game/court/hoop_core.h"
#include "game/match/game_manager.h"
#include "game/modes/challenge_controller.h"
#include "game/modes/mode_tables.h"
#include "game/modes/practice_court.h"
#include "game/modes/single_modes.h"
#include "game/player/global_data.h"
#include "game/shot/player_shooter.h"
#include "support/scratch_saves.h"

namespace modes_test {

struct Verdict {
  bool goal = false;
  game::GoalType type = game::GoalType::CLEAR;
};

class ModeFixture : public ::testing::Test {
 protected:
  std::optional<test_support::ScratchSaves> saves_;
  std::unique_ptr<engine::Engine> engine_;
  engine::ScriptedInput script_;
  game::SingleModelController* c_ = nullptr;
  game::ShootTest* shooter_ = nullptr;
  std::vector<Verdict> verdicts_;
  game::ModeTables tables_ = Short();

  /// Built-in tables with quick games: 3 balls, 6 s clocks, relives of 2.
  static game::ModeTables Short() {
    game::ModeTables t = game::ModeTables::BuiltIn();
    for (game::ModeProfile& p : t.modes) p = {3, 6, 2, 2};
    t.challengeTargets = {100, 250, 450};
    t.reward = {2, 2, 5};  // 2 a clean goal, half the points, 5 a board goal
    return t;
  }

  void SetUp() override {
    saves_.emplace(std::string("modes_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::Log::SetEcho(false);
    engine::Screen::SetSize(540, 960);
    engine::AudioDevice::Open(engine::AudioBackendKind::Null);
    engine_ = std::make_unique<engine::Engine>();
    engine::Random::Seed(11);
    engine::Input::SetBackend(&script_);
  }

  void TearDown() override {
    engine::Input::SetBackend(nullptr);
    engine_.reset();
    game::ModeTables::Forget();
    engine::AudioDevice::Close();
    saves_.reset();
  }

  /// Loads "S1" for `type` (a plain game unless the caller set a mission or level after
  /// `before`) and runs until the mode has started.
  void Play(game::SingleType type, const std::function<void()>& before = {}) {
    game::ModeTables::Set(tables_);
    ASSERT_TRUE(engine_->Scenes().LoadSceneNow("S1"));
    ASSERT_NE(game::GameManager::share, nullptr);
    game::GameManager::share->ChoosePlainGame(type, 1);
    if (before) before();
    engine_->Run(3);
    c_ = dynamic_cast<game::SingleModelController*>(game::GameController::share);
    ASSERT_NE(c_, nullptr) << "no single-player controller was made";
    ASSERT_EQ(c_->_singleType, type);
    shooter_ = dynamic_cast<game::ShootTest*>(c_->Shooter());
    ASSERT_NE(shooter_, nullptr);
    // This game's shooter's verdicts; the shooter and its events go with the scene.
    shooter_->EventOnGoal.Subscribe([this](game::GoalType t, game::ShootBase*) { verdicts_.push_back({true, t}); });
    shooter_->EventOnFail.Subscribe([this](game::ShootBase*) { verdicts_.push_back({false, {}}); });
  }

  bool RunUntil(const std::function<bool()>& done, int maxFrames = 900) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine_->Run(1);
    }
    return done();
  }
  void Seconds(double s) { engine_->Run(static_cast<int>(s * 60 + 0.5)); }

  bool CanShoot() const {
    return !c_->IsTimeOut() && shooter_->_gameStart && shooter_->BallIsReady() && shooter_->CameraIsReady();
  }

  /// Waits until a shot is allowed, then swipes `length` from the ball (0.2: the length taught
  /// for the spot, which scores from the usual spots; 0.3 half as long again), `aside` pixels off
  /// the ring, and waits for the verdict.
  Verdict Shoot(float length, float aside = 0) {
    EXPECT_TRUE(RunUntil([&] { return CanShoot(); }, 900)) << "never ready to shoot";
    const float taught = shooter_->TaughtSwipe() / 0.2f;
    const game::PlannedSwipe swipe = game::PracticeCourt::PlanSwipe(*shooter_, length * taught, aside);
    EXPECT_TRUE(swipe.valid);
    const std::size_t before = verdicts_.size();
    script_.Swipe(swipe.from, swipe.to, 12);
    EXPECT_TRUE(RunUntil([&] { return verdicts_.size() > before; }, 900))
        << "the shot was never judged (time out " << c_->IsTimeOut() << ", ready " << shooter_->BallIsReady()
        << ", flying " << shooter_->BallIsShooting() << ", started " << shooter_->_gameStart << ", balls left " << c_->LeftBall() << ", shots " << c_->Player().Shots() << ", pointer " << engine::Input::PointerHeld() << ")";
    return verdicts_.size() > before ? verdicts_.back() : Verdict{};
  }
  /// A shot well wide of the ring, whatever the feel's force.
  Verdict Miss() { return Shoot(0.2f, 200); }

  /// Where the resting ball was placed.
  engine::Vector3 Spot() const { return shooter_->ShootPointWorld(); }

  int PlayedCount(const engine::AudioClipPtr& clip) const {
    return clip ? static_cast<int>(engine::AudioDevice::RecordOf(engine::AudioEvent::Kind::PlayOneShot, clip->Name()).size())
                : 0;
  }
};

}  // namespace modes_test
