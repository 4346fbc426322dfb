/*
 * Plays a single-player mode by answering its panels and swiping when a ball is ready. Start
 * places _input in front of the current input backend, and Restore takes it out again. Each Update
 * either counts down to Decide while the game waits for the player, or counts down to a swipe
 * planned by PracticeCourt, distorted by hand and queued in _script. A negative _wait or _decideIn
 * means that no countdown is running.
 */
#include "game/modes/mode_bot.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "game/modes/challenge_controller.h"
#include "game/modes/practice_court.h"
#include "game/player/global_data.h"
#include "game/shot/player_shooter.h"

namespace game {
namespace {
constexpr float kDecideSeconds = 1.5f;  ///< a person reads a panel before pressing
}

ModeBot::~ModeBot() { Restore(); }

void ModeBot::OnDestroy() { Restore(); }

// Both OnDestroy and the destructor call this, and _installed makes the second call do nothing. If
// another backend has been installed since, it is left in place.
void ModeBot::Restore() {
  if (!_installed) return;
  if (engine::Input::Backend() == &_input) engine::Input::SetBackend(_previous);
  _installed = false;
}

void ModeBot::Start() {
  if (_installed) return;
  _previous = engine::Input::Backend();
  _input.base = _previous;
  _input.script = &_script;
  engine::Input::SetBackend(&_input);
  _installed = true;
}

// The order matters: a briefing or relive offer is answered before the ladder or the result is
// looked at, and one call gives at most one answer.
void ModeBot::Decide(SingleModelController& c) {
  if (c.BriefingOpen()) {
    c.BriefingDone();
    return;
  }
  if (c.ReliveOffered()) {
    const int record = GlobalData::share ? GlobalData::share->GetSingleRecord(c._singleType) : 0;
    // Integer form of score >= 80% of the record: with a record of 100, 80 gives 400 >= 400 and
    // relives, 79 gives 395 and declines. A record of 0 accepts any score from 0 up.
    if (!c.IsVideoReliveMax() && c.GetScore() * 5 >= record * 4) {
      ++relivesTaken;
      c.ReliveByVideo();
    } else {
      c.DeclineRelive();
    }
    return;
  }
  if (auto* ladder = dynamic_cast<ChallengeController*>(&c)) {
    switch (ladder->State()) {
      case ChallengeState::SUCCESS: ladder->NextLevel(); break;
      case ChallengeState::FAILED:
        ++gamesEnded;
        if (replay) ladder->ReturnLevel();
        break;
      default: ladder->StartLevel(); break;
    }
    return;
  }
  if (c.IsOver()) {
    ++gamesEnded;
    if (replay) c.ReplayBtnCallback();
  }
}

void ModeBot::Update() {
  auto* c = SingleModelController::Current();
  if (!c) return;
  const float dt = engine::Time::DeltaTime();
  // A panel waits for an answer: the relive offer, the result, the challenge panel.
  if (c->WaitsForPlayer()) {
    if (_decideIn < 0) _decideIn = kDecideSeconds;
    // The briefing pauses the game: its reading time is real time.
    _decideIn -= c->BriefingOpen() ? engine::Time::UnscaledDeltaTime() : dt;
    if (_decideIn <= 0) {
      _decideIn = -1;
      Decide(*c);
    }
    return;
  }
  _decideIn = -1;
  auto* player = dynamic_cast<ShootTest*>(c->Shooter());
  // Any obstacle, including a swipe still being played, cancels the countdown, so the full pause
  // is drawn again once the shooter is ready.
  if (!player || c->IsTimeOut() || c->IsPause() || !player->BallIsReady() || !player->CameraIsReady() ||
      !_script.Empty()) {
    _wait = -1;
    return;
  }
  if (_wait < 0) _wait = engine::Random::Range(waitMin, waitMax);
  _wait -= dt;
  if (_wait > 0) return;
  _wait = -1;
  PlannedSwipe swipe = PracticeCourt::PlanSwipe(*player);
  // Without a valid plan nothing is queued. _wait is already reset, so the bot tries again after a
  // new pause.
  if (!swipe.valid) return;
  hand.Swipe(swipe.from, swipe.to, static_cast<float>(engine::Screen::Width()));
  _script.Swipe(swipe.from, swipe.to, engine::Random::Range(7, 14));
}

}  // namespace game
