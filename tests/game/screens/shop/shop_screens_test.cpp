// The shop, the ball store, the reward center and the money bar, played through their widgets
// on the menu scene.
#include "engine/ui/image.h"
#include "engine/ui/number_format.h"
#include "engine/ui/text.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/common/saves/settings_keys.h"
#include "game/economy/currency_pack.h"
#include "game/economy/energy_pack.h"
#include "game/economy/reward_core.h"
#include "game/panels/coins_animate.h"
#include "game/panels/icon_shower.h"
#include "game/player/ball.h"
#include "game/player/global_data.h"
#include "game/player/wallet.h"
#include "game/screens/screens_fixture.h"
#include "game/screens/shop/ball_store.h"
#include "game/screens/shop/money_bar_core.h"
#include "game/screens/shop/purchase_item.h"
#include "game/screens/shop/reward_center.h"
#include "game/screens/shop/shop_panel.h"

namespace {
using game::MoneyType;
using game::ShopPanel;
using screens_test::ScreensTest;

// A host that answers the way the development short-cuts do: a video is always there, a billing
// request is bought at once, a video is watched to the end.
class DevelopmentHost : public test_support::RecordingHost {
 public:
  void Call(std::string_view method, const std::vector<game::HostArg>& args) override {
    RecordingHost::Call(method, args);
    game::GameSDKManager* sdk = game::GameSDKManager::share;
    if (method == "checkHasVideo") sdk->OnMessage("OnMessageCheckVideo", "true");
    if (method == "DoBilling") sdk->OnMessage("OnMessageBillingSuccess", std::get<std::string>(args[0]));
    if (method == "showVideo") sdk->OnMessage("OnMessageVideoReward", std::to_string(std::get<int>(args[0])));
  }
};

struct EconomyScreens : ScreensTest {
  game::GlobalData* data = nullptr;
  void OpenMenu() {
    // The catalogues are process-wide: a fresh install registers (and marks the free balls) anew.
    game::Ball::all.clear();
    game::Purchase::all.clear();
    game::Energy::all.clear();
    Open("MenuScene", 30);
    data = game::GlobalData::share;
  }
  DevelopmentHost* InstallDevelopmentHost() {
    auto h = std::make_unique<DevelopmentHost>();
    DevelopmentHost* raw = h.get();
    game::GameSDKManager::share->SetHost(std::move(h));
    host = raw;
    return raw;
  }
  static std::string TextOf(std::string_view path) {
    engine::Object* o = engine::ui::UiDriver::Find(path);
    auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
    return t ? t->GetText() : "<none>";
  }
  game::BallStore* Store() { return ShopPanel::share->_ballPanel.Get()->GetObject()->GetComponent<game::BallStore>(); }
  std::vector<std::string> Rows() {
    std::vector<std::string> names;
    for (const auto& r : Store()->Items())
      if (auto* item = r.Get()) names.push_back(item->pf.name);
    return names;
  }
};

TEST_F(EconomyScreens, TheShopsBackButton) {
  OpenMenu();
  // Opened directly on a page (the cash plus of the money bar): back closes the shop.
  ASSERT_TRUE(ui.Tap("Canvas/MoneyBar/Cash/PlusBtn")) << ui.LastError();
  ui.Step(30);
  EXPECT_TRUE(Shown("Canvas/Shop/Column/Panel_Cash"));
  ASSERT_TRUE(ui.Tap("Canvas/Shop/Column/BackBtn")) << ui.LastError();
  ui.Step(30);
  EXPECT_FALSE(Shown("Canvas/Shop"));

  // Opened on the main page, then a page: back returns to the main page, back again closes.
  ASSERT_TRUE(ui.Tap("Canvas/MainMenu/ShopBtn")) << ui.LastError();
  ui.Step(30);
  EXPECT_TRUE(Shown("Canvas/Shop/Column/Panel_Main"));
  ASSERT_TRUE(ui.Tap("Canvas/Shop/Column/Panel_Main/CoinsBtn")) << ui.LastError();
  ui.Step(30);
  EXPECT_TRUE(Shown("Canvas/Shop/Column/Panel_Gold"));
  EXPECT_FALSE(Shown("Canvas/Shop/Column/Panel_Main"));
  ASSERT_TRUE(ui.Tap("Canvas/Shop/Column/BackBtn")) << ui.LastError();
  ui.Step(30);
  EXPECT_TRUE(Shown("Canvas/Shop/Column/Panel_Main"));
  ASSERT_TRUE(ui.Tap("Canvas/Shop/Column/BackBtn")) << ui.LastError();
  ui.Step(30);
  EXPECT_FALSE(Shown("Canvas/Shop"));
  // Hidden, it forgets it was opened at the main page: the energy plus then back closes it.
  ASSERT_TRUE(ui.Tap("Canvas/MoneyBar/Energy/PlusBtn")) << ui.LastError();
  ui.Step(30);
  EXPECT_TRUE(Shown("Canvas/Shop/Column/Panel_Energy"));
  EXPECT_FALSE(ShopPanel::share->MainIn());
  ASSERT_TRUE(ui.Tap("Canvas/Shop/Column/BackBtn")) << ui.LastError();
  ui.Step(30);
  EXPECT_FALSE(Shown("Canvas/Shop"));
}

TEST_F(EconomyScreens, APackBoughtThroughTheDevelopmentHostIsCreditedOnce) {
  OpenMenu();
  InstallDevelopmentHost();
  ASSERT_TRUE(ui.Tap("Canvas/MoneyBar/Coin/PlusBtn")) << ui.LastError();
  ui.Step(30);
  engine::Object* firstRow = engine::ui::UiDriver::Find("Canvas/Shop/Column/Panel_Gold/Scroll/Viewport/Content/PurchaseItem");
  ASSERT_NE(firstRow, nullptr);
  auto* item = firstRow->GetComponent<game::PurchaseItem>();
  EXPECT_EQ(TextOf("Canvas/Shop/Column/Panel_Gold/Scroll/Viewport/Content/PurchaseItem/Card/BuyBtn/Text"), "$ 0.99");
  ASSERT_TRUE(ui.Tap(firstRow->Find("Card/BuyBtn"))) << ui.LastError();
  ui.Step(5);
  EXPECT_EQ(data->GetUserMoney(MoneyType::Coin), item->profile.nowCount);
  EXPECT_EQ(host->Count("DoBilling", {item->profile.purchaseID}), 1);
  EXPECT_EQ(host->Count("umengPay"), 1);
  EXPECT_GT(game::ShowerIcons(ShopPanel::share->GetObject()), 0);
  // The counter rolls to the new amount and stays there.
  ui.Step(90);
  EXPECT_EQ(TextOf("Canvas/MoneyBar/Coin/Count"), engine::ui::FormatN0(item->profile.nowCount));
  EXPECT_EQ(game::ShowerIcons(ShopPanel::share->GetObject()), 0);

  // The answer to a purchase asked for earlier still credits while the shop is hidden, without
  // a shower; a repeated answer and an unknown product credit nothing.
  game::GameSDKManager::share->DoBilling(item->profile.purchaseID);
  ASSERT_TRUE(ui.Tap("Canvas/Shop/Column/BackBtn")) << ui.LastError();
  ui.Step(30);
  game::GameSDKManager::share->OnMessage("OnMessageBillingSuccess", item->profile.purchaseID);
  game::GameSDKManager::share->OnMessage("OnMessageBillingSuccess", item->profile.purchaseID);
  game::GameSDKManager::share->OnMessage("OnMessageBillingSuccess", "com.example.unknown");
  EXPECT_EQ(data->GetUserMoney(MoneyType::Coin), 2 * item->profile.nowCount);
}

TEST_F(EconomyScreens, BuyingAndChoosingABall) {
  OpenMenu();
  ASSERT_TRUE(ui.Tap("Canvas/MainMenu/BallStoreBtn")) << ui.LastError();
  ui.Step(30);
  EXPECT_TRUE(Shown("Canvas/Shop/Column/Panel_Ball"));
  // A fresh install: the owned tab lists the balls of price 0, ball 1 in use.
  ASSERT_TRUE(ui.Tap("Canvas/Shop/Column/Panel_Ball/Tabs/OwnedTab")) << ui.LastError();
  ui.Step(2);
  std::vector<std::string> owned;
  for (int id = 1; id <= game::Ball::Count(); ++id)
    if (game::Ball::GetProfile(id)->price == 0) owned.push_back(game::Ball::GetProfile(id)->name);
  EXPECT_EQ(Rows(), owned);
  EXPECT_TRUE(engine::ui::UiDriver::IsShown(Store()->Items()[0].Get()->_inUsingTag.Get()));

  // The first coin ball: one coin short opens the coin page and buys nothing.
  ASSERT_TRUE(ui.Tap("Canvas/Shop/Column/Panel_Ball/Tabs/StandardTab")) << ui.LastError();
  ui.Step(2);
  game::BallItem* first = Store()->Items().at(0).Get();
  const game::BallProfile ball = first->pf;
  game::Wallet::Earn(MoneyType::Coin, ball.price - 1, "the test's coins");
  ASSERT_TRUE(ui.Tap(first->GetObject()->Find("Card/Panel1/BuyBtn"))) << ui.LastError();
  ui.Step(30);
  EXPECT_TRUE(Shown("Canvas/Shop/Column/Panel_Gold"));
  EXPECT_EQ(data->GetUserMoney(MoneyType::Coin), ball.price - 1);
  EXPECT_FALSE(ball.IsBuy());

  // With exactly its price: 0 left, owned, the flight, and it leaves the standard tab.
  ShopPanel::share->OpenPanel(ShopPanel::kBallPage);
  ui.Step(30);
  game::Wallet::Earn(MoneyType::Coin, 1, "the test's coins");
  first = Store()->Items().at(0).Get();
  ASSERT_TRUE(ui.Tap(first->GetObject()->Find("Card/Panel1/BuyBtn"))) << ui.LastError();
  ui.Step(1);
  EXPECT_EQ(data->GetUserMoney(MoneyType::Coin), 0);
  EXPECT_TRUE(ball.IsBuy());
  EXPECT_TRUE(Store()->Flying());
  EXPECT_EQ(host->Count("umengBuy", {ball.ballID, 1, ball.price}), 1);
  // A second press during the fade does nothing.
  Store()->BuyCallBack(first);
  EXPECT_EQ(host->Count("umengBuy"), 1);
  ui.Step(80);
  EXPECT_FALSE(Store()->Flying());
  const std::vector<std::string> standard = Rows();
  EXPECT_EQ(std::count(standard.begin(), standard.end(), ball.name), 0);

  // Chosen in the owned tab, it is the ball the shooter plays with.
  ASSERT_TRUE(ui.Tap("Canvas/Shop/Column/Panel_Ball/Tabs/OwnedTab")) << ui.LastError();
  ui.Step(2);
  game::BallItem* row = nullptr;
  for (const auto& r : Store()->Items())
    if (r.Get() && r.Get()->pf.name == ball.name) row = r.Get();
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(ui.Tap(row->GetObject()->Find("Card/Panel2/UseBtn"))) << ui.LastError();
  ui.Step(2);
  EXPECT_EQ(data->UsingBall(), ball.id);
  EXPECT_EQ(game::Ball::InUse()->name, ball.name);
}

// Without a renderer the menu and the ball store lay out every picture at its size and paint
// none: not the named pictures' pages, nor the balls' pictures made for the store.
TEST_F(EconomyScreens, TheNullRendererPaintsNoneOfTheMenusPictures) {
  const auto painted = engine::render::Texture::PaintCount();
  OpenMenu();
  ASSERT_TRUE(ui.Tap("Canvas/MainMenu/BallStoreBtn")) << ui.LastError();
  ui.Step(30);
  ASSERT_TRUE(Shown("Canvas/Shop/Column/Panel_Ball"));
  int pictures = 0;
  for (const engine::ui::Image* image : engine.Scenes().ActiveScene()->FindComponents<engine::ui::Image>(true)) {
    const engine::ui::Sprite& s = image->GetSprite();
    if (!s.texture) continue;
    ++pictures;
    EXPECT_GT(s.width * s.height, 0) << s.name;
    EXPECT_FALSE(s.texture->HasPixels()) << s.name << " was painted for a renderer that shows nothing";
  }
  EXPECT_GE(pictures, 20);
  EXPECT_EQ(engine::render::Texture::PaintCount(), painted);
}

TEST_F(EconomyScreens, TheRewardCenterWithinAndBeyondTheAllowance) {
  OpenMenu();
  game::RewardCore* core = game::RewardCore::share;
  ASSERT_NE(core, nullptr);
  core->coinVideoMaxTimes = 2;
  core->cashVideoMaxTimes = 3;
  const int asked = host->Count("checkHasVideo");
  ASSERT_TRUE(ui.Tap("Canvas/MainMenu/RewardCenterBtn")) << ui.LastError();
  ui.Step(5);
  game::RewardCenter* center = game::RewardCenter::share;
  ASSERT_TRUE(Shown("Canvas/RewardCenter"));
  EXPECT_EQ(host->Count("checkHasVideo"), asked + 1);
  // No video yet: both offers closed, a press asks for nothing.
  EXPECT_FALSE(center->CoinOfferOpen());
  ASSERT_TRUE(ui.Tap("Canvas/RewardCenter/Frame/CoinOffer/WatchBtn")) << ui.LastError();
  EXPECT_EQ(host->Count("showVideo"), 0);

  InstallDevelopmentHost();
  game::GameSDKManager::share->CheckHasVideo();
  ui.Step(2);
  EXPECT_TRUE(Shown("Canvas/MainMenu/RewardCenterBtn/FreeBadge"));
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(ui.Tap("Canvas/RewardCenter/Frame/CashOffer/WatchBtn")) << ui.LastError();
    ui.Step(2);
    EXPECT_EQ(data->GetUserMoney(MoneyType::Cash), i * center->VideoReward());
    EXPECT_EQ(core->CashVideoTimes(), i);
    EXPECT_EQ(game::keys::CashVideoTimes.GetInt(), i);
  }
  EXPECT_EQ(host->Count("umengOnEventValue", {std::string("Catch_All_Video"), std::string("Cash"), std::string("1"), 1}), 1);
  EXPECT_EQ(host->Count("umengOnEventValue", {std::string("freecoin"), std::string("Reward"),
                                              std::to_string(center->TimeReward()), 1}),
            0);
  EXPECT_FALSE(center->CashOfferOpen());
  EXPECT_TRUE(center->CoinOfferOpen());
  // Beyond the allowance: a press asks for no video and pays nothing.
  ASSERT_TRUE(ui.Tap("Canvas/RewardCenter/Frame/CashOffer/WatchBtn")) << ui.LastError();
  ui.Step(2);
  EXPECT_EQ(core->CashVideoTimes(), 3);
  EXPECT_EQ(host->Count("showVideo", {1, center->VideoReward()}), 3);

  ASSERT_TRUE(ui.Tap("Canvas/RewardCenter/Frame/CoinOffer/WatchBtn")) << ui.LastError();
  ui.Step(2);
  EXPECT_EQ(data->GetUserMoney(MoneyType::Coin), center->TimeReward());
  EXPECT_GT(game::CoinsAnimate::share->CoinsInFlight(), 0);
  EXPECT_EQ(host->Count("umengOnEventValue", {std::string("freecoin"), std::string("Reward"),
                                              std::to_string(center->TimeReward()), 1}),
            1);
  // Availability withdrawn: both offers close at the next frame.
  game::GameSDKManager::share->OnMessage("OnMessageCheckVideo", "True");
  ui.Step(1);
  EXPECT_FALSE(center->CoinOfferOpen());
  EXPECT_FALSE(Shown("Canvas/RewardCenter/Frame/CoinOfferMask"));

  // A late answer after the panel closed pays nothing.
  ASSERT_TRUE(ui.Tap("Canvas/RewardCenter/Frame/CloseBtn")) << ui.LastError();
  ui.Step(2);
  game::GameSDKManager::share->OnMessage("OnMessageVideoReward", "0");
  EXPECT_EQ(data->GetUserMoney(MoneyType::Coin), center->TimeReward());
}

TEST_F(EconomyScreens, TheMoneyBarEndsOnTheStoredValues) {
  OpenMenu();
  EXPECT_EQ(TextOf("Canvas/MoneyBar/Energy/Count"), "10/10");
  EXPECT_FALSE(Shown("Canvas/MoneyBar/Energy/CD"));
  // Changes in both directions, some while the counter still rolls.
  const int changes[] = {25000, -1, -24000, 7, 123456};
  for (int c : changes) {
    game::keys::CoinCount.SetInt(data->GetUserMoney(MoneyType::Coin) + c);
    ui.Step(3);
  }
  auto* bar = engine::ui::UiDriver::Find("Canvas/MoneyBar")->GetComponent<game::MoneyBarCore>();
  EXPECT_NE(bar->ShownCoins(), data->GetUserMoney(MoneyType::Coin));  // still rolling
  ui.Step(60);
  EXPECT_EQ(bar->ShownCoins(), data->GetUserMoney(MoneyType::Coin));
  EXPECT_EQ(TextOf("Canvas/MoneyBar/Coin/Count"), engine::ui::FormatN0(data->GetUserMoney(MoneyType::Coin)));
  ui.Step(30);
  EXPECT_EQ(TextOf("Canvas/MoneyBar/Coin/Count"), "124,462");
}

}  // namespace
