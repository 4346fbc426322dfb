// The computer shooter's shots, measured: goal rates by distance on the real court with real
// physics, shot by shot as a versus match places it (LEFT of the spot, placed again after each
// verdict, the previous ball still rolling about).
//
// The table shoots with the human hand (game/shot/human_hand.h), as every measured table does.
// The computer aims in degrees and launches at a speed, not by a swipe, so the hand's draws
// (HumanHand::Draw) reach it through the player's view of the same shot:
//   - the sideways draw (a share of the screen width) moves the aim point at the hoop by that
//     share of the view's width there, (z + 2) m from the camera 2 m behind the ball with the
//     camera's 60 degree field of view on a 540 x 960 screen: yaw error =
//     atan(share x 2 tan(hfov / 2) x (z + 2) / z), hfov the horizontal field of view;
//   - the length draw (a factor on the swipe taught for the spot) changes the forward speed as
//     the player's swipe does (launch_rule::SwipeSpeed with the feel's reach).
//
//   bench_ai --rates                     the table, 400 shots per distance, spots at -60..60
//   bench_ai --rates --shots N --seed S
//   bench_ai --rates --own --offset D    the computer's own error instead, as the game draws it
//                                        (uniform in +-D degrees, perfect speed), for tuning the
//                                        entrants' strengths
//   bench_ai --replay Z ANGLE E          one shot from spot (ANGLE, Z) with aim error E degrees:
//                                        the ball's path every 0.05 s and the verdict
//   bench_ai                             the benchmarks: the cost of one whole computer shot
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/screen.h"
#include "engine/physics/rigidbody.h"
#include "engine/store/settings_store.h"
#include "game/common/feel/shot_feel.h"
#include "game/court/court_builder.h"
#include "game/court/hoop_core.h"
#include "game/match/game_controller.h"
#include "game/shot/human_hand.h"
#include "game/shot/launch_rule.h"
#include "game/shot/shoot_ai.h"
#include "support/scratch_saves.h"

namespace {

enum Outcome { kClear, kNormal, kHoop, kMiss, kNone, kOutcomes };

/// The computer shooter with its aim error chosen instead of drawn.
class AimedShooter : public game::ShootAI {
 public:
  void ShootWith(float aimError, float extraSpeed = 0) {
    ShootReset();
    CurrentBall()->GetObject()->SetLocalEulerAngles({0, aimError, 0});
    _zVelocity += extraSpeed;
    LaunchBall();
  }
};

/// The forward speed (m/s) beyond the planned `planned` that the player's launch gives a swipe
/// `lengthFactor` times the one taught for a spot `z` metres out (the feel's reach, a ball of the
/// table's force).
float SwipeExtra(float lengthFactor, float z, float planned) {
  const game::ShotFeel& feel = game::ShotFeel::Current();
  const float taught = game::launch_rule::TaughtSwipe(feel.swipe, z);
  return game::launch_rule::SwipeSpeed(feel.swipe, planned, z, taught * lengthFactor, feel.forceFactor, 1) - planned;
}

/// The human hand's draw as the computer's aim error (degrees) and extra forward speed (m/s) at
/// a spot `z` metres out: see the header's note.
struct HandShot {
  float aimDegrees = 0, extraSpeed = 0;
};
HandShot FromHand(const game::HumanHand::Error& e, float z, float planned) {
  constexpr float kCameraBehind = 2.0f, kAspect = 540.0f / 960.0f, kFov = 60.0f;
  const float halfWidth = std::tan(kFov * 0.5f * engine::math::kDeg2Rad) * kAspect;
  const float sideways = e.sideShare * 2.0f * halfWidth * (z + kCameraBehind);
  return {std::atan(sideways / std::max(z, 0.5f)) * engine::math::kRad2Deg,
          SwipeExtra(e.lengthFactor, z, planned)};
}

/// A court with a started match controller and the computer shooter.
class Rig {
 public:
  explicit Rig(float offset) {
    engine::Log::SetEcho(false);
    engine::Screen::SetSize(540, 960);
    engine_ = std::make_unique<engine::Engine>();
    engine::SceneManager::Register("bench-ai", [](engine::Scene& s) {
      game::BuildCourt(s, 1);
      s.CreateObject("Controller")->AddComponent<game::GameController>();
    });
    engine_->Scenes().LoadSceneNow("bench-ai");
    engine::Object* competitor = engine::Resources::Instantiate("Prefabs/Competitor");
    competitor->SetPosition(game::HoopCore::share->PlayerPosition());
    ai_ = competitor->GetComponent<game::ShootAI>();
    ai_->_shootOffset = offset;
    ai_->Init();
    ai_->EventOnGoal.Subscribe([this](game::GoalType t, game::ShootBase*) {
      last_ = t == game::GoalType::CLEAR ? kClear : t == game::GoalType::NORMAL ? kNormal : kHoop;
    });
    ai_->EventOnFail.Subscribe([this](game::ShootBase*) { last_ = kMiss; });
    engine_->Run(1);
    game::GameController::EventGameStart.Raise(true);
  }
  /// Swaps the computer for the same shooter that shoots only when told (the resource's scene
  /// data moved over).
  AimedShooter* Aimed() {
    if (aimed_) return aimed_;
    engine::Object* self = ai_->GetObject();
    aimed_ = self->AddComponent<AimedShooter>();
    aimed_->_ballPrefab = ai_->_ballPrefab;
    aimed_->_ringTrans = ai_->_ringTrans;
    aimed_->_ballRadius = ai_->_ballRadius;
    aimed_->_flyTimeMin = ai_->_flyTimeMin;
    aimed_->_flyTimeMax = ai_->_flyTimeMax;
    aimed_->_yVelocity = ai_->_yVelocity;
    aimed_->_shootDelayTime = 1e6f;
    ai_->ClearBalls();
    ai_->SetEnabled(false);
    aimed_->Init();
    ai_ = aimed_;
    return aimed_;
  }
  /// One shot by the human hand's draw at `spot`, run until its verdict (10 s at most, as Shot).
  Outcome HandShotAt(game::ShootPoint spot, const game::HumanHand::Error& e) {
    AimedShooter* aimed = Aimed();
    last_ = kNone;
    aimed->ResetPos(spot, game::PositionDirection::LEFT);
    engine_->Run(1);
    const HandShot h = FromHand(e, spot.z, aimed->ZVelocity());
    aimed->ShootWith(h.aimDegrees, h.extraSpeed);
    for (int i = 0; i < 660 && last_ == kNone; ++i) engine_->Run(1);
    if (last_ == kNone) {
      aimed->_isShooting = false;
      aimed->ClearBalls();
    }
    return last_;
  }
  /// One shot with the aim error `e`, tracing the ball until its verdict (or 10 s).
  void Replay(game::ShootPoint spot, float e) {
    AimedShooter* aimed = Aimed();
    aimed->ResetPos(spot, game::PositionDirection::LEFT);
    engine_->Run(1);
    engine::Object* ball = aimed->CurrentBall()->GetObject();
    auto* rb = ball->GetComponent<engine::Rigidbody>();
    last_ = kNone;
    aimed->ShootWith(e);
    const char* names[] = {"CLEAR", "NORMAL", "HOOP", "miss", "none"};
    for (int frame = 1; frame <= 600 && last_ == kNone; ++frame) {
      engine_->Run(1);
      if (frame % 3 != 0 && last_ == kNone) continue;
      const engine::Vector3 p = ball->Position(), v = rb->Velocity();
      std::printf("t %5.2f  ball (%7.3f %6.3f %7.3f)  v (%8.3f %8.3f %8.3f)\n", frame / 60.0, p.x, p.y, p.z, v.x, v.y,
                  v.z);
    }
    std::printf("verdict: %s\n", names[last_]);
  }

  ~Rig() {
    engine_.reset();
  }

  /// Places the computer at the spot and runs until its shot is judged. A ball that gets no
  /// verdict in 10 s is stuck: the shooter would wait for it for ever, so it is cleared away
  /// and the shooter freed, and the shot counts as stuck.
  Outcome Shot(game::ShootPoint spot) {
    last_ = kNone;
    ai_->ResetPos(spot, game::PositionDirection::LEFT);
    for (int i = 0; i < 660 && last_ == kNone; ++i) engine_->Run(1);
    if (last_ == kNone) {
      ai_->_isShooting = false;
      ai_->ClearBalls();
    }
    return last_;
  }

 private:
  test_support::ScratchSaves saves_{"ai", engine::SettingsStore::Durability::Scratch};  // outlives the engine: declared first
  std::unique_ptr<engine::Engine> engine_;
  game::ShootAI* ai_ = nullptr;
  AimedShooter* aimed_ = nullptr;
  Outcome last_ = kNone;
};

int Rates(int shots, float offset, unsigned seed, bool own) {
  Rig rig(offset);
  engine::Random::Seed(seed);
  const game::HumanHand hand;
  const float distances[] = {1.5f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 6.8f, 7.17f};
  const float angles[] = {-60, -30, 0, 30, 60};
  if (own)
    std::printf("computer shooter, its own aim error uniform in +-%.1f degrees, %d shots per distance, angles -60..60, seed %u\n",
                offset, shots, seed);
  else
    std::printf("computer shooter with the human hand's errors, %d shots per distance, angles -60..60, seed %u\n", shots, seed);
  std::printf("| distance (m) | goals | CLEAR | NORMAL | HOOP | miss | stuck |\n|---|---|---|---|---|---|---|\n");
  for (float z : distances) {
    int n[kOutcomes] = {};
    for (int i = 0; i < shots; ++i) {
      const game::ShootPoint spot{angles[i % 5], z};
      n[own ? rig.Shot(spot) : rig.HandShotAt(spot, hand.Draw([] { return engine::Random::Value(); }))]++;
    }
    const int goals = n[kClear] + n[kNormal] + n[kHoop];
    auto pct = [&](int k) { return 100.0 * k / shots; };
    std::printf("| %.2f | %.1f %% | %.1f %% | %.1f %% | %.1f %% | %.1f %% | %.1f %% |\n", z, pct(goals),
                pct(n[kClear]), pct(n[kNormal]), pct(n[kHoop]), pct(n[kMiss]), pct(n[kNone]));
    std::fflush(stdout);
  }
  return 0;
}

void BM_ComputerShot(benchmark::State& state) {
  Rig rig(5);
  for (auto _ : state) benchmark::DoNotOptimize(rig.Shot({0, 4.0f}));
}
BENCHMARK(BM_ComputerShot)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bool rates = false, own = false;
  int shots = 400;
  float offset = 5;
  unsigned seed = 2027;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--rates") == 0) rates = true;
    if (std::strcmp(argv[i], "--own") == 0) own = true;
    if (i + 1 < argc && std::strcmp(argv[i], "--shots") == 0) shots = std::max(1, std::atoi(argv[i + 1]));
    if (i + 1 < argc && std::strcmp(argv[i], "--offset") == 0) offset = static_cast<float>(std::atof(argv[i + 1]));
    if (i + 1 < argc && std::strcmp(argv[i], "--seed") == 0) seed = static_cast<unsigned>(std::atoi(argv[i + 1]));
  }
  for (int i = 1; i + 3 < argc; ++i) {
    if (std::strcmp(argv[i], "--replay") != 0) continue;
    Rig rig(0);
    rig.Replay({static_cast<float>(std::atof(argv[i + 2])), static_cast<float>(std::atof(argv[i + 1]))},
               static_cast<float>(std::atof(argv[i + 3])));
    return 0;
  }
  if (rates) return Rates(shots, offset, seed, own);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
