// A game killed in the middle of a player action: for every action that changes the saves, the
// store's test VFS lets the first n disk writes of the action through and drops every one after
// (as a killed process never makes them), for n = 0, 1, 2 ... until the action completes; the
// file is then opened again as the next launch opens it. Every key (coins, cash, energy, balls,
// missions, levels, records, the checkpoint, the tutorial, the video counters and cooldowns) must
// read exactly as before the action or exactly as after it.
//
// The same harness over the old two-commit sequences (the money taken, then the thing bought)
// shows what it catches.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/store/settings_store.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/common/clock/wall_clock.h"
#include "game/common/saves/settings_keys.h"
#include "game/common/saves/settings_text.h"
#include "game/economy/billing_desk.h"
#include "game/economy/cd_manager.h"
#include "game/economy/currency_pack.h"
#include "game/economy/energy_assistant.h"
#include "game/economy/energy_pack.h"
#include "game/economy/reward_core.h"
#include "game/modes/challenge_controller.h"
#include "game/modes/new_guide_controller.h"
#include "game/modes/single_model_controller.h"
#include "game/player/ball.h"
#include "game/player/global_data.h"
#include "game/player/wallet.h"
#include "game/progress/level.h"
#include "game/progress/task.h"
#include "game/versus/classic_model_controller.h"
#include "game/versus/cs_match_core.h"

namespace {

using game::MoneyType;
using game::Wallet;
using Saves = std::map<std::string, std::string>;

// Takes a copy of all entries that can be compared with ==. The type is part of each value, so the
// integer 1 and the text "1" count as different.
Saves Read(const engine::SettingsStore& store) {
  Saves out;
  for (const auto& e : store.Entries()) out[e.key] = e.isInt ? "int " + std::to_string(e.intValue) : "text " + e.text;
  return out;
}

// Says how got departs from want, and is empty when they agree. The first pass finds keys that are
// absent or hold another value, the second finds keys that want does not have. With 200 coins
// wanted and 500 found, the entry reads "int 500 instead of int 200".
std::string Differences(const Saves& want, const Saves& got) {
  std::string out;
  for (const auto& [k, v] : want)
    if (auto it = got.find(k); it == got.end() || it->second != v)
      out += k + " " + (it == got.end() ? "(absent)" : it->second) + " instead of " + v + "; ";
  for (const auto& [k, v] : got)
    if (!want.count(k)) out += k + " " + v + " (not expected); ";
  return out;
}

/// What the persistent object carries for these actions, made afresh for each kill point.
struct World {
  // The four raw pointers are to components on the scene's Global object. The scene owns them, so
  // they are dead once the scene is cleared.
  game::GlobalData* data = nullptr;
  game::EnergyAssistant* energy = nullptr;
  game::RewardCore* rewards = nullptr;
  game::GameSDKManager* sdk = nullptr;
  // The bracket and the guide are not on the scene, so the World owns them and Run has to release
  // them itself.
  std::unique_ptr<game::CSMatchCore> bracket;
  std::unique_ptr<game::NewGuideController> guide;
};

struct Flow {
  // TwoCommitActions finds its prepare step by this text, so a flow renamed in one list must be
  // renamed in the other.
  const char* name;
  /// The tables and the saves before the action; committed before the crash is armed.
  std::function<void(World&)> prepare;
  /// The player action.
  std::function<void(World&)> act;
};

struct KillTable {
  int points = 0;  ///< disk writes the action made: the places it can be killed
  int halves = 0;  ///< kill points that left neither the state before nor the state after
  // Compares the first half state with the finished action, for the failure message. It stays
  // empty while halves is 0.
  std::string firstHalf;
};

// The old sequences repeat the bonus of 60 and the skip cost of 120 as plain numbers, so a change
// here has to be made there too.
game::TaskProfile Mission() {
  game::TaskProfile t;
  t.id = 1;
  t.singleType = game::SingleType::ARCADE;
  t.targetType = game::TaskTargetType::ScoreAtLeast;
  t.target = 100;
  t.bonusType = game::TaskBonusType::Coin;
  t.bonusCount = 60;
  t.skipCost = 120;
  return t;
}

game::LevelProfile JourneyLevel() {
  game::LevelProfile l;
  l.id = 1;
  l.singleType = game::SingleType::ARCADE;
  l.targetType = game::TaskTargetType::ScoreAtLeast;
  l.target = 30;
  l.bonusType = game::LevelBonusType::Coin;
  // A first pass pays these 50 coins in the old sequence, and the replay flow expects 5, so both
  // depend on this number.
  l.bonusCount = 50;
  return l;
}

constexpr const char* kProduct = "com.hoopflick.coins.small";
// One pack serves the table in SetUp, the purchase and the old sequence, so both ways of buying it
// are compared on the same goods.
const game::EnergyProfile kEnergyPack{1, MoneyType::Coin, 5, 5, 3};

class SavesCrashTest : public ::testing::Test {
 protected:
  engine::Engine engine_;
  std::filesystem::path dir_;

  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/hf-crash-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    engine::Log::SetEcho(false);
    engine::SceneManager::Register("Empty", [](engine::Scene&) {});
    // The clock is fixed before any component exists, so a cooldown stamped by an action does not
    // depend on when the test runs.
    game::WallClock::Pin(*game::SettingsText::ParseTime("2024-03-12 12:00:00"));
    game::WallClock::Set(*game::SettingsText::ParseTime("2024-03-12 12:00:00"));
    // These tables are static and shared by the whole process. They are filled once a test and not
    // by Launch, so each kill point of a flow starts from the same prices, and TearDown has to
    // empty them for the tests that follow.
    game::Ball::all.clear();
    game::Ball::all[1] = {1, "b1", "Basic", {}, 50, 50, MoneyType::Coin, 0};
    game::Ball::all[2] = {2, "b2", "Gold", {}, 70, 60, MoneyType::Coin, 300};
    game::Purchase::all = {{1, {1, kProduct, MoneyType::Coin, 0.99f, 1000, 1200}}};
    game::Energy::all = {{1, kEnergyPack}};
    game::Task::Set({{1, Mission()}});
    game::Level::Set({{1, JourneyLevel()}});
  }
  void TearDown() override {
    engine_.Scenes().Clear();
    engine::SettingsStore::CloseDefault();
    game::Ball::all.clear();
    game::Purchase::all.clear();
    game::Energy::all.clear();
    game::Task::Set({});
    game::Level::Set({});
    game::WallClock::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    engine::Log::SetEcho(true);
  }

  std::filesystem::path File() const { return dir_ / "settings.db"; }

  World Launch() {
    // The write-ahead log and its shared-memory file go together with the database. If they
    // stayed, what a killed run left in them could meet the new file. Removing a file that is not
    // there is no error.
    for (const char* tail : {"", "-wal", "-shm"}) std::filesystem::remove(File().string() + tail);
    engine::SettingsStore& store = engine::SettingsStore::OpenDefault(File());
    {
      // A player some way into the game: enough rows that one action's keys lie on several
      // pages of the file, so a commit is several writes.
      engine::SettingsStore::Transaction tx(store);
      // Writes 500 flags, ids 100 to 599, with every third one true. They start at 100 to keep
      // clear of mission 1, which the flows use.
      for (int id = 100; id < 600; ++id) game::SettingsText::WriteFlag(game::keys::Mission.Of(id), id % 3 == 0);
    }
    engine_.Scenes().LoadSceneNow("Empty");
    engine::Scene& scene = *engine_.Scenes().ActiveScene();
    World w;
    engine::Object* global = scene.CreateObject("Global");
    w.data = global->AddComponent<game::GlobalData>();
    w.sdk = global->AddComponent<game::GameSDKManager>();
    // No pointer is kept because no flow calls the desk directly: the purchase reaches the game as
    // a message to the SDK manager.
    global->AddComponent<game::BillingDesk>();
    w.energy = global->AddComponent<game::EnergyAssistant>();
    auto* coinCD = global->AddComponent<game::CDManager>();
    // The cooldown is told its key before the first frame, so it is already set when the
    // components start.
    coinCD->_name = &game::keys::FreeCoinCDStart;
    w.rewards = global->AddComponent<game::RewardCore>();
    w.rewards->coinCD = coinCD;
    // Lets the components start, as GlobalData builds its player card only then, before a flow's
    // prepare step uses them.
    engine_.Frame(1.0 / 60.0);
    return w;
  }

  /// Kills `flow` at each of its write points in turn and reads what the next launch finds.
  KillTable Run(const Flow& flow) {
    KillTable table;
    // There is no limit known in advance: the loop ends at the first n that the action does not
    // exceed. An action of 3 writes is killed at n = 0, 1 and 2, giving 3 points, and at n = 3 it
    // runs to its end.
    for (std::uint64_t n = 0;; ++n) {
      // A killed run leaves a file that may be missing writes, so each n starts from a new file
      // and a new world.
      World w = Launch();
      flow.prepare(w);
      engine::SettingsStore& store = engine::SettingsStore::Default();
      // A write of the prepare step still waiting here would reach the disk together with the
      // action, and the state before would then not be what the file holds.
      EXPECT_FALSE(store.HasPendingWrites()) << flow.name;
      const Saves before = Read(store);
      // The starting count is taken after prepare and just before the crash is armed, so only the
      // action's own writes are counted and dropped.
      const std::uint64_t start = store.Io().writes;
      store.CrashAfterWritesForTest(n);
      flow.act(w);
      // This counts the writes the action tried, dropped ones included. If it counted only those
      // let through, n = 0 would give 0 and end the loop at once, with no kill point.
      const std::uint64_t used = store.Io().writes - start;
      // Read from the store still open in this process, so it is the state the action aimed at,
      // even where the disk missed some of its writes.
      const Saves after = Read(store);
      // The bracket, the guide and the scene go first, while the default store is still open, in
      // case any of them uses it on the way out.
      w.bracket.reset();
      w.guide.reset();
      engine_.Scenes().Clear();
      // Nothing disarms the crash before this, so writes made while closing fall under the same
      // limit. The file has to be closed before it is opened again below as the next launch would.
      engine::SettingsStore::CloseDefault();
      const Saves found = Read(*engine::SettingsStore::Open(File()));
      if (n >= used) {
        // Not killed: the whole action reached the disk.
        EXPECT_EQ(Differences(after, found), "") << flow.name << ": the action's end state did not reach the disk";
        // If the two states were equal, the check for a half state would prove nothing about the
        // action.
        EXPECT_NE(before, after) << flow.name << ": the action changed nothing";
        break;
      }
      ++table.points;
      // For the ball bought, before is 500 coins and no ball, after is 200 coins and the ball.
      // Finding 200 coins without the ball matches neither and is a half state.
      if (found != before && found != after) {
        if (!table.halves) table.firstHalf = "killed after write " + std::to_string(n) + ": " + Differences(after, found);
        ++table.halves;
      }
      // Keeps an action whose writes grow from run to run from looping forever.
      if (n > 200) {
        ADD_FAILURE() << flow.name << " never ends";
        break;
      }
    }
    return table;
  }

  static void Print(const char* title, const std::vector<std::pair<const char*, KillTable>>& rows) {
    std::printf("%s\n  %-34s %12s %12s\n", title, "flow", "write points", "half states");
    for (const auto& [name, t] : rows) std::printf("  %-34s %12d %12d\n", name, t.points, t.halves);
  }
};

// Sets the balance outright, where Wallet::Earn would add to what is there.
void Coins(int n) { game::keys::CoinCount.SetInt(n); }
void Cash(int n) { game::keys::CashCount.SetInt(n); }

// Puts a bracket into a given state without playing it. A fee of 0 leaves it unpaid, for the flow
// that charges it. Without ended it still counts as unplayed, and champion is then ignored. With a
// fee of 200, a champion is paid 800, while a player who lost the challenge gets the 200 back.
game::CSMatchCore& Bracket(World& w, int fee, bool ended, bool champion) {
  w.bracket = std::make_unique<game::CSMatchCore>();
  w.bracket->Begin({"1111", "Me", 100});
  if (fee > 0) {
    w.bracket->_feePaid = true;
    w.bracket->_fee = fee;
  }
  if (ended) {
    w.bracket->_status = game::CSStatus::END;
    w.bracket->_isChallengeSuccess = champion;
  }
  return *w.bracket;
}

// Every player action that changes the saves, as the game makes it.
std::vector<Flow> Actions() {
  return {
      {"ball bought", [](World&) { Coins(500); }, [](World&) { EXPECT_TRUE(game::Ball::all[2].Buy()); }},
      {"energy pack bought",
       [](World& w) {
         // 10 coins cover the pack, so Buy answers MoneyType::None, its result for a purchase that
         // went through.
         Coins(10);
         w.energy->AddEnergy(-5);
       },
       [](World&) { EXPECT_EQ(game::Energy::Buy(kEnergyPack), MoneyType::None); }},
      {"currency pack credited",
       [](World& w) {
         Coins(40);
         // The request belongs to the preparation. The action under test is the success message,
         // which is what credits the pack.
         w.sdk->DoBilling(kProduct);
       },
       [](World& w) { w.sdk->OnMessage("OnMessageBillingSuccess", kProduct); }},
      {"video reward", [](World&) { Coins(40); }, [](World& w) { EXPECT_GT(w.rewards->PayVideo(MoneyType::Coin), 0); }},
      {"mission collected",
       [](World&) {
         Coins(40);
         game::Task::Find(1)->SetFinished(true);
       },
       [](World&) { EXPECT_TRUE(game::TaskManager::Collect(*game::Task::Find(1))); }},
      {"mission skipped", [](World&) { Coins(200); },
       [](World&) { EXPECT_TRUE(game::TaskManager::Skip(*game::Task::Find(1))); }},
      {"level's first pass",
       [](World& w) {
         Coins(40);
         w.energy->AddEnergy(-1);  // what its start took
       },
       [](World&) { EXPECT_TRUE(game::Level::Find(1)->PayPass(true).advanced); }},
      {"level replayed",
       [](World& w) {
         Coins(40);
         // A level already finished, with the journey moved on to 2, makes the pass a replay,
         // which pays 5 coins and not the first-pass bonus.
         game::Level::Find(1)->SetFinished(true);
         w.data->SetCurrentJourneyLevel(2);
       },
       [](World&) { EXPECT_EQ(game::Level::Find(1)->PayPass(false).coins, 5); }},
      {"tutorial's bonus",
       [](World& w) {
         Coins(40);
         Cash(1);
         // Made here and not in the action, so anything its construction saves is already part of
         // the state before.
         w.guide = std::make_unique<game::NewGuideController>();
       },
       [](World& w) { w.guide->FinishGuide(); }},
      {"classic fee", [](World&) { Coins(5000); }, [](World&) { EXPECT_TRUE(game::ClassicModelController::ChargeFee(1)); }},
      {"classic fee back", [](World&) { Coins(40); }, [](World&) { game::ClassicModelController::RefundFee(100); }},
      {"classic pot", [](World&) { Coins(40); }, [](World&) { EXPECT_GT(game::ClassicModelController::PayPot(1), 0); }},
      {"tournament fee",
       [](World& w) {
         Coins(5000);
         Bracket(w, 0, false, false);
       },
       [](World& w) { EXPECT_TRUE(w.bracket->ChargeFee(game::CSMatchCore::EntryFee(1))); }},
      {"tournament prize", [](World& w) { Bracket(w, 200, true, true); },
       [](World& w) { EXPECT_EQ(w.bracket->PayOutcome(), 800); }},
      {"tournament refund", [](World& w) { Bracket(w, 200, true, false); },
       [](World& w) { EXPECT_EQ(w.bracket->PayOutcome(), 200); }},
      {"tournament fee back", [](World& w) { Bracket(w, 200, false, false); },
       [](World& w) { EXPECT_EQ(w.bracket->RefundUnplayed(), 200); }},
      {"relive for cash", [](World&) { Cash(5); },
       [](World&) { EXPECT_TRUE(game::SingleModelController::PayReliveCash(2)); }},
      {"challenge checkpoint", [](World& w) { w.data->SaveChallengeProgress({0, 0}); },
       [](World& w) { w.data->SaveChallengeProgress({4, 1234}); }},
      {"challenge stage passed",
       [](World& w) {
         Coins(40);
         w.data->SaveChallengeProgress({0, 0});
       },
       [](World&) {
         const game::ChallengeProgress checkpoint{4, 1234};
         game::ChallengeController::SavePass(1234, &checkpoint, 30);
       }},
      {"record with the game's pay",
       [](World& w) {
         Coins(40);
         // The earlier record of 10 is below the 50 the action brings, so the action has both a
         // new record and pay to save.
         w.data->SingleRecordFlush(game::SingleType::ARCADE, 10);
       },
       [](World&) { game::SingleModelController::SaveResult(game::SingleType::ARCADE, 50, 25); }},
  };
}

// The same actions as the game made them before they were transactions: each key its own commit.
std::vector<Flow> TwoCommitActions() {
  // With no transaction around them, the charge and the flag are separate commits. A kill between
  // them leaves 300 coins gone and no ball.
  const auto ball = [](World&) {
    EXPECT_TRUE(Wallet::Spend(MoneyType::Coin, 300, "the old purchase"));
    game::Ball::all[2].SetIsBuy(true);
  };
  // Here the flag comes first, so a kill between the two leaves the mission marked as collected
  // and its 60 coins never paid.
  const auto collect = [](World&) {
    game::Task::Find(1)->SetGetBonus(true);
    Wallet::Earn(MoneyType::Coin, 60, "the old collect");
  };
  // Three commits: a kill before the last leaves the bonus paid while the tutorial still counts as
  // pending.
  const auto guide = [](World&) {
    Wallet::Earn(MoneyType::Coin, 200, "the old bonus");
    Wallet::Earn(MoneyType::Cash, 5, "the old bonus");
    game::keys::NewGuide.SetInt(0);
  };
  const auto record = [](World& w) {
    w.data->SingleRecordFlush(game::SingleType::ARCADE, 50);
    Wallet::Earn(MoneyType::Coin, 25, "the old pay");
  };
  const auto skip = [](World&) {
    EXPECT_TRUE(Wallet::Spend(MoneyType::Coin, 120, "the old skip"));
    game::Task::Find(1)->SetGetBonus(true);
  };
  const auto energy = [](World& w) {
    EXPECT_TRUE(Wallet::Spend(MoneyType::Coin, 5, "the old energy pack"));
    w.energy->AddEnergy(kEnergyPack.nowCount);
  };
  // Three commits: a kill after the first leaves the coins paid with neither the cooldown started
  // nor the video counted.
  const auto video = [](World& w) {
    Wallet::Earn(MoneyType::Coin, w.rewards->VideoReward(MoneyType::Coin), "the old video");
    if (game::CDManager* cd = w.rewards->coinCD.Get()) cd->StartCD();
    w.rewards->SetCoinVideoTimes(w.rewards->CoinVideoTimes() + 1);
  };
  // Four commits, and so three places between them where a kill leaves the level only partly
  // passed.
  const auto level = [](World& w) {
    game::Level::Find(1)->SetFinished(true);
    Wallet::Earn(MoneyType::Coin, 50, "the old level pay");
    w.data->SetCurrentJourneyLevel(2);
    w.energy->AddEnergy(1);
  };
  const std::vector<Flow> now = Actions();
  // Borrows the prepare step of the flow with the same name, so old and new sequences start from
  // the same saves. It returns a copy, which stays good after the local list is gone.
  auto prepareOf = [&](const char* name) {
    for (const Flow& f : now)
      if (std::string(f.name) == name) return f.prepare;
    // A name that matches no flow gives an empty function, and calling that in Run throws.
    return std::function<void(World&)>();
  };
  return {
      {"ball bought", prepareOf("ball bought"), ball},
      {"energy pack bought", prepareOf("energy pack bought"), energy},
      {"video reward", prepareOf("video reward"), video},
      {"mission collected", prepareOf("mission collected"), collect},
      {"mission skipped", prepareOf("mission skipped"), skip},
      {"level's first pass", prepareOf("level's first pass"), level},
      {"tutorial's bonus", prepareOf("tutorial's bonus"), guide},
      {"record with the game's pay", prepareOf("record with the game's pay"), record},
  };
}

TEST_F(SavesCrashTest, EveryPlayerActionIsWholeAfterAKillAtAnyWrite) {
  std::vector<std::pair<const char*, KillTable>> rows;
  for (const Flow& flow : Actions()) {
    const KillTable t = Run(flow);
    EXPECT_GT(t.points, 0) << flow.name << ": the action wrote nothing";
    EXPECT_EQ(t.halves, 0) << flow.name << ": " << t.firstHalf;
    // The rows outlive the list of flows. They can keep the name pointers because the names are
    // string literals.
    rows.emplace_back(flow.name, t);
  }
  Print("kill points, one transaction a player action:", rows);
}

TEST_F(SavesCrashTest, TheHarnessCatchesTheOldTwoCommitSequences) {
  std::vector<std::pair<const char*, KillTable>> rows;
  for (const Flow& flow : TwoCommitActions()) {
    const KillTable t = Run(flow);
    // The expectation is turned round here: a flow with no half state means the harness missed a
    // split, and the zeros of the test above would then prove nothing.
    EXPECT_GT(t.halves, 0) << flow.name << ": a split action went unnoticed";
    rows.emplace_back(flow.name, t);
  }
  Print("kill points, each key its own commit:", rows);
}

}  // namespace
