/*
 * Collects the result of the last finished game under --verify and prints it as JSON when a replay
 * ends on its recorded state. A frame step counts frames and samples the flying ball, while shoot,
 * goal and fail events open and close shots in one shared Tracking. When a game ends, its handler
 * builds a new VerifiedGame from the controller and replaces the stored one; a classic match also
 * takes over the tracked shots. The replay-end hook then prints that record through
 * VerifyResult::Line.
 */
#include "game/boot/verify_result.h"

#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>

#include "game/common/options/game_options.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "game/match/game_manager.h"
#include "game/shot/ball_core.h"
#include "game/shot/shoot_base.h"
#include "game/modes/single_model_controller.h"
#include "game/versus/classic_model_controller.h"

namespace game {
namespace {

VerifiedGame& LastGame() {
  static VerifiedGame game;
  return game;
}

// ---- the ghost: the player's shots of the classic match being played ----
constexpr int kPathEvery = 4;
// With the release as the first entry, 149 samples can follow, so a path covers at most 596 frames
// of flight.
constexpr std::size_t kPathMax = 150;
// While open is true, shots is not empty and its last element is the shot in flight; Sample and
// CloseShot rely on this when they call back().
struct Tracking {
  std::vector<GhostShot> shots;
  engine::Ref<BallCore> ball;  // the ball of the last shot, while it flies
  bool open = false;
  long long frame = 0;
};
Tracking& Track() {
  static Tracking t;
  return t;
}
// Only its address is used, as the tag of the subscriptions below; the value has no meaning.
const int kShotTag = 0;

void Sample() {
  Tracking& t = Track();
  // Counted before the early return, so shots carry the frame of the run and not of the flight.
  ++t.frame;
  // Samples fall on multiples of 4 of that count, not of the shot: one thrown in frame 313 is
  // sampled at 316, 320 and so on.
  if (!t.open || t.frame % kPathEvery) return;
  BallCore* ball = t.ball.Get();
  if (!ball || t.shots.back().path.size() >= kPathMax) return;
  const engine::Vector3 p = ball->GetObject()->Position();
  t.shots.back().path.push_back({p.x, p.y, p.z});
}

// The first verdict stands: closing clears open, so a later call for the same shot changes
// nothing.
void CloseShot(const std::string& verdict) {
  Tracking& t = Track();
  if (!t.open) return;
  t.shots.back().verdict = verdict;
  t.open = false;
  t.ball = nullptr;
}

void OnShoot(ShootBase* shooter) {
  if (!shooter || shooter->SType() != ShootorType::PLAYER ||
      !dynamic_cast<const ClassicModelController*>(GameController::share))
    return;
  Tracking& t = Track();
  CloseShot("miss");  // a shot never judged
  // Each shooter once: its verdicts are its own events.
  static std::vector<engine::Ref<ShootBase>> heard;
  bool known = false;
  for (const auto& h : heard) known = known || h.Get() == shooter;
  if (!known) {
    heard.emplace_back(shooter);
    shooter->EventOnGoal.Subscribe([](GoalType type, ShootBase*) {
      // Indexed by the numeric value of GoalType, so the names must stay in the enum's order:
      // value 1 gives "CLEAR".
      static const char* kNames[] = {"NORMAL", "CLEAR", "HOOP"};
      CloseShot(kNames[static_cast<int>(type)]);
    }, &kShotTag);
    shooter->EventOnFail.Subscribe([](ShootBase*) { CloseShot("miss"); }, &kShotTag);
  }
  GhostShot shot;
  shot.frame = t.frame;
  // Without a ball the shot is still listed, but its path stays empty, since Sample finds no ball
  // to follow.
  if (BallCore* ball = shooter->CurrentBall()) {
    const engine::Vector3 p = ball->GetObject()->Position();
    shot.path.push_back({p.x, p.y, p.z});
    t.ball = ball;
  }
  t.shots.push_back(std::move(shot));
  t.open = true;
}

[[maybe_unused]] const bool kSampled = [] {
  engine::Engine::AddFrameStep(engine::FramePhase::Tweens, [] {
    // The option is asked in each frame because this registration runs before main, when no
    // command line has been read.
    if (GameOptions::Verify()) Sample();
  });
  return true;
}();

int CurrentVenue() { return GameManager::share ? GameManager::share->sceneID : 0; }

void OnSingleFinished(SingleType type, int score, int coins, int /*record*/) {
  // Starts from a fresh record, so nothing of an earlier game, such as its ghost, carries over.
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

void OnClassicOver(bool won, int coins) {
  VerifiedGame g;
  g.won = won;
  g.finished = true;
  g.mode = "CLASSIC";
  g.coins = coins;
  if (const auto* c = dynamic_cast<const ClassicModelController*>(GameController::share)) {
    g.score = c->Player().Score();
    g.goals = c->Player().Goals();
    g.shots = c->Player().Shots();
    g.venue = c->Venue();
  }
  // Must come before the shots are moved out: it gives a ball still in flight its verdict and
  // clears open, so that Sample does not reach into the emptied list.
  CloseShot("miss");
  g.ghost = std::move(Track().shots);
  Track().shots.clear();
  LastGame() = g;
}

[[maybe_unused]] const bool kRegistered = [] {
  engine::App::AddStartupHook([] {
    if (!GameOptions::Verify()) return;
    SingleModelController::EventGameFinished.Subscribe(&OnSingleFinished);
    ClassicModelController::EventClassicOver.Subscribe(&OnClassicOver);
    ShootBase::EventShoot.Subscribe(&OnShoot);
  });
  engine::App::AddReplayEndHook([](const engine::ReplayEnd& end) {
    // A replay that ended on another state prints no line, even if a game was finished in it.
    if (!GameOptions::Verify() || !end.Matches()) return;
    std::cout << VerifyResult::Line(LastGame(), end) << std::endl;
  });
  return true;
}();

}  // namespace

const VerifiedGame& VerifyResult::Last() { return LastGame(); }

std::string VerifyResult::Line(const VerifiedGame& g, const engine::ReplayEnd& end) {
  // The ordered type keeps the keys in the order they are added here; a plain json object would
  // sort them by name.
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
  if (g.mode == "CLASSIC") {
    j["won"] = g.won;
    nlohmann::ordered_json shots = nlohmann::ordered_json::array();
    // Rounds to three decimals: 1.23456 becomes 1234.56, then 1235, then 1.235. Working in double
    // keeps the printed number short, where a float widened afterwards would show extra digits.
    const auto mm = [](float v) { return std::round(static_cast<double>(v) * 1000) / 1000; };
    for (const GhostShot& s : g.ghost) {
      nlohmann::ordered_json path = nlohmann::ordered_json::array();
      // Millimetres are plenty for a ghost drawn on screen, and keep the line short.
      for (const auto& p : s.path)
        path.push_back({mm(p[0]), mm(p[1]), mm(p[2])});
      nlohmann::ordered_json shot;
      shot["frame"] = s.frame;
      shot["verdict"] = s.verdict;
      shot["path"] = path;
      shots.push_back(shot);
    }
    j["ghost"] = shots;
  }
  // Without an indent argument dump writes everything on one line, as the output format needs.
  return j.dump();
}

}  // namespace game
