// The single-player modes played on the real court: what sets each mode apart, the countdown
// and the clock, a ball in flight at the end, pause, relives and the reward, and a plain game
// after a journey level.
#include <set>

#include "engine/ui/text.h"
#include "game/common/saves/settings_keys.h"
#include "game/modes/mode_fixture.h"
#include "game/player/wallet.h"

namespace modes_test {
namespace {

using game::GameModel;
using game::SingleType;

// Where a mode puts the shooter: Own changes the spot from shot to shot, Fixed keeps a single one,
// and Rack keeps one for five balls and then moves on.
enum class Placement { Own, Fixed, Rack };

// What one mode is expected to do. The model decides what ends the game, balls for COUNT and the
// clock for TIME, and with it which starting value and which end the test checks.
struct ModeRow {
  SingleType type;
  GameModel model;
  std::vector<int> bonusWeights;  ///< the hoop's five slots: score 2/4/6, ball, time
  Placement placement;
  bool offersRelive;
  // Points at a shared settings key and does not own it. The test reads every row's key to see
  // that a game wrote to its own record alone.
  const game::SettingsKey* record;
};

const std::vector<ModeRow>& Rows() {
  static const std::vector<ModeRow> rows = {
      {SingleType::ARCADE, GameModel::COUNT, {25, 25, 25, 25, 0}, Placement::Own, true, &game::keys::RecordArcade},
      {SingleType::TIME_ATTACK, GameModel::TIME, {25, 25, 25, 0, 25}, Placement::Own, true, &game::keys::RecordAttack},
      {SingleType::NOT_MISS, GameModel::COUNT, {33, 33, 33, 0, 0}, Placement::Own, true, &game::keys::RecordNotMiss},
      {SingleType::FREE_THROW, GameModel::COUNT, {25, 25, 25, 25, 0}, Placement::Fixed, true,
       &game::keys::RecordFreeThrow},
      {SingleType::THREE_POINT, GameModel::TIME, {25, 25, 25, 0, 25}, Placement::Rack, false,
       &game::keys::RecordThreePoint},
  };
  return rows;
}

// The fixture supplies short games of 3 balls or 6 seconds through tables_, and Play starts a mode
// and sets c_. A test that needs other limits has to change tables_ before it calls Play.
class SingleModesTest : public ModeFixture {};

TEST_F(SingleModesTest, EveryModePlaysByItsRow) {
  for (const ModeRow& row : Rows()) {
    SCOPED_TRACE(game::SingleTypeName(row.type));
    // The framework has already run SetUp once, so each row tears that down first and builds a
    // fresh court. The last row's court is left for the framework's own TearDown.
    TearDown();
    SetUp();
    Play(row.type);
    if (HasFatalFailure()) return;
    EXPECT_EQ(c_->_gameModel, row.model);
    EXPECT_EQ(game::HoopCore::share->_probs, row.bonusWeights);
    EXPECT_EQ(row.model == GameModel::COUNT ? c_->LeftBall() : c_->LeftTime(), row.model == GameModel::COUNT ? 3 : 6);

    // Misses until the game runs out: the balls in the count modes, the clock in the others.
    std::vector<engine::Vector3> spots;
    int misses = 0;
    // The cap of 8 keeps a game that never ends from looping forever. The checks after the loop
    // then report it.
    while (!c_->WaitsForPlayer() && misses < 8) {
      if (!RunUntil([&] { return CanShoot() || c_->WaitsForPlayer(); }, 900)) break;
      if (c_->WaitsForPlayer()) break;
      // In the clock's last second a swipe may straddle its end and never be a shot: the clock
      // runs out on its own.
      if (row.model == GameModel::TIME && c_->LeftTime() <= 1) {
        RunUntil([&] { return c_->WaitsForPlayer(); }, 240);
        break;
      }
      // The spot is recorded before the shot, because the mode may move the shooter as soon as the
      // ball is judged.
      spots.push_back(Spot());
      // Every shot here misses, so this score of 7 is still the final one when the records are
      // read at the end.
      if (misses == 0) c_->Player().SetScore(7);  // something worth a record
      const Verdict v = Miss();
      ASSERT_FALSE(v.goal);
      ++misses;
      if (row.model == GameModel::COUNT) {
        EXPECT_EQ(c_->LeftBall(), 3 - misses);
      }
      // The end of the game comes some frames after the verdict. Waiting here lets the loop see it
      // and not start another shot.
      RunUntil([&] { return CanShoot() || c_->WaitsForPlayer(); }, 240);
    }
    if (row.model == GameModel::COUNT) {
      EXPECT_EQ(misses, 3) << "the last ball missed ends the game";
    } else {
      EXPECT_EQ(c_->LeftTime(), 0) << "the clock ends the game";
    }
    // With a single spot the comparison below would be true for any mode and prove nothing.
    ASSERT_GE(spots.size(), 2u);
    const bool allSame = std::all_of(spots.begin(), spots.end(), [&](const engine::Vector3& p) {
      return engine::math::Distance(p, spots.front()) < 1e-3f;
    });
    // A six-second clock ends before the first rack's five balls are used up, so the rack mode
    // also shows one spot here. The move between racks has its own test.
    EXPECT_EQ(allSame, row.placement != Placement::Own) << "own spots, or one (the free-throw line, the first rack)";

    // Where a relive is offered the game is not over until it is declined. The mode without an
    // offer ends by itself.
    EXPECT_EQ(c_->ReliveOffered(), row.offersRelive);
    if (row.offersRelive) {
      EXPECT_FALSE(c_->IsOver());
      c_->DeclineRelive();
    }
    EXPECT_TRUE(c_->IsOver());
    for (const ModeRow& other : Rows())
      EXPECT_EQ(other.record->GetInt(), other.type == row.type ? 7 : 0) << other.record->key;
  }
}

TEST_F(SingleModesTest, ThreePointShootsFiveRacksAndEndsAtTheTwentyFifthBall) {
  // With 600 seconds on the clock only the balls can end the game, which is what this test is
  // about.
  tables_.modes[static_cast<int>(SingleType::THREE_POINT)].gameTime = 600;
  Play(SingleType::THREE_POINT);
  auto* three = dynamic_cast<game::ThreePointController*>(c_);
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(three->ballText->GetText(), "25 / 25");
  std::vector<engine::Vector3> spots;
  int timeLeft = 0;
  for (int shot = 0; shot < 25; ++shot) {
    ASSERT_TRUE(RunUntil([&] { return CanShoot(); }, 900)) << "shot " << shot;
    spots.push_back(Spot());
    // Read before each shot, so after the loop it holds the time left when the 25th ball was
    // ready.
    timeLeft = c_->LeftTime();
    Miss();
  }
  for (int rack = 0; rack < 5; ++rack)
    for (int i = 1; i < 5; ++i) EXPECT_LT(engine::math::Distance(spots[rack * 5 + i], spots[rack * 5]), 1e-3f);
  // Compares the first ball of each rack with the first of the one before, such as ball 5 with
  // ball 0. The loop above has shown that the balls within a rack share their spot.
  for (int rack = 1; rack < 5; ++rack) EXPECT_GT(engine::math::Distance(spots[rack * 5], spots[rack * 5 - 5]), 0.5f);
  EXPECT_EQ(three->ballText->GetText(), "0 / 25");
  EXPECT_GT(three->ballText->GetColor().r, 0.8f);
  EXPECT_LT(three->ballText->GetColor().g, 0.3f) << "red at five or fewer";
  EXPECT_GT(timeLeft, 100) << "time was left";
  // The end follows a second after the last verdict, so 1.2 s is enough to reach it.
  Seconds(1.2);
  EXPECT_FALSE(c_->ReliveOffered());
  EXPECT_TRUE(c_->IsOver());
}

// The shipped clock holds the five racks at the pace the mode's table assumes: each ball flicked
// after a look of 1.3 s once it is ready, real flights, every one a miss (no time bonus helps).
TEST_F(SingleModesTest, ThreePointsShippedClockHoldsItsRacksAtTheTablesPace) {
  constexpr double kLookSeconds = 1.3;
  // Replaces the fixture's short limits with the shipped ones. It has to come before Play, or the
  // game would start on the short clock.
  tables_ = game::ModeTables::Load();
  Play(SingleType::THREE_POINT);
  int clock = c_->LeftTime();  // as the last judged ball found it
  for (int shot = 0; shot < 25; ++shot) {
    // The wait also ends when the clock reaches 0, so the next check can name the ball that came
    // too late and not just time out.
    ASSERT_TRUE(RunUntil([&] { return CanShoot() || c_->LeftTime() == 0; }, 900)) << "ball " << shot + 1;
    ASSERT_GT(c_->LeftTime(), 0) << "the clock ran out before ball " << shot + 1 << " of 25";
    Seconds(kLookSeconds);
    const game::PlannedSwipe wide = game::PracticeCourt::PlanSwipe(*shooter_, 0.2f, 200);
    ASSERT_TRUE(wide.valid);
    const std::size_t judged = verdicts_.size();
    script_.Swipe(wide.from, wide.to, 12);
    ASSERT_TRUE(RunUntil([&] {
      if (verdicts_.size() > judged) return true;
      // Updated on every frame in which the ball is still unjudged. After the loop it holds the
      // last reading before the 25th verdict, whatever the clock does afterwards.
      clock = c_->LeftTime();
      return false;
    }, 900)) << "ball " << shot + 1 << " was never judged";
    ASSERT_FALSE(verdicts_.back().goal);
  }
  EXPECT_GT(clock, 0) << "the clock ran out before the 25th ball was judged";
  Seconds(1.2);
  EXPECT_TRUE(c_->IsOver()) << "the 25th ball ends the game";
}

TEST_F(SingleModesTest, CountdownAndClockPlayTheirSounds) {
  Play(SingleType::TIME_ATTACK);
  game::GameSoundController* sound = game::GameSoundController::share;
  ASSERT_NE(sound, nullptr);
  std::vector<int> shown;
  // The condition runs once a frame and doubles as a recorder, adding a value only when it differs
  // from the last. A countdown of 0 is left out, so the list ends at 1.
  ASSERT_TRUE(RunUntil([&] {
    if (c_->CountDown() && (shown.empty() || shown.back() != c_->CountDown())) shown.push_back(c_->CountDown());
    return !c_->IsTimeOut();
  }, 400));
  EXPECT_EQ(shown, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(PlayedCount(sound->fightBegin), 1);
  EXPECT_EQ(PlayedCount(sound->countDown), 3);
  std::vector<int> clock;
  ASSERT_TRUE(RunUntil([&] {
    if (clock.empty() || clock.back() != c_->LeftTime()) clock.push_back(c_->LeftTime());
    return c_->LeftTime() == 0;
  }, 600));
  EXPECT_EQ(clock, (std::vector<int>{6, 5, 4, 3, 2, 1, 0}));
  // The clock shows seven values, 6 to 0, but gives only five alerts. The end has its own sound,
  // which plays once.
  EXPECT_EQ(PlayedCount(sound->timeAlert), 5);
  EXPECT_EQ(PlayedCount(sound->timeOut), 1);
  EXPECT_TRUE(c_->IsTimeOut());
  Seconds(1.1);
  EXPECT_TRUE(c_->ReliveOffered());
}

TEST_F(SingleModesTest, ABallInFlightAtTheEndIsJudgedBeforeTheTimeOut) {
  Play(SingleType::TIME_ATTACK);
  // Launch at the start of the last second; the flight lasts over a second.
  ASSERT_TRUE(RunUntil([&] { return c_->LeftTime() == 2 && CanShoot(); }, 900));
  ASSERT_TRUE(RunUntil([&] { return c_->LeftTime() == 1; }, 90));
  const game::PlannedSwipe swipe = game::PracticeCourt::PlanSwipe(*shooter_);
  const std::size_t before = verdicts_.size();
  script_.Swipe(swipe.from, swipe.to, 12);
  ASSERT_TRUE(RunUntil([&] { return c_->LeftTime() == 0; }, 120));
  // The test rests on this: if the ball had landed already, the checks below would say nothing
  // about a late verdict.
  ASSERT_TRUE(shooter_->BallIsShooting()) << "the ball should still fly at 0";
  EXPECT_TRUE(c_->IsTimeOut()) << "no new release once the clock is out";
  EXPECT_FALSE(c_->ReliveOffered());
  ASSERT_TRUE(RunUntil([&] { return verdicts_.size() > before; }, 300));
  const int score = c_->GetScore();
  if (verdicts_.back().goal) {
    EXPECT_GT(score, 0) << "the last ball scores";
  }
  // The two waits bracket the one-second delay, counted from the verdict and not from the clock's
  // end: no offer at 0.9 s, an offer at 1.2 s.
  Seconds(0.9);
  EXPECT_FALSE(c_->ReliveOffered()) << "the offer waits 1 s after the judgement";
  Seconds(0.3);
  EXPECT_TRUE(c_->ReliveOffered());
  EXPECT_EQ(c_->GetScore(), score);
}

TEST_F(SingleModesTest, PauseFreezesTheClockTheDecayAndTheBonusTimer) {
  // The usual 6 seconds would leave little room for the play before and after the pause.
  tables_.modes[static_cast<int>(SingleType::TIME_ATTACK)].gameTime = 60;
  Play(SingleType::TIME_ATTACK);
  ASSERT_TRUE(RunUntil([&] { return !c_->IsTimeOut(); }, 400));
  // Stops the clock about halfway through a second. Resuming for 1.05 s goes from 1.5 to 2.55 s of
  // play and so crosses one tick, not two.
  Seconds(1.5);
  c_->Player().SetEnergy(50);
  c_->PauseBtnCallback();
  EXPECT_TRUE(c_->IsPause());
  const int left = c_->LeftTime();
  const float energy = c_->Player().Energy(), bonus = c_->_bonusUpdateTime;
  Seconds(3);
  // The paused values are compared for exact equality, because a frozen timer must not creep even
  // by a fraction.
  EXPECT_EQ(c_->LeftTime(), left);
  EXPECT_EQ(c_->Player().Energy(), energy);
  EXPECT_EQ(c_->_bonusUpdateTime, bonus);
  c_->ResumeBtnCallback();
  EXPECT_FALSE(c_->IsPause());
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  Seconds(1.05);
  EXPECT_EQ(c_->LeftTime(), left - 1);
  EXPECT_LT(c_->Player().Energy(), energy);
  EXPECT_GT(c_->_bonusUpdateTime, bonus);
}

TEST_F(SingleModesTest, ReliveByVideoOnceThenByCashAndTheRewardIsPaidOnce) {
  Play(SingleType::ARCADE);
  // Misses until the game waits for the player's answer. It is used again after each relive, when
  // there are only 2 balls to lose.
  auto runOut = [&] {
    while (!c_->WaitsForPlayer()) {
      ASSERT_TRUE(RunUntil([&] { return CanShoot() || c_->WaitsForPlayer(); }, 900));
      if (c_->WaitsForPlayer()) break;
      Miss();
      RunUntil([&] { return CanShoot() || c_->WaitsForPlayer(); }, 240);
    }
  };
  runOut();
  ASSERT_TRUE(c_->ReliveOffered());
  c_->ReliveByVideo();
  EXPECT_TRUE(c_->IsVideoReliveMax());
  EXPECT_EQ(c_->LeftBall(), 2);
  EXPECT_FALSE(c_->ReliveOffered());
  runOut();
  ASSERT_TRUE(c_->ReliveOffered());
  // The one video relive is spent, so this call changes nothing and the offer stays open for cash
  // or a refusal.
  c_->ReliveByVideo();
  EXPECT_TRUE(c_->ReliveOffered()) << "a second video relive is not offered";
  game::GlobalData* data = game::GlobalData::share;
  EXPECT_FALSE(c_->ReliveByCash()) << "no cash";
  EXPECT_TRUE(c_->ReliveOffered());
  EXPECT_EQ(data->GetUserMoney(game::MoneyType::Cash), 0);
  game::Wallet::Earn(game::MoneyType::Cash, 5, "the test's cash");
  EXPECT_TRUE(c_->ReliveByCash());
  // A relive costs 2 cash: 5 earned leaves 3. The refused attempt before it took nothing.
  EXPECT_EQ(data->GetUserMoney(game::MoneyType::Cash), 3);
  EXPECT_EQ(c_->LeftBall(), 2);
  EXPECT_EQ(c_->_videoReliveTimes, 1) << "cash does not count as a video";
  runOut();
  // Sets the tallies by hand once play has stopped, so the reward is known in advance: 3 x 2 = 6,
  // 41 / 2 = 20 in whole numbers and 2 x 5 = 10, together 36.
  c_->_player.SetScore(41);
  c_->_player.SetClearGoals(3);
  c_->_player.SetHoopGoals(2);
  const int coins = data->GetUserMoney(game::MoneyType::Coin);
  c_->DeclineRelive();
  EXPECT_EQ(data->GetUserMoney(game::MoneyType::Coin), coins + 36) << "3 x 2 + 41 / 2 + 2 x 5";
  // Both ways of ending the game are tried again on a finished one, and neither may pay a second
  // time.
  c_->GameOver();
  c_->DeclineRelive();
  EXPECT_EQ(data->GetUserMoney(game::MoneyType::Coin), coins + 36) << "once a game";

  // A replay is a new game: score 0, no video used, a fresh countdown.
  c_->ReplayBtnCallback();
  EXPECT_EQ(c_->GetScore(), 0);
  EXPECT_FALSE(c_->IsVideoReliveMax());
  EXPECT_EQ(c_->LeftBall(), 3);
  Seconds(0.1);
  EXPECT_EQ(c_->CountDown(), 3);
}

// The result shows the record's sting for a new record only, and the coin sound with the reward
// it shows.
TEST_F(SingleModesTest, TheResultStingsANewRecordOnlyAndRingsTheCoinsItPays) {
  const struct {
    int record, score;
    bool newRecord;
  } cases[] = {{50, 7, false}, {5, 7, true}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.record);
    game::keys::RecordArcade.SetInt(row.record);
    // Both rows run within one test without a teardown, so the sounds of the first would otherwise
    // be counted in the second.
    engine::AudioDevice::ClearRecord();
    Play(SingleType::ARCADE);
    c_->Player().SetScore(row.score);
    while (!c_->WaitsForPlayer()) {
      ASSERT_TRUE(RunUntil([&] { return CanShoot() || c_->WaitsForPlayer(); }, 900));
      if (!c_->WaitsForPlayer()) Miss();
      RunUntil([&] { return CanShoot() || c_->WaitsForPlayer(); }, 240);
    }
    c_->DeclineRelive();
    ASSERT_TRUE(c_->IsOver());
    Seconds(0.1);
    // The record keeps the higher value: 50 against 7 stays 50, and 5 against 7 becomes 7.
    EXPECT_EQ(game::keys::RecordArcade.GetInt(), std::max(row.record, row.score));
    game::GameSoundController* sound = game::GameSoundController::share;
    EXPECT_EQ(PlayedCount(sound->recordSting), row.newRecord ? 1 : 0);
    // The coin sound is due only if something was paid. A score of 7 with no goals gives 7 / 2 = 3
    // coins.
    ASSERT_GT(c_->_lastReward, 0);
    EXPECT_EQ(PlayedCount(sound->getCoin), 1) << "the reward on the result";
    EXPECT_EQ(PlayedCount(sound->crowdSigh), 3) << "a sigh a miss";
  }
}

// A ball through the net swishes when it touched nothing, and drops in with the net's rattle
// when it touched the ring or the board.
TEST_F(SingleModesTest, ACleanGoalSwishesAndARimInRattles) {
  // Ten shots are tried below, more than the usual three balls allow.
  tables_.modes[static_cast<int>(SingleType::ARCADE)] = {12, 60, 2, 2};
  Play(SingleType::ARCADE);
  game::GameSoundController* sound = game::GameSoundController::share;
  // Each of these sounds has several clips, so the plays are summed over the whole set and it does
  // not matter which one was picked.
  auto played = [&](const std::vector<engine::AudioClipPtr>& clips) {
    int n = 0;
    for (const auto& clip : clips) n += PlayedCount(clip);
    return n;
  };
  int clean = 0, touched = 0;
  // The aim moves from the centre outwards to 24 pixels on both sides, to get clean goals as well
  // as goals off the rim.
  for (float aside : {0.0f, 14.0f, 0.0f, -14.0f, 18.0f, -18.0f, 21.0f, -21.0f, 24.0f, -24.0f}) {
    // Counts are taken before each shot and compared as differences, since the record keeps
    // growing over the loop.
    const int swishes = played(sound->ballSwish), rattles = played(sound->ballImpactNet);
    const Verdict v = Shoot(0.2f, aside);
    if (!v.goal) continue;
    const bool isClean = v.type == game::GoalType::CLEAR;
    (isClean ? clean : touched) += 1;
    EXPECT_EQ(played(sound->ballSwish) - swishes, isClean ? 1 : 0) << aside;
    EXPECT_EQ(played(sound->ballImpactNet) - rattles, isClean ? 0 : 1) << aside;
  }
  // Misses are skipped above, so without these two checks the test could pass with one kind of
  // goal never heard.
  EXPECT_GT(clean, 0) << "no clean goal to hear";
  EXPECT_GT(touched, 0) << "no rim-in to hear";
}

// A board goal takes the bonus on show; a ball or seconds are added to what the game has left.
TEST_F(SingleModesTest, ABoardGoalTakesABallOrSecondsBonus) {
  struct Case {
    SingleType type;
    std::vector<int> weights;  // the hoop's five slots: score 2/4/6, ball, time
    int moreBalls, moreSeconds;
  };
  // All the weight sits on one slot, so the draw is certain: the ball in the count mode, the
  // seconds in the clock mode.
  for (const Case& k : {Case{SingleType::ARCADE, {0, 0, 0, 100, 0}, 1, 0},
                        Case{SingleType::TIME_ATTACK, {0, 0, 0, 0, 100}, 0, 5}}) {
    SCOPED_TRACE(game::SingleTypeName(k.type));
    TearDown();
    SetUp();
    Play(k.type);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([&] { return CanShoot(); }));
    game::HoopCore* hoop = game::HoopCore::share;
    hoop->SetPercent(k.weights);
    hoop->ShowBonus();
    ASSERT_TRUE(hoop->IsBonusShow());
    const int balls = c_->LeftBall(), seconds = c_->LeftTime();
    // Raising the event scores without throwing a ball, and no frame runs before the checks. The
    // counts therefore change by the bonus alone: 3 balls become 4.
    shooter_->EventOnGoal.Raise(game::GoalType::HOOP, shooter_);
    EXPECT_FALSE(hoop->IsBonusShow()) << "taken";
    EXPECT_EQ(c_->LeftBall(), balls + k.moreBalls);
    EXPECT_EQ(c_->LeftTime(), seconds + k.moreSeconds);
    EXPECT_EQ(c_->GetScore(), 2) << "a board goal's own points";
  }
}

// Once the bonus goes, the next one shows after 4 to 7 seconds of play, each length drawn anew.
TEST_F(SingleModesTest, TheBonusReturnsFourToSevenSecondsAfterItWent) {
  // The 24 waits of at most 7 seconds come to 168 s, well within this clock.
  tables_.modes[static_cast<int>(SingleType::TIME_ATTACK)].gameTime = 600;
  Play(SingleType::TIME_ATTACK);
  ASSERT_TRUE(RunUntil([&] { return CanShoot(); }));
  game::HoopCore* hoop = game::HoopCore::share;
  std::set<int> waits;
  // Many draws are needed because the final check wants all four lengths to turn up, as well as
  // nothing outside them.
  for (int i = 0; i < 24; ++i) {
    hoop->HideBonus();
    int frames = 0;
    while (!hoop->IsBonusShow() && frames < 10 * 60) {
      engine_->Run(1);
      ++frames;
    }
    // Adding 30 before dividing rounds to the nearest second: 241 frames give 271 / 60 = 4, and
    // 299 give 329 / 60 = 5.
    waits.insert((frames + 30) / 60);  // whole seconds, give or take the frame it shows on
  }
  EXPECT_EQ(waits, (std::set<int>{4, 5, 6, 7}));
}

// A bonus that falls due while the ball flies waits for the ball's verdict.
TEST_F(SingleModesTest, ABonusDueInFlightShowsOnlyOnceTheBallIsJudged) {
  tables_.modes[static_cast<int>(SingleType::TIME_ATTACK)].gameTime = 600;
  Play(SingleType::TIME_ATTACK);
  ASSERT_TRUE(RunUntil([&] { return CanShoot(); }));
  game::HoopCore* hoop = game::HoopCore::share;
  hoop->HideBonus();
  // Released just before the bonus is due; the flight lasts over a second.
  Seconds(c_->_hoopBonusCond - 0.5);
  ASSERT_FALSE(hoop->IsBonusShow());
  // Aimed 200 pixels aside so that the ball misses, and no goal can take the bonus that the test
  // is waiting for.
  const game::PlannedSwipe swipe = game::PracticeCourt::PlanSwipe(*shooter_, 0.2f, 200);
  const std::size_t before = verdicts_.size();
  script_.Swipe(swipe.from, swipe.to, 12);
  ASSERT_TRUE(RunUntil([&] { return shooter_->BallIsShooting(); }, 60));
  int inFlight = 0;
  bool shownInFlight = false;
  // The bonus is looked at before each frame runs, so the frame that brings the verdict is not
  // counted as flight.
  while (verdicts_.size() == before && inFlight < 600) {
    shownInFlight = shownInFlight || hoop->IsBonusShow();
    engine_->Run(1);
    ++inFlight;
  }
  // The swipe began half a second before the bonus was due, so more than 30 frames of flight take
  // the ball past that moment.
  ASSERT_GT(inFlight, 30) << "the ball landed before the bonus fell due";
  EXPECT_FALSE(shownInFlight) << "shown with the ball in the air";
  EXPECT_TRUE(RunUntil([&] { return hoop->IsBonusShow(); }, 3));
}

TEST_F(SingleModesTest, APlainGameAfterALevelRunsWithoutTheLevelsLimits) {
  // The level lives on this function's stack and the manager holds only a pointer to it. The plain
  // choice below clears that pointer before the level goes away.
  game::LevelProfile level;
  level.id = 1;
  level.singleType = SingleType::ARCADE;
  level.limitBall = 7;
  level.targetType = game::LevelTargetType::ScoreAtLeast;
  level.target = 1000;
  Play(SingleType::ARCADE, [&] { game::GameManager::share->currentLevel = &level; });
  EXPECT_EQ(c_->LeftBall(), 7) << "the level's ball limit";

  // The menus choose a plain arcade game next.
  game::GameManager::share->ChoosePlainGame(SingleType::ARCADE, 1);
  EXPECT_EQ(game::GameManager::share->currentLevel, nullptr);
  EXPECT_EQ(game::GameManager::share->currentTask, nullptr);
  // Loads the scene directly and not through Play, so that what the plain choice left in the
  // manager is all that sets up this game.
  ASSERT_TRUE(engine_->Scenes().LoadSceneNow("S1"));
  engine_->Run(3);
  // The load replaced the scene and its controller, so c_ has to be fetched again before it is
  // used.
  c_ = dynamic_cast<game::SingleModelController*>(game::GameController::share);
  ASSERT_NE(c_, nullptr);
  EXPECT_EQ(c_->GetCurrentLevel(), nullptr);
  // The ball count is back to the table's 3, so the level's 7 did not carry over.
  EXPECT_EQ(c_->LeftBall(), 3);
}

TEST_F(SingleModesTest, NoControllerWithoutAChoice) {
  ASSERT_TRUE(engine_->Scenes().LoadSceneNow("S1"));
  // Set after the load but before the first frame, which is early enough for the scene to act on
  // it.
  game::GameManager::share->playMode = game::ControllerMode::None;
  engine_->Run(3);
  EXPECT_EQ(engine_->Scenes().ActiveScene()->FindComponent<game::SingleModelController>(), nullptr);
  game::GameManager::share->playMode = game::ControllerMode::Single;
  // The second case has a valid play mode but no single mode, so the choice fails one stage later
  // than in the first.
  game::GameManager::share->singleModeType = SingleType::NONE;
  ASSERT_TRUE(engine_->Scenes().LoadSceneNow("S1"));
  engine_->Run(3);
  EXPECT_EQ(engine_->Scenes().ActiveScene()->FindComponent<game::SingleModelController>(), nullptr)
      << "an unknown mode activates nothing";
}

}  // namespace
}  // namespace modes_test
