// Classic matches and tournament ties as a player would play them, measured: seeded headless
// games on each venue's scene of the computer against a player with the human hand's errors (a
// person's pause before each flick), real physics, the shipped tables.
//
//   bench_versus --table [--matches N] [--seed S] [--venue V]        one row per venue (default 1000)
//   bench_versus --tournament [--matches N] [--seed S] [--venue V]   one row per entrant strength
//                                                                     (N ties, default 1000)
//   either with [--skill novice|median|expert]                        the player's hand (median)
//
// Per venue: the player's win rate, the median and 10th / 90th percentiles of both scores, the
// share of matches that went to overtime, the computer's and the player's share of goals per
// shot (the computer's is what a venue page states), and the wall time per simulated match.
//
// --tournament plays whole ties the way the game does: a bracket on the persistent object whose
// seven entrants all have the row's strength, the venue's match scene loaded in tournament mode,
// so its own controller (ChampionshipsController) runs every set with the set announcement, the
// cup and the pause between sets. Per strength: the share of sets and of ties the player won,
// the ties that needed a third set, the median set score (and its 10th / 90th percentiles), both
// sides' goals per shot. Under the table, what a player can expect of a tournament there: the
// champion's, the runner-up's and the early loser's shares over three ties against opponents
// met at random (the mean measured tie rate each time), and the coins a tournament brings in
// fees (the prize 4, the refund 1, less the fee).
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
#include "game/versus/championships_controller.h"
#include "game/versus/cs_match_core.h"
#include "game/shot/human_hand.h"
#include "game/shot/player_shooter.h"
#include "game/versus/classic_model_controller.h"
#include "support/scratch_saves.h"
#include "versus_hand.h"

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


game::HumanHand gHand;  // the player's hand, --skill

Venue PlayVenue(int venue, int matches, unsigned seed) {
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
    game::ShootBase::EventShoot.Subscribe([&](game::ShootBase* s) { (s == computer ? out.computerShots : out.playerShots)++; }, &out);
    for (game::ShootBase* side : {c->PlayerShooter(), computer})
      if (side)
        side->EventOnGoal.Subscribe(
            [&](game::GoalType, game::ShootBase* s) { (s == computer ? out.computerGoals : out.playerGoals)++; }, &out);
    bench::VersusHand hand;
    hand.hand = gHand;
    const auto started = std::chrono::steady_clock::now();
    for (int m = 0; m < matches; ++m) {
      if (m > 0) {
        c->InitData();
        c->Play();
      }
      hand.waitLeft = 0.9;
      for (int f = 0; f < 60 * 60 * 10 && !c->IsDecided(); ++f) {
        hand.Step(*c, script);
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

struct Ties {
  int ties = 0, tiesWon = 0, thirdSets = 0;
  std::vector<game::ScoreSet> sets;
  long playerShots = 0, playerGoals = 0, computerShots = 0, computerGoals = 0;
  int unfinished = 0;
};

/// `ties` whole tournament ties at `venue` against opponents of strength `force`.
Ties PlayTies(int venue, int ties, unsigned seed, int force) {
  test_support::ScratchSaves saves(engine::Str("bench_tournament_", venue, "_", force),
                                   engine::SettingsStore::Durability::Scratch);
  engine::Log::SetEcho(false);
  engine::Screen::SetSize(540, 960);
  engine::AudioDevice::Open(engine::AudioBackendKind::Null);
  Ties out;
  {
    engine::Engine engine;
    engine::ScriptedInput script;
    engine::Input::SetBackend(&script);
    engine::Random::Seed(seed);
    // The first load makes the persistent object; the bracket then lives on it across the ties.
    engine.Scenes().LoadSceneNow(engine::Str("S", venue));
    engine.Run(1);
    game::GlobalData* data = game::GlobalData::share;
    if (!data) return out;
    game::CSMatchCore* core = game::CSMatchCore::Open();
    if (!core) return out;
    core->_entrantTable.assign(7, game::PlayerInfo{"", "Entrant", force});
    for (int i = 0; i < 7; ++i) core->_entrantTable[static_cast<size_t>(i)].id = std::to_string(2222 + i);
    engine.Run(1);
    const auto counter = [&](game::ShootBase* s, long& computer, long& player) {
      auto* c = dynamic_cast<game::MultiModelController*>(game::GameController::share);
      (c && s == c->CompetitorShooter() ? computer : player)++;
    };
    game::ShootBase::EventShoot.Subscribe([&](game::ShootBase* s) { counter(s, out.computerShots, out.playerShots); }, &out);
    bench::VersusHand hand;
    hand.hand = gHand;
    for (int t = 0; t < ties; ++t) {
      core->Begin(*data->Player());  // a fresh draw: the player in a quarter-final again
      game::GameManager::share->playMode = game::ControllerMode::Tourament;
      game::GameManager::share->sceneID = venue;
      engine.Scenes().LoadSceneNow(engine::Str("S", venue));
      game::GameManager::share->playMode = game::ControllerMode::Tourament;
      game::GameManager::share->sceneID = venue;
      engine.Run(1);
      auto* c = dynamic_cast<game::ChampionshipsController*>(game::GameController::share);
      if (!c) {
        std::fprintf(stderr, "venue %d: the match scene made no tournament controller\n", venue);
        break;
      }
      // Each tie's scene makes its own shooters; their goals are heard from each.
      for (game::ShootBase* side : {c->PlayerShooter(), c->CompetitorShooter()})
        if (side)
          side->EventOnGoal.Subscribe(
              [&](game::GoalType, game::ShootBase* s) { counter(s, out.computerGoals, out.playerGoals); }, &out);
      // Three sets at most, each with its announcement, countdown, overtimes and cup.
      for (int f = 0; f < 60 * 60 * 15 && !c->TieOver(); ++f) {
        hand.Step(*c, script);
        engine.Run(1);
      }
      if (!c->TieOver()) {
        ++out.unfinished;
        continue;
      }
      ++out.ties;
      out.tiesWon += c->IsPlayerWin() ? 1 : 0;
      out.thirdSets += c->Round() == 3 ? 1 : 0;
      for (int k = 0; k < c->Round(); ++k) out.sets.push_back(c->_scoreSets[static_cast<size_t>(k)]);
    }
    game::ShootBase::EventShoot.UnsubscribeAll(&out);
    engine::Input::SetBackend(nullptr);
  }
  engine::AudioDevice::Close();
  return out;
}

int Tournament(int venue, int ties, unsigned seed) {
  std::vector<int> forces;
  for (const game::PlayerInfo& e : game::CSMatchCore::LoadEntrants().value_or(std::vector<game::PlayerInfo>{}))
    if (std::find(forces.begin(), forces.end(), e.force) == forces.end()) forces.push_back(e.force);
  if (forces.empty()) forces.push_back(100);
  std::printf("| venue | strength | ties | sets | player wins a set | player wins a tie | third set | set score player:computer median (p10-p90) | computer goals/shot | player goals/shot |\n");
  std::printf("| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |\n");
  double tieSum = 0;
  for (int force : forces) {
    const Ties r = PlayTies(venue, ties, seed + static_cast<unsigned>(force), force);
    int setsWon = 0;
    std::vector<double> mine, theirs;
    for (const game::ScoreSet& s : r.sets) {
      setsWon += s._playerScore > s._competitorScore ? 1 : 0;
      mine.push_back(s._playerScore);
      theirs.push_back(s._competitorScore);
    }
    const double n = std::max(1.0, static_cast<double>(r.ties));
    const double tie = r.tiesWon / n;
    tieSum += tie;
    std::printf("| %d | %d | %d | %zu | %5.1f %% | %5.1f %% | %5.1f %% | %2.0f (%2.0f-%2.0f) : %2.0f (%2.0f-%2.0f) | %4.1f %% | %4.1f %% |\n",
                venue, force, r.ties, r.sets.size(), r.sets.empty() ? 0 : 100.0 * setsWon / static_cast<double>(r.sets.size()),
                100 * tie, 100.0 * r.thirdSets / n, Percentile(mine, 0.5), Percentile(mine, 0.1), Percentile(mine, 0.9),
                Percentile(theirs, 0.5), Percentile(theirs, 0.1), Percentile(theirs, 0.9),
                r.computerShots ? 100.0 * r.computerGoals / r.computerShots : 0,
                r.playerShots ? 100.0 * r.playerGoals / r.playerShots : 0);
    if (r.unfinished) std::printf("(%d ties did not finish)\n", r.unfinished);
    std::fflush(stdout);
  }
  const double t = tieSum / static_cast<double>(forces.size());
  const double champion = t * t * t, runnerUp = t * t * (1 - t);
  std::printf("\nvenue %d: champion %.1f %%, runner-up %.1f %%, out earlier %.1f %%; a tournament brings %+.2f fees\n", venue,
              100 * champion, 100 * runnerUp, 100 * (1 - champion - runnerUp), 4 * champion + runnerUp - 1);
  return 0;
}

}  // namespace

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
    else if (!std::strcmp(argv[i], "--skill") && i + 1 < argc) {
      const std::string_view name = argv[++i];
      bool known = false;
      for (game::HandSkill k : {game::HandSkill::Novice, game::HandSkill::Median, game::HandSkill::Expert})
        if (name == game::HumanHand::Name(k)) {
          gHand = game::HumanHand::Of(k);
          known = true;
        }
      if (!known) {
        std::fprintf(stderr, "bench_versus: --skill is novice, median or expert, not \"%s\"\n", argv[i]);
        return 2;
      }
    }
  }
  if (tournament) return Tournament(only ? only : 1, matches, seed);
  if (!table) {
    std::fprintf(stderr, "usage: bench_versus --table | --tournament [--matches N] [--seed S] [--venue 1..5] [--skill novice|median|expert]\n");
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
