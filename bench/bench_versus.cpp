// Classic matches as a player would play them, measured: seeded headless matches on each venue's
// scene of the computer against a player with the human hand's errors (a person's pause before
// each flick), real physics, the shipped versus tables.
//
//   bench_versus --table [--matches N] [--seed S] [--venue V]   one row per venue (default 1000)
//   bench_versus --tournament [--matches N] [--seed S] [--venue V]   one row per entrant strength
//
// Per venue: the player's win rate, the median and 10th / 90th percentiles of both scores, the
// share of matches that went to overtime, the computer's and the player's share of goals per
// shot (the computer's is what a venue page states), and the wall time per simulated match.
//
// --tournament plays tournament sets instead (the venue's set length, the computer aiming as it
// does against each strength of data/entrants.json) and adds what a player can expect of a
// tournament there: a tie is won with p^2 (3 - 2p) for a set won with p; the champion's, the
// runner-up's and the early loser's shares over three ties against opponents met at random
// (the mean tie rate each time), and the coins a tournament brings in fees (the prize 4, the
// refund 1, less the fee).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "game/match/game_manager.h"
#include "game/modes/practice_court.h"
#include "game/player/global_data.h"
#include "game/shot/shoot_ai.h"
#include "game/versus/championships_controller.h"
#include "game/versus/cs_match_core.h"
#include "game/shot/human_hand.h"
#include "game/shot/player_shooter.h"
#include "game/versus/classic_model_controller.h"
#include "support/scratch_saves.h"

namespace {

struct Match {
  int player = 0, computer = 0, overtimes = 0;
};

struct Venue {
  std::vector<Match> matches;
  long playerShots = 0, playerGoals = 0, computerShots = 0, computerGoals = 0;
  double wallSeconds = 0;
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const double at = p * static_cast<double>(v.size() - 1);
  const std::size_t lo = static_cast<std::size_t>(at);
  const std::size_t hi = std::min(lo + 1, v.size() - 1);
  return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}

/// `force` > 0: tournament sets against an opponent of that strength.
Venue PlayVenue(int venue, int matches, unsigned seed, int force = 0) {
  test_support::ScratchSaves saves(engine::Str("bench_versus_", venue), engine::SettingsStore::Durability::Scratch);
  engine::Log::SetEcho(false);
  engine::Screen::SetSize(540, 960);
  engine::AudioDevice::Open(engine::AudioBackendKind::Null);
  Venue out;
  {
    engine::Engine engine;
    engine::ScriptedInput script;
    engine::Input::SetBackend(&script);
    engine::Random::Seed(seed);
    engine.Scenes().LoadSceneNow(engine::Str("S", venue));
    game::GameManager::share->playMode = game::ControllerMode::Classic;
    game::GameManager::share->sceneID = venue;
    engine.Run(2);
    auto* c = dynamic_cast<game::ClassicModelController*>(game::GameController::share);
    if (!c) return out;
    game::ShootBase* computer = c->CompetitorShooter();
    if (force > 0) {
      c->_gameTime = game::GlobalData::share->GetTouramentGameTime(venue - 1);
      if (auto* ai = dynamic_cast<game::ShootAI*>(computer))
        ai->_shootOffset = game::ChampionshipsController::AimErrorFor(ai->_shootOffset, force);
    }
    game::ShootBase::EventShoot.Subscribe([&](game::ShootBase* s) { (s == computer ? out.computerShots : out.playerShots)++; }, &out);
    for (game::ShootBase* side : {c->PlayerShooter(), computer})
      if (side)
        side->EventOnGoal.Subscribe(
            [&](game::GoalType, game::ShootBase* s) { (s == computer ? out.computerGoals : out.playerGoals)++; }, &out);
    const game::HumanHand hand;
    const auto uniform = [] { return engine::Random::Value(); };
    const auto started = std::chrono::steady_clock::now();
    for (int m = 0; m < matches; ++m) {
      if (m > 0 || force > 0) {
        c->InitData();
        c->Play();
      }
      double waitLeft = 0.9;
      for (int f = 0; f < 60 * 60 * 10 && !c->IsDecided(); ++f) {
        auto* shooter = dynamic_cast<game::ShootTest*>(c->PlayerShooter());
        if (shooter && !c->IsTimeOut() && shooter->BallIsReady() && shooter->CameraIsReady() && script.Empty()) {
          waitLeft -= 1.0 / 60.0;
          if (waitLeft <= 0) {
            const game::HumanHand::Error e = hand.Draw(uniform);
            const game::PlannedSwipe swipe = game::PracticeCourt::PlanSwipe(
                *shooter, 0.2f * e.lengthFactor, e.sideShare * static_cast<float>(engine::Screen::Width()));
            if (swipe.valid) script.Swipe(swipe.from, swipe.to, 10);
            waitLeft = 0.4 + 1.0 * engine::Random::Value();
          }
        }
        engine.Run(1);
      }
      out.matches.push_back({c->Player().Score(), c->Competitor().Score(), c->Overtimes()});
      engine.Run(90);  // the decision wait and the score panel opening
    }
    out.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    game::ShootBase::EventShoot.UnsubscribeAll(&out);
    for (game::ShootBase* side : {c->PlayerShooter(), c->CompetitorShooter()})
      if (side) side->EventOnGoal.UnsubscribeAll(&out);
    engine::Input::SetBackend(nullptr);
  }
  engine::AudioDevice::Close();
  return out;
}

void Row(int venue, const Venue& v) {
  std::vector<double> mine, theirs;
  int wins = 0, overtime = 0;
  for (const Match& m : v.matches) {
    mine.push_back(m.player);
    theirs.push_back(m.computer);
    wins += m.player > m.computer ? 1 : 0;
    overtime += m.overtimes > 0 ? 1 : 0;
  }
  const double n = static_cast<double>(std::max<std::size_t>(v.matches.size(), 1));
  std::printf("| %d | %5zu | %5.1f %% | %3.0f (%3.0f-%3.0f) | %3.0f (%3.0f-%3.0f) | %5.1f %% | %4.1f %% | %4.1f %% | %6.1f ms |\n",
              venue, v.matches.size(), 100.0 * wins / n, Percentile(mine, 0.5), Percentile(mine, 0.1),
              Percentile(mine, 0.9), Percentile(theirs, 0.5), Percentile(theirs, 0.1), Percentile(theirs, 0.9),
              100.0 * overtime / n, v.computerShots ? 100.0 * v.computerGoals / v.computerShots : 0,
              v.playerShots ? 100.0 * v.playerGoals / v.playerShots : 0, 1000.0 * v.wallSeconds / n);
  std::fflush(stdout);
}

}  // namespace

double WinShare(const Venue& v) {
  int wins = 0;
  for (const Match& m : v.matches) wins += m.player > m.computer ? 1 : 0;
  return v.matches.empty() ? 0 : static_cast<double>(wins) / static_cast<double>(v.matches.size());
}

int Tournament(int venue, int sets, unsigned seed) {
  std::vector<int> forces;
  for (const game::PlayerInfo& e : game::CSMatchCore::LoadEntrants().value_or(std::vector<game::PlayerInfo>{}))
    if (std::find(forces.begin(), forces.end(), e.force) == forces.end()) forces.push_back(e.force);
  if (forces.empty()) forces.push_back(100);
  std::printf("| venue | strength | sets | player wins a set | player wins a tie | computer goals/shot |\n");
  std::printf("| --- | --- | --- | --- | --- | --- |\n");
  double tieSum = 0;
  for (int force : forces) {
    const Venue v = PlayVenue(venue, sets, seed + static_cast<unsigned>(force), force);
    const double p = WinShare(v);
    const double tie = p * p * (3 - 2 * p);
    tieSum += tie;
    std::printf("| %d | %d | %zu | %5.1f %% | %5.1f %% | %4.1f %% |\n", venue, force, v.matches.size(), 100 * p, 100 * tie,
                v.computerShots ? 100.0 * v.computerGoals / v.computerShots : 0);
    std::fflush(stdout);
  }
  const double t = tieSum / static_cast<double>(forces.size());
  const double champion = t * t * t, runnerUp = t * t * (1 - t);
  std::printf("\nvenue %d: champion %.1f %%, runner-up %.1f %%, out earlier %.1f %%; a tournament brings %+.2f fees\n", venue,
              100 * champion, 100 * runnerUp, 100 * (1 - champion - runnerUp), 4 * champion + runnerUp - 1);
  return 0;
}

int main(int argc, char** argv) {
  int matches = 1000;
  unsigned seed = 1;
  int only = 0;
  bool table = false, tournament = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--table")) table = true;
    else if (!std::strcmp(argv[i], "--tournament")) tournament = true;
    else if (!std::strcmp(argv[i], "--matches") && i + 1 < argc) matches = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) seed = static_cast<unsigned>(std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--venue") && i + 1 < argc) only = std::atoi(argv[++i]);
  }
  if (tournament) return Tournament(only ? only : 1, matches, seed);
  if (!table) {
    std::fprintf(stderr, "usage: bench_versus --table | --tournament [--matches N] [--seed S] [--venue 1..5]\n");
    return 2;
  }
  std::printf("| venue | matches | player wins | player median (p10-p90) | computer median (p10-p90) | overtime | computer goals/shot | player goals/shot | wall per match |\n");
  std::printf("| --- | --- | --- | --- | --- | --- | --- | --- | --- |\n");
  for (int v = 1; v <= 5; ++v) {
    if (only && only != v) continue;
    Row(v, PlayVenue(v, matches, seed + static_cast<unsigned>(v)));
  }
  return 0;
}
