// The tour's player: while the screen tour (--tour) waits on a match, it plays on the way a
// careless player would, every ball flicked wide as soon as it stands ready, so a game that ends
// by its balls ends too and the tour reaches the extra-chance and result screens; and it tells
// the tour to keep waiting until the match is decided. The tutorial waits for its own shots and
// is left alone, as is a paused single-player game (its time stands still).
#include "engine/app/tour.h"
#include "engine/input/screen.h"
#include "game/modes/new_guide_controller.h"
#include "game/modes/practice_court.h"
#include "game/modes/single_model_controller.h"
#include "game/shot/player_shooter.h"
#include "game/versus/championships_controller.h"
#include "game/versus/multi_model_controller.h"

namespace game {
namespace {

/// The player's shooter of the match under way, or nullptr when nothing is left to play.
ShootTest* PlayingShooter(bool& going) {
  GameController* c = GameController::share;
  going = false;
  if (!c || dynamic_cast<NewGuideController*>(c)) return nullptr;
  if (auto* single = dynamic_cast<SingleModelController*>(c)) {
    going = !single->IsOver() && !single->IsPause();
    return going && !single->IsTimeOut() ? dynamic_cast<ShootTest*>(single->Shooter()) : nullptr;
  }
  if (auto* tie = dynamic_cast<ChampionshipsController*>(c)) going = !tie->TieOver();
  else if (auto* versus = dynamic_cast<MultiModelController*>(c)) going = !versus->IsDecided();
  auto* versus = dynamic_cast<MultiModelController*>(c);
  return going && versus && !versus->IsTimeOut() ? dynamic_cast<ShootTest*>(versus->PlayerShooter()) : nullptr;
}

[[maybe_unused]] const bool kRegistered = [] {
  engine::ScreenTour::SetIdleStep([](engine::ScriptRunner& runner) {
    bool going = false;
    ShootTest* shooter = PlayingShooter(going);
    if (shooter && shooter->BallIsReady() && shooter->CameraIsReady() && !shooter->BallIsShooting() &&
        runner.Input().Empty()) {
      const PlannedSwipe wide =
          PracticeCourt::PlanSwipe(*shooter, shooter->TaughtSwipe(), 0.3f * static_cast<float>(engine::Screen::Width()));
      if (wide.valid) runner.Input().Swipe(wide.from, wide.to, 10);
    }
    return going;
  });
  return true;
}();

}  // namespace
}  // namespace game
