#pragma once
// The human hand on the player's side of a versus match, for the benchmarks that play matches
// (bench_versus, bench_progress): swipes of the taught length with the hand's errors, and a
// person's pause before each flick.
#include "engine/core/random.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "game/versus/multi_model_controller.h"
#include "game/modes/practice_court.h"
#include "game/shot/human_hand.h"
#include "game/shot/player_shooter.h"

namespace bench {

struct VersusHand {
  game::HumanHand hand;
  double waitLeft = 0.9;

  void Step(game::MultiModelController& c, engine::ScriptedInput& script) {
    auto* shooter = dynamic_cast<game::ShootTest*>(c.PlayerShooter());
    if (!shooter || c.IsTimeOut() || !shooter->BallIsReady() || !shooter->CameraIsReady() || !script.Empty()) return;
    waitLeft -= 1.0 / 60.0;
    if (waitLeft > 0) return;
    const game::HumanHand::Error e = hand.Draw([] { return engine::Random::Value(); });
    const game::PlannedSwipe swipe = game::PracticeCourt::PlanSwipe(
        *shooter, shooter->TaughtSwipe() * e.lengthFactor, e.sideShare * static_cast<float>(engine::Screen::Width()));
    if (swipe.valid) script.Swipe(swipe.from, swipe.to, 10);
    waitLeft = 0.4 + 1.0 * engine::Random::Value();
  }
};

}  // namespace bench
