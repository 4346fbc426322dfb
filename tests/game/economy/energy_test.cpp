// The energy meter, the cooldowns and the daily video counters on a moved wall clock.
#include "economy_fixture.h"
#include "engine/core/object.h"
#include "game/common/saves/settings_keys.h"
#include "game/economy/cd_manager.h"
#include "game/economy/energy_assistant.h"
#include "game/economy/pack_catalogue.h"
#include "game/economy/reward_core.h"

namespace {
using game::EnergyAssistant;
namespace keys = game::keys;

struct EnergyMeter : EconomyTest {
  EnergyAssistant* energy = nullptr;
  void Launch() {
    if (energy) energy->GetObject()->Destroy();
    Frame();
    energy = scene().CreateObject("Energy")->AddComponent<EnergyAssistant>();
    Frame();
  }
  int SecondsLeft() const { return energy->GetTimeSpanTotalSeconds(); }
};

TEST_F(EnergyMeter, RefillsByTheWallClock) {
  // Each case starts from a fresh install, does its steps, and checks the count, the seconds to
  // full and whether an end time is stored.
  struct Step {
    enum Kind { Spend, Gain, Wait, Relaunch, Clock } kind;
    long long n;
  };
  const struct {
    const char* name;
    std::vector<Step> steps;
    int count;
    int left;
  } cases[] = {
      {"fresh install", {}, 10, 0},
      {"spend one from full", {{Step::Spend, 1}}, 9, 360},
      {"one second short of the interval", {{Step::Spend, 1}, {Step::Wait, 359}}, 9, 1},
      {"exactly the interval", {{Step::Spend, 1}, {Step::Wait, 360}}, 10, 0},
      {"three spent, 400 s closed", {{Step::Spend, 1}, {Step::Spend, 1}, {Step::Spend, 1}, {Step::Relaunch, 400}}, 8, 680},
      {"an end time passed while closed", {{Step::Spend, 4}, {Step::Relaunch, 5000}}, 10, 0},
      {"a pack while refilling", {{Step::Spend, 7}, {Step::Gain, 5}}, 8, 720},
      {"a pack above the maximum", {{Step::Gain, 5}, {Step::Wait, 4000}}, 15, 0},
      {"spending from above the maximum", {{Step::Gain, 5}, {Step::Spend, 6}}, 9, 360},
      {"spending below zero", {{Step::Spend, 12}}, 0, 3600},
      // The clock set back an hour: the count is kept and the refill restarts from now.
      {"a clock moved back", {{Step::Spend, 2}, {Step::Clock, -3600}}, 8, 720},
      {"a clock moved back while closed", {{Step::Spend, 2}, {Step::Relaunch, -86400}}, 8, 720},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    keys::EnergyCount.SetInt(10);
    keys::EnergyCDEnd.SetString("");
    game::WallClock::Pin(*game::SettingsText::ParseTime("2024-03-12 12:00:00"));  // by game time, never the machine's
    game::WallClock::Set(*game::SettingsText::ParseTime("2024-03-12 12:00:00"));
    Launch();
    for (const Step& s : c.steps) {
      switch (s.kind) {
        case Step::Spend: energy->AddEnergy(-static_cast<int>(s.n)); break;
        case Step::Gain: energy->AddEnergy(static_cast<int>(s.n)); break;
        case Step::Wait: Advance(s.n); break;
        case Step::Clock: Advance(s.n); break;
        case Step::Relaunch:
          energy->GetObject()->Destroy();
          energy = nullptr;
          Frame();
          Advance(s.n);
          Launch();
          break;
      }
      Frame();
    }
    EXPECT_EQ(energy->EnergyCount(), c.count);
    EXPECT_EQ(keys::EnergyCount.GetInt(), c.count);
    EXPECT_EQ(SecondsLeft(), c.left);
    EXPECT_EQ(keys::EnergyCDEnd.GetString().empty(), c.left == 0);
  }
}

TEST_F(EnergyMeter, AFarFutureEndTimeRestartsFromNow) {
  Launch();
  energy->AddEnergy(-1);
  Frame();
  // The end time was written while the device clock ran a year ahead.
  keys::EnergyCDEnd.SetString("2025-03-12 12:06:00");
  Launch();
  EXPECT_EQ(energy->EnergyCount(), 9);
  EXPECT_EQ(SecondsLeft(), 360);
  Advance(360);
  Frame();
  EXPECT_EQ(energy->EnergyCount(), 10);
  EXPECT_TRUE(keys::EnergyCDEnd.GetString().empty());
}

TEST_F(EnergyMeter, TimeTexts) {
  EXPECT_EQ(EnergyAssistant::FormatTime(65), "01:05");
  EXPECT_EQ(EnergyAssistant::FormatTime(6000), "100:00");
  EXPECT_EQ(EnergyAssistant::FormatTime(0), "00:00");
  EXPECT_EQ(game::CDManager::TransToDataTime(125.7f), "02:05");
  Launch();
  energy->AddEnergy(-1);
  Advance(295);
  Frame();
  EXPECT_EQ(energy->GetTimeStr(), "01:05");
}

TEST_F(EconomyTest, ACooldownCountsTheTimeTheGameWasClosed) {
  auto* cd = scene().CreateObject("CD")->AddComponent<game::CDManager>();
  cd->_CD = 600;
  cd->_name = &keys::FreeCoinCDStart;
  Frame();
  EXPECT_FALSE(cd->IsInCD());
  cd->StartCD();
  EXPECT_TRUE(cd->CheckCD());
  Advance(200);
  cd->InitCD();
  EXPECT_TRUE(cd->IsInCD());
  EXPECT_NEAR(cd->GetLeftTime(), 400, 0.5);
  Advance(400);
  cd->InitCD();
  EXPECT_FALSE(cd->IsInCD());
  // A start stored in the future runs the full length from now, never longer.
  keys::FreeCoinCDStart.SetString("2030-01-01 00:00:00");
  cd->InitCD();
  EXPECT_TRUE(cd->IsInCD());
  EXPECT_NEAR(cd->GetLeftTime(), 600, 0.5);
}

TEST_F(EconomyTest, TheDailyVideoResetRunsOnceADay) {
  keys::CoinVideoTimes.SetInt(3);
  keys::CashVideoTimes.SetInt(2);
  keys::VideoTomorrow.SetString("2024-03-12 00:00:00");  // today: due
  EXPECT_TRUE(game::RewardCore::DailyVideoReset());
  EXPECT_EQ(keys::CoinVideoTimes.GetInt(), 0);
  EXPECT_EQ(keys::CashVideoTimes.GetInt(), 0);
  EXPECT_EQ(keys::VideoTomorrow.GetString(), "2024-03-13 00:00:00");

  keys::CoinVideoTimes.SetInt(1);
  Advance(6 * 3600);  // later the same day
  EXPECT_FALSE(game::RewardCore::DailyVideoReset());
  EXPECT_EQ(keys::CoinVideoTimes.GetInt(), 1);

  Advance(12 * 3600);  // the next morning
  EXPECT_TRUE(game::RewardCore::DailyVideoReset());
  EXPECT_EQ(keys::CoinVideoTimes.GetInt(), 0);
  EXPECT_EQ(keys::VideoTomorrow.GetString(), "2024-03-14 00:00:00");

  // A reset stored far ahead (the clock once ran ahead) is due, not a wait until that date.
  keys::CoinVideoTimes.SetInt(5);
  keys::VideoTomorrow.SetString("2031-06-01 00:00:00");
  EXPECT_TRUE(game::RewardCore::DailyVideoReset());
  EXPECT_EQ(keys::CoinVideoTimes.GetInt(), 0);
  EXPECT_EQ(keys::VideoTomorrow.GetString(), "2024-03-14 00:00:00");
}

TEST_F(EconomyTest, TheRewardKeeperLoadsTheCountersAfterTheReset) {
  keys::CoinVideoTimes.SetInt(4);
  keys::VideoTomorrow.SetString("2024-03-13 00:00:00");  // not yet due
  auto* core = scene().CreateObject("Rewards")->AddComponent<game::RewardCore>();
  EXPECT_EQ(core->CoinVideoTimes(), 4);
  core->coinVideoMaxTimes = 4;
  core->cashVideoMaxTimes = 1;
  EXPECT_FALSE(core->isGetAllTodayReward());
  core->SetCashVideoTimes(1);
  EXPECT_TRUE(core->isGetAllTodayReward());
  EXPECT_EQ(keys::CashVideoTimes.GetInt(), 1);
}

}  // namespace

// Stored values the game never writes: a count outside 0 ... the maximum + ten of the largest pack
// is clamped at start with one line; an end time from before the game existed is no end time,
// wherever it is read, so the meter is full as with none.
TEST_F(EnergyMeter, StoredValuesTheGameNeverWritesAreMadeSafeAtStart) {
  const int most = 10 + 10 * game::PackCatalogue::LargestEnergyPack();
  ASSERT_EQ(most, 310);  // the shipped packs: 30 the most
  struct Case {
    int count;
    const char* end;
    int want;
    bool clamped;
  } cases[] = {
      // -5 is 0, and with no end time stored the meter is full, as after any refill.
      {1000000000, "", most, true}, {-5, "", 10, true}, {most, "", most, false},
      {3, "1900-01-01 00:00:00", 10, false}, {3, "2000-01-01 00:00:00", 10, false},
      {3, "2019-12-31 23:59:59", 10, false}, {3, "", 10, false}, {3, "garbage", 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " " + c.end);
    keys::EnergyCount.SetInt(c.count);
    keys::EnergyCDEnd.SetString(c.end);
    engine::Log::ClearTail();
    Launch();
    EXPECT_EQ(energy->EnergyCount(), c.want);
    EXPECT_EQ(keys::EnergyCount.GetInt(), c.want);
    EXPECT_EQ(LogLinesWith("energy: Energy_Count"), c.clamped ? 1 : 0);
    EXPECT_EQ(SecondsLeft(), 0);
  }
}
