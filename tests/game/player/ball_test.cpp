/*
 * Checks balls from the catalogue table to the running registry: profiles are read from a file or
 * made here, built into scene objects, numbered from 1 and kept in the static Ball::all. Ownership
 * and the ball in use are not kept in that registry but in the settings store, under Ball_ plus
 * the name and under Using_Ball_ID, so the tests also write those keys directly. Build has to run
 * before a lookup by id. The registry outlives a test while the store is new for each, so the
 * fixture empties it before and after.
 */
#include "game/player/ball.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/core/object.h"
#include "game/player/ball_catalogue.h"
#include "game/player/player_fixture.h"

using game::Ball;
using game::BallCatalogue;
using game::BallProfile;
using game::MoneyType;

namespace {

// The id is left unset because registration gives it. Both ballID and name come from the one
// argument, so two profiles of the same name also share a ballID.
BallProfile Profile(const char* name, int price, MoneyType type = MoneyType::Coin) {
  BallProfile p;
  p.ballID = std::string("test.") + name;
  p.name = name;
  p.price = price;
  p.costType = type;
  return p;
}

struct BallTest : EconomyTest {
  void SetUp() override {
    EconomyTest::SetUp();
    Ball::all.clear();
  }
  void TearDown() override {
    Ball::all.clear();
    EconomyTest::TearDown();
  }
};

}  // namespace

TEST_F(BallTest, RegistrationNumbersBySiblingOrderAndOwnsTheFreeBalls) {
  engine::Object* container =
      BallCatalogue::Build(scene(), {Profile("Classic", 0), Profile("Gold", 30, MoneyType::Cash),
                                     Profile("Street", 0), Profile("Ocean", 1200)});
  ASSERT_EQ(Ball::Count(), 4);
  const char* names[] = {"Classic", "Gold", "Street", "Ocean"};
  for (int id = 1; id <= 4; ++id) {
    ASSERT_NE(Ball::GetProfile(id), nullptr) << id;
    EXPECT_EQ(Ball::GetProfile(id)->id, id);
    // Ids start at 1 and the array at 0, so id 2 is compared with names[1], "Gold".
    EXPECT_EQ(Ball::GetProfile(id)->name, names[id - 1]);
  }
  // Ids just outside 1 to 4 give null, not the nearest ball.
  EXPECT_EQ(Ball::GetProfile(0), nullptr);
  EXPECT_EQ(Ball::GetProfile(5), nullptr);

  // Exactly the price-0 balls are owned, and that is stored as flag text.
  EXPECT_TRUE(Ball::GetProfile(1)->IsBuy());
  EXPECT_FALSE(Ball::GetProfile(2)->IsBuy());
  EXPECT_TRUE(Ball::GetProfile(3)->IsBuy());
  EXPECT_FALSE(Ball::GetProfile(4)->IsBuy());
  EXPECT_EQ(store().GetString("Ball_Street"), "True");
  EXPECT_FALSE(store().HasKey("Ball_Ocean"));

  // The authoring objects remove themselves.
  Frame();
  EXPECT_EQ(container->ChildCount(), 0);
}

TEST_F(BallTest, ARegisteredIdIsNeverReplaced) {
  BallCatalogue::Build(scene(), {Profile("Classic", 0), Profile("Gold", 30)});
  // Numbering starts again at 1 for the second container, and 1 is already taken by Classic, so
  // Impostor is dropped and the count stays 2.
  engine::Object* again = BallCatalogue::Build(scene(), {Profile("Impostor", 0)});
  EXPECT_EQ(Ball::Count(), 2);
  EXPECT_EQ(Ball::GetProfile(1)->name, "Classic");
  EXPECT_FALSE(store().HasKey("Ball_Impostor"));  // not registered, so not marked owned either
  Frame();
  EXPECT_EQ(again->ChildCount(), 0);
}

TEST_F(BallTest, OwnershipFollowsTheNameAndSurvivesARelaunch) {
  BallCatalogue::Build(scene(), {Profile("Classic", 0), Profile("Twin", 100),
                                 Profile("Twin", 5, MoneyType::Cash)});
  EXPECT_FALSE(Ball::GetProfile(3)->IsBuy());
  // The stored flag is keyed by name, so ids 2 and 3 share Ball_Twin: buying one makes the other
  // owned too, whatever its price or currency.
  Ball::GetProfile(2)->SetIsBuy(true);
  Relaunch();
  EXPECT_TRUE(Ball::GetProfile(3)->IsBuy());
  // Stored flags are read without regard to case; anything else is not owned.
  const std::pair<const char*, bool> texts[] = {{"TRUE", true}, {"true", true}, {"False", false},
                                                {"1", false}};
  for (const auto& [text, owned] : texts) {
    store().SetString("Ball_Twin", text);
    EXPECT_EQ(Ball::GetProfile(2)->IsBuy(), owned) << text;
  }
}

TEST_F(BallTest, BallInUseFallsBackToBallOne) {
  BallCatalogue::Build(scene(), {Profile("Classic", 0), Profile("Gold", 30)});
  EXPECT_EQ(Ball::InUse()->id, 1);
  store().SetInt("Using_Ball_ID", 2);
  EXPECT_EQ(Ball::InUse()->name, "Gold");
  store().SetInt("Using_Ball_ID", 99);  // a ball removed from the catalogue since
  EXPECT_EQ(Ball::InUse()->id, 1);
}

TEST_F(BallTest, ShippedCatalogueOnAFreshInstall) {
  BallCatalogue::BuildFromFile(scene());
  EXPECT_EQ(LogLinesWith("balls:"), 0);
  ASSERT_GE(Ball::Count(), 12);
  // A set drops repeats, so a size equal to the count proves that no two balls share a name or a
  // ballID. A shared name would mean shared ownership.
  std::set<std::string> names, products;
  int owned = 0;
  for (int id = 1; id <= Ball::Count(); ++id) {
    const BallProfile* p = Ball::GetProfile(id);
    ASSERT_NE(p, nullptr);
    SCOPED_TRACE(p->name);
    names.insert(p->name);
    products.insert(p->ballID);
    EXPECT_GE(p->speed, 0);
    EXPECT_LE(p->speed, 100);
    EXPECT_GE(p->grip, 0);
    EXPECT_LE(p->grip, 100);
    EXPECT_EQ(p->IsBuy(), p->price == 0);
    owned += p->IsBuy();
  }
  EXPECT_EQ(names.size(), static_cast<std::size_t>(Ball::Count()));
  EXPECT_EQ(products.size(), static_cast<std::size_t>(Ball::Count()));
  EXPECT_GE(owned, 1);
  EXPECT_EQ(Ball::GetProfile(1)->price, 0);  // the default ball in use is owned
  EXPECT_EQ(Ball::InUse()->id, 1);
}

TEST_F(BallTest, BadCatalogueFilesAreReportedAndNeverLeaveItEmpty) {
  std::ofstream(dir / "broken.json") << "{ \"balls\": [ {\"name\": ";
  // Good and Gift are the entries that should survive. Fast has a speed above 100, Odd an unknown
  // pattern, Slip a price of 0 without the free mark, and Both a price of 5 with it.
  std::ofstream(dir / "mixed.json")
      << R"({ "balls": [
        { "ballID": "a", "name": "Good", "speed": 40, "grip": 60, "costType": "Cash", "price": 9,
          "baseColor": "#102030", "pattern": "stars" },
        { "ballID": "b", "name": "Fast", "speed": 140, "grip": 60, "price": 9 },
        { "ballID": "c", "name": "Odd", "speed": 40, "grip": 60, "price": 9, "pattern": "plaid" },
        { "ballID": "d", "name": "Gift", "speed": 40, "grip": 60, "price": 0, "free": true },
        { "ballID": "e", "name": "Slip", "speed": 40, "grip": 60, "price": 0 },
        { "ballID": "f", "name": "Both", "speed": 40, "grip": 60, "price": 5, "free": true } ] })";
  for (const char* name : {"missing.json", "broken.json"}) {
    engine::Log::ClearTail();
    const auto profiles = BallCatalogue::ReadProfiles(dir / name);
    EXPECT_EQ(LogLinesWith("using the built-in starter balls"), 1) << name;
    ASSERT_FALSE(profiles.empty());
    EXPECT_EQ(profiles[0].price, 0);
  }
  engine::Log::ClearTail();
  const auto mixed = BallCatalogue::ReadProfiles(dir / "mixed.json");
  // A price of 0 only where the table says the ball is free.
  ASSERT_EQ(mixed.size(), 2u);
  EXPECT_EQ(mixed[1].name, "Gift");
  // The number in the message counts the entries of the file from 1, skipped ones included, so
  // Slip is ball 5.
  EXPECT_EQ(LogLinesWith("ball 5 skipped: \"price\" 0 needs \"free\": true"), 1);
  EXPECT_EQ(mixed[0].name, "Good");
  EXPECT_EQ(mixed[0].costType, MoneyType::Cash);
  EXPECT_EQ(mixed[0].look.pattern, game::BallPattern::Stars);
  EXPECT_EQ(mixed[0].look.baseColor, engine::Color::Hex(0x102030));
  EXPECT_EQ(LogLinesWith("skipped"), 4);
}
