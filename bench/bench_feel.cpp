// The feel of the shot on the real court, measured: swipes played through scripted input on
// scene "practice", real physics, the practice court as the controller.
//
//   bench_feel --feel            the planned-swipe grid and the table of goal rates by distance
//   bench_feel --feel --shots N  N random shots per distance band (default 200)
//   bench_feel                   the benchmarks: the cost of one whole shot
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "engine/store/settings_store.h"
#include "game/modes/practice_court.h"
#include "game/shot/player_shooter.h"
#include "support/scratch_saves.h"

namespace {

enum class Outcome { Clear, Normal, Hoop, Miss, None };

/// One loaded "practice" court with the shooter, driven shot by shot.
class Court {
 public:
  Court() {
    engine::Log::SetEcho(false);
    engine::Screen::SetSize(540, 960);
    engine_ = std::make_unique<engine::Engine>();
    engine::Input::SetBackend(&script_);
    engine_->Scenes().LoadSceneNow("practice");
    court_ = engine_->Scenes().ActiveScene()->FindComponent<game::PracticeCourt>();
    court_->autoPlace = false;
    game::ShootBase::EventOnGoal.Subscribe([this](game::GoalType t, game::ShootBase*) {
      last_ = t == game::GoalType::CLEAR ? Outcome::Clear : t == game::GoalType::NORMAL ? Outcome::Normal : Outcome::Hoop;
    }, this);
    game::ShootBase::EventOnFail.Subscribe([this](game::ShootBase*) { last_ = Outcome::Miss; }, this);
    engine_->Run(1);
    shooter_ = court_->Shooter();
  }
  ~Court() {
    game::ShootBase::EventOnGoal.UnsubscribeAll(this);
    game::ShootBase::EventOnFail.UnsubscribeAll(this);
    engine::Input::SetBackend(nullptr);
    engine_.reset();
  }

  /// Places at the spot, swipes `length` screen heights ending `aim` pixels off the hoop.
  Outcome Shot(game::ShootPoint spot, float length, float aim) {
    shooter_->ResetPos(spot);
    for (int i = 0; i < 300 && !(shooter_->BallIsReady() && shooter_->CameraIsReady()); ++i) engine_->Run(1);
    const game::PlannedSwipe swipe = game::PracticeCourt::PlanSwipe(*shooter_, length, aim);
    if (!swipe.valid) return Outcome::None;
    last_ = Outcome::None;
    script_.Swipe(swipe.from, swipe.to, 12);
    for (int i = 0; i < 900 && last_ == Outcome::None; ++i) engine_->Run(1);
    return last_;
  }

 private:
  test_support::ScratchSaves saves_{"feel"};  // outlives the engine: declared first
  std::unique_ptr<engine::Engine> engine_;
  engine::ScriptedInput script_;
  game::PracticeCourt* court_ = nullptr;
  game::ShootTest* shooter_ = nullptr;
  Outcome last_ = Outcome::None;
};

int Feel(int shotsPerBand) {
  Court court;
  // The planned straight swipe over the grid.
  std::vector<float> angles;
  for (int a = -70; a < 70; a += 10) angles.push_back(static_cast<float>(a));
  angles.push_back(69);
  int total = 0, scored = 0;
  std::map<Outcome, int> plannedKinds;
  std::printf("planned swipe (0.2 screen heights, aimed at the hoop), angles -70..69:\n");
  std::printf("   z   |");
  for (float a : angles) std::printf(" %4.0f", a);
  std::printf("\n");
  for (float z = 2.0f; z <= 6.8f + 1e-3f; z += 0.4f) {
    std::printf(" %4.1f |", z);
    for (float a : angles) {
      const Outcome o = court.Shot({a, z}, 0.2f, 0);
      ++total;
      plannedKinds[o]++;
      if (o == Outcome::Clear || o == Outcome::Normal || o == Outcome::Hoop) ++scored;
      std::printf(" %4s", o == Outcome::Clear ? "C" : o == Outcome::Normal ? "N" : o == Outcome::Hoop ? "H" : o == Outcome::Miss ? "-" : "?");
    }
    std::printf("\n");
  }
  std::printf("planned: %d of %d scored (CLEAR %d, NORMAL %d, HOOP %d, miss %d)\n\n", scored, total,
              plannedKinds[Outcome::Clear], plannedKinds[Outcome::Normal], plannedKinds[Outcome::Hoop],
              plannedKinds[Outcome::Miss] + plannedKinds[Outcome::None]);

  // Small random errors: aim +-12 px at the swipe's end, length +-5 %, random angle.
  engine::Random::Seed(2024);
  std::printf("random errors (aim +-12 px, length +-5 %%), %d shots per band, random angle -70..69:\n", shotsPerBand);
  std::printf("| distance | goals | CLEAR | NORMAL | HOOP | miss |\n|---|---|---|---|---|---|\n");
  const float bands[][2] = {{2.0f, 3.0f}, {3.0f, 4.0f}, {4.0f, 5.0f}, {5.0f, 6.0f}, {6.0f, 6.8f}};
  for (const auto& band : bands) {
    std::map<Outcome, int> n;
    for (int i = 0; i < shotsPerBand; ++i) {
      const float z = engine::Random::Range(band[0], band[1]);
      const float a = static_cast<float>(engine::Random::Range(-70, 70));
      const float length = 0.2f * (1.0f + engine::Random::Range(-0.05f, 0.05f));
      const float aim = engine::Random::Range(-12.0f, 12.0f);
      n[court.Shot({a, z}, length, aim)]++;
    }
    const int goals = n[Outcome::Clear] + n[Outcome::Normal] + n[Outcome::Hoop];
    auto pct = [&](int k) { return 100.0 * k / shotsPerBand; };
    std::printf("| %.1f-%.1f | %.0f %% | %.0f %% | %.0f %% | %.0f %% | %.0f %% |\n", band[0], band[1], pct(goals),
                pct(n[Outcome::Clear]), pct(n[Outcome::Normal]), pct(n[Outcome::Hoop]),
                pct(n[Outcome::Miss] + n[Outcome::None]));
  }
  return scored == total ? 0 : 1;
}

void BM_OneShot(benchmark::State& state) {
  Court court;
  for (auto _ : state) benchmark::DoNotOptimize(court.Shot({0, 4.0f}, 0.2f, 0));
}
BENCHMARK(BM_OneShot)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--feel") == 0) {
      int shots = 200;
      for (int j = 1; j + 1 < argc; ++j)
        if (std::strcmp(argv[j], "--shots") == 0) shots = std::max(1, std::atoi(argv[j + 1]));
      return Feel(shots);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
