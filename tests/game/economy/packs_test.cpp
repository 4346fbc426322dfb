// The pack table, the row texts, paying for energy and crediting a bought pack.
#include <fstream>

#include "economy_fixture.h"
#include "game/common/saves/settings_keys.h"
#include "game/economy/energy_assistant.h"
#include "game/economy/pack_catalogue.h"
#include "game/economy/pack_texts.h"
#include "game/player/wallet.h"

namespace {
using game::MoneyType;

// Follows packs from table to wallet: PackCatalogue::Read turns a JSON file into currency, energy
// and reward lists, Build registers the currency packs as Purchase entries, and CreditBilling or
// Energy::Buy then changes the player's money and energy. Balances are read back through the
// fixture's data and refused entries through the log, so the wording of a log line is part of what
// is checked. Tests that put objects into the scene run Frame() before they use them. The row
// texts are checked as plain function results.
TEST_F(EconomyTest, RowTexts) {
  EXPECT_EQ(game::PackGainText(1000, 1200), "+20%");
  EXPECT_EQ(game::PackGainText(10, 12), "+20%");
  // A gain of 1000 on 3000 is 33.3 percent; the row shows whole percents.
  EXPECT_EQ(game::PackGainText(3000, 4000), "+33%");
  // No old amount to compare with: the amount alone, no division by zero.
  EXPECT_EQ(game::PackGainText(0, 5), "");
  EXPECT_EQ(game::Thousands(1200), "1,200");
  EXPECT_EQ(game::Thousands(1000000), "1,000,000");
  // 0.99f is not exactly 0.99 in binary, so the text has to be rounded to cents, while a whole
  // price shows no decimals at all.
  EXPECT_EQ(game::PriceText(0.99f), "0.99");
  EXPECT_EQ(game::PriceText(5), "5");
}

TEST_F(EconomyTest, ThePackFileIsCheckedPackByPack) {
  const std::filesystem::path file = dir / "packs.json";
  std::ofstream(file) << R"({
    "currencyPacks": [
      { "id": 1, "purchaseID": "coins.a", "type": "Coin", "price": 0.99, "oldCount": 1000, "nowCount": 1200 },
      { "id": 2, "purchaseID": "coins.a", "type": "Cash", "price": 1.99, "oldCount": 10, "nowCount": 12 },
      { "id": 3, "purchaseID": "cash.a", "type": "Gold", "price": 1.99, "oldCount": 10, "nowCount": 12 },
      { "id": 4, "purchaseID": "cash.b", "type": "Cash", "price": 1.99, "oldCount": 10, "nowCount": 12 },
      { "id": 5, "purchaseID": "cash.c", "type": "Cash", "price": 0, "oldCount": 10, "nowCount": 12 }
    ],
    "energyPacks": [ { "id": 1, "costType": "Coin", "price": 0, "oldCount": 0, "nowCount": 5 } ],
    "rewards": { "timeReward": 40, "videoReward": 2, "coinVideoMaxTimes": 2, "cashVideoMaxTimes": 1 }
  })";
  const game::PackCatalogue::Lists lists = game::PackCatalogue::Read(file);
  // Packs 1 and 4 are left of the five. Each of the others has a single fault: 2 repeats a product
  // id, 3 has an unaccepted type, 5 has a price of 0.
  ASSERT_EQ(lists.currency.size(), 2u);
  EXPECT_EQ(lists.currency[0].purchaseID, "coins.a");
  EXPECT_EQ(lists.currency[0].type, MoneyType::Coin);  // the first of the two "coins.a" stays
  EXPECT_EQ(lists.currency[1].purchaseID, "cash.b");
  EXPECT_EQ(lists.currency[1].id, 4) << "a pack keeps its own id whatever was refused before it";
  EXPECT_EQ(LogLinesWith("currency pack 2 skipped: product id \"coins.a\" is already sold"), 1);
  EXPECT_EQ(LogLinesWith("currency pack 3 skipped"), 1);
  // A pack is never given away by a price of 0.
  EXPECT_EQ(LogLinesWith("currency pack 5 skipped: \"price\" must be a number from 0.01 to 1000000"), 1);
  EXPECT_EQ(LogLinesWith("energy pack 1 skipped: \"price\" must be a number from 0.01"), 1);
  // No usable energy pack: the built-in ones, said once.
  EXPECT_EQ(lists.energy.size(), game::PackCatalogue::BuiltIn().energy.size());
  EXPECT_EQ(LogLinesWith("no usable energy pack"), 1);
  // The rewards are read on their own: refused packs in the same file do not send them back to the
  // built-in values.
  EXPECT_EQ(lists.rewards.timeReward, 40);
  EXPECT_EQ(lists.rewards.cashVideoMaxTimes, 1);

  // A missing file: the built-in lists and one line.
  engine::Log::ClearTail();
  const auto missing = game::PackCatalogue::Read(dir / "none.json");
  EXPECT_EQ(missing.currency.size(), game::PackCatalogue::BuiltIn().currency.size());
  // Counts the whole tail instead of matching a text, so the tail had to be cleared first and any
  // second line fails the test.
  EXPECT_EQ(engine::Log::Tail().size(), 1u);
}

TEST_F(EconomyTest, TheShippedPackFileReadsCleanly) {
  const auto lists = game::PackCatalogue::Read(std::filesystem::path(HOOPFLICK_SOURCE_DIR) / "data/packs.json");
  EXPECT_EQ(LogLinesWith("packs:"), 0);
  EXPECT_GE(lists.currency.size(), 2u);
  EXPECT_GE(lists.energy.size(), 1u);
}

TEST_F(EconomyTest, ABoughtPackIsCreditedOnceByItsProductId) {
  game::PackCatalogue::Lists lists;
  // The ids 3 and 8 leave a gap on purpose: a pack registered by its position in the list would
  // not be found at 8.
  lists.currency = {{3, "coins.a", MoneyType::Coin, 0.99f, 1000, 1200}, {8, "cash.a", MoneyType::Cash, 0.99f, 10, 12}};
  game::PackCatalogue::Build(scene(), lists);
  Frame();
  ASSERT_EQ(game::Purchase::Count(), 2);
  EXPECT_EQ(game::Purchase::all.at(8).purchaseID, "cash.a") << "registered under its table's id";
  int showers = 0;
  auto id = game::Purchase::EventCredited.Subscribe([&](MoneyType) { ++showers; });
  EXPECT_NE(game::Purchase::CreditBilling("cash.a"), nullptr);
  EXPECT_EQ(game::Purchase::CreditBilling("COINS.A"), nullptr);  // exact, case and all
  EXPECT_EQ(data->GetUserMoney(MoneyType::Cash), 12);
  EXPECT_EQ(data->GetUserMoney(MoneyType::Coin), 0);
  // One credit raises the event once, and the refused "COINS.A" raises nothing.
  EXPECT_EQ(showers, 1);
  // The handler holds a reference to the local showers, and the event belongs to the class, not to
  // this test, so it must be removed before the function returns.
  game::Purchase::EventCredited.Unsubscribe(id);
}

TEST_F(EconomyTest, AnEnergyPackChargesWhatItComparesInItsOwnMoney) {
  auto* energy = scene().CreateObject("Energy")->AddComponent<game::EnergyAssistant>();
  Frame();
  // The count goes from 10 to 5 here, then 5 + 3 = 8 after the first pack and 8 + 12 = 20 after
  // the second.
  energy->AddEnergy(-5);
  const game::EnergyProfile half{1, MoneyType::Coin, 0.5f, 0, 3};
  const game::EnergyProfile cashPack{2, MoneyType::Cash, 5, 10, 12};
  // Not a coin: short of coins, and the coin page is the one to open.
  EXPECT_EQ(game::Energy::Buy(half), MoneyType::Coin);
  EXPECT_EQ(energy->EnergyCount(), 5);
  game::Wallet::Earn(MoneyType::Coin, 1, "the test's coins");
  EXPECT_EQ(game::Energy::Buy(half), MoneyType::None);
  EXPECT_EQ(data->GetUserMoney(MoneyType::Coin), 0);  // 0.5 costs one whole coin
  EXPECT_EQ(energy->EnergyCount(), 8);
  game::Wallet::Earn(MoneyType::Cash, 4, "the test's cash");
  // With 4 cash against a price of 5, Buy returns the money that is short and takes none of it;
  // None is the answer for success.
  EXPECT_EQ(game::Energy::Buy(cashPack), MoneyType::Cash);
  EXPECT_EQ(data->GetUserMoney(MoneyType::Cash), 4);
  game::Wallet::Earn(MoneyType::Cash, 1, "the test's cash");
  EXPECT_EQ(game::Energy::Buy(cashPack), MoneyType::None);
  EXPECT_EQ(data->GetUserMoney(MoneyType::Cash), 0);
  EXPECT_EQ(energy->EnergyCount(), 20);
  EXPECT_TRUE(game::keys::EnergyCDEnd.GetString().empty());
}

}  // namespace
