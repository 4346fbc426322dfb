// The feel of the shot on the real court, measured: swipes played through scripted input on
// scene "practice", real physics, the practice court as the controller, every swipe made by the
// human hand (game/shot/human_hand.h).
//
//   bench_feel --feel             the planned-swipe grid, then under the human hand: goal kinds
//                                 by distance band and by side angle, the bank-shot rows (the
//                                 planned swipe's length, ending over the square's near upright,
//                                 from 30 degrees or more) and the careless-flick row
//   bench_feel --feel --shots N   N shots per row (default 300)
//   bench_feel --feel --with F    the same with the feel read from F (data/feel.json's form)
//   bench_feel --feel --no-grid   without the planned-swipe grid
//   bench_feel                    the benchmarks: the cost of one whole shot
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/store/settings_store.h"
#include "game/common/feel/shot_feel.h"
#include "game/court/court_builder.h"
#include "game/modes/practice_court.h"
#include "game/shot/bank_shot.h"
#include "game/shot/human_hand.h"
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
    engine_->Run(1);
    shooter_ = court_->Shooter();
    shooter_->EventOnGoal.Subscribe([this](game::GoalType t, game::ShootBase*) {
      last_ = t == game::GoalType::CLEAR ? Outcome::Clear : t == game::GoalType::NORMAL ? Outcome::Normal : Outcome::Hoop;
    });
    shooter_->EventOnFail.Subscribe([this](game::ShootBase*) { last_ = Outcome::Miss; });
  }
  ~Court() {
    engine::Input::SetBackend(nullptr);
    engine_.reset();
  }

  /// Places at the spot and waits until the ball is ready to be swiped.
  bool Place(game::ShootPoint spot) {
    shooter_->ResetPos(spot);
    for (int i = 0; i < 300 && !(shooter_->BallIsReady() && shooter_->CameraIsReady()); ++i) engine_->Run(1);
    return shooter_->BallIsReady();
  }
  /// Swipes and runs until the verdict.
  Outcome Swipe(const engine::Vector2& from, const engine::Vector2& to) {
    last_ = Outcome::None;
    script_.Swipe(from, to, 12);
    for (int i = 0; i < 900 && last_ == Outcome::None; ++i) engine_->Run(1);
    return last_;
  }
  /// The planned swipe of `length` screen heights ending `aim` pixels off the hoop, exactly.
  Outcome Shot(game::ShootPoint spot, float length, float aim) {
    if (!Place(spot)) return Outcome::None;
    const game::PlannedSwipe swipe = game::PracticeCourt::PlanSwipe(*shooter_, length, aim);
    return swipe.valid ? Swipe(swipe.from, swipe.to) : Outcome::None;
  }
  /// The planned swipe as the human hand makes it.
  Outcome HumanShot(game::ShootPoint spot) {
    if (!Place(spot)) return Outcome::None;
    game::PlannedSwipe swipe = game::PracticeCourt::PlanSwipe(*shooter_, 0.2f, 0);
    if (!swipe.valid) return Outcome::None;
    hand_.Swipe(swipe.from, swipe.to, static_cast<float>(engine::Screen::Width()));
    return Swipe(swipe.from, swipe.to);
  }
  /// Aimed at the board's square: the planned swipe's length, ending over the square's upright on
  /// the shooter's side (`up` of the way up it only moves where on screen the finger lifts: the
  /// length sets the pace), as the human hand makes it.
  Outcome BankShot(game::ShootPoint spot, float up, bool exact = false) {
    if (!Place(spot)) return Outcome::None;
    const float side = spot.angle > 0 ? -1.0f : 1.0f;
    const engine::Vector3 square(side * 0.27f, game::CourtLayout::kRingHeight + game::CourtLayout::kSquareHeight * up,
                                 game::CourtLayout::kBoardFront);
    const engine::Vector3 p = engine::render::Camera::Main()->WorldToScreenPoint(square);
    const engine::Vector3 ring = engine::render::Camera::Main()->WorldToScreenPoint(shooter_->_ringTrans->Position());
    game::PlannedSwipe swipe = game::PracticeCourt::PlanSwipe(*shooter_, 0.2f, p.x - ring.x);
    if (!swipe.valid) return Outcome::None;
    if (!exact) hand_.Swipe(swipe.from, swipe.to, static_cast<float>(engine::Screen::Width()));
    return Swipe(swipe.from, swipe.to);
  }
  /// One bank shot's plan from `spot`, as the first one of a placement (or, `refine`, again
  /// from 5 cm higher, as the release does after the drag).
  bool PlanBank(game::ShootPoint spot, bool refine) {
    if (!planned_ || spot.angle != plannedAt_.angle || spot.z != plannedAt_.z) {
      if (!Place(spot)) return false;
      plannedAt_ = spot;
      planned_ = true;
    }
    const auto* rb = shooter_->CurrentBall()->GetObject()->GetComponent<engine::Rigidbody>();
    const engine::Vector3 from = shooter_->CurrentBall()->GetObject()->Position();
    const engine::Vector3 rim = shooter_->_ringTrans->GetComponent<engine::RingCollider>()->WorldCenter();
    engine::PhysicsWorld& world = *engine::Physics::ActiveWorld();
    const float spin = shooter_->_yVelocity, radius = shooter_->_ballRadius;
    game::bank_shot::Plan plan = game::bank_shot::FindPlan(world, *rb, from, rim, spin, radius);
    if (refine)
      plan = game::bank_shot::FindPlan(world, *rb, from + engine::Vector3(0, 0.05f, 0), rim, spin, radius, &plan);
    return plan.valid;
  }
  /// A careless flick: length uniform over 0.12 to 0.5 screen heights, ending anywhere across
  /// the board.
  Outcome CarelessShot(game::ShootPoint spot) {
    if (!Place(spot)) return Outcome::None;
    game::PlannedSwipe swipe = game::PracticeCourt::PlanSwipe(*shooter_, 0.2f, 0);
    if (!swipe.valid) return Outcome::None;
    const engine::render::Camera* camera = engine::render::Camera::Main();
    const float y = game::CourtLayout::kBoardBottom + game::CourtLayout::kBoardHeight * 0.5f;
    const float half = game::CourtLayout::kBoardWidth * 0.5f;
    const float x0 = camera->WorldToScreenPoint({-half, y, game::CourtLayout::kBoardFront}).x;
    const float x1 = camera->WorldToScreenPoint({half, y, game::CourtLayout::kBoardFront}).x;
    const float length = engine::Random::Range(0.12f, 0.5f);
    swipe.to = {engine::Random::Range(std::min(x0, x1), std::max(x0, x1)),
                swipe.from.y + length * static_cast<float>(engine::Screen::Height())};
    return Swipe(swipe.from, swipe.to);
  }

 private:
  test_support::ScratchSaves saves_{"feel", engine::SettingsStore::Durability::Scratch};  // outlives the engine: declared first
  std::unique_ptr<engine::Engine> engine_;
  engine::ScriptedInput script_;
  game::PracticeCourt* court_ = nullptr;
  game::ShootTest* shooter_ = nullptr;
  game::HumanHand hand_;
  Outcome last_ = Outcome::None;
  bool planned_ = false;
  game::ShootPoint plannedAt_{};
};

struct Tally {
  std::map<Outcome, int> n;
  int shots = 0;
  void Add(Outcome o) {
    n[o]++;
    ++shots;
  }
  int Goals() { return n[Outcome::Clear] + n[Outcome::Normal] + n[Outcome::Hoop]; }
  void Row(const char* label) {
    auto pct = [&](int k) { return shots ? 100.0 * k / shots : 0.0; };
    const int goals = Goals();
    std::printf("| %s | %.0f %% | %.0f %% | %.0f %% | %.0f %% | %.0f %% | %.0f %% |\n", label, pct(goals),
                pct(n[Outcome::Clear]), pct(n[Outcome::Normal]), pct(n[Outcome::Hoop]),
                pct(n[Outcome::Miss] + n[Outcome::None]), goals ? 100.0 * n[Outcome::Hoop] / goals : 0.0);
    std::fflush(stdout);
  }
};

const char* kHeader = "| %s | goals | CLEAR | NORMAL | HOOP | miss | off the board (of goals) |\n|---|---|---|---|---|---|---|\n";

/// A random spot: a whole angle with |angle| in [minAngle, maxAngle) on either side, a distance
/// in [z0, z1).
game::ShootPoint Spot(float z0, float z1, int minAngle, int maxAngle) {
  const int a = engine::Random::Range(minAngle, maxAngle);
  return {static_cast<float>(engine::Random::Value() < 0.5f ? -a : a), engine::Random::Range(z0, z1)};
}

int Feel(int shots, bool grid) {
  std::printf("feel in play:\n%s\n\n", game::ShotFeel::Current().ToJson().c_str());
  Court court;
  int total = 0, scored = 0;
  if (grid) {
  // The planned straight swipe over the grid.
  std::vector<float> angles;
  for (int a = -70; a < 70; a += 10) angles.push_back(static_cast<float>(a));
  angles.push_back(69);
  std::printf("planned swipe (0.2 screen heights, aimed at the hoop), angles -70..69:\n   z   |");
  for (float a : angles) std::printf(" %4.0f", a);
  std::printf("\n");
  for (float z = 2.0f; z <= 6.8f + 1e-3f; z += 0.4f) {
    std::printf(" %4.1f |", z);
    for (float a : angles) {
      const Outcome o = court.Shot({a, z}, 0.2f, 0);
      ++total;
      if (o == Outcome::Clear || o == Outcome::Normal || o == Outcome::Hoop) ++scored;
      std::printf(" %4s", o == Outcome::Clear ? "C" : o == Outcome::Normal ? "N" : o == Outcome::Hoop ? "H" : o == Outcome::Miss ? "-" : "?");
    }
    std::printf("\n");
    std::fflush(stdout);
  }
  std::printf("planned: %d of %d scored\n\n", scored, total);
  }

  engine::Random::Seed(2024);
  std::printf("human hand, %d shots a row, angles -70..69:\n", shots);
  std::printf(kHeader, "distance (m)");
  const float bands[][2] = {{2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}};
  for (const auto& band : bands) {
    Tally t;
    for (int i = 0; i < shots; ++i) t.Add(court.HumanShot(Spot(band[0], band[1], 0, 70)));
    char label[32];
    std::snprintf(label, sizeof label, "%.0f-%.0f", band[0], band[1]);
    t.Row(label);
  }
  std::printf("\nhuman hand, %d shots a row, distances 2..7:\n", shots);
  std::printf(kHeader, "side angle (deg)");
  const int sides[][2] = {{0, 15}, {15, 30}, {30, 50}, {50, 70}};
  Tally wide;
  for (const auto& side : sides) {
    Tally t;
    for (int i = 0; i < shots; ++i) {
      const Outcome o = court.HumanShot(Spot(2, 7, side[0], side[1]));
      t.Add(o);
      if (side[0] >= 30) wide.Add(o);
    }
    char label[32];
    std::snprintf(label, sizeof label, "%d-%d", side[0], side[1]);
    t.Row(label);
  }
  wide.Row("30-70 together");

  std::printf("\naimed at the board's square from 30..69 degrees, distances 2..7, %d shots:\n", shots);
  std::printf(kHeader, "swipe");
  for (float up : {0.5f, 1.0f}) {
    Tally bankExact, bankHand;
    for (int i = 0; i < shots; ++i) bankHand.Add(court.BankShot(Spot(2, 7, 30, 70), up));
    for (int i = 0; i < shots / 3; ++i) bankExact.Add(court.BankShot(Spot(2, 7, 30, 70), up, true));
    bankHand.Row(up < 1 ? "the upright half-way up, human hand" : "the top corner, human hand");
    bankExact.Row(up < 1 ? "the upright half-way up, exact" : "the top corner, exact");
  }

  std::printf("\ncareless flick (length 0.12..0.5 screen heights, ending anywhere across the board), %d shots:\n", shots);
  std::printf(kHeader, "distance (m)");
  Tally careless;
  for (int i = 0; i < shots; ++i) careless.Add(court.CarelessShot(Spot(3, 7, 0, 70)));
  careless.Row("3-7");
  return scored == total ? 0 : 1;
}

void BM_OneShot(benchmark::State& state) {
  Court court;
  for (auto _ : state) benchmark::DoNotOptimize(court.Shot({0, 4.0f}, 0.2f, 0));
}
BENCHMARK(BM_OneShot)->Unit(benchmark::kMillisecond);

/// What a bank shot's plan costs at the frame it is made: the first one of a placement (the
/// search over the board, from the wing, 4.5 m) and, `refine`, that one and the release's again.
void BM_BankPlan(benchmark::State& state) {
  Court court;
  for (auto _ : state) benchmark::DoNotOptimize(court.PlanBank({45, 4.5f}, state.range(0) != 0));
}
BENCHMARK(BM_BankPlan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--with") == 0) game::ShotFeel::Set(game::ShotFeel::Read(argv[i + 1]));
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--feel") == 0) {
      int shots = 300;
      for (int j = 1; j + 1 < argc; ++j)
        if (std::strcmp(argv[j], "--shots") == 0) shots = std::max(3, std::atoi(argv[j + 1]));
      bool grid = true;
      for (int j = 1; j < argc; ++j) grid = grid && std::strcmp(argv[j], "--no-grid") != 0;
      return Feel(shots, grid);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
