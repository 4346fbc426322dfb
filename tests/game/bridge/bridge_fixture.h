#pragma once
// The bridge on a persistent object beside the real player data store (a fresh SQLite file),
// with small receivers standing where the shop, the reward center and the match controller
// stand in the game: they subscribe to the bridge's events and credit through GlobalData.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/match/game_controller.h"
#include "game/player/global_data.h"
#include "game/player/wallet.h"
#include "support/recording_host.h"
#include "support/scratch_saves.h"

namespace bridge_test {

// The shop's part of a bought pack: the first pack with that purchaseID is credited.
struct ShopReceiver : engine::Component {
  struct Pack {
    std::string purchaseID;
    game::MoneyType type;
    int nowCount;
    float price;
  };
  std::vector<Pack> packs;
  void OnEnable() override { Listen(game::GameSDKManager::EventBillingSuccess, &ShopReceiver::OnBought); }
  void OnBought(std::string productId) {
    for (const Pack& p : packs) {
      if (p.purchaseID != productId) continue;
      game::GameSDKManager::share->UmengPay(p.price, p.purchaseID, 1);
      game::Wallet::Earn(p.type, p.nowCount, "a bought pack");
      return;
    }
  }
};

// The reward center's part of a watched video: 100 coins or 2 cash.
struct RewardReceiver : engine::Component {
  void OnEnable() override { Listen(game::GameSDKManager::EventVideoReward, &RewardReceiver::OnReward); }
  void OnReward(game::MoneyType type) {
    game::Wallet::Earn(type, type == game::MoneyType::Coin ? 100 : 2, "a watched video");
  }
};

// A match controller that takes video relives.
struct ReliveController : game::GameController {
  std::vector<int> relives;
  void OnEnable() override { Listen(game::GameSDKManager::EventVideoRelive, &ReliveController::OnRelive); }
  void OnRelive(int amount) { Relive(amount, true); }
  void Relive(int extra, bool isVideo) override {
    relives.push_back(extra);
    game::GameController::Relive(extra, isVideo);
  }
};

struct BridgeTest : ::testing::Test {
  test_support::ScratchSaves saves{"bridge_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
  engine::Engine engine;
  game::GameSDKManager* sdk = nullptr;
  test_support::RecordingHost* host = nullptr;
  ShopReceiver* shop = nullptr;
  ReliveController* controller = nullptr;

  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::ClearTail();
    engine::SceneManager::Register("BridgeA", [](engine::Scene& s) { s.CreateObject("Court"); });
    engine::SceneManager::Register("BridgeB", [](engine::Scene& s) { s.CreateObject("Menu"); });
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("BridgeA"));
    engine::Object* global = engine.Scenes().PersistentScene().CreateObject("Global");
    global->AddComponent<game::GlobalData>();
    sdk = global->AddComponent<game::GameSDKManager>();
    host = test_support::RecordingHost::Install();
    shop = global->AddComponent<ShopReceiver>();
    global->AddComponent<RewardReceiver>();
    controller = engine.Scenes().ActiveScene()->CreateObject("Controller")->AddComponent<ReliveController>();
    Frame();
  }
  void TearDown() override {
    engine.Scenes().Clear();
    engine::Log::SetEcho(true);
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
  }
  static int Money(game::MoneyType t) { return game::GlobalData::share->GetUserMoney(t); }
};

}  // namespace bridge_test
