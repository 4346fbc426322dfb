// A population of players of each stated skill (shot/human_hand.h) played through simulated
// days with the real game: every game is the real match scene on real physics and the real
// store, every coin goes through the game's own rules (the reward rule, a level's pass, the
// classic pot, the tournament's prize, the videos, a ball bought), energy is spent by a level's
// start and refilled by the wall clock, moved between sittings.
//
//   bench_progress [--players N] [--days D] [--tries T] [--seed S] [--skill novice|median|expert] [--check]
//                                        (default 4 players a skill, 7 days, 12 first tries)
//   bench_progress --page4               page 4's first tries alone
//   bench_progress --quick --check       the balance check's form (bench/balance.sh): 3 players
//                                        a skill, 3 days, 8 first tries; the rows of day 7 are left out
//
// The challenge row is measured apart: T players of each skill each make one first try of the
// ladder (a first try is a first sight, so each is a player of its own). So is page 4 of the
// journey, which the days played never reach: N players of each skill are placed there (every
// level before it passed) and make a first try of each of its levels.
//
// A day is three sittings (08:00, 13:00, 20:00) of about ten minutes of game time each. At the
// start of a sitting the player watches the day's videos the development host answers, then
// buys the cheapest ball it does not own that it can pay for (coins for a standard ball, cash
// for a premium one), then plays until the sitting's time is used:
//   - the first sitting of day 1 opens with a first try of the challenge ladder;
//   - the journey's current level while energy lasts (a sitting that finds no energy for it
//     ends there: "out of energy");
//   - then, in turn, the first mission not yet done, a classic match at the highest venue whose
//     fee is at most a quarter of the coins, a plain game of the next single-player mode, and
//     once a sitting a tournament at the highest venue whose fee is at most a quarter of the
//     coins.
// Seeded: the same tables give the same figures.
//
// Per skill it prints each row with its band (the balance targets in DESIGN.md); with --check
// it exits 1 naming every row outside its band.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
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
#include "game/bridge/dev_host.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/common/clock/wall_clock.h"
#include "game/common/venues/venue_table.h"
#include "game/economy/energy_assistant.h"
#include "game/economy/reward_core.h"
#include "game/match/game_manager.h"
#include "game/modes/challenge_controller.h"
#include "game/modes/mode_bot.h"
#include "game/modes/practice_court.h"
#include "game/modes/single_model_controller.h"
#include "game/player/ball_catalogue.h"
#include "game/player/global_data.h"
#include "game/player/wallet.h"
#include "game/progress/level.h"
#include "game/progress/task.h"
#include "game/shot/human_hand.h"
#include "game/shot/player_shooter.h"
#include "game/versus/championships_controller.h"
#include "game/versus/classic_model_controller.h"
#include "game/versus/cs_match_core.h"
#include "support/scratch_saves.h"
#include "versus_hand.h"

namespace {

bool verbose = false;

using game::HandSkill;
using game::SingleType;

constexpr double kSittingSeconds = 600;
constexpr int kSittingsADay = 3;
constexpr int kSittingHours[kSittingsADay] = {8, 13, 20};
constexpr int kVenues = 5;

double Median(std::vector<double> v) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

/// What one player's days came to.
struct Career {
  std::map<std::string, double> coins, seconds;  // by activity: the mode's name, JOURNEY, CLASSIC...
  int challengeStages = 0;
  std::vector<int> stageTotals;  // the ladder's carried total at each stage passed
  std::map<int, int> levelAtDay;  // the journey's current level at the end of each day
  double minutesToStandard = NAN, minutesToPremium = NAN;
  double dayVenueAffordable[kVenues] = {NAN, NAN, NAN, NAN, NAN};
  int classicPlayed[kVenues] = {}, classicWon[kVenues] = {};
  long computerShots[kVenues] = {}, computerGoals[kVenues] = {};
  int tournaments = 0;
  double tournamentReturn = 0;  // in fees, summed
  int sittings = 0, outOfEnergy = 0;
  int firstTries[5] = {}, firstPasses[5] = {};  // journey levels by page 1..4
  int singleGames = 0;
  double singleCoins = 0;
};


class Player {
 public:
  Player(HandSkill skill, int index, unsigned seed) : skill_(skill) {
    saves_.emplace(engine::Str("bench_progress_", game::HumanHand::Name(skill), "_", index),
                   engine::SettingsStore::Durability::Scratch);
    engine_ = std::make_unique<engine::Engine>();
    engine::Input::SetBackend(&script_);
    engine::Random::Seed(seed);
    versusHand_.hand = game::HumanHand::Of(skill);
    game::WallClock::Set(Day(1, 0));
    engine_->Scenes().LoadSceneNow("S1");
    engine_->Run(2);
    if (game::GameSDKManager::share) game::GameSDKManager::share->SetHost(std::make_unique<game::DevHost>());
    game::GameSDKManager::EventVideoReward.Subscribe(
        [](game::MoneyType type) {
          if (game::RewardCore::share) game::RewardCore::share->PayVideo(type);
        },
        this);
    balls_ = game::BallCatalogue::ReadProfiles();
  }
  ~Player() {
    game::GameSDKManager::EventVideoReward.UnsubscribeAll(this);
    engine::Input::SetBackend(nullptr);
    engine_.reset();
    game::WallClock::Reset();
  }

  /// `tries` first tries of the challenge ladder, each from a cleared ladder: the stages passed.
  std::vector<int> ChallengeTries(int tries) {
    std::vector<int> stages;
    for (int t = 0; t < tries; ++t) {
      Challenge();
      stages.push_back(career_.challengeStages);
    }
    return stages;
  }

  /// A first try of every level of journey page `page`, each as a player who stands there: the
  /// journey at that level, every level before it passed, energy to spend. The tries and passes.
  std::pair<int, int> PageFirstTries(int page) {
    const int first = (page - 1) * game::Level::kPerPage + 1, last = page * game::Level::kPerPage;
    for (const auto& [id, level] : game::Level::All())
      if (id < first) level.SetFinished(true);
    const int triesBefore = career_.firstTries[std::min(page, 4)], passesBefore = career_.firstPasses[std::min(page, 4)];
    for (const auto& [id, level] : game::Level::All()) {
      if (id < first || id > last) continue;
      if (game::GlobalData::share) game::GlobalData::share->SetCurrentJourneyLevel(id);
      if (game::EnergyAssistant::share && game::EnergyAssistant::share->EnergyCount() <= 0) game::EnergyAssistant::share->AddEnergy(1);
      Journey();
      level.SetFinished(true);
    }
    return {career_.firstTries[std::min(page, 4)] - triesBefore, career_.firstPasses[std::min(page, 4)] - passesBefore};
  }

  Career Play(int days) {
    for (int d = 1; d <= days; ++d) {
      for (int s = 0; s < kSittingsADay; ++s) Sitting(d, s);
      career_.levelAtDay[d] = game::Level::Current();
    }
    return career_;
  }

 private:
  static game::WallClock::TimePoint Day(int day, int hour) {
    // 2030-01-07 is a Monday; local midnight of it plus whole days and hours.
    std::tm t{};
    t.tm_year = 130;
    t.tm_mon = 0;
    t.tm_mday = 6 + day;
    t.tm_hour = hour;
    t.tm_isdst = -1;
    return std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::from_time_t(std::mktime(&t)));
  }

  double PlayedMinutes() const { return played_ / 60.0; }

  void Sitting(int day, int sitting) {
    game::WallClock::Set(Day(day, kSittingHours[sitting]));
    ++career_.sittings;
    engine_->Run(2);  // the energy refills, the daily counters reset by the new time
    if (game::EnergyAssistant::share) game::EnergyAssistant::share->Reload();
    if (game::RewardCore::DailyVideoReset() && game::RewardCore::share) {
      game::RewardCore::share->SetCoinVideoTimes(0);
      game::RewardCore::share->SetCashVideoTimes(0);
    }
    Videos();
    if (verbose)
      std::fprintf(stderr, "%s day %d sitting %d: %.1f min played, %d coins, %d cash, energy %d, level %d%s\n",
                   std::string(game::HumanHand::Name(skill_)).c_str(), day, sitting + 1, PlayedMinutes(),
                   game::Wallet::Balance(game::MoneyType::Coin), game::Wallet::Balance(game::MoneyType::Cash),
                   game::EnergyAssistant::share ? game::EnergyAssistant::share->EnergyCount() : -1, game::Level::Current(),
                   game::RewardCore::share && game::GameSDKManager::share ? "" : " (no reward core or bridge)");
    const double end = played_ + kSittingSeconds;
    if (day == 1 && sitting == 0) Challenge();
    bool tournamentDone = false;
    while (played_ < end) {
      BuyBalls();
      NoteAffordable();
      // Every other turn the journey; between them a mission, a classic match, a plain game and
      // once a sitting a tournament.
      if (turn_++ % 2 == 0 && game::Level::Find(game::Level::Current())) {
        game::EnergyAssistant* energy = game::EnergyAssistant::share;
        if (!energy || energy->EnergyCount() <= 0) {
          ++career_.outOfEnergy;
          return;
        }
        Journey();
        continue;
      }
      switch (other_++ % 4) {
        case 0: Mission(); break;
        case 1: Classic(); break;
        case 2: PlainGame(); break;
        default:
          if (tournamentDone) PlainGame();
          else Tournament();
          tournamentDone = true;
      }
    }
  }

  // ---- money ----

  void Videos() {
    game::RewardCore* core = game::RewardCore::share;
    game::GameSDKManager* sdk = game::GameSDKManager::share;
    if (!core || !sdk) return;
    for (int guard = 0; guard < 20 && (core->CoinVideosLeft() || core->CashVideosLeft()); ++guard) {
      const game::MoneyType type = core->CoinVideosLeft() ? game::MoneyType::Coin : game::MoneyType::Cash;
      sdk->ShowVideo(type == game::MoneyType::Coin ? 0 : 1, core->VideoReward(type));
      engine_->Run(2);  // the host's answer runs from the bridge's next frame
    }
  }

  void BuyBalls() {
    for (game::MoneyType type : {game::MoneyType::Coin, game::MoneyType::Cash}) {
      const game::BallProfile* cheapest = nullptr;
      for (const game::BallProfile& b : balls_)
        if (b.price > 0 && b.PriceType() == type && !b.IsBuy() && (!cheapest || b.price < cheapest->price)) cheapest = &b;
      if (!cheapest || game::Wallet::Balance(type) < cheapest->price || !cheapest->Buy()) continue;
      double& first = type == game::MoneyType::Coin ? career_.minutesToStandard : career_.minutesToPremium;
      if (std::isnan(first)) first = PlayedMinutes();
    }
  }

  /// The highest venue whose fee is at most a quarter of the coins (0: none).
  static int PolicyVenue(const std::function<int(int)>& fee) {
    const int coins = game::Wallet::Balance(game::MoneyType::Coin);
    int best = 0;
    for (int v = 1; v <= kVenues; ++v)
      if (fee(v) > 0 && 4LL * fee(v) <= coins) best = v;
    return best;
  }

  void NoteAffordable() {
    const int coins = game::Wallet::Balance(game::MoneyType::Coin);
    for (int v = 1; v <= kVenues; ++v)
      if (std::isnan(career_.dayVenueAffordable[v - 1]) && 4LL * game::ClassicModelController::EntryFee(v) <= coins)
        career_.dayVenueAffordable[v - 1] = played_ / (kSittingSeconds * kSittingsADay);
  }

  // ---- single-player games ----

  /// Plays the game chosen in GameManager on `scene` to its end; returns the controller's
  /// stage count for the ladder. Books its coins and game time under `activity`.
  int RunSingle(const std::string& scene, const std::string& activity, bool* passed = nullptr) {
    const int coinsBefore = game::Wallet::Balance(game::MoneyType::Coin);
    const double startedAt = engine::Time::RealTime();
    engine_->Scenes().LoadSceneNow(scene);
    engine_->Run(2);
    auto* c = game::SingleModelController::Current();
    int stages = 0;
    if (c) {
      auto* bot = c->GetObject()->Parent()->AddComponent<game::ModeBot>();
      bot->replay = false;
      bot->hand = game::HumanHand::Of(skill_);
      auto* ladder = dynamic_cast<game::ChallengeController*>(c);
      bool finished = false;
      game::SingleModelController::EventGameFinished.Subscribe([&](SingleType, int, int, int) { finished = true; }, this);
      for (int f = 0; f < 60 * 60 * 15 && !finished && !c->TargetEnded(); f += 30) {
        engine_->Run(30);
        if (ladder && ladder->State() == game::ChallengeState::SUCCESS &&
            static_cast<int>(career_.stageTotals.size()) < ladder->_currentLevel)
          career_.stageTotals.push_back(ladder->GetScore());
      }
      game::SingleModelController::EventGameFinished.UnsubscribeAll(this);
      if (ladder) stages = ladder->_currentLevel - 1;
      if (passed) *passed = c->_isLevelFinished || c->_isTaskFinished;
    }
    const double seconds = engine::Time::RealTime() - startedAt;
    if (verbose)
      std::fprintf(stderr, "  %s on %s: %.0f s, %+d coins%s%s\n", activity.c_str(), scene.c_str(), seconds,
                   game::Wallet::Balance(game::MoneyType::Coin) - coinsBefore, passed && *passed ? ", passed" : "",
                   c && !c->TargetEnded() && !c->IsOver() && stages == 0 ? ", unfinished" : "");
    Book(activity, game::Wallet::Balance(game::MoneyType::Coin) - coinsBefore, seconds);
    return stages;
  }

  void Book(const std::string& activity, int coins, double seconds) {
    career_.coins[activity] += coins;
    career_.seconds[activity] += seconds;
    played_ += seconds;
  }

  void Challenge() {
    game::GameManager::share->ChoosePlainGame(SingleType::CHALLENGE, 1);
    career_.challengeStages = RunSingle("S1", "CHALLENGE");
    if (auto* ladder = dynamic_cast<game::ChallengeController*>(game::GameController::share)) {
      if (verbose) {
        std::string totals;
        for (int t : career_.stageTotals) totals += engine::Str(" ", t);
        std::fprintf(stderr, "first try of the ladder: %d stages passed, total %d; at each stage passed:%s\n", career_.challengeStages,
                     ladder->GetScore(), totals.c_str());
      }
      ladder->ResetProgress();
    }
  }

  void PlainGame() {
    static constexpr SingleType kModes[] = {SingleType::ARCADE, SingleType::TIME_ATTACK, SingleType::FREE_THROW,
                                            SingleType::THREE_POINT, SingleType::NOT_MISS};
    const SingleType type = kModes[plain_++ % 5];
    game::GameManager::share->ChoosePlainGame(type, 1);
    const int before = game::Wallet::Balance(game::MoneyType::Coin);
    RunSingle("S1", game::SingleTypeName(type));
    ++career_.singleGames;
    career_.singleCoins += game::Wallet::Balance(game::MoneyType::Coin) - before;
  }

  void Journey() {
    const int id = game::Level::Current();
    const game::LevelProfile* level = game::Level::Find(id);
    game::EnergyAssistant::share->AddEnergy(-1);
    game::GameManager* m = game::GameManager::share;
    m->ChoosePlainGame(level->singleType, static_cast<int>(level->singleType));
    m->currentLevel = level;
    m->levelEnergySpent = true;
    const bool firstTry = tried_.insert(id).second;
    bool passed = false;
    const char* echo = std::getenv("BENCH_PROGRESS_ECHO_LEVEL");
    if (echo && std::atoi(echo) == id) engine::Log::SetEcho(true);
    RunSingle(level->Scene(), "JOURNEY", &passed);
    engine::Log::SetEcho(false);
    m->currentLevel = nullptr;
    m->levelEnergySpent = false;
    const int page = std::min(4, (id - 1) / game::Level::kPerPage + 1);
    if (firstTry) {
      ++career_.firstTries[page];
      career_.firstPasses[page] += passed ? 1 : 0;
    }
  }

  void Mission() {
    const game::TaskProfile* open = nullptr;
    for (const auto& [id, task] : game::Task::All())
      if (!task.Finished()) {
        open = &task;
        break;
      }
    if (!open) return PlainGame();
    game::GameManager* m = game::GameManager::share;
    m->ChoosePlainGame(open->singleType, std::clamp(static_cast<int>(open->singleType), 1, 5));
    m->currentTask = open;
    if (game::TaskManager::share) game::TaskManager::share->_currentTask = open;
    RunSingle(engine::Str("S", std::clamp(static_cast<int>(open->singleType), 1, 5)), "MISSION");
    m->currentTask = nullptr;
    const int before = game::Wallet::Balance(game::MoneyType::Coin);
    if (open->Finished() && !open->Settled()) game::TaskManager::Collect(*open);
    career_.coins["MISSION"] += game::Wallet::Balance(game::MoneyType::Coin) - before;
  }

  // ---- versus ----

  void Classic() {
    const int venue = PolicyVenue([](int v) { return game::ClassicModelController::EntryFee(v); });
    if (!venue || !game::ClassicModelController::ChargeFee(venue)) return PlainGame();
    const int coinsBefore = game::Wallet::Balance(game::MoneyType::Coin) + game::ClassicModelController::EntryFee(venue);
    const double startedAt = engine::Time::RealTime();
    game::GameManager::share->playMode = game::ControllerMode::Classic;
    game::GameManager::share->sceneID = venue;
    engine_->Scenes().LoadSceneNow(engine::Str("S", venue));
    game::GameManager::share->playMode = game::ControllerMode::Classic;
    game::GameManager::share->sceneID = venue;
    engine_->Run(2);
    auto* c = dynamic_cast<game::ClassicModelController*>(game::GameController::share);
    if (!c) return;
    game::ShootBase* computer = c->CompetitorShooter();
    long& shots = career_.computerShots[venue - 1];
    long& goals = career_.computerGoals[venue - 1];
    game::ShootBase::EventShoot.Subscribe([&](game::ShootBase* s) { shots += s == computer ? 1 : 0; }, this);
    if (computer) computer->EventOnGoal.Subscribe([&](game::GoalType, game::ShootBase*) { ++goals; }, this);
    versusHand_.waitLeft = 0.9;
    for (int f = 0; f < 60 * 60 * 10 && !c->IsDecided(); ++f) {
      versusHand_.Step(*c, script_);
      engine_->Run(1);
    }
    engine_->Run(90);  // the decision wait: the pot is paid to a winner
    game::ShootBase::EventShoot.UnsubscribeAll(this);
    if (computer) computer->EventOnGoal.UnsubscribeAll(this);
    ++career_.classicPlayed[venue - 1];
    career_.classicWon[venue - 1] += c->Player().Score() > c->Competitor().Score() ? 1 : 0;
    Book("CLASSIC", game::Wallet::Balance(game::MoneyType::Coin) - coinsBefore, engine::Time::RealTime() - startedAt);
    game::GameManager::share->playMode = game::ControllerMode::Single;
  }

  void Tournament() {
    const int venue = PolicyVenue([](int v) { return game::CSMatchCore::EntryFee(v); });
    game::GlobalData* data = game::GlobalData::share;
    if (!venue || !data || !data->Player()) return PlainGame();
    game::CSMatchCore* core = game::CSMatchCore::Open();
    if (!core) return;
    const int fee = game::CSMatchCore::EntryFee(venue);
    core->Begin(*data->Player());
    if (!core->ChargeFee(fee)) {
      game::CSMatchCore::End();
      return PlainGame();
    }
    const int coinsBefore = game::Wallet::Balance(game::MoneyType::Coin) + fee;
    const double startedAt = engine::Time::RealTime();
    for (int tie = 0; tie < 3 && core->Promoted() && core->Status() != game::CSStatus::END; ++tie) {
      game::GameManager::share->playMode = game::ControllerMode::Tourament;
      game::GameManager::share->sceneID = venue;
      engine_->Scenes().LoadSceneNow(engine::Str("S", venue));
      game::GameManager::share->playMode = game::ControllerMode::Tourament;
      game::GameManager::share->sceneID = venue;
      engine_->Run(1);
      auto* c = dynamic_cast<game::ChampionshipsController*>(game::GameController::share);
      if (!c) break;
      for (int f = 0; f < 60 * 60 * 15 && !c->TieOver(); ++f) {
        versusHand_.Step(*c, script_);
        engine_->Run(1);
      }
      if (!c->TieOver()) break;
      core->FinishMyTie(c->PlayerSets(), c->CompetitorSets());
    }
    core->PayOutcome();
    game::CSMatchCore::End();
    game::GameManager::share->playMode = game::ControllerMode::Single;
    const int net = game::Wallet::Balance(game::MoneyType::Coin) - coinsBefore;
    ++career_.tournaments;
    career_.tournamentReturn += static_cast<double>(net) / fee;
    Book("TOURNAMENT", net, engine::Time::RealTime() - startedAt);
  }

  HandSkill skill_;
  std::optional<test_support::ScratchSaves> saves_;
  std::unique_ptr<engine::Engine> engine_;
  engine::ScriptedInput script_;
  bench::VersusHand versusHand_;
  std::vector<game::BallProfile> balls_;
  Career career_;
  double played_ = 0;  // game seconds of play
  int turn_ = 0, other_ = 0, plain_ = 0;
  std::set<int> tried_;
};

// ---- the rows and their bands ----

struct Row {
  std::string name;
  double value;
  double lo = NAN, hi = NAN;  // the band; NAN: shown, not judged
  bool judged = true;         // false: the band is shown beside the value, not judged (see below)
};

std::vector<Row> Summarise(HandSkill skill, const std::vector<Career>& careers, const std::vector<int>& challenge,
                           std::pair<int, int> page4, int days) {
  std::vector<Row> rows;
  const bool median = skill == HandSkill::Median, expert = skill == HandSkill::Expert;
  const auto band = [&](bool judged, double lo, double hi) { return judged ? std::pair<double, double>{lo, hi} : std::pair<double, double>{NAN, NAN}; };
  const auto add = [&](std::string name, double value, std::pair<double, double> b = {NAN, NAN}) {
    rows.push_back({std::move(name), value, b.first, b.second});
  };
  // Coins per minute by activity, over the whole population.
  std::map<std::string, double> coins, seconds;
  double singleCoins = 0, singleSeconds = 0, singleGameCoins = 0;
  int singleGames = 0;
  for (const Career& c : careers) {
    for (const auto& [k, v] : c.coins) coins[k] += v;
    for (const auto& [k, v] : c.seconds) seconds[k] += v;
    singleGames += c.singleGames;
    singleGameCoins += c.singleCoins;
  }
  for (const auto& [k, s] : seconds) {
    if (s <= 0) continue;
    add("coins/min " + k, coins[k] / (s / 60));
    if (k != "CLASSIC" && k != "TOURNAMENT") {
      singleCoins += coins[k];
      singleSeconds += s;
    }
  }
  add("coins/min single-player", singleSeconds > 0 ? singleCoins / (singleSeconds / 60) : 0, band(median, 25, 40));
  const double perGame = singleGames ? singleGameCoins / singleGames : 0;
  add("venue 1 fee in single-player games", perGame > 0 ? game::VenueTable::Current().Of(1).classicEntryFee / perGame : 99,
      band(median, 2, 3));

  std::vector<double> v(challenge.begin(), challenge.end());
  const double stages = Median(v);
  add(engine::Str("challenge stages passed on a first try (median of ", v.size(), ")"), stages,
      skill == HandSkill::Novice ? std::pair{2.0, 3.0} : median ? std::pair{4.0, 6.0} : std::pair{9.0, 12.0});

  for (std::size_t k = 0; k < 15; ++k) {
    v.clear();
    for (const Career& c : careers)
      if (k < c.stageTotals.size()) v.push_back(c.stageTotals[k]);
    if (v.size() * 2 > careers.size()) add(engine::Str("challenge total when stage ", k + 1, " was passed (median)"), Median(v));
  }
  for (int d : {1, 3, 7}) {
    if (d > days) continue;
    v.clear();
    for (const Career& c : careers) v.push_back(c.levelAtDay.count(d) ? c.levelAtDay.at(d) : 0);
    add(engine::Str("journey level at the end of day ", d), Median(v),
        d == 1 ? band(median, 10, 15) : d == 7 ? band(median, 30, 45) : std::pair<double, double>{NAN, NAN});
  }
  for (int page : {1, 2, 3, 4}) {
    int tries = 0, passes = 0;
    for (const Career& c : careers) {
      tries += c.firstTries[page];
      passes += c.firstPasses[page];
    }
    if (!tries) continue;
    add(engine::Str("journey first-pass rate page ", page, " (%)"), 100.0 * passes / tries,
        page == 1 ? band(median && tries >= 20, 65, 85) : page == 4 ? band(median && tries >= 20, 40, 65) : std::pair<double, double>{NAN, NAN});
  }
  // Page 4 is not reached in the days played, so its first tries are played apart, by players
  // placed there (Player::PageFirstTries); the band is judged from 20 tries.
  if (page4.first)
    add(engine::Str("journey first-pass rate page 4, played apart (%, ", page4.first, " first tries)"),
        100.0 * page4.second / page4.first, band(median && page4.first >= 20, 40, 65));
  v.clear();
  for (const Career& c : careers) v.push_back(std::isnan(c.minutesToStandard) ? 1e9 : c.minutesToStandard);
  add("minutes to the first standard ball", Median(v), band(median, 15, 30));
  v.clear();
  for (const Career& c : careers) v.push_back(std::isnan(c.minutesToPremium) ? 1e9 : c.minutesToPremium);
  add("minutes to the first premium ball", Median(v));
  double previous = 0;
  for (int venue = 1; venue <= kVenues; ++venue) {
    v.clear();
    for (const Career& c : careers) v.push_back(std::isnan(c.dayVenueAffordable[venue - 1]) ? 1e9 : c.dayVenueAffordable[venue - 1]);
    const double day = Median(v);
    // Each venue about a day of play after the one before (venue 1 from the first day).
    add(engine::Str("days of play to afford venue ", venue), day,
        venue > 1 && day < 1e8 && previous < 1e8 ? band(median, previous + 0.5, previous + 1.6) : std::pair<double, double>{NAN, NAN});
    // Not judged yet: with a ball bought as soon as it is affordable, the first day four fees
    // are in hand jumps with the ball prices (the coins fall to nothing at each purchase), so
    // these rows move by more than their band for a fee change of a few coins.
    rows.back().judged = false;
    previous = day;
  }
  for (int venue = 1; venue <= kVenues; ++venue) {
    int played = 0, won = 0;
    long shots = 0, goals = 0;
    for (const Career& c : careers) {
      played += c.classicPlayed[venue - 1];
      won += c.classicWon[venue - 1];
      shots += c.computerShots[venue - 1];
      goals += c.computerGoals[venue - 1];
    }
    if (!played) continue;
    std::pair<double, double> b{NAN, NAN};
    // Judged from 100 matches (a share of fewer moves by more than the band is wide); the
    // classic targets are measured best by bench_versus --table.
    if (played >= 100 && venue == 1 && median) b = {45, 55};
    if (played >= 100 && venue == 5 && median) b = {25, 35};
    if (played >= 100 && venue == 1 && expert) b = {65, 80};
    add(engine::Str("classic win rate venue ", venue, " (%, ", played, " matches)"), 100.0 * won / played, b);
    if (shots >= 2000) {  // a card is judged within 3 points: from 2000 shots
      const double stated = game::VenueTable::Current().Of(venue).opponentAccuracy;
      add(engine::Str("computer goals/shot venue ", venue, " (%, card ", stated, ")"), 100.0 * goals / shots,
          {stated - 3, stated + 3});
    }
  }
  int entries = 0;
  double ret = 0;
  for (const Career& c : careers) {
    entries += c.tournaments;
    ret += c.tournamentReturn;
  }
  if (entries)
    add(engine::Str("tournament return per entry (fees, ", entries, " entries)"), ret / entries,
        entries >= 100 ? (median ? std::pair<double, double>{-0.6, -0.3} : expert ? std::pair<double, double>{0.0, 4.0} : std::pair<double, double>{NAN, NAN})
                      : std::pair<double, double>{NAN, NAN});
  int sittings = 0, out = 0;
  for (const Career& c : careers) {
    sittings += c.sittings;
    out += c.outOfEnergy;
  }
  add("sittings ended out of energy (%)", sittings ? 100.0 * out / sittings : 0, band(median, 0, 33.4));
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  int players = 4, days = 7, challengeTries = 12;
  unsigned seed = 1;
  bool check = false, page4Only = false;
  std::vector<HandSkill> skills = {HandSkill::Novice, HandSkill::Median, HandSkill::Expert};
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--check")) check = true;
    else if (!std::strcmp(argv[i], "--verbose")) verbose = true;
    else if (!std::strcmp(argv[i], "--page4")) page4Only = true;
    else if (!std::strcmp(argv[i], "--quick")) players = 3, days = 3, challengeTries = 8;
    else if (!std::strcmp(argv[i], "--players") && i + 1 < argc) players = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--tries") && i + 1 < argc) challengeTries = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--days") && i + 1 < argc) days = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) seed = static_cast<unsigned>(std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--skill") && i + 1 < argc) {
      const std::string s = argv[++i];
      skills.clear();
      for (HandSkill k : {HandSkill::Novice, HandSkill::Median, HandSkill::Expert})
        if (s == game::HumanHand::Name(k)) skills.push_back(k);
      if (skills.empty()) {
        std::fprintf(stderr, "bench_progress: unknown skill '%s' (novice, median or expert)\n", s.c_str());
        return 2;
      }
    } else {
      std::fprintf(stderr, "usage: bench_progress [--quick] [--page4] [--players N] [--days D] [--tries T] [--seed S] [--skill novice|median|expert] [--check]\n");
      return 2;
    }
  }
  engine::Log::SetEcho(false);
  engine::Screen::SetSize(540, 960);
  engine::AudioDevice::Open(engine::AudioBackendKind::Null);
  int failed = 0;
  const auto started = std::chrono::steady_clock::now();
  std::printf("| skill | row | value | band |\n| --- | --- | --- | --- |\n");
  for (HandSkill skill : skills) {
    std::vector<int> challenge;
    for (int t = 0; t < challengeTries && !page4Only; ++t) {
      // Separate players, so each first try is a first sight of the ladder.
      Player player(skill, 100 + t, seed + 1000u * static_cast<unsigned>(skill) + 500u + static_cast<unsigned>(t));
      for (int stages : player.ChallengeTries(1)) challenge.push_back(stages);
    }
    std::pair<int, int> page4{0, 0};
    for (int p = 0; p < players; ++p) {
      Player player(skill, 200 + p, seed + 1000u * static_cast<unsigned>(skill) + 700u + static_cast<unsigned>(p));
      const auto [tries, passes] = player.PageFirstTries(4);
      page4.first += tries;
      page4.second += passes;
    }
    if (page4Only) {
      std::printf("| %s | journey first-pass rate page 4, played apart (%%, %d first tries) | %.2f | |\n",
                  std::string(game::HumanHand::Name(skill)).c_str(), page4.first, page4.first ? 100.0 * page4.second / page4.first : 0);
      continue;
    }
    std::vector<Career> careers;
    for (int p = 0; p < players; ++p) {
      Player player(skill, p, seed + 1000u * static_cast<unsigned>(skill) + static_cast<unsigned>(p));
      careers.push_back(player.Play(days));
    }
    for (const Row& r : Summarise(skill, careers, challenge, page4, days)) {
      const bool banded = !std::isnan(r.lo);
      const bool judged = banded && r.judged;
      const bool outside = banded && (r.value < r.lo || r.value > r.hi);
      const bool out = judged && outside;
      std::printf("| %s | %s | %.2f | %s |\n", std::string(game::HumanHand::Name(skill)).c_str(), r.name.c_str(), r.value,
                  banded ? engine::Str(r.lo, " .. ", r.hi, outside ? "  OUT" : "", judged ? "" : " (not judged)").c_str() : "");
      if (check && out) {
        std::fprintf(stderr, "balance: %s: %s is %.2f, outside %g .. %g\n", std::string(game::HumanHand::Name(skill)).c_str(),
                     r.name.c_str(), r.value, r.lo, r.hi);
        ++failed;
      }
    }
    std::fflush(stdout);
  }
  std::printf("\n%d players a skill, %d days, seed %u: %.0f s\n", players, days, seed,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  engine::AudioDevice::Close();
  return failed ? 1 : 0;
}
