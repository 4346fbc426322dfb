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
//   bench_feel --feel --hand      only the human hand's rows by distance and by side angle
//   bench_feel --feel --seed S    the human hand's draws from seed S (default 2024)
//   bench_feel --window           the scoring window of exact swipes, per distance and side
//                                 angle: the band of end points (length at the planned aim,
//                                 aim at the taught length) that score, clean and at all
//   bench_feel --window --quick   the same at the distances the window is tuned at (and 3 m,
//                                 where the band centres stray most), every side angle
//   bench_feel                    the benchmarks: the cost of one whole shot
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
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

  /// Places at the spot and waits until the ball is ready to be swiped (a ball still ready from
  /// the last placement is placed again in the first frame, so the wait starts after it).
  bool Place(game::ShootPoint spot) {
    shooter_->ResetPos(spot);
    engine_->Run(1);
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
  /// The swipe of `length` screen heights (0 or less: the spot's taught swipe) ending `aim`
  /// pixels off the hoop, exactly.
  Outcome Shot(game::ShootPoint spot, float length, float aim) {
    if (!Place(spot)) return Outcome::None;
    if (length <= 0) length = shooter_->TaughtSwipe();
    const game::PlannedSwipe swipe = game::PracticeCourt::PlanSwipe(*shooter_, length, aim);
    return swipe.valid ? Swipe(swipe.from, swipe.to) : Outcome::None;
  }
  /// Places at `spot` and says where the resting ball stands on screen (pixels) and where the
  /// hoop does.
  bool Resting(game::ShootPoint spot, engine::Vector2& ball, engine::Vector2& hoop) {
    if (!Place(spot)) return false;
    const game::PlannedSwipe swipe = game::PracticeCourt::PlanSwipe(*shooter_);
    if (!swipe.valid) return false;
    ball = swipe.from;
    hoop = swipe.to;
    return true;
  }
  /// Whether a release at screen x `fingerX` would bank, for the ball as it rests now.
  bool Banks(float fingerX) const {
    const auto* rim = shooter_->_ringTrans->GetComponent<engine::RingCollider>();
    return rim && game::bank_shot::AimedAtBoard(fingerX, *engine::render::Camera::Main(),
                                                shooter_->CurrentBall()->GetObject()->Position(), rim->WorldCenter());
  }
  /// The planned swipe as the human hand makes it.
  Outcome HumanShot(game::ShootPoint spot) {
    if (!Place(spot)) return Outcome::None;
    game::PlannedSwipe swipe = game::PracticeCourt::PlanSwipe(*shooter_);
    if (!swipe.valid) return Outcome::None;
    hand_.Swipe(swipe.from, swipe.to, static_cast<float>(engine::Screen::Width()));
    return Swipe(swipe.from, swipe.to);
  }
  /// Aimed at the board's square: the taught swipe's length, ending over the square's upright on
  /// the shooter's side (`up` of the way up it only moves where on screen the finger lifts: the
  /// length sets the pace), as the human hand makes it. The view turns with the finger, so the
  /// drag heads each frame for where the upright stands on screen then, as an eye on the mark
  /// would; the hand's error is the same offset from it throughout.
  Outcome BankShot(game::ShootPoint spot, float up, bool exact = false) {
    if (!Place(spot)) return Outcome::None;
    const float side = spot.angle > 0 ? -1.0f : 1.0f;
    const engine::Vector3 square(side * 0.27f, game::CourtLayout::kRingHeight + game::CourtLayout::kSquareHeight * up,
                                 game::CourtLayout::kBoardFront);
    const engine::render::Camera* camera = engine::render::Camera::Main();
    const engine::Vector3 p = camera->WorldToScreenPoint(square);
    const engine::Vector3 ring = camera->WorldToScreenPoint(shooter_->_ringTrans->Position());
    const game::PlannedSwipe swipe = game::PracticeCourt::PlanSwipe(*shooter_, shooter_->TaughtSwipe(), p.x - ring.x);
    if (!swipe.valid) return Outcome::None;
    engine::Vector2 made = swipe.to;
    if (!exact) hand_.Swipe(swipe.from, made, static_cast<float>(engine::Screen::Width()));
    const engine::Vector2 error = made - swipe.to;
    last_ = Outcome::None;
    TrackTo(swipe, square, error, 12);
    script_.Release();
    for (int i = 0; i < 900 && last_ == Outcome::None; ++i) engine_->Run(1);
    return last_;
  }
  /// One bank shot's whole search from `spot`, in one go, as a release before the search is
  /// done makes it.
  bool PlanBank(game::ShootPoint spot) {
    if (!planned_ || spot.angle != plannedAt_.angle || spot.z != plannedAt_.z) {
      if (!Place(spot)) return false;
      plannedAt_ = spot;
      planned_ = true;
    }
    const auto* rb = shooter_->CurrentBall()->GetObject()->GetComponent<engine::Rigidbody>();
    const engine::Vector3 from = shooter_->CurrentBall()->GetObject()->Position();
    const engine::Vector3 rim = shooter_->_ringTrans->GetComponent<engine::RingCollider>()->WorldCenter();
    engine::PhysicsWorld& world = *engine::Physics::ActiveWorld();
    return game::bank_shot::FindPlan(world, *rb, from, rim, shooter_->_yVelocity, shooter_->_ballRadius).valid;
  }

  /// Presses on the resting ball and drags over `frames` frames to `error` pixels off where
  /// `mark` (world) stands on screen at the swipe's height, heading each frame for where the mark
  /// stands then (the view turns with the finger); the finger stays down.
  void TrackTo(const game::PlannedSwipe& swipe, const engine::Vector3& mark, const engine::Vector2& error, int frames) {
    const engine::render::Camera* camera = engine::render::Camera::Main();
    script_.Press(swipe.from);
    engine_->Run(1);
    engine::Vector2 at = swipe.from;
    for (int i = 1; i <= frames; ++i) {
      const engine::Vector2 target(camera->WorldToScreenPoint(mark).x + error.x, swipe.to.y + error.y);
      at = at + (target - at) * (1.0f / static_cast<float>(frames - i + 1));
      script_.Drag(at, 1);
      engine_->Run(1);
    }
  }
  /// The square's near upright half-way up, on the side of a ball at `spot` (world).
  static engine::Vector3 Upright(game::ShootPoint spot) {
    return {spot.angle > 0 ? -0.27f : 0.27f, game::CourtLayout::kRingHeight + game::CourtLayout::kSquareHeight * 0.5f,
            game::CourtLayout::kBoardFront};
  }
  /// Places at `spot` and drags the taught swipe's length at the hoop, or with `upright` at the
  /// square's near upright as the view shows it, over `frames` frames, finger still down: the
  /// next frame is the release.
  bool DragTo(game::ShootPoint spot, bool upright, int frames) {
    if (!Place(spot)) return false;
    const game::PlannedSwipe swipe = game::PracticeCourt::PlanSwipe(*shooter_);
    if (!swipe.valid) return false;
    if (upright) {
      TrackTo(swipe, Upright(spot), {0, 0}, frames);
      return shooter_->BallIsReady() && shooter_->AimedAtBoard();
    }
    script_.Press(swipe.from);
    script_.Drag(swipe.to, frames);
    engine_->Run(frames + 1);
    return shooter_->BallIsReady();
  }
  /// One frame, with the finger lifted in it (`release`) or still.
  void Frame(bool release) {
    if (release) script_.Release();
    engine_->Run(1);
  }
  /// Runs until the shot in flight is judged.
  void Finish() {
    for (int i = 0; i < 900 && shooter_->BallIsShooting(); ++i) engine_->Run(1);
  }
  game::ShootTest* Shooter() const { return shooter_; }

  /// A careless flick: length uniform over 0.12 to 0.5 screen heights, ending anywhere across
  /// the board.
  Outcome CarelessShot(game::ShootPoint spot) {
    if (!Place(spot)) return Outcome::None;
    game::PlannedSwipe swipe = game::PracticeCourt::PlanSwipe(*shooter_);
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

int Feel(int shots, bool grid, bool handOnly, unsigned seed) {
  std::printf("feel in play:\n%s\n\n", game::ShotFeel::Current().ToJson().c_str());
  Court court;
  int total = 0, scored = 0;
  if (grid) {
  // The planned straight swipe over the grid.
  std::vector<float> angles;
  for (int a = -70; a < 70; a += 10) angles.push_back(static_cast<float>(a));
  angles.push_back(69);
  std::printf("the taught swipe (its length for the spot, aimed at the hoop), angles -70..69:\n   z   |");
  for (float a : angles) std::printf(" %4.0f", a);
  std::printf("\n");
  for (float z = 2.0f; z <= 6.8f + 1e-3f; z += 0.4f) {
    std::printf(" %4.1f |", z);
    for (float a : angles) {
      const Outcome o = court.Shot({a, z}, 0, 0);
      ++total;
      if (o == Outcome::Clear || o == Outcome::Normal || o == Outcome::Hoop) ++scored;
      std::printf(" %4s", o == Outcome::Clear ? "C" : o == Outcome::Normal ? "N" : o == Outcome::Hoop ? "H" : o == Outcome::Miss ? "-" : "?");
    }
    std::printf("\n");
    std::fflush(stdout);
  }
  std::printf("planned: %d of %d scored\n\n", scored, total);
  // One length learned once: the free-throw line's taught swipe repeated from every spot.
  const float freeThrow = court.Place({0, 4.2f}) ? court.Shooter()->TaughtSwipe() : 0.2f;
  std::printf("the free-throw line's swipe (%.3f screen heights) from every spot:\n   z   |", freeThrow);
  for (float a : angles) std::printf(" %4.0f", a);
  std::printf("\n");
  int same = 0;
  for (float z = 2.0f; z <= 6.8f + 1e-3f; z += 0.4f) {
    std::printf(" %4.1f |", z);
    for (float a : angles) {
      const Outcome o = court.Shot({a, z}, freeThrow, 0);
      if (o == Outcome::Clear || o == Outcome::Normal || o == Outcome::Hoop) ++same;
      std::printf(" %4s", o == Outcome::Clear ? "C" : o == Outcome::Normal ? "N" : o == Outcome::Hoop ? "H" : o == Outcome::Miss ? "-" : "?");
    }
    std::printf("\n");
  }
  std::printf("the free-throw swipe: %d of %d scored\n\n", same, total);
  }

  engine::Random::Seed(seed);
  std::printf("human hand, seed %u, %d shots a row, angles -70..69:\n", seed, shots);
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
  if (handOnly) return 0;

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

/// A run of swipe end points that score: pixels, both ends included.
struct Band {
  bool any = false;
  int lo = 0, hi = 0;
  int Width() const { return any ? hi - lo + 1 : 0; }
};

/// The outcome at each whole pixel, shot once and remembered.
class Probe {
 public:
  explicit Probe(std::function<Outcome(int)> shoot) : shoot_(std::move(shoot)) {}
  Outcome At(int px) {
    auto it = seen_.find(px);
    if (it == seen_.end()) it = seen_.emplace(px, shoot_(px)).first;
    return it->second;
  }

  /// The run of pixels in [lo, hi] whose outcome `ok` accepts that holds `centre` (or, when the
  /// centre fails, the widest), sampled every `step` pixels and its ends found to the pixel.
  Band Run(int lo, int hi, int step, int centre, const std::function<bool(Outcome)>& ok) {
    std::vector<int> xs;
    for (int x = lo; x <= hi; x += step) xs.push_back(x);
    // The centre itself is sampled, so a run that holds it is found however narrow.
    xs.insert(std::upper_bound(xs.begin(), xs.end(), centre), centre);
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::size_t bestA = 0, bestB = 0;
    bool found = false, holdsCentre = false;
    for (std::size_t i = 0; i < xs.size();) {
      if (!ok(At(xs[i]))) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j + 1 < xs.size() && ok(At(xs[j + 1]))) ++j;
      const bool holds = xs[i] <= centre && centre <= xs[j];
      if (!found || (holds && !holdsCentre) || (holds == holdsCentre && xs[j] - xs[i] > xs[bestB] - xs[bestA])) {
        bestA = i;
        bestB = j;
        holdsCentre = holds;
        found = true;
      }
      i = j + 1;
    }
    Band band;
    if (!found) return band;
    band.any = true;
    band.lo = xs[bestA];
    band.hi = xs[bestB];
    while (band.lo - 1 >= lo && (bestA == 0 || band.lo - 1 > xs[bestA - 1]) && ok(At(band.lo - 1))) --band.lo;
    while (band.hi + 1 <= hi && (bestB + 1 >= xs.size() || band.hi + 1 < xs[bestB + 1]) && ok(At(band.hi + 1))) ++band.hi;
    return band;
  }

 private:
  std::function<Outcome(int)> shoot_;
  std::map<int, Outcome> seen_;
};

bool Scores(Outcome o) { return o == Outcome::Clear || o == Outcome::Normal || o == Outcome::Hoop; }
bool Clean(Outcome o) { return o == Outcome::Clear; }

int Window(bool quick) {
  std::printf("feel in play:\n%s\n\n", game::ShotFeel::Current().ToJson().c_str());
  Court court;
  const int height = engine::Screen::Height(), width = engine::Screen::Width();
  std::printf("exact swipes at %dx%d from the resting ball (its screen y is the start): the length band at the\n"
              "planned aim (end y, pixels from the bottom and screen heights; the taught swipe for the spot ends\n"
              "'taught' px above the start) and the aim band at the taught length (end x off the hoop's screen x,\n"
              "pixels, and the end x in screen widths; releases that would bank left out)\n\n",
              width, height);
  std::printf("| z (m) | side (deg) | start y | taught | scores: end y | width | centre off plan | clean: end y | width | "
              "scores: end x | width | clean: end x | width |\n|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
  auto fy = [&](int px) { return static_cast<double>(px) / height; };
  const std::vector<float> distances =
      quick ? std::vector<float>{3, 4, 4.2f, 6.5f} : std::vector<float>{2, 3, 4, 4.2f, 5, 6, 6.2f, 6.5f, 7};
  const std::vector<int> sides{0, 15, 30, 45, 60};
  struct Key {
    float z;
    int side;
    Band length, aim;
    int planned;
  };
  std::vector<Key> rows;
  for (float z : distances) {
    for (int side : sides) {
      const game::ShootPoint spot{static_cast<float>(side), z};
      engine::Vector2 ball, ring;
      if (!court.Resting(spot, ball, ring)) continue;
      // The aim band stops where a release would bank instead.
      int left = -100, right = 100;
      for (int x = 0; x >= -100 && !court.Banks(ring.x + static_cast<float>(x)); --x) left = x;
      for (int x = 0; x <= 100 && !court.Banks(ring.x + static_cast<float>(x)); ++x) right = x;
      const int start = static_cast<int>(std::lround(ball.y));
      const int planned = static_cast<int>(std::lround(court.Shooter()->TaughtSwipe() * static_cast<float>(height)));
      Probe length([&](int dy) { return court.Shot(spot, static_cast<float>(dy) / height, 0); });
      const int lo = static_cast<int>(0.1f * height) + 1, hi = std::max(static_cast<int>(0.45f * height), 2 * planned);
      const Band goal = length.Run(lo, hi, 4, planned, Scores);
      const Band clean = length.Run(lo, hi, 4, planned, Clean);
      Probe aim([&](int dx) { return court.Shot(spot, 0, static_cast<float>(dx)); });
      const Band aimGoal = aim.Run(left, right, 3, 0, Scores);
      const Band aimClean = aim.Run(left, right, 3, 0, Clean);
      auto ends = [&](const Band& b) {
        char buf[64];
        if (!b.any) return std::string("none");
        std::snprintf(buf, sizeof buf, "%d-%d (%.3f-%.3f)", start + b.lo, start + b.hi, fy(start + b.lo), fy(start + b.hi));
        return std::string(buf);
      };
      auto across = [&](const Band& b) {
        char buf[64];
        if (!b.any) return std::string("none");
        std::snprintf(buf, sizeof buf, "%+d..%+d (%.3f-%.3f)", b.lo, b.hi, (ring.x + b.lo) / width, (ring.x + b.hi) / width);
        return std::string(buf);
      };
      char off[32] = "-";
      if (goal.any) std::snprintf(off, sizeof off, "%+.1f px", 0.5 * (goal.lo + goal.hi) - planned);
      std::printf("| %.1f | %d | %d (%.3f) | %d | %s | %d | %s | %s | %d | %s | %d | %s | %d |\n", z, side, start, fy(start), planned,
                  ends(goal).c_str(), goal.Width(), off, ends(clean).c_str(), clean.Width(), across(aimGoal).c_str(),
                  aimGoal.Width(), across(aimClean).c_str(), aimClean.Width());
      std::fflush(stdout);
      rows.push_back({z, side, goal, aimGoal, planned});
    }
  }
  // The figures the window is tuned to.
  auto find = [&](float z, int side) -> const Key* {
    for (const Key& k : rows)
      if (std::fabs(k.z - z) < 1e-3f && k.side == side) return &k;
    return nullptr;
  };
  std::printf("\n");
  int worstOff = 0;
  for (const Key& k : rows)
    if (k.length.any) worstOff = std::max(worstOff, static_cast<int>(std::lround(std::fabs(0.5 * (k.length.lo + k.length.hi) - k.planned))));
  std::printf("farthest band centre from the taught swipe: %d px\n", worstOff);
  for (int side : sides) {
    if (const Key* k = find(4.2f, side)) std::printf("free-throw line (4.2 m), %d deg: %d px long (needs 60)\n", side, k->length.Width());
    if (const Key* k = find(6.5f, side)) std::printf("6.5 m, %d deg: %d px long (needs 30)\n", side, k->length.Width());
    if (const Key* k = find(4.0f, side))
      std::printf("4 m, %d deg: aim %+d..%+d px (needs -20..+20)\n", side, k->aim.lo, k->aim.hi);
  }
  return 0;
}

void BM_OneShot(benchmark::State& state) {
  Court court;
  for (auto _ : state) benchmark::DoNotOptimize(court.Shot({0, 4.0f}, 0, 0));
}
BENCHMARK(BM_OneShot)->Unit(benchmark::kMillisecond);

/// A bank shot's whole search (from the wing, 4.5 m), in one go: what a release made before the
/// search is done pays, and what the drag spreads over its frames.
void BM_BankPlan(benchmark::State& state) {
  Court court;
  for (auto _ : state) benchmark::DoNotOptimize(court.PlanBank({45, 4.5f}));
}
BENCHMARK(BM_BankPlan)->Unit(benchmark::kMillisecond);

/// One frame of a shot from the wing (45 degrees, 4.5 m) after a 12-frame drag: arg 0 a frame of
/// the drag (the finger still down), arg 1 the release frame. With arg 2 (`bank`, 1) the finger
/// is over the square's near upright, so the drag searches the bank and the release banks.
void BM_ShotFrame(benchmark::State& state) {
  Court court;
  const bool release = state.range(0) == 1, bank = state.range(1) == 1;
  const game::ShootPoint spot{45, 4.5f};
  for (auto _ : state) {
    state.PauseTiming();
    if (!court.DragTo(spot, bank, 12)) state.SkipWithError("the drag did not end aimed as asked");
    if (!release) court.Frame(false);
    state.ResumeTiming();
    court.Frame(release);
    state.PauseTiming();
    if (!release) court.Frame(true);
    court.Finish();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ShotFrame)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"release", "bank"})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--with") == 0) game::ShotFeel::Set(game::ShotFeel::Read(argv[i + 1]));
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0) {
      bool quick = false;
      for (int j = 1; j < argc; ++j) quick = quick || std::strcmp(argv[j], "--quick") == 0;
      return Window(quick);
    }
    if (std::strcmp(argv[i], "--feel") == 0) {
      int shots = 300;
      for (int j = 1; j + 1 < argc; ++j)
        if (std::strcmp(argv[j], "--shots") == 0) shots = std::max(3, std::atoi(argv[j + 1]));
      bool grid = true;
      for (int j = 1; j < argc; ++j) grid = grid && std::strcmp(argv[j], "--no-grid") != 0;
      bool handOnly = false;
      unsigned seed = 2024;
      for (int j = 1; j < argc; ++j) handOnly = handOnly || std::strcmp(argv[j], "--hand") == 0;
      for (int j = 1; j + 1 < argc; ++j)
        if (std::strcmp(argv[j], "--seed") == 0) seed = static_cast<unsigned>(std::strtoul(argv[j + 1], nullptr, 10));
      return Feel(shots, grid && !handOnly, handOnly, seed);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
