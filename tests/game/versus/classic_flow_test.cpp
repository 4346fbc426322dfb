// The classic screens of the menu scene, tapped through the real UI: the venue selection's coin
// check, matchmaking with the opponent search, and the fee charged once at its very end.
#include <gtest/gtest.h>

#include "support/venue_override.h"
#include "../screens/screens_fixture.h"
#include "engine/core/object.h"
#include "engine/ui/animator.h"
#include "game/audio/game_sound_controller.h"
#include "game/common/saves/settings_keys.h"
#include "game/flow/game_scene_manager.h"
#include "game/match/game_manager.h"
#include "game/panels/circular_rolling.h"
#include "game/player/global_data.h"
#include "game/screens/shop/shop_panel.h"
#include "game/screens/versus/classic_match_panel.h"
#include "game/screens/versus/classic_scene_page_manager.h"
#include "game/versus/classic_model_controller.h"

namespace {

using screens_test::ScreensTest;

struct ClassicFlow : ScreensTest {
  game::ClassicScenePageManager* pages = nullptr;
  game::ClassicMatchPanel* match = nullptr;

  void SetUp() override {
    ScreensTest::SetUp();
    Open("MenuScene", 30);
    ASSERT_TRUE(ui.Tap("Canvas/MainMenu/ClassicBtn")) << ui.LastError();
    ui.Step(30);
    engine::Object* p = engine::ui::UiDriver::Find("Canvas/Classic_Select");
    engine::Object* m = engine::ui::UiDriver::Find("Canvas/Classic_Match");
    ASSERT_TRUE(p && m);
    pages = p->GetComponent<game::ClassicScenePageManager>();
    match = m->GetComponent<game::ClassicMatchPanel>();
    ASSERT_TRUE(pages && match);
  }
  static int Coins() { return game::GlobalData::share->GetUserMoney(game::MoneyType::Coin); }
  static void SetCoins(int n) { game::keys::CoinCount.SetInt(n); }
  void Seconds(double s) { ui.Step(static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(ClassicFlow, CoinsAtEveryStepOfMatchmaking) {
  const int fee = game::GlobalData::share->GetClassicEntryFee(0);
  // One coin short: the shop's coin page, nothing charged.
  SetCoins(fee - 1);
  ASSERT_TRUE(ui.Tap("Canvas/Classic_Select/Pages/Content/Venue1")) << ui.LastError();
  ui.Step(10);
  EXPECT_FALSE(Shown("Canvas/Classic_Match"));
  ASSERT_NE(game::ShopPanel::share, nullptr);
  EXPECT_EQ(game::ShopPanel::share->OpenPage(), game::ShopPanel::kCoinPage);
  EXPECT_EQ(Coins(), fee - 1);
  game::ShopPanel::share->Return();
  ui.Step(30);

  // Exactly the fee is enough; matchmaking opens and charges nothing while it runs.
  SetCoins(fee);
  ASSERT_TRUE(pages->SelectScene(0));
  ui.Step(30);
  EXPECT_TRUE(Shown("Canvas/Classic_Match"));
  EXPECT_EQ(Coins(), fee);
  // Closed during the search: nothing charged, ever, and the search never ends.
  ASSERT_TRUE(ui.Tap("Canvas/Classic_Match/ReturnBtn")) << ui.LastError();
  Seconds(10);
  EXPECT_EQ(Coins(), fee);
  EXPECT_FALSE(match->FeeCharged());
  EXPECT_FALSE(match->_competitorMatcher->matchOver);

  // Through to the end: the fee once, then the venue's match loads.
  ASSERT_TRUE(pages->SelectScene(0));
  Seconds(2.9);
  EXPECT_FALSE(match->_competitorMatcher->matchOver);
  Seconds(0.3);
  EXPECT_TRUE(match->_competitorMatcher->matchOver);
  Seconds(3.2);
  EXPECT_EQ(match->PlayerFee(), 0);
  EXPECT_EQ(match->CompetitorFee(), 0);
  EXPECT_EQ(match->PrizeCount(), 2 * fee);
  EXPECT_EQ(Coins(), fee);
  EXPECT_FALSE(match->FeeCharged());
  Seconds(0.6);
  EXPECT_EQ(Coins(), 0);
  // Charged, the panel went with the menu scene: the loading screen brings the venue's court.
  EXPECT_EQ(Active(), "LoadingScene");
  EXPECT_EQ(game::GameSceneManager::share->NextScene(), "S1");
  EXPECT_EQ(game::GameManager::share->playMode, game::ControllerMode::Classic);
  EXPECT_EQ(game::GameManager::share->sceneID, 1);
}

TEST_F(ClassicFlow, TheFeeIsCheckedAgainWhenCharged) {
  const int fee = game::GlobalData::share->GetClassicEntryFee(0);
  SetCoins(fee);
  ASSERT_TRUE(pages->SelectScene(0));
  Seconds(2);
  SetCoins(fee - 1);  // spent elsewhere meanwhile
  Seconds(8);
  EXPECT_EQ(Coins(), fee - 1);
  EXPECT_FALSE(match->FeeCharged());
  EXPECT_EQ(game::ShopPanel::share->OpenPage(), game::ShopPanel::kCoinPage);
}

TEST_F(ClassicFlow, TheMoneyBarOpensNoShopWhileMatchmakingRuns) {
  const int fee = game::GlobalData::share->GetClassicEntryFee(0);
  const char* const pluses[] = {"Canvas/MoneyBar/Coin/PlusBtn", "Canvas/MoneyBar/Cash/PlusBtn",
                                "Canvas/MoneyBar/Energy/PlusBtn"};
  const auto tapAll = [&] {
    for (const char* plus : pluses) {
      ui.Tap(plus);  // refused by a held button; a tap that goes through shows in the shop
      ui.Step(2);
    }
  };
  SetCoins(fee);
  // Searching, the stakes flowing, the pot filled: no shop at any point.
  ASSERT_TRUE(pages->SelectScene(0));
  for (const double at : {1.0, 2.5, 1.5, 1.5}) {
    Seconds(at);
    tapAll();
    EXPECT_FALSE(Shown("Canvas/Shop")) << "the shop opened during matchmaking";
  }
  // The fee once, the match on its way, no shop left under it.
  Seconds(1.5);
  EXPECT_EQ(Coins(), 0);
  EXPECT_NE(Active(), "MenuScene");
  EXPECT_EQ(game::GameSceneManager::share->NextScene(), "S1");
}

TEST_F(ClassicFlow, TheMoneyBarWorksAgainOnceMatchmakingIsLeft) {
  SetCoins(1000);
  ASSERT_TRUE(pages->SelectScene(0));
  Seconds(1);
  ASSERT_TRUE(ui.Tap("Canvas/Classic_Match/ReturnBtn")) << ui.LastError();
  Seconds(1);
  ASSERT_TRUE(ui.Tap("Canvas/MoneyBar/Cash/PlusBtn")) << ui.LastError();
  ui.Step(10);
  EXPECT_TRUE(Shown("Canvas/Shop"));
  EXPECT_EQ(game::ShopPanel::share->OpenPage(), game::ShopPanel::kCashPage);
}

// A fee ten times what the venue table takes: the pot is counted past an int's half and the panel's
// rising pot still ends on it exactly; the fee is taken whole.
TEST_F(ClassicFlow, AFeeOfAThousandMillionRisesToItsPotAndIsTakenOnce) {
  test_support::VenueOverride venues([](game::VenueTable& t) { t.venues[0].classicEntryFee = 1000000000; });
  EXPECT_EQ(game::ClassicModelController::Pot(1), 2000000000);
  SetCoins(1000000000);
  ASSERT_TRUE(pages->SelectScene(0));
  Seconds(6.6);
  EXPECT_EQ(match->PrizeCount(), 2000000000);
  Seconds(0.6);
  EXPECT_EQ(Coins(), 0);
}

TEST_F(ClassicFlow, AVenueOutsideTheTableIsRefused) {
  SetCoins(100000);
  EXPECT_FALSE(pages->SelectScene(5));
  EXPECT_FALSE(pages->SelectScene(-1));
  ui.Step(10);
  EXPECT_FALSE(Shown("Canvas/Classic_Match"));
  EXPECT_EQ(Coins(), 100000);
}

TEST_F(ClassicFlow, TheSearchTicksWhileItRollsAndStopsWithThePanel) {
  SetCoins(1000);
  ASSERT_TRUE(pages->SelectScene(0));
  game::CircularRolling* search = match->_competitorMatcher.Get();
  Seconds(1);
  EXPECT_TRUE(search->isRolling);
  EXPECT_LT(search->Position(), 1.0f);
  Seconds(2.5);
  EXPECT_FALSE(search->isRolling);
  EXPECT_EQ(search->Ticks(), 7);  // 3 s at one tick every 0.43 s
  EXPECT_TRUE(search->defaultHead->ActiveSelf());
  // Shown again, it starts over from the top.
  match->ReturnBtnCallback();
  ui.Step(30);
  ASSERT_TRUE(pages->SelectScene(0));
  ui.Step(2);
  EXPECT_FALSE(search->matchOver);
  EXPECT_TRUE(search->isRolling);
}

TEST(ClassicSteps, FeeAndPotStepsAreAtLeastOneCoin) {
  struct Case { int amount, feeStep, prizeStep; };
  for (const Case c : {Case{35, 1, 1}, Case{36, 1, 1}, Case{100, 2, 2}, Case{5000, 138, 113}, Case{0, 1, 1}}) {
    EXPECT_EQ(game::ClassicMatchPanel::FeeStep(c.amount), c.feeStep) << c.amount;
    EXPECT_EQ(game::ClassicMatchPanel::PrizeStep(c.amount), c.prizeStep) << c.amount;
  }
}

}  // namespace
