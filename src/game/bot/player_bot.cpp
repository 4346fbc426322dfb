#include "game/bot/player_bot.h"

#include <cmath>
#include <iterator>
#include <memory>

#include "engine/app/app.h"
#include "engine/app/ui_dump.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/screen.h"
#include "engine/ui/ui_driver.h"
#include "game/common/options/game_options.h"
#include "game/modes/new_guide_controller.h"
#include "game/modes/practice_court.h"
#include "game/modes/single_model_controller.h"
#include "game/player/global_data.h"
#include "game/shot/player_shooter.h"
#include "game/versus/multi_model_controller.h"

namespace game {
namespace {

// How long an unmatched screen may take to become a known one before the run fails.
constexpr double kUnknownScreenSeconds = 10;
// How long Flick accepts a missing or unready ball, or an unready camera, before it fails the run.
constexpr double kBallReturnSeconds = 20;

// Without an active scene the name is empty, and only rows that name no scene can match.
std::string ActiveScene() {
  engine::Scene* s = engine::SceneManager::Get().ActiveScene();
  return s ? s->Name() : std::string();
}

bool Shown(const std::string& path) {
  engine::Object* o = engine::ui::UiDriver::Find(path);
  return o && engine::ui::UiDriver::IsShown(o);
}

// The path of the first shown widget "Canvas/<panel>/<leaf>" over the panels directly under the
// canvas, or "" when no panel shows one.
std::string ShownUnderAPanel(const std::string& leaf) {
  // The leaf must sit directly in the panel: "BackBtn" finds "Canvas/SinglePlayer/BackBtn" but not
  // "Canvas/Shop/Column/BackBtn".
  engine::Object* canvas = engine::ui::UiDriver::Find("Canvas");
  if (!canvas) return {};
  for (engine::Object* panel : canvas->Children()) {
    const std::string path = engine::Str("Canvas/", panel->Name(), "/", leaf);
    if (Shown(path)) return path;
  }
  return {};
}

// Looked up afresh at each call, so no pointer is kept across a scene change; null when the scene
// has no court.
PracticeCourt* Court() {
  engine::Scene* s = engine::SceneManager::Get().ActiveScene();
  return s ? s->FindComponent<PracticeCourt>() : nullptr;
}

// The cast gives null both for another kind of controller and for none at all.
NewGuideController* Tutorial() { return dynamic_cast<NewGuideController*>(GameController::share); }

SingleModelController* SingleGame() { return SingleModelController::Current(); }

// The shooter whose verdicts the bot logs: the practice court's or the tutorial's.
ShootBase* BotShooter() {
  // A versus match has no entry here, so its shots get no verdict line; OnVersus does not mark
  // them as in flight either.
  if (PracticeCourt* court = Court()) return court->Shooter();
  if (NewGuideController* guide = Tutorial()) return guide->Shooter();
  if (SingleModelController* game = SingleGame()) return game->Shooter();
  return nullptr;
}

// splitmix64's finaliser: nearby seeds start far apart, so their sequences never overlap.
std::uint64_t Scramble(std::uint64_t z) {
  // The arithmetic wraps at 64 bits by design. Each step can be undone (the multipliers are odd),
  // so two different inputs give two different outputs.
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::string Fraction(float v) { return engine::Str(std::clamp(v, 0.0f, 1.0f)); }

// Only the factory is registered before main. The switch and the seed are read inside it, when the
// app calls it, because the options are not known during static initialisation.
[[maybe_unused]] const bool kRegistered = [] {
  engine::App::AddDriver([]() -> std::unique_ptr<engine::ScriptDriver> {
    if (!GameOptions::PlayerBot()) return nullptr;
    return std::make_unique<PlayerBot>(engine::App::Options().seed);
  });
  return true;
}();

}  // namespace

const std::vector<PlayerBot::ScreenHandler>& PlayerBot::Handlers() {
  // Most specific first: a screen with a dialog over it would come before the screen alone.
  static const std::vector<ScreenHandler> rows = {
      {"logo", "LogoScene", "", &PlayerBot::Wait},
      {"loading", "GloabalScene", "", &PlayerBot::Wait},
      {"loading", "LoadingScene", "", &PlayerBot::Wait},
      {"start", "StartScene", "Canvas/Design/PlayBtn", &PlayerBot::OnStart},
      {"reward center", "MenuScene", "Canvas/RewardCenter/Frame/CloseBtn", &PlayerBot::OnRewardCenter},
      {"shop", "MenuScene", "Canvas/Shop/Column/BackBtn", &PlayerBot::OnShop},
      {"level start", "MenuScene", "Canvas/Journey/LevelStart/Frame/CloseBtn", &PlayerBot::OnLevelStart},
      {"journey", "MenuScene", "Canvas/Journey/BackBtn", &PlayerBot::OnJourney},
      {"mission list", "MenuScene", "Canvas/Missions/JourneyBtn", &PlayerBot::OnMissions},
      {"classic venues", "MenuScene", "Canvas/Classic_Select/PrevBtn", &PlayerBot::OnClassicVenues},
      {"matchmaking", "MenuScene", "Canvas/Classic_Match/Pot", &PlayerBot::Wait},
      {"tournament venues", "MenuScene", "Canvas/CS_Select/PrevBtn", &PlayerBot::OnTournamentVenues},
      {"tournament search", "MenuScene", "Canvas/CS_Match/Search/Finder", &PlayerBot::Wait},
      {"bracket", "MenuScene", "Canvas/CS_Match/Bracket/Title", &PlayerBot::OnBracket},
      {"single player", "MenuScene", "Canvas/SinglePlayer/BackBtn", &PlayerBot::OnSinglePlayer},
      {"panel", "MenuScene", "*/BackBtn", &PlayerBot::OnPanel},
      {"main menu", "MenuScene", "Canvas/MainMenu/SinglePlayerBtn", &PlayerBot::OnMainMenu},
      {"court", "", "Canvas/HomeBtn", &PlayerBot::OnCourt},
      {"tutorial bonus", "", "Canvas/NewGuide/Reward/Frame/OkBtn", &PlayerBot::OnTutorialBonus},
      {"challenge", "", "Canvas/SinglePlay/Challenge/Frame/Title", &PlayerBot::OnChallenge},
      {"extra chance", "", "Canvas/SinglePlay/Extra/Frame/NoBtn", &PlayerBot::OnExtraChance},
      {"single result", "", "Canvas/SinglePlay/GameOver/Frame/HomeBtn", &PlayerBot::OnSingleResult},
      {"single game", "", "Canvas/SinglePlay/Main/PauseBtn", &PlayerBot::OnSingleGame},
      {"tutorial", "", "Canvas/NewGuide/Guide/Layer", &PlayerBot::OnTutorial},
      {"classic result", "", "Canvas/VersusPlay/ClassicOver/HomeBtn", &PlayerBot::OnClassicOver},
      {"set announcement", "", "Canvas/VersusPlay/Round/Band", &PlayerBot::Wait},
      {"tie result", "", "Canvas/VersusPlay/CSGameOver/ResultTag", &PlayerBot::Wait},
      {"versus score", "", "Canvas/VersusPlay/ScorePanel", &PlayerBot::Wait},
      {"versus waiting", "", "Canvas/VersusPlay/Waiting", &PlayerBot::Wait},
      {"versus match", "", "Canvas/VersusPlay/Main/PauseBtn", &PlayerBot::OnVersus},
  };
  return rows;
}

const PlayerBot::ScreenHandler* PlayerBot::Recognise() {
  const std::string scene = ActiveScene();
  for (const ScreenHandler& h : Handlers())
    if ((h.scene.empty() || h.scene == scene) &&
        (h.widget.empty() ||
         (h.widget.rfind("*/", 0) == 0 ? !ShownUnderAPanel(h.widget.substr(2)).empty() : Shown(h.widget))))
      return &h;
  return nullptr;
}

PlayerBot::PlayerBot(std::uint64_t seed) : _rng(Scramble(seed ^ 0x5851F42D4C957F2Dull)) {}

PlayerBot::~PlayerBot() { Watch(nullptr); }

void PlayerBot::Watch(ShootBase* shooter) {
  if (_watched.Get() == shooter) return;
  if (ShootBase* old = _watched.Get()) {
    old->EventOnGoal.UnsubscribeAll(this);
    old->EventOnFail.UnsubscribeAll(this);
  }
  _watched = shooter;
  if (!shooter) return;
  shooter->EventOnGoal.Subscribe(this, &PlayerBot::OnGoal);
  shooter->EventOnFail.Subscribe(this, &PlayerBot::OnFail);
}

float PlayerBot::Uniform(float min, float max) {
  // splitmix64: small, and its own, so the bot's choices never shift the game's draws.
  const std::uint64_t z = Scramble(_rng += 0x9E3779B97F4A7C15ull);
  // The top 53 bits times 2^-53 give an even spread from 0 up to, but not including, 1, with as
  // many bits as a double holds exactly.
  const double u = static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
  // Narrowing to float can round the share up to 1, so max itself is a possible result; callers
  // that turn the value into an index must allow for it.
  return min + static_cast<float>(u) * (max - min);
}

// The hand's error is drawn from the bot's own sequence, so the same seed and the same earlier
// draws give the same error.
PlayerBot::ShotError PlayerBot::DrawShotError() {
  return HumanHand{}.Draw([this] { return Uniform(0, 1); });
}

// Returns true on every path; a failure is reported through runner.Finish.
bool PlayerBot::Next(engine::ScriptRunner& runner) {
  const ScreenHandler* h = Recognise();
  if (!h) {
    // Adds up over consecutive unmatched calls only, as one match sets it back to zero. With
    // frames of 0.02 s the limit takes about 500 calls in a row.
    _unknownSeconds += runner.FrameSeconds();
    if (_unknownSeconds > kUnknownScreenSeconds) {
      // The widget dump is logged before the run ends, so the log shows which row the table lacks.
      engine::Log::Line(engine::Str("bot: no handler knows this screen (scene ", ActiveScene(), "); its widgets:\n",
                                    engine::UiDump::Text()));
      runner.Finish(engine::ScriptStatus::StepFailed,
                    engine::Str("bot: stopped on a screen it cannot handle (scene ", ActiveScene(), ")"));
    }
    return true;
  }
  _unknownSeconds = 0;
  // Rows are compared by address. The same row seen again keeps its flags, which is how a handler
  // knows that it has already acted.
  if (h != _screen) {
    _screen = h;
    engine::Log::Line(engine::Str("bot: screen ", h->name));
    _shotsThisVisit = 0;
    // Truncation makes this 4 to 10 shots, for example 7.8 becomes 7; 11 comes up only if the draw
    // rounds to its upper end.
    _shotsPlanned = static_cast<int>(Uniform(4, 11));
    _aimed = _leaving = false;
    _notReadySeconds = 0;
  }
  (this->*(h->act))(runner);
  return true;
}

// After this the handler does nothing until another row matches. The tap must therefore lead to a
// different screen, or the flag must be cleared some other way, or the bot stays idle.
void PlayerBot::LeaveBy(engine::ScriptRunner& runner, const std::string& path, float min, float max) {
  Pause(runner, min, max);
  runner.Push(engine::ScriptCommand::Of("tap", {path}));
  _leaving = true;
}

// Queues the wait and returns at once; commands pushed afterwards run after it.
void PlayerBot::Pause(engine::ScriptRunner& runner, float min, float max) {
  runner.Push(engine::ScriptCommand::Of("wait", {engine::Str(Uniform(min, max))}));
}

// For screens that move on by themselves. They are recognised, so the unknown-screen limit does
// not run while they show.
void PlayerBot::Wait(engine::ScriptRunner&) {}

void PlayerBot::OnStart(engine::ScriptRunner& runner) {
  if (_leaving) return;  // the court is loading
  LeaveBy(runner, "Canvas/Design/PlayBtn", 0.6f, 1.8f);
}

void PlayerBot::OnMainMenu(engine::ScriptRunner& runner) {
  if (_leaving) return;
  // A look at one of the menus, the way a new player browses them.
  static const char* const kEntries[] = {"SinglePlayerBtn", "MissionsBtn", "ClassicBtn", "TournamentBtn",
                                          "BallStoreBtn", "ShopBtn", "RewardCenterBtn"};
  Pause(runner, 0.6f, 2.0f);
  // The 0.001 keeps the index in range even when the draw returns its maximum: with 7 entries the
  // largest value is 6.999, which truncates to 6.
  const int pick = static_cast<int>(Uniform(0, std::size(kEntries) - 0.001f));
  runner.Push(engine::ScriptCommand::Of("tap", {engine::Str("Canvas/MainMenu/", kEntries[pick])}));
  _leaving = true;
}

void PlayerBot::OnPanel(engine::ScriptRunner& runner) {
  if (_leaving) return;
  // The table only tells that some panel shows a back button, so its full path is looked up again
  // for the tap.
  const std::string back = ShownUnderAPanel("BackBtn");
  if (back.empty()) return;
  LeaveBy(runner, back, 0.8f, 2.5f);
}

void PlayerBot::OnClassicVenues(engine::ScriptRunner& runner) {
  if (_leaving) return;
  Pause(runner, 0.8f, 2.0f);
  // A look at the next venue now and then, and a match at the first when the coins allow it.
  const GlobalData* data = GlobalData::share;
  // Before the player's data exists the bot counts as unable to pay.
  const bool canPay = data && data->GetUserMoney(MoneyType::Coin) >= data->GetClassicEntryFee(0);
  // One draw decides both the look and the exit. 0.2 visits the next venue, returns and goes back
  // to the menu; 0.35 goes straight back; 0.7 enters the first venue if the coins suffice.
  const float roll = Uniform(0, 1);
  if (roll < 0.3f) {
    runner.Push(engine::ScriptCommand::Of("tap", {"Canvas/Classic_Select/NextBtn"}));
    Pause(runner, 0.8f, 1.5f);
    runner.Push(engine::ScriptCommand::Of("tap", {"Canvas/Classic_Select/PrevBtn"}));
    Pause(runner, 0.8f, 1.5f);
  }
  if (canPay && roll > 0.4f) runner.Push(engine::ScriptCommand::Of("tap", {"Canvas/Classic_Select/Pages/Content/Venue1"}));
  else runner.Push(engine::ScriptCommand::Of("tap", {"Canvas/Classic_Select/BackBtn"}));
  _leaving = true;
}

void PlayerBot::OnTournamentVenues(engine::ScriptRunner& runner) {
  if (_leaving) return;
  Pause(runner, 0.8f, 2.0f);
  // A tournament at the first venue when the coins allow it, now and then; else back.
  const GlobalData* data = GlobalData::share;
  const bool canPay = data && data->GetUserMoney(MoneyType::Coin) >= data->GetTouramentEntryFee(0);
  // The draw is made only when the fee can be paid, so the coin balance also affects which numbers
  // later choices get.
  if (canPay && Uniform(0, 1) > 0.3f) runner.Push(engine::ScriptCommand::Of("tap", {"Canvas/CS_Select/Pages/Content/Venue1"}));
  else runner.Push(engine::ScriptCommand::Of("tap", {"Canvas/CS_Select/BackBtn"}));
  _leaving = true;
}

void PlayerBot::OnBracket(engine::ScriptRunner& runner) {
  if (_leaving) return;
  // The message first (it covers the bracket), then RETURN once the tournament is over for
  // the player; while a tie is to come the bracket leaves by itself.
  if (Shown("Canvas/CS_Match/Bracket/TextDialogPanel/Frame/OkBtn")) {
    Pause(runner, 0.6f, 1.5f);
    runner.Push(engine::ScriptCommand::Of("tap", {"Canvas/CS_Match/Bracket/TextDialogPanel/Frame/OkBtn"}));
    // The same row still matches after the message is gone, so _leaving stays unset; this wait
    // gives the dialog time to close before it is looked for again.
    Pause(runner, 0.5f, 1.0f);
    return;
  }
  if (!Shown("Canvas/CS_Match/Bracket/ReturnBtn")) return;
  LeaveBy(runner, "Canvas/CS_Match/Bracket/ReturnBtn", 1.0f, 2.5f);
}

void PlayerBot::OnVersus(engine::ScriptRunner& runner) {
  auto* match = dynamic_cast<MultiModelController*>(GameController::share);
  auto* shooter = match ? dynamic_cast<ShootTest*>(match->PlayerShooter()) : nullptr;
  if (!shooter || match->IsTimeOut() || !shooter->BallIsReady() || !shooter->CameraIsReady()) return;
  if (!_aimed) {
    Pause(runner, 0.3f, 1.0f);
    _aimed = true;
    return;
  }
  _aimed = false;
  const ShotError e = DrawShotError();
  const float w = static_cast<float>(engine::Screen::Width()), hgt = static_cast<float>(engine::Screen::Height());
  const PlannedSwipe swipe = PracticeCourt::PlanSwipe(*shooter, shooter->TaughtSwipe() * e.lengthFactor, e.sideShare * w);
  if (!swipe.valid) return;
  ++_shots;
  runner.Push(engine::ScriptCommand::Of("swipe", {Fraction(swipe.from.x / w), Fraction(swipe.from.y / hgt),
                                                  Fraction(swipe.to.x / w), Fraction(swipe.to.y / hgt),
                                                  engine::Str(Uniform(0.12f, 0.22f))}));
  Pause(runner, 0.3f, 0.5f);
}

void PlayerBot::OnClassicOver(engine::ScriptRunner& runner) {
  if (_leaving) return;
  Pause(runner, 3.0f, 5.0f);
  runner.Push(engine::ScriptCommand::Of(
      "tap", {Uniform(0, 1) < 0.5f ? "Canvas/VersusPlay/ClassicOver/ReplayBtn" : "Canvas/VersusPlay/ClassicOver/HomeBtn"}));
  _leaving = true;
}

// Opens a page only from the shop's main page, then goes back. From the coins page that may lead
// to the main page, which matches this same row; clearing _screen instead of setting _leaving
// makes the next call treat it as a new visit.
void PlayerBot::OnShop(engine::ScriptRunner& runner) {
  if (_leaving) return;
  static const char* const kPages[] = {"CoinsBtn", "CashBtn", "BallsBtn", "EnergyBtn"};
  Pause(runner, 0.8f, 2.0f);
  if (Shown("Canvas/Shop/Column/Panel_Main/CoinsBtn") && Uniform(0, 1) < 0.5f) {
    const int pick = static_cast<int>(Uniform(0, std::size(kPages) - 0.001f));
    runner.Push(engine::ScriptCommand::Of("tap", {engine::Str("Canvas/Shop/Column/Panel_Main/", kPages[pick])}));
    Pause(runner, 0.8f, 2.0f);
  }
  runner.Push(engine::ScriptCommand::Of("tap", {"Canvas/Shop/Column/BackBtn"}));
  // Back from a page may land on the shop's main page: this screen again, seen afresh.
  _screen = nullptr;
}

void PlayerBot::OnRewardCenter(engine::ScriptRunner& runner) {
  if (_leaving) return;
  LeaveBy(runner, "Canvas/RewardCenter/Frame/CloseBtn", 0.8f, 2.5f);
}

void PlayerBot::OnMissions(engine::ScriptRunner& runner) {
  if (_leaving) return;
  Pause(runner, 0.8f, 2.5f);
  runner.Push(engine::ScriptCommand::Of("tap", {Uniform(0, 1) < 0.6f ? "Canvas/Missions/JourneyBtn" : "Canvas/Missions/BackBtn"}));
  _leaving = true;
}

void PlayerBot::OnJourney(engine::ScriptRunner& runner) {
  if (_leaving || Shown("Canvas/Journey/Mask")) return;  // the marker is travelling
  Pause(runner, 0.8f, 2.0f);
  const float pick = Uniform(0, 1);
  // When the first level is not shown, a pick below 0.4 falls through to the next branch: 0.3 then
  // looks at the next page and leaves.
  if (pick < 0.4f && Shown("Canvas/Journey/Map/Page/Level1")) {
    runner.Push(engine::ScriptCommand::Of("tap", {"Canvas/Journey/Map/Page/Level1"}));
  } else if (pick < 0.6f) {
    runner.Push(engine::ScriptCommand::Of("tap", {"Canvas/Journey/NextBtn"}));
    runner.Push(engine::ScriptCommand::Of("wait", {"0.5"}));
    runner.Push(engine::ScriptCommand::Of("tap", {"Canvas/Journey/BackBtn"}));
  } else {
    runner.Push(engine::ScriptCommand::Of("tap", {"Canvas/Journey/BackBtn"}));
  }
  _leaving = true;
}

// The bot closes this panel without starting the level.
void PlayerBot::OnLevelStart(engine::ScriptRunner& runner) {
  if (_leaving) return;
  LeaveBy(runner, "Canvas/Journey/LevelStart/Frame/CloseBtn", 0.8f, 2.0f);
}

void PlayerBot::OnCourt(engine::ScriptRunner& runner) {
  if (_leaving) return;
  PracticeCourt* court = Court();
  ShootTest* shooter = court ? court->Shooter() : nullptr;
  // The visit ends once the planned swipes are made and none awaits a verdict, so the last shot is
  // logged before the bot leaves.
  if (_shotsThisVisit >= _shotsPlanned && !_shotInFlight) {
    LeaveBy(runner, "Canvas/HomeBtn", 0.8f, 2.0f);
    return;
  }
  Flick(runner, shooter);
}

void PlayerBot::OnTutorial(engine::ScriptRunner& runner) {
  if (_leaving) return;
  NewGuideController* guide = Tutorial();
  if (!guide) return;
  // A step that wants a tap comes before any shot. _leaving stays unset because the same layer can
  // ask for further taps while this row still matches.
  if (guide->TapEnabled()) {
    Pause(runner, 0.6f, 1.6f);
    runner.Push(engine::ScriptCommand::Of("tap", {"Canvas/NewGuide/Guide/Layer"}));
    return;
  }
  // Step 2's demonstration swipe goes on into step 3's free shot; step 5 asks for baskets.
  const int step = guide->CurrentStep();
  ShootBase* shooter = guide->Shooter();
  // A demonstration swipe too short to count was no shot: the ball went back to rest.
  if (step == 2 && _shotInFlight && shooter && !shooter->BallIsShooting()) _shotInFlight = false;
  // A shooter of another type becomes null in the cast, which Flick counts as a ball that is not
  // ready.
  if ((step == 2 || step == 5) && !_shotInFlight) Flick(runner, dynamic_cast<ShootTest*>(shooter));
}

void PlayerBot::OnTutorialBonus(engine::ScriptRunner& runner) {
  if (_leaving) return;
  LeaveBy(runner, "Canvas/NewGuide/Reward/Frame/OkBtn", 0.8f, 2.0f);
}

void PlayerBot::OnSinglePlayer(engine::ScriptRunner& runner) {
  if (_leaving) return;
  // A new player tries the ladder, then a mode that ends by its balls; later visits play one
  // of them now and then, otherwise back.
  const float pick = Uniform(0, 1);
  const int visit = _singlePlayerVisits++;
  const char* tap = visit == 0 || (visit > 1 && pick < 0.35f) ? "Canvas/SinglePlayer/Challenge/ChallengeBtn"
                    : visit == 1 || pick < 0.6f               ? "Canvas/SinglePlayer/Arcade/ArcadeBtn"
                                                              : "Canvas/SinglePlayer/BackBtn";
  LeaveBy(runner, tap, 0.8f, 2.0f);
}

void PlayerBot::OnChallenge(engine::ScriptRunner& runner) {
  if (_leaving) return;
  // The buttons come after the cards (2 s after a stage); a missed stage is left, since a
  // retry costs cash or a video the bot does not spend.
  static const char* const kRows[] = {"New", "Continue", "Success"};
  // Until one of these buttons is shown nothing is queued and _leaving stays false, so the rows
  // are checked again on the next call.
  for (const char* row : kRows) {
    const std::string play = engine::Str("Canvas/SinglePlay/Challenge/Frame/Buttons/", row, "/PlayBtn");
    if (!Shown(play)) continue;
    Pause(runner, 0.8f, 2.0f);
    // Goes on three times in four, otherwise home through the button of the same row.
    const bool more = Uniform(0, 1) < 0.75f;
    runner.Push(engine::ScriptCommand::Of(
        "tap", {more ? play : engine::Str("Canvas/SinglePlay/Challenge/Frame/Buttons/", row, "/HomeBtn")}));
    _leaving = true;
    return;
  }
  if (Shown("Canvas/SinglePlay/Challenge/Frame/Buttons/Failed/HomeBtn")) {
    LeaveBy(runner, "Canvas/SinglePlay/Challenge/Frame/Buttons/Failed/HomeBtn", 0.8f, 2.0f);
  }
}

void PlayerBot::OnExtraChance(engine::ScriptRunner& runner) {
  if (_leaving) return;
  LeaveBy(runner, "Canvas/SinglePlay/Extra/Frame/NoBtn", 0.6f, 1.6f);
}

void PlayerBot::OnSingleResult(engine::ScriptRunner& runner) {
  if (_leaving) return;
  LeaveBy(runner, "Canvas/SinglePlay/GameOver/Frame/HomeBtn", 0.8f, 2.0f);
}

void PlayerBot::OnSingleGame(engine::ScriptRunner& runner) {
  SingleModelController* game = SingleGame();
  if (!game) return;
  if (_shotInFlight) {
    // A flick the game did not take (released at the buzzer, say) left the ball at rest.
    const auto* shooter = dynamic_cast<const ShootTest*>(game->Shooter());
    // While a shot is in flight, only a ball that is ready and not moving as a shot shows that the
    // flick came to nothing; in every other case the verdict is still awaited.
    if (!shooter || !shooter->BallIsReady() || shooter->BallIsShooting()) return;
    _shotInFlight = false;
  }
  // The countdown, and the second after the clock ran out, allow no shot: the bot waits.
  if (game->IsTimeOut() || game->IsPause()) {
    // Time spent paused does not count towards the ball limit, and the next flick starts with a
    // fresh look.
    _aimed = false;
    _notReadySeconds = 0;
    return;
  }
  Flick(runner, dynamic_cast<ShootTest*>(game->Shooter()));
}

void PlayerBot::Flick(engine::ScriptRunner& runner, ShootTest* shooter) {
  if (!shooter || !shooter->BallIsReady() || !shooter->CameraIsReady()) {
    _notReadySeconds += runner.FrameSeconds();
    if (_notReadySeconds > kBallReturnSeconds)
      runner.Finish(engine::ScriptStatus::StepFailed,
                    engine::Str("bot: the court gave no ball to shoot for ", kBallReturnSeconds, " s"));
    return;
  }
  _notReadySeconds = 0;
  if (!_aimed) {
    // A person looks before the flick.
    Pause(runner, 0.4f, 1.6f);
    _aimed = true;
    return;
  }
  _aimed = false;
  const ShotError e = DrawShotError();
  const float w = static_cast<float>(engine::Screen::Width()), hgt = static_cast<float>(engine::Screen::Height());
  const PlannedSwipe swipe = PracticeCourt::PlanSwipe(*shooter, shooter->TaughtSwipe() * e.lengthFactor, e.sideShare * w);
  if (!swipe.valid) return;
  _lastError = e;
  _lastSidePixels = e.sideShare * w;
  ++_shots;
  ++_shotsThisVisit;
  _shotInFlight = true;
  Watch(shooter);
  runner.Push(engine::ScriptCommand::Of("swipe", {Fraction(swipe.from.x / w), Fraction(swipe.from.y / hgt),
                                                  Fraction(swipe.to.x / w), Fraction(swipe.to.y / hgt),
                                                  engine::Str(Uniform(0.12f, 0.22f))}));
}

// The events fire for every shooter in the game, so those of others are dropped here. Clearing the
// flag also means a second event for the same shot is ignored.
void PlayerBot::Verdict(const std::string& what, ShootBase* shooter) {
  if (!shooter || shooter != BotShooter() || !_shotInFlight) return;
  _shotInFlight = false;
  ++_verdicts;
  char detail[96];
  // A factor of 1.084 and a side error of -12.4 pixels give " (length x1.08, side -12 px)"; the
  // plus flag prints a sign for errors to the other side too.
  std::snprintf(detail, sizeof detail, " (length x%.2f%s, side %+ld px)", _lastError.lengthFactor,
                _lastError.gross ? " gross" : "", std::lround(_lastSidePixels));
  // The shot number runs through the whole session and includes versus swipes, so the logged
  // numbers can jump after a match.
  engine::Log::Line(engine::Str("bot: shot ", _shots, " ", what, detail));
}

void PlayerBot::OnGoal(GoalType type, ShootBase* shooter) { Verdict(PracticeCourt::GoalLine(type), shooter); }
void PlayerBot::OnFail(ShootBase* shooter) { Verdict("miss", shooter); }

}  // namespace game
