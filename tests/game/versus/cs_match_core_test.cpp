// The bracket on the real persistent object with the real settings store: the draw, the
// computer ties, the stages, the messages and every payment.
#include "support/venue_override.h"
#include "game/versus/cs_match_core.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <set>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "game/common/saves/settings_keys.h"
#include "game/player/global_data.h"
#include "game/player/player_fixture.h"
#include "game/player/wallet.h"

using game::CSMatchCore;
using game::CSMatchGroup;
using game::CSStatus;
using game::GlobalData;
using game::MoneyType;

namespace {

// Each test gets a persistent object carrying GlobalData. From there a test either calls Add(),
// which puts the core on that object and reaches it through CSMatchCore::share, or builds a local
// CSMatchCore and calls Begin() itself, which needs no frame to make the draw.
struct BracketTest : EconomyTest {
  engine::Object* persistent = nullptr;
  GlobalData* data = nullptr;

  void SetUp() override {
    EconomyTest::SetUp();
    persistent = scene().CreateObject("Global");
    data = persistent->AddComponent<GlobalData>();
    Frame();
  }
  // The seed is set before Open() because the draw happens in the frame that follows. Seeding
  // after that frame would leave the draw to whatever random numbers came before.
  CSMatchCore* Add(std::uint32_t seed = 7) {
    engine::Random::Seed(seed);
    CSMatchCore::Open();
    Frame();  // its Start makes the draw
    return CSMatchCore::share;
  }
  int Coins() const { return data->GetUserMoney(MoneyType::Coin); }
  /// Plays the player's tie of the current stage to `mine`:`theirs`, then the next stage.
  static void PlayStage(CSMatchCore& core, int mine, int theirs) {
    // The order matters: DoAI() decides the computer ties and leaves the player's, RecordMyTie()
    // fills in that one, and only then does DoGroup() have a winner in every tie to pair for the
    // next stage.
    core.DoAI();
    core.RecordMyTie(mine, theirs);
    core.DoGroup();
  }
};

// A decided tie is the best of three sets, so one side has exactly 2 and the other 0 or 1. That
// admits 2:0, 2:1, 0:2 and 1:2, and rejects 0:0, 1:1 and 2:2.
bool Allowed(const CSMatchGroup& g) {
  return (g.score1 == 2 && (g.score2 == 0 || g.score2 == 1)) || (g.score2 == 2 && (g.score1 == 0 || g.score1 == 1));
}

TEST_F(BracketTest, ATournamentRidesOnThePersistentObjectFromOpenToEnd) {
  EXPECT_EQ(CSMatchCore::share, nullptr);
  CSMatchCore* core = CSMatchCore::Open();
  EXPECT_EQ(CSMatchCore::Open(), core) << "an open tournament is kept, not drawn again";
  EXPECT_EQ(persistent->GetComponents<CSMatchCore>().size(), 1u);
  EXPECT_EQ(CSMatchCore::share, core);
  CSMatchCore::End();
  // The component's removal is checked after a frame has run. GlobalData sits on the same object
  // and must outlive the tournament.
  Frame();
  EXPECT_EQ(persistent->GetComponent<CSMatchCore>(), nullptr);
  EXPECT_EQ(CSMatchCore::share, nullptr);
  EXPECT_EQ(GlobalData::share, data);
}

// The result screen only says the tie is over: recording it and moving the bracket are the
// core's, in one step, so a player who leaves the result early still finds the next stage.
TEST_F(BracketTest, AFinishedTieMovesTheBracketOn) {
  CSMatchCore* core = Add();
  ASSERT_EQ(core->Status(), CSStatus::QUARTERFINAL);
  core->DoAI();
  core->FinishMyTie(2, 1);
  EXPECT_EQ(core->Status(), CSStatus::SEMIFINAL);
  ASSERT_NE(core->MyselfGroup(), nullptr) << "the winner plays on";
  // The semi-final tie starts at its own 0:0; the 2:1 just recorded stays with the quarter-final.
  EXPECT_FALSE(core->MyselfGroup()->Decided());
  core->DoAI();
  core->FinishMyTie(0, 2);
  EXPECT_EQ(core->Status(), CSStatus::FINAL);
  EXPECT_EQ(core->MyselfGroup(), nullptr) << "knocked out";
  core->FinishMyTie(2, 0);
  EXPECT_EQ(core->Status(), CSStatus::FINAL) << "no tie of the player's: nothing moves";
}

TEST_F(BracketTest, TheDrawPlacesAllEightOnceWhateverTheSeed) {
  std::set<int> playerSlots;
  for (std::uint32_t seed : {1u, 2u, 3u, 17u, 99u, 1234u, 40000u, 777777u, 31u, 5u, 8u, 13u}) {
    CSMatchCore core;
    engine::Random::Seed(seed);
    core.Begin({"1111", "Me", 100});
    ASSERT_EQ(core.Status(), CSStatus::QUARTERFINAL);
    EXPECT_TRUE(core.MatchSuccess());
    EXPECT_TRUE(core.Promoted());
    ASSERT_EQ(core.QuarterfinalGroups().size(), 4u);
    // A multiset, because two computer entrants may draw the same id and name; a plain set would
    // fold them together and count fewer than eight.
    std::multiset<std::string> seen;
    // Slots run 0 to 7 through the bracket, two to a tie: the second side of the third tie is slot
    // 5.
    int slot = 0;
    for (const CSMatchGroup& g : core.QuarterfinalGroups()) {
      ASSERT_TRUE(g.hasPlayer2);
      EXPECT_FALSE(g.Decided());
      for (const auto* p : {&g.player1, &g.player2}) {
        seen.insert(p->id + "/" + p->name);
        if (p->id == "1111") playerSlots.insert(slot);
        ++slot;
      }
    }
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_EQ(seen.count("1111/Me"), 1u) << "seed " << seed;
    ASSERT_NE(core.Competitor(), nullptr);
    EXPECT_NE(core.Competitor()->id, "1111");
    for (const auto& p : core._players) {
      if (p.id != "1111") {
        // Computer ids start at 2222, so none can equal the player's "1111", the id these tests
        // use to find the player.
        EXPECT_TRUE(std::stoi(p.id) >= 2222 && std::stoi(p.id) <= 9998) << p.id;
      }
    }
  }
  // Over the seeds the player turns up on either side of several ties.
  EXPECT_GE(playerSlots.size(), 4u);
}

TEST_F(BracketTest, EntrantsComeFromTheTableOrAreGenerated) {
  CSMatchCore core;
  // A table shorter than the bracket is used in full and the rest is made up: 8 places less the
  // player and these two leaves the 5 generated entrants counted below.
  core._entrantTable = {{"", "Rico", 90}, {"", "Tam", 110}};
  core.Begin({"1111", "Me", 100});
  std::multiset<std::string> names;
  for (const auto& p : core._players) names.insert(p.name);
  EXPECT_EQ(names.count("Rico"), 1u);
  EXPECT_EQ(names.count("Tam"), 1u);
  int generated = 0;
  for (const auto& p : core._players)
    if (p.name.rfind("Player", 0) == 0) {
      ++generated;
      EXPECT_EQ(p.force, 100);
      // "Player" is six characters long, so the number begins at index 6.
      const int n = std::stoi(p.name.substr(6));
      EXPECT_TRUE(n >= 111 && n <= 998) << p.name;
    }
  EXPECT_EQ(generated, 5);

  // The unnamed stream closes at the end of the statement, so the file is complete before
  // LoadEntrants() opens it. An "entrants" value that is not a list makes the whole load fail.
  std::ofstream(dir / "bad.json") << "{\"entrants\": 3}";
  EXPECT_FALSE(CSMatchCore::LoadEntrants((dir / "bad.json").string()));
  std::ofstream(dir / "good.json") << R"({"entrants":[{"name":"A","force":90},{"force":5},{"name":"B"}]})";
  auto good = CSMatchCore::LoadEntrants((dir / "good.json").string());
  ASSERT_TRUE(good);
  // The entry without a name is dropped and does not fail the load, so B becomes index 1. B has no
  // force and takes the default of 100.
  ASSERT_EQ(good->size(), 2u);
  EXPECT_EQ((*good)[1].force, 100);
  ASSERT_TRUE(CSMatchCore::LoadEntrants());  // the shipped table
  // Seven entrants and the player fill the eight places, so the shipped table leaves none to
  // generate.
  EXPECT_EQ(CSMatchCore::LoadEntrants()->size(), 7u);
}

TEST_F(BracketTest, ComputerTiesEndOnTheFourScoresAndThePlayersTieIsLeft) {
  std::set<std::pair<int, int>> scores;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    CSMatchCore core;
    engine::Random::Seed(seed);
    core.Begin({"1111", "Me", 100});
    core.DoAI();
    for (const CSMatchGroup& g : core.QuarterfinalGroups()) {
      // Compared by address: MyselfGroup() has to point into the very list that
      // QuarterfinalGroups() returns, not at a copy.
      if (&g == core.MyselfGroup()) {
        EXPECT_EQ(g.score1 + g.score2, 0);
        continue;
      }
      EXPECT_TRUE(Allowed(g)) << g.score1 << ":" << g.score2;
      scores.insert({g.score1, g.score2});
    }
    // Semi-finals: the same; the final has nothing to decide.
    core.RecordMyTie(2, 1);
    core.DoGroup();
    ASSERT_EQ(core.Status(), CSStatus::SEMIFINAL);
    ASSERT_TRUE(core.Promoted());
    core.DoAI();
    for (const CSMatchGroup& g : core.SemifinalGroups()) {
      if (&g != core.MyselfGroup()) {
        EXPECT_TRUE(Allowed(g));
      }
    }
    core.RecordMyTie(2, 0);
    core.DoGroup();
    ASSERT_EQ(core.Status(), CSStatus::FINAL);
    core.DoAI();
    // The player won both earlier ties, so the only tie of the final is the player's own, and
    // DoAI() must leave it open.
    EXPECT_FALSE(core.FinalGroups()[0].Decided());
  }
  // Forty seeds with three computer ties each give 120 results, enough for all four allowed scores
  // to turn up.
  EXPECT_EQ(scores.size(), 4u);
}

TEST_F(BracketTest, WinnersMoveOnInDrawOrderAndALoserIsOut) {
  CSMatchCore core;
  engine::Random::Seed(3);
  core.Begin({"1111", "Me", 100});
  PlayStage(core, 1, 2);
  // The bracket moves on even when the player has lost, so the stage alone does not say whether
  // the player is still in; Promoted() and MyselfGroup() do.
  ASSERT_EQ(core.Status(), CSStatus::SEMIFINAL);
  EXPECT_FALSE(core.Promoted());
  EXPECT_EQ(core.MyselfGroup(), nullptr);
  EXPECT_EQ(core.Competitor(), nullptr);
  const auto& qf = core.QuarterfinalGroups();
  ASSERT_EQ(core.SemifinalGroups().size(), 2u);
  // Neighbouring ties feed one semi-final: the winners of quarter-finals 0 and 1 meet in the
  // first, those of 2 and 3 in the second.
  EXPECT_EQ(core.SemifinalGroups()[0].player1.id, qf[0].Winner().id);
  EXPECT_EQ(core.SemifinalGroups()[0].player2.id, qf[1].Winner().id);
  EXPECT_EQ(core.SemifinalGroups()[1].player2.id, qf[3].Winner().id);
  // The semi-final pairings are formed but never decided.
  core.DoAI();
  for (const CSMatchGroup& g : core.SemifinalGroups()) EXPECT_FALSE(g.Decided());
  EXPECT_EQ(core.Message().text, "You lose! Try again to win the reward!");
}

struct PayCase {
  const char* name;
  std::vector<std::pair<int, int>> ties;  // the player's ties, stage by stage
  CSStatus status;
  // The champion is paid four fees, which nets 3 after the one charged; the runner-up gets the fee
  // back, which nets 0; anyone else is down one fee.
  int delta;  // coins after, minus coins before the fee
  const char* text;
};

TEST_F(BracketTest, Payments) {
  const int fee = data->GetTouramentEntryFee(0);
  ASSERT_GT(fee, 0);
  // A final that is not won outright, whether 1:1 or 0:0, counts as runner-up. A player knocked
  // out earlier shows the stage after the lost one, because PlayStage() still advances the
  // bracket.
  const PayCase cases[] = {
      {"champion", {{2, 0}, {2, 1}, {2, 1}}, CSStatus::END, 3 * fee, "Congratulations! You won the tournament!"},
      {"runner-up", {{2, 0}, {2, 0}, {1, 2}}, CSStatus::END, 0, "Congratulations! You are the runner-up!"},
      {"a final left level", {{2, 0}, {2, 0}, {1, 1}}, CSStatus::END, 0, "Congratulations! You are the runner-up!"},
      {"a final never played", {{2, 0}, {2, 0}, {0, 0}}, CSStatus::END, 0, "Congratulations! You are the runner-up!"},
      {"out in the semi-final", {{2, 1}, {0, 2}}, CSStatus::FINAL, -fee, "You lose! Try again to win the reward!"},
      {"out in the quarter-final", {{1, 2}}, CSStatus::SEMIFINAL, -fee, "You lose! Try again to win the reward!"},
      {"left early", {}, CSStatus::QUARTERFINAL, -fee, "The quarter-final will begin!"},
  };
  for (const PayCase& c : cases) {
    SCOPED_TRACE(c.name);
    game::Wallet::Earn(MoneyType::Coin, 10 * fee, "the test's coins");
    // Read after the top-up, since coins left by earlier cases carry over; the checks compare
    // differences, not totals.
    const int before = Coins();
    CSMatchCore* core = Add();
    ASSERT_NE(core, nullptr);
    EXPECT_TRUE(core->ChargeFee(fee));
    EXPECT_TRUE(core->ChargeFee(fee));  // the fee is taken once
    EXPECT_EQ(Coins(), before - fee);
    for (auto [mine, theirs] : c.ties) PlayStage(*core, mine, theirs);
    EXPECT_EQ(core->Status(), c.status);
    EXPECT_EQ(core->Message().text, c.text);
    // Shown twice (and more): paid once.
    core->PayOutcome();
    core->PayOutcome();
    core->PayOutcome();
    EXPECT_EQ(Coins() - before, c.delta);
    // Without this the next case's Open() would keep the old tournament, with its results and its
    // fee already paid.
    CSMatchCore::End();
    Frame();
    EXPECT_EQ(CSMatchCore::share, nullptr);
    EXPECT_EQ(Coins() - before, c.delta);  // leaving pays nothing either
  }
}

// Four times a fee above a quarter of an int is counted in 64 bits: the prize stops at the end
// of an int instead of turning negative, and so does the champion's balance.
TEST_F(BracketTest, APrizeBeyondAnIntStopsAtItsEnd) {
  constexpr int kMax = std::numeric_limits<int>::max();
  // 536870911 times 4 is 2147483644, which still fits; one more gives 2147483648, one past the
  // largest int, so the prize is held at kMax.
  const std::pair<int, int> prizes[] = {{0, 0}, {500, 2000}, {536870911, 2147483644}, {536870912, kMax}, {1000000000, kMax}};
  for (auto [fee, prize] : prizes) EXPECT_EQ(CSMatchCore::Prize(fee), prize) << fee;
  test_support::VenueOverride venues([](game::VenueTable& t) { t.venues[0].touramentEntryFee = 1000000000; });
  // The balance equals the fee exactly, so charging leaves 0 and the whole capped prize can then
  // be seen in the balance.
  game::keys::CoinCount.SetInt(1000000000);
  CSMatchCore* core = Add();
  ASSERT_TRUE(core->ChargeFee(CSMatchCore::EntryFee(1)));
  EXPECT_EQ(Coins(), 0);
  PlayStage(*core, 2, 0);
  PlayStage(*core, 2, 0);
  PlayStage(*core, 2, 0);
  ASSERT_TRUE(core->ChallengeSuccess());
  EXPECT_EQ(core->PayOutcome(), kMax);
  EXPECT_EQ(Coins(), kMax);
}

TEST_F(BracketTest, ShortCoinsTakeNoFeeAndANewTournamentIsAFreshDraw) {
  const int fee = data->GetTouramentEntryFee(0);
  CSMatchCore* core = Add(11);
  EXPECT_FALSE(core->ChargeFee(fee));
  EXPECT_EQ(Coins(), 0);
  EXPECT_FALSE(core->_feePaid);
  // The old bracket is pushed on with no tie decided; none of that may show in the tournament
  // drawn next.
  core->DoGroup();
  CSMatchCore::End();
  Frame();
  core = Add(12);
  EXPECT_EQ(core->Status(), CSStatus::QUARTERFINAL);
  EXPECT_FALSE(core->_feePaid);
  for (const CSMatchGroup& g : core->QuarterfinalGroups()) EXPECT_FALSE(g.Decided());
}

TEST_F(BracketTest, MessagesByState) {
  CSMatchCore core;
  core.Begin({"1111", "Me", 100});
  // A message carries two separate strings, the log line and the text for the screen, and playOn,
  // which is true while the player still has a tie to play.
  EXPECT_EQ(core.Message().log, "1/4 赛开始！");
  EXPECT_TRUE(core.Message().playOn);
  PlayStage(core, 2, 0);
  EXPECT_EQ(core.Message().log, "恭喜进入下一轮！");
  EXPECT_EQ(core.Message().text, "Congratulations! You will move on to the next round!");
  PlayStage(core, 2, 0);
  EXPECT_EQ(core.Status(), CSStatus::FINAL);
  EXPECT_TRUE(core.Message().playOn);
  PlayStage(core, 2, 1);
  EXPECT_EQ(core.Message().log, "夺取总冠军");
  EXPECT_FALSE(core.Message().playOn);
  core.DoGroup();  // END stays END
  EXPECT_EQ(core.Status(), CSStatus::END);
  EXPECT_TRUE(core.ChallengeSuccess());
  // The champion has no tie left at END, so a null group does not by itself mean a knockout;
  // ChallengeSuccess() tells the two apart.
  EXPECT_EQ(core.MyselfGroup(), nullptr);
}

}  // namespace

namespace {
// An entrant's strength as a hand edit may leave it: never a crash, never silently taken.
TEST_F(BracketTest, AnEntrantsStrengthIsAWholeNumberFrom1To200OrSaysWhyNot) {
  // Anything that is not a whole number falls back to 100, so 0.5 is not rounded. Whole numbers
  // outside the range go to the nearer end: -5 and 0 become 1, 1e30 becomes 200.
  const std::pair<const char*, int> cases[] = {
      {"\"90\"", 100}, {"null", 100}, {"{}", 100}, {"true", 100}, {"0.5", 100},
      {"1e30", 200},   {"-5", 1},     {"0", 1},    {"150", 150},
  };
  for (const auto& [force, want] : cases) {
    SCOPED_TRACE(force);
    std::ofstream(dir / "entrants.json", std::ios::trunc)
        << "{\"entrants\": [{\"name\": \"A\", \"force\": " << force << "}]}";
    // Cleared before each load so that the count below covers this file's lines alone.
    engine::Log::ClearTail();
    const auto entrants = CSMatchCore::LoadEntrants((dir / "entrants.json").string());
    ASSERT_TRUE(entrants);
    ASSERT_EQ(entrants->size(), 1u);
    EXPECT_EQ((*entrants)[0].force, want);
    // Each replaced value logs exactly one line. Only the valid case expects 150, so that value
    // marks the one load that must stay silent.
    EXPECT_EQ(engine::Log::Tail().size(), want == 150 ? 0u : 1u);
    if (!engine::Log::Tail().empty()) {
      // The log counts entrants from 1, so the entry at index 0 is named "entrant 1".
      EXPECT_NE(engine::Log::Tail().back().find("entrant 1: \"force\""), std::string::npos) << engine::Log::Tail().back();
    }
  }
}
}  // namespace
