/*
 * Checks the player's stored state, which GlobalData reads from and writes to the settings store:
 * balances, records, switches, the challenge checkpoint, the ball in use and the player card.
 * Money is moved by Wallet and read back through GlobalData, with the store as the state they
 * share. The fixture adds the component without running a frame, so a test that needs the player
 * card calls Frame() first to let Start build it. Relaunch() reopens the file under the same
 * living component, to show that a value was stored. Venue fees and game lengths come from the
 * venue table instead.
 */
#include "support/venue_override.h"
#include "game/player/global_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/player/player_fixture.h"
#include "game/player/wallet.h"
#include "game/versus/cs_match_core.h"

using game::GlobalData;
using game::MoneyType;
using game::SingleType;

namespace {

struct GlobalDataTest : EconomyTest {
  engine::Object* persistent = nullptr;
  GlobalData* data = nullptr;

  void SetUp() override {
    EconomyTest::SetUp();
    persistent = scene().CreateObject("Global");
    data = persistent->AddComponent<GlobalData>();
  }
  void WriteContent(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
  }
};

}  // namespace

TEST_F(GlobalDataTest, FreshInstallDefaults) {
  Frame();  // Start builds the player card
  struct Row {
    const char* what;
    std::function<int()> read;
    int expected;
  };
  // Each value is wrapped in a call that gives an int, so balances, ids and switches fit one
  // table. The tutorial row asks the store with a fallback of 1, so a key not yet written counts
  // as pending.
  const std::vector<Row> rows = {
      {"coins", [&] { return data->GetUserMoney(MoneyType::Coin); }, 0},
      {"cash", [&] { return data->GetUserMoney(MoneyType::Cash); }, 0},
      {"journey level", [&] { return data->GetCurrentJourneyLevel(); }, 1},
      {"challenge record", [&] { return data->GetSingleRecord(SingleType::CHALLENGE); }, 0},
      {"arcade record", [&] { return data->GetSingleRecord(SingleType::ARCADE); }, 0},
      {"time attack record", [&] { return data->GetSingleRecord(SingleType::TIME_ATTACK); }, 0},
      {"not-miss record", [&] { return data->GetSingleRecord(SingleType::NOT_MISS); }, 0},
      {"free throw record", [&] { return data->GetSingleRecord(SingleType::FREE_THROW); }, 0},
      {"three-point record", [&] { return data->GetSingleRecord(SingleType::THREE_POINT); }, 0},
      {"ball in use", [&] { return data->UsingBall(); }, 1},
      {"tutorial pending", [&] { return store().GetInt("New_Guide", 1); }, 1},
      {"music on", [&] { return int(data->IsBMGOn()); }, 1},
      {"sound on", [&] { return int(data->IsAudioOn()); }, 1},
      {"rated", [&] { return int(data->IsRate()); }, 0},
  };
  for (const Row& r : rows) EXPECT_EQ(r.read(), r.expected) << r.what;
  ASSERT_NE(data->Player(), nullptr);
  EXPECT_EQ(data->Player()->name, "New Player");
  EXPECT_EQ(data->Player()->id, "1111");
  EXPECT_EQ(data->Player()->force, 100);
}

TEST_F(GlobalDataTest, ShareIsSetAtCreationAndClearedOnDestroy) {
  // No frame has run yet, so share is set while the component is being added and does not wait for
  // Start.
  EXPECT_EQ(GlobalData::share, data);
  persistent->Destroy();
  Frame();
  EXPECT_EQ(GlobalData::share, nullptr);
}

// Every move goes through the wallet: a charge only when the balance holds it, a payment of 0 or
// more, never MoneyType::None; each move and each refusal is one log line naming its reason.
TEST_F(GlobalDataTest, TheWalletMovesMoneyOnlyAsAskedAndSaysWhy) {
  using game::Wallet;
  // The rows form one running account: coins and cash are the balances after the step, and the
  // next row starts from them. At 500 coins a charge of 501 is refused, 200 leaves 300, and a
  // charge of exactly 300 is allowed and leaves 0. Moving a row changes what the later ones must
  // expect.
  const struct {
    bool earn;
    MoneyType type;
    int amount;
    bool done;
    int coins, cash;
  } steps[] = {
      {true, MoneyType::Coin, 500, true, 500, 0},    {true, MoneyType::Coin, -50, false, 500, 0},
      {true, MoneyType::None, 1000, false, 500, 0},  {true, MoneyType::Cash, 12, true, 500, 12},
      {false, MoneyType::Coin, 501, false, 500, 12}, {false, MoneyType::Coin, -5, false, 500, 12},
      {false, MoneyType::None, 1, false, 500, 12},   {false, MoneyType::Coin, 200, true, 300, 12},
      {false, MoneyType::Coin, 300, true, 0, 12},    {false, MoneyType::Coin, 1, false, 0, 12},
      {false, MoneyType::Coin, 0, true, 0, 12},      {false, MoneyType::Cash, 13, false, 0, 12},
      {true, MoneyType::Coin, 0, true, 0, 12},
  };
  for (const auto& s : steps) {
    // The tail is emptied for each step because all steps give the same reason text, and the count
    // below must be of this step's line alone.
    engine::Log::ClearTail();
    const bool done = s.earn ? Wallet::Earn(s.type, s.amount, "the step's reason")
                             : Wallet::Spend(s.type, s.amount, "the step's reason");
    EXPECT_EQ(done, s.done) << s.earn << " " << s.amount;
    EXPECT_EQ(data->GetUserMoney(MoneyType::Coin), s.coins) << s.earn << " " << s.amount;
    EXPECT_EQ(data->GetUserMoney(MoneyType::Cash), s.cash) << s.earn << " " << s.amount;
    EXPECT_EQ(LogLinesWith("the step's reason"), 1) << s.earn << " " << s.amount;
  }
  EXPECT_EQ(data->GetUserMoney(MoneyType::None), 0);
  Relaunch();
  EXPECT_EQ(store().GetInt("Coin_Count"), 0);
  EXPECT_EQ(store().GetInt("Cash_Count"), 12);
}

// A payment past the end of an int stops there, with one log line; up to it, exact. A balance
// below 0 (a hand-edited file) pays for nothing but can still be paid into.
TEST_F(GlobalDataTest, TheWalletStopsAtTheEndOfAnIntAndSaysSo) {
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Row {
    int start, add, expected;
    bool clamped;
  } rows[] = {
      {kMax - 5, 5, kMax, false}, {kMax - 5, 6, kMax, true}, {kMax, kMax, kMax, true}, {-20, 30, 10, false},
  };
  // The balance is put straight into the store, since the wallet refuses the negative payment that
  // a start of -20 would need. From kMax - 5, adding 5 lands exactly on the limit and logs no
  // clamp, while adding 6 would pass it by 1 and is cut.
  for (const Row& r : rows) {
    store().SetInt("Coin_Count", r.start);
    engine::Log::ClearTail();
    // A payment that is cut short still counts as made, so Earn answers true in the clamped rows
    // too.
    EXPECT_TRUE(game::Wallet::Earn(MoneyType::Coin, r.add, "a test"));
    EXPECT_EQ(data->GetUserMoney(MoneyType::Coin), r.expected) << r.start << " + " << r.add;
    EXPECT_EQ(engine::Log::TailContains("clamped"), r.clamped) << r.start << " + " << r.add;
  }
  store().SetInt("Coin_Count", -20);
  EXPECT_FALSE(game::Wallet::Spend(MoneyType::Coin, 0 + 1, "a test"));
  EXPECT_EQ(data->GetUserMoney(MoneyType::Coin), -20);
}

TEST_F(GlobalDataTest, EachModeKeepsItsRecordUnderItsOwnKey) {
  const std::pair<SingleType, const char*> modes[] = {
      {SingleType::CHALLENGE, "SR_Challenge"},   {SingleType::ARCADE, "SR_Arcade"},
      {SingleType::TIME_ATTACK, "SR_Attack"},    {SingleType::NOT_MISS, "SR_NotMiss"},
      {SingleType::FREE_THROW, "SR_FreeThrow"},  {SingleType::THREE_POINT, "SR_ThreePoint"},
  };
  // The modes get 10, 11, 12 and so on, each a different number, so two modes sharing a key would
  // show as a wrong value.
  int record = 10;
  for (const auto& [type, key] : modes) data->SingleRecordFlush(type, record++);
  // NONE has no record of its own: the 999 must not turn up under another mode, and reading NONE
  // gives 0 at the end.
  data->SingleRecordFlush(SingleType::NONE, 999);
  data->SingleRecordFlush(SingleType::ARCADE, 5);  // unconditional: callers only pass a better one
  Relaunch();
  record = 10;
  for (const auto& [type, key] : modes) {
    // ARCADE was first given 11 and then overwritten with the lower 5. The counter still moves
    // past it, so TIME_ATTACK is expected at 12.
    const int expected = type == SingleType::ARCADE ? 5 : record;
    EXPECT_EQ(store().GetInt(key), expected) << key;
    EXPECT_EQ(data->GetSingleRecord(type), expected) << key;
    ++record;
  }
  EXPECT_EQ(data->GetSingleRecord(SingleType::NONE), 0);
}

TEST_F(GlobalDataTest, SwitchesAreStoredOnAtTheirFirstRead) {
  struct Switch {
    const char* key;
    std::function<bool()> isOn;
    std::function<void(int)> save;
  };
  const Switch switches[] = {
      {"Music", [&] { return data->IsBMGOn(); }, [&](int v) { data->SaveBMGPrefs(v); }},
      {"Audio", [&] { return data->IsAudioOn(); }, [&](int v) { data->SaveAudioPrefs(v); }},
  };
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.key);
    // This has to come before the first isOn(), because that read itself writes the key.
    EXPECT_FALSE(store().HasKey(s.key));
    EXPECT_TRUE(s.isOn());
    // The fallback of -1 tells a stored 1 from a key that is absent.
    EXPECT_EQ(store().GetInt(s.key, -1), 1);
    s.save(0);
    Relaunch();
    EXPECT_FALSE(s.isOn());
    s.save(1);
    EXPECT_TRUE(s.isOn());
  }
  EXPECT_TRUE(data->IsSoundOn());
}

TEST_F(GlobalDataTest, PlayerCardComesAtStartAndReloadsItsName) {
  EXPECT_EQ(data->Player(), nullptr);
  store().SetString("User_Name", "Ann");
  Frame();
  ASSERT_NE(data->Player(), nullptr);
  EXPECT_EQ(data->Player()->name, "Ann");
  // No frame runs between this write and the read below, so Player() has to take the name from the
  // store when called, not only at Start.
  store().SetString("User_Name", "Ann B.");  // the host's user-name answer
  EXPECT_EQ(data->Player()->name, "Ann B.");
}

TEST_F(GlobalDataTest, RateFlagAndBallInUse) {
  data->SetIsRate(true);
  EXPECT_EQ(store().GetInt("isRate"), 1);
  // Any value other than 0 reads as rated, not just the 1 that SetIsRate writes.
  store().SetInt("isRate", 7);
  EXPECT_TRUE(data->IsRate());
  data->SetIsRate(false);
  EXPECT_FALSE(data->IsRate());
  // This test registers no ball 4. The stored id comes back as it is, without a lookup in the ball
  // registry.
  data->SetUsingBall(4);
  Relaunch();
  EXPECT_EQ(data->UsingBall(), 4);
  EXPECT_EQ(store().GetInt("Using_Ball_ID"), 4);
}

TEST_F(GlobalDataTest, ChallengeCheckpointIsWrittenAtFirstReadAndReloaded) {
  Frame();
  game::ChallengeProgress fresh = data->GetChallengeProgress();
  EXPECT_EQ(fresh.level, 0);
  EXPECT_EQ(fresh.score, 0);
  EXPECT_TRUE(store().HasKey("CD_Level"));
  EXPECT_TRUE(store().HasKey("CD_Score"));
  data->SaveChallengeProgress({3, 120});
  Relaunch();
  game::ChallengeProgress back = data->GetChallengeProgress();
  EXPECT_EQ(back.level, 3);
  EXPECT_EQ(back.score, 120);
}

TEST_F(GlobalDataTest, ShippedVenueTablesGiveFiveVenuesAndThePrizeRules) {
  EXPECT_EQ(LogLinesWith("venues:"), 0);
  for (int i = 0; i < 5; ++i) {
    EXPECT_GT(data->GetClassicEntryFee(i), 0);
    // The tournament prize is four times the entry fee, so a fee of 200 pays 800.
    EXPECT_EQ(game::CSMatchCore::Prize(data->GetTouramentEntryFee(i)), 4 * data->GetTouramentEntryFee(i));
    EXPECT_GT(data->GetClassicGameTime(i), 0);
    EXPECT_GT(data->GetTouramentGameTime(i), 0);
    if (i > 0) {
      EXPECT_GT(data->GetClassicEntryFee(i), data->GetClassicEntryFee(i - 1));
    }
  }
  // Indexes run from 0 to 4. One past the end or below 0 reads as 0 instead of reaching outside
  // the table.
  EXPECT_EQ(data->GetClassicEntryFee(5), 0);
  EXPECT_EQ(data->GetTouramentGameTime(-1), 0);
}

TEST_F(GlobalDataTest, FeesAndLengthsAreTheVenueRecords) {
  test_support::VenueOverride venues([](game::VenueTable& t) {
    t.venues[2].classicEntryFee = 500;
    t.venues[2].touramentGameTime = 12;
  });
  EXPECT_EQ(data->GetClassicEntryFee(2), 500);
  EXPECT_EQ(data->GetTouramentGameTime(2), 12);
  // The getters count venues from 0 and Of() counts from 1, so both sides here name the first
  // venue, which the override left alone.
  EXPECT_EQ(data->GetClassicEntryFee(0), game::VenueTable::Current().Of(1).classicEntryFee);
}

