#pragma once
// PlayerBot: plays the game from its first screen through the real UI, as a person would
// (--bot without --scene). It drives the app's ScriptRunner with the commands a script would
// use (taps by widget path, swipes, waits), so it meets the same checks: a control that is
// hidden, covered or not interactable stops the run with status 3.
//
// What it does is a table of screen handlers: a screen is recognised by its scene and a widget
// path shown on it, and its handler decides the next steps. A screen added later is one more
// row. On a screen no row knows for 10 s it logs the widget tree and stops with status 3.
//
// Shots follow a human hand: the swipe the court plans (0.2 screen heights from the ball, ending
// over the hoop) with its length off by a log-normal factor (sigma 12 %), its end point off
// sideways by a normal error (sigma 2.5 % of the screen width), and one shot in ten a gross
// error (length x0.6 to x1.6); between actions it pauses like a person (0.4 to 1.8 s).
//
// One log line per screen entered ("bot: screen court") and per verdict ("bot: shot 3 goal
// CLEAR (length x1.04, side -6 px)").
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/script_runner.h"
#include "engine/core/handle.h"
#include "game/common/shot_types.h"
#include "game/shot/human_hand.h"

namespace game {

class ShootBase;
class ShootTest;


class PlayerBot : public engine::ScriptDriver {
 public:
  /// One row of the table.
  struct ScreenHandler {
    std::string name;
    std::string scene;   ///< the active scene's name ("": any)
    std::string widget;  ///< a widget path shown on it ("": none needed; "*/Leaf": under any panel)
    void (PlayerBot::*act)(engine::ScriptRunner&);
  };
  /// The human hand's errors of one shot.
  using ShotError = HumanHand::Error;

  explicit PlayerBot(std::uint64_t seed);
  ~PlayerBot() override;

  static const std::vector<ScreenHandler>& Handlers();
  /// The row that knows what is on the screen now (nullptr: none).
  static const ScreenHandler* Recognise();

  /// Draws one shot's errors.
  ShotError DrawShotError();
  /// A uniform number in [min, max] and a standard normal one, from the bot's own generator
  /// (the game's random sequence stays what a person's session would see).
  float Uniform(float min, float max);

  bool Next(engine::ScriptRunner& runner) override;

  int ShotsTaken() const { return _shots; }
  int Verdicts() const { return _verdicts; }

 private:
  void Wait(engine::ScriptRunner& runner);
  void OnStart(engine::ScriptRunner& runner);
  void OnCourt(engine::ScriptRunner& runner);
  /// The tutorial: the guide's taps, its swipes and baskets with a human hand.
  void OnTutorial(engine::ScriptRunner& runner);
  /// The tutorial's bonus dialog: on to the main menu.
  void OnTutorialBonus(engine::ScriptRunner& runner);
  /// The single-player page: the challenge on the first visit, an arcade game on the second,
  /// later now and then one of them, else back.
  void OnSinglePlayer(engine::ScriptRunner& runner);
  /// The challenge screen: play on (mostly) or home; a missed stage goes home.
  void OnChallenge(engine::ScriptRunner& runner);
  /// The extra-chance offer: declined (the bot spends nothing).
  void OnExtraChance(engine::ScriptRunner& runner);
  /// A single-player result: home.
  void OnSingleResult(engine::ScriptRunner& runner);
  /// A single-player game: flicks while the clock or the balls allow.
  void OnSingleGame(engine::ScriptRunner& runner);
  /// One flick of `shooter`'s resting ball with a human hand's errors, once it is ready and the
  /// bot has looked (stops the run when no ball comes for 20 s).
  void Flick(engine::ScriptRunner& runner, ShootTest* shooter);
  void OnMainMenu(engine::ScriptRunner& runner);
  void OnPanel(engine::ScriptRunner& runner);
  void OnClassicVenues(engine::ScriptRunner& runner);
  void OnVersus(engine::ScriptRunner& runner);
  void OnClassicOver(engine::ScriptRunner& runner);
  /// The tournament's venues: a tournament at the first when the coins allow, else back.
  void OnTournamentVenues(engine::ScriptRunner& runner);
  /// The bracket: its message closed, then RETURN when the player has no tie left.
  void OnBracket(engine::ScriptRunner& runner);
  /// The shop: a look at one of its pages, then back until it closes.
  void OnShop(engine::ScriptRunner& runner);
  void OnRewardCenter(engine::ScriptRunner& runner);
  /// The mission list: now and then the journey, else back.
  void OnMissions(engine::ScriptRunner& runner);
  /// The journey map: a look at the current level's start panel or at the next page, else back.
  void OnJourney(engine::ScriptRunner& runner);
  /// The level start panel: closed again (the bot spends no energy).
  void OnLevelStart(engine::ScriptRunner& runner);
  void Pause(engine::ScriptRunner& runner, float min, float max);
  /// A pause as a player reads, then a tap on `path` that leaves this screen.
  void LeaveBy(engine::ScriptRunner& runner, const std::string& path, float min, float max);
  /// Hears the verdicts of `shooter` (the one the bot just flicked for), and no longer those of
  /// the one before.
  void Watch(ShootBase* shooter);
  void OnGoal(GoalType type, ShootBase* shooter);
  void OnFail(ShootBase* shooter);
  void Verdict(const std::string& what, ShootBase* shooter);

  std::uint64_t _rng;
  int _singlePlayerVisits = 0;
  const ScreenHandler* _screen = nullptr;
  double _unknownSeconds = 0;
  double _notReadySeconds = 0;
  // The court visit under way.
  int _shotsThisVisit = 0;
  int _shotsPlanned = 0;
  bool _aimed = false;
  bool _leaving = false;
  // Every shot so far, and its errors until its verdict.
  int _shots = 0;
  int _verdicts = 0;
  ShotError _lastError;
  float _lastSidePixels = 0;
  bool _shotInFlight = false;
  engine::Ref<ShootBase> _watched;
};

}  // namespace game
