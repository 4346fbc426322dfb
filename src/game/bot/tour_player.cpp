// The tour's player: while the screen tour (--tour) waits on a match, it plays on, so a game that
// ends by its balls ends too and the tour reaches the extra-chance and result screens; and it tells
// the tour to keep waiting until the match is decided. The tutorial waits for its own shots and is
// left alone, as is a paused single-player game (its time stands still).
//
// It flicks every ball wide as soon as it stands ready, a careless player, unless a way in asks it
// to win: then each ball goes straight at the ring (in the challenge only until the stage's target
// is met, so the next stage, played wide, is missed).
//
// The ways in are the flows the exploration does not play: each mode's game played out to its
// second chance and result, a classic match and a cup's first tie played to their results, the
// challenge's stage passed and missed, a journey level passed and failed; and the menus' dialogs
// that open over others.
#include "engine/app/tour.h"
#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "game/modes/challenge_controller.h"
#include "game/modes/new_guide_controller.h"
#include "game/modes/practice_court.h"
#include "game/modes/single_model_controller.h"
#include "game/shot/player_shooter.h"
#include "game/versus/championships_controller.h"
#include "game/versus/multi_model_controller.h"

namespace game {
namespace {

/// The player's shooter of the match under way, or nullptr when nothing is left to play; `aim`
/// (asked to win) says whether its ball goes in.
ShootTest* PlayingShooter(bool& going, bool& aim) {
  GameController* c = GameController::share;
  going = false;
  if (!c || dynamic_cast<NewGuideController*>(c)) return nullptr;
  if (auto* single = dynamic_cast<SingleModelController*>(c)) {
    going = !single->IsOver() && !single->IsPause();
    if (auto* ladder = dynamic_cast<ChallengeController*>(single)) aim = aim && ladder->GetScore() < ladder->TargetScore();
    return going && !single->IsTimeOut() ? dynamic_cast<ShootTest*>(single->Shooter()) : nullptr;
  }
  if (auto* tie = dynamic_cast<ChampionshipsController*>(c)) going = !tie->TieOver();
  else if (auto* versus = dynamic_cast<MultiModelController*>(c)) going = !versus->IsDecided();
  auto* versus = dynamic_cast<MultiModelController*>(c);
  return going && versus && !versus->IsTimeOut() ? dynamic_cast<ShootTest*>(versus->PlayerShooter()) : nullptr;
}

// Every way in starts on the start screen; the tutorial, where it is still ahead, is skipped.
constexpr const char* kToMenu =
    "tap Canvas/Design/PlayBtn 20\n"
    "tap-if Canvas/NewGuide/Guide/SkipBtn 3\n"
    "tap-if Canvas/NewGuide/Guide/ConfirmDialog/Frame/ConfirmBtn 2\n"
    "tap Canvas/MainMenu/ClassicBtn 10\n";

// Too few coins for the fee open the shop on its coin page: a coin pack, bought, and the venue again.
constexpr const char* kCoinsIfShort =
    "tap-if Canvas/Shop/Column/Panel_Gold/Scroll/Viewport/Content/PurchaseItem/Card/BuyBtn 1\n"
    "host OnMessageBillingSuccess com.hoopflick.coins.small\n"
    "tap-if Canvas/Shop/Column/BackBtn 1\n";

std::string ToMenu(const char* button) {
  std::string steps = kToMenu;
  steps.replace(steps.find("ClassicBtn"), 10, button);
  return steps;
}

[[maybe_unused]] const bool kRegistered = [] {
  engine::ScreenTour::SetIdleStep([](engine::ScriptRunner& runner, bool win) {
    bool going = false, aim = win;
    ShootTest* shooter = PlayingShooter(going, aim);
    if (shooter && shooter->BallIsReady() && shooter->CameraIsReady() && !shooter->BallIsShooting() &&
        runner.Input().Empty()) {
      const float wide = aim ? 0.0f : 0.3f * static_cast<float>(engine::Screen::Width());
      const PlannedSwipe swipe = PracticeCourt::PlanSwipe(*shooter, shooter->TaughtSwipe(), wide);
      if (swipe.valid) runner.Input().Swipe(swipe.from, swipe.to, 10);
    }
    return going;
  });

  using engine::ScreenTour;
  // Each single-player mode played out, wide: its second chance offered and declined, its result.
  for (const char* mode : {"Arcade", "TimeAttack", "NotMiss", "FreeThrow"})
    ScreenTour::AddWayIn(engine::Str("a game of ", mode, " played out"),
                         ToMenu("SinglePlayerBtn") + engine::Str("tap Canvas/SinglePlayer/", mode, "/", mode, "Btn\n") +
                             "until Canvas/SinglePlay/GameOver 300 Canvas/SinglePlay/Extra/Frame/NoBtn\n"
                             "wait 1\n");
  const std::string venue1 = "tap Canvas/Classic_Select/Pages/Content/Venue1\n";
  ScreenTour::AddWayIn("a classic match", ToMenu("ClassicBtn") + venue1 + kCoinsIfShort +
                                              "tap-if Canvas/Classic_Select/Pages/Content/Venue1 1\n"
                                              "until Canvas/VersusPlay/Main 30\n"
                                              "until Canvas/VersusPlay/ClassicOver 300\n"
                                              "wait 6\n");
  const std::string cup1 = "tap Canvas/CS_Select/Pages/Content/Venue1\n";
  ScreenTour::AddWayIn("a cup's first tie", ToMenu("TournamentBtn") + cup1 + kCoinsIfShort +
                                                "tap-if Canvas/CS_Select/Pages/Content/Venue1 1\n"
                                                "until Canvas/CS_Match/Bracket 30\n"
                                                "until Canvas/VersusPlay/Round 40\n"
                                                "until Canvas/VersusPlay/CSGameOver 400\n"
                                                "until Canvas/CS_Match/Bracket 40\n"
                                                "wait 3\n");
  const std::string challenge = "tap Canvas/SinglePlayer/Challenge/ChallengeBtn\n"
                                "tap-if Canvas/SinglePlay/Challenge/Frame/Buttons/New/PlayBtn 3\n"
                                "tap-if Canvas/SinglePlay/Challenge/Frame/Buttons/Continue/PlayBtn 1\n";
  ScreenTour::AddWayIn("the challenge's stage passed and the next missed",
                       ToMenu("SinglePlayerBtn") + challenge +
                           "play win\n"
                           "until Canvas/SinglePlay/Challenge/Frame/Buttons/Success 300\n"
                           "play miss\n"
                           "tap Canvas/SinglePlay/Challenge/Frame/Buttons/Success/PlayBtn\n"
                           "until Canvas/SinglePlay/Challenge/Frame/Buttons/Failed 300 Canvas/SinglePlay/Extra/Frame/NoBtn\n"
                           "wait 2\n");
  const std::string level1 = "tap Canvas/Missions/JourneyBtn\n"
                             "wait 1\n"
                             "tap Canvas/Journey/Map/Page/Level1\n"
                             "tap Canvas/Journey/LevelStart/Frame/PlayBtn\n"
                             "tap Canvas/SinglePlay/MissionDisplay/Frame/PlayBtn 20\n";
  ScreenTour::AddWayIn("a journey level passed", ToMenu("MissionsBtn") + level1 +
                                                     "play win\n"
                                                     "until Canvas/SinglePlay/MissionSucceed/Frame/NextBtn 300\n"
                                                     "wait 2\n");
  ScreenTour::AddWayIn("a journey level failed",
                       ToMenu("MissionsBtn") + level1 +
                           "until Canvas/SinglePlay/MissionFailed/Frame/HomeBtn 300 Canvas/SinglePlay/Extra/Frame/NoBtn\n"
                           "wait 2\n");
  ScreenTour::AddWayIn("the reward center", ToMenu("RewardCenterBtn") + "wait 1\n");
  ScreenTour::AddWayIn("the settings", ToMenu("SettingBtn") + "wait 1\n");
  ScreenTour::AddWayIn("the leaderboard's Google dialog", ToMenu("RankBtn") + "tap Canvas/Leaderboard/Frame/GoogleBtn\nwait 1\n");
  ScreenTour::AddWayIn("the leaderboard's Facebook dialog",
                       ToMenu("RankBtn") + "tap Canvas/Leaderboard/Frame/FacebookBtn\nwait 1\n");
  return true;
}();

}  // namespace
}  // namespace game
