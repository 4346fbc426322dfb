// The single-player modes as a player would play them, measured: seeded headless games on
// "S1" shot by the modes' bot (the human hand's errors, a person's pause before each flick, the
// relive taken near a best), real physics, real store.
//
//   bench_modes --table [--games N] [--seed S] [--mode M]   one row per mode (default 200 games)
//
// Per mode: the score's median and 10th / 90th percentiles, the median game length in game
// seconds (countdowns and panels included), coins per minute of play, and the share of games
// in which a relive offer was taken. For the challenge a game is one first try of the ladder
// (the checkpoint is cleared after each), and the row adds the stages passed.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "game/match/game_manager.h"
#include "game/modes/challenge_controller.h"
#include "game/modes/mode_bot.h"
#include "game/modes/single_model_controller.h"
#include "support/scratch_saves.h"

namespace {

using game::SingleType;

struct Game {
  int score = 0;
  int coins = 0;
  double seconds = 0;
  bool relived = false;
  int stagesPassed = 0;
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const double at = p * static_cast<double>(v.size() - 1);
  const std::size_t lo = static_cast<std::size_t>(at);
  const std::size_t hi = std::min(lo + 1, v.size() - 1);
  return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}

std::vector<Game> PlayMode(SingleType type, int games, unsigned seed) {
  test_support::ScratchSaves saves(std::string("bench_modes_") + game::SingleTypeName(type), engine::SettingsStore::Durability::Scratch);
  engine::Log::SetEcho(false);
  engine::Screen::SetSize(540, 960);
  engine::AudioDevice::Open(engine::AudioBackendKind::Null);
  std::vector<Game> out;
  {
    engine::Engine engine;
    engine::ScriptedInput idle;
    engine::Input::SetBackend(&idle);
    engine::Random::Seed(seed);
    engine.Scenes().LoadSceneNow("S1");
    game::GameManager::share->ChoosePlainGame(type, 1);
    engine.Run(2);
    auto* c = dynamic_cast<game::SingleModelController*>(game::GameController::share);
    if (!c) return out;
    auto* bot = c->GetObject()->Parent()->AddComponent<game::ModeBot>();
    auto* ladder = dynamic_cast<game::ChallengeController*>(c);

    double startedAt = engine::Time::RealTime();
    int relivesBefore = 0;
    int stageAtStart = 1;
    game::SingleModelController::EventGameFinished.Subscribe(
        [&](SingleType, int score, int coins, int) {
          Game g;
          g.score = score;
          g.coins = coins;
          g.seconds = engine::Time::RealTime() - startedAt;
          g.relived = bot->relivesTaken > relivesBefore;
          if (ladder) {
            g.stagesPassed = ladder->_currentLevel - stageAtStart;
            ladder->ResetProgress();  // every run is a first try
          }
          out.push_back(g);
          relivesBefore = bot->relivesTaken;
          startedAt = engine::Time::RealTime();
        },
        &out);
    const long maxFrames = static_cast<long>(games) * 60 * 60 * 20;  // 20 minutes a game at most
    for (long f = 0; f < maxFrames && static_cast<int>(out.size()) < games; f += 60) engine.Run(60);
    game::SingleModelController::EventGameFinished.UnsubscribeAll(&out);
    engine::Input::SetBackend(nullptr);
  }
  engine::AudioDevice::Close();
  return out;
}

void Row(SingleType type, const std::vector<Game>& games) {
  std::vector<double> scores, lengths, stages;
  double coins = 0, seconds = 0;
  int relived = 0;
  for (const Game& g : games) {
    scores.push_back(g.score);
    lengths.push_back(g.seconds);
    stages.push_back(g.stagesPassed);
    coins += g.coins;
    seconds += g.seconds;
    relived += g.relived ? 1 : 0;
  }
  const double n = static_cast<double>(std::max<std::size_t>(games.size(), 1));
  std::printf("| %-11s | %5zu | %6.0f | %6.0f | %6.0f | %7.0f s | %9.1f | %6.0f %% |", game::SingleTypeName(type),
              games.size(), Percentile(scores, 0.5), Percentile(scores, 0.1), Percentile(scores, 0.9),
              Percentile(lengths, 0.5), seconds > 0 ? coins / (seconds / 60.0) : 0, 100.0 * relived / n);
  if (type == SingleType::CHALLENGE)
    std::printf(" stages passed: median %.0f, p10 %.0f, p90 %.0f |", Percentile(stages, 0.5),
                Percentile(stages, 0.1), Percentile(stages, 0.9));
  std::printf("\n");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  int games = 200;
  unsigned seed = 1;
  std::string only;
  bool table = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--table")) table = true;
    else if (!std::strcmp(argv[i], "--games") && i + 1 < argc) games = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) seed = static_cast<unsigned>(std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--mode") && i + 1 < argc) only = argv[++i];
  }
  if (!table) {
    std::fprintf(stderr, "usage: bench_modes --table [--games N] [--seed S] [--mode ARCADE|...]\n");
    return 2;
  }
  std::printf("| mode        | games | median |    p10 |    p90 | median length | coins/min | relived |\n");
  std::printf("| --- | --- | --- | --- | --- | --- | --- | --- |\n");
  for (int i = 0; i <= static_cast<int>(SingleType::THREE_POINT); ++i) {
    const auto type = static_cast<SingleType>(i);
    if (!only.empty() && only != game::SingleTypeName(type)) continue;
    Row(type, PlayMode(type, games, seed + static_cast<unsigned>(i)));
  }
  return 0;
}
