#include "game/boot/verify_result.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "game/common/options/game_options.h"
#include "game/match/game_manager.h"
#include "game/modes/single_model_controller.h"
#include "game/versus/classic_model_controller.h"

namespace game {
namespace {

VerifiedGame& LastGame() {
  static VerifiedGame game;
  return game;
}

int CurrentVenue() { return GameManager::share ? GameManager::share->sceneID : 0; }

void OnSingleFinished(SingleType type, int score, int coins, int /*record*/) {
  VerifiedGame g;
  g.finished = true;
  g.mode = SingleTypeName(type);
  g.score = score;
  g.coins = coins;
  g.venue = CurrentVenue();
  if (const SingleModelController* c = SingleModelController::Current()) {
    g.goals = c->_player.Goals();
    g.shots = c->_player.Shots();
    if (c->_isLevelMode && c->_currentLevel) g.level = c->_currentLevel->id;
  }
  LastGame() = g;
}

void OnClassicOver(bool /*won*/, int coins) {
  VerifiedGame g;
  g.finished = true;
  g.mode = "CLASSIC";
  g.coins = coins;
  if (const auto* c = dynamic_cast<const ClassicModelController*>(GameController::share)) {
    g.score = c->Player().Score();
    g.goals = c->Player().Goals();
    g.shots = c->Player().Shots();
    g.venue = c->Venue();
  }
  LastGame() = g;
}

[[maybe_unused]] const bool kRegistered = [] {
  engine::App::AddStartupHook([] {
    if (!GameOptions::Verify()) return;
    SingleModelController::EventGameFinished.Subscribe(&OnSingleFinished);
    ClassicModelController::EventClassicOver.Subscribe(&OnClassicOver);
  });
  engine::App::AddReplayEndHook([](const engine::ReplayEnd& end) {
    if (!GameOptions::Verify() || !end.Matches()) return;
    std::cout << VerifyResult::Line(LastGame(), end) << std::endl;
  });
  return true;
}();

}  // namespace

const VerifiedGame& VerifyResult::Last() { return LastGame(); }

std::string VerifyResult::Line(const VerifiedGame& g, const engine::ReplayEnd& end) {
  nlohmann::ordered_json j;
  j["finished"] = g.finished;
  j["mode"] = g.mode;
  j["level"] = g.level;
  j["venue"] = g.venue;
  j["score"] = g.score;
  j["coins"] = g.coins;
  j["goals"] = g.goals;
  j["shots"] = g.shots;
  // A game the court or the player bot played is no player's.
  j["bot"] = GameOptions::Bot() || GameOptions::PlayerBot();
  j["frames"] = end.frames;
  j["hash"] = end.hash;
  j["version"] = end.version;
  return j.dump();
}

}  // namespace game
