// "MenuScene": every menu on one panel stack.
#include "game/scenes/menu_scene.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "game/boot/global_scene.h"
#include "game/economy/reward_core.h"
#include "game/panels/coins_animate.h"
#include "game/panels/panel_manager.h"
#include "game/panels/style.h"
#include "game/screens/menu/main_menu_panel.h"
#include "game/screens/menu/menu_scene_core.h"
#include "game/screens/menu/setting_panel.h"
#include "game/screens/progress/journey_panel.h"
#include "game/screens/progress/level_scene.h"
#include "game/screens/progress/task_panel.h"
#include "game/screens/shop/money_bar_core.h"
#include "game/screens/shop/reward_center.h"
#include "game/screens/shop/shop_panel.h"
#include "game/screens/single/single_player_page.h"
#include "game/screens/social/facebook_dialog.h"
#include "game/screens/social/facebook_rank_layer.h"
#include "game/screens/social/google_dialog.h"
#include "game/screens/social/leaderboard_panel.h"
#include "game/screens/versus/classic_match_panel.h"
#include "game/screens/versus/classic_scene_page_manager.h"
#include "game/screens/versus/cs_panel_manager.h"
#include "game/screens/versus/cs_scene_page_manager.h"

namespace game {
namespace ui = engine::ui;

namespace {
// Coins and bank notes as UI pictures, flying over the screens to the money bar.
void AddCoinFlight(engine::Object* bar) {
  auto* flight = bar->AddComponent<CoinsAnimate>();
  // Adds one factory for each picture, coin first and cash second, the same order as the icons in
  // mTargets below.
  for (const char* sprite : {"coin", "cash"})
    flight->mCoinPrefab.push_back([sprite](engine::Object* parent) {
      // `sprite` is captured by value and points to a string literal, so the factory can still run
      // after this loop and function have ended.
      ui::Image* coin = ui::CreateImage(parent, "FlyingCoin", {44, 44}, sprite);
      // A flying picture crosses the menus, so it must not catch the clicks meant for the buttons
      // under it.
      coin->SetRaycastTarget(false);
      coin->SetPreserveAspect(true);
      return coin->GetObject();
    });
  flight->mRate = 0.06f;
  flight->mMoveSpeed = 900;  // canvas pixels a second
  flight->mRotateSpeed = 0.3f;
  // Rises in a straight line from 0.6 at the start to 1.6 at the end, so 1.1 halfway.
  flight->mMoveSpeedCurve = engine::AnimationCurve::Linear(0, 0.6f, 1, 1.6f);
  // The icons are looked up by path at this moment, so the money bar must already be built into
  // `bar`.
  flight->mTargets = {engine::Ref<engine::Object>(bar->Find("Coin/Icon")), engine::Ref<engine::Object>(bar->Find("Cash/Icon"))};
}
}  // namespace

// Builds the panels under one canvas root and links them by pointer as it goes. A link can only be
// set once its target is built, so the order of the blocks matters: several later lines copy a
// pointer that an earlier line stored.
void BuildMenuScene(engine::Scene& scene) {
  EnsureGlobalObject();
  ui::CreateEventSystem(scene);
  engine::Object* root = ui::CreateCanvas(scene)->GetObject();
  style::MakeScreen(root);
  // Only the slot is made here; the bar goes into it near the end, when the shop it links to
  // exists.
  engine::Object* barSlot = style::MakeMoneyBarSlot(root);
  auto* manager = scene.CreateObject("MenuManager", root)->AddComponent<PanelManager>();
  auto* core = root->AddComponent<MenuSceneCore>();
  core->_menuManager = manager;

  MainMenuPanel* main = MainMenuPanel::Build(root);
  // Panels name each other by their Animator. This one is the way back for the single-player,
  // missions, classic and tournament venue pages.
  ui::Animator* mainAnim = main->GetObject()->GetComponent<ui::Animator>();
  main->_menuManager = manager;
  main->_menuCore = core;
  SinglePlayerPage* single = SinglePlayerPage::Build(root);
  single->_menuManager = manager;
  single->_backTo = mainAnim;
  main->_singlePlayerPanel = single->GetObject()->GetComponent<ui::Animator>();
  TaskPanel* tasks = TaskPanel::Build(root);
  tasks->_menuMgr = manager;
  tasks->_backTo = mainAnim;
  main->_missionsPanel = tasks->GetObject()->GetComponent<ui::Animator>();
  JourneyPanel* journey = JourneyPanel::Build(root);
  journey->_menuMgr = manager;
  tasks->_journeyMenu = journey->GetObject()->GetComponent<ui::Animator>();
  ClassicScenePageManager* classic = ClassicScenePageManager::Build(root);
  ClassicMatchPanel* matchmaking = ClassicMatchPanel::Build(root);
  classic->_menuMgr = manager;
  classic->_matchPage = matchmaking->GetObject()->GetComponent<ui::Animator>();
  classic->_backTo = mainAnim;
  matchmaking->_menuMgr = manager;
  // Going back from matchmaking leads to the classic venue page, one step at a time, not straight
  // to the main menu.
  matchmaking->_backTo = classic->GetObject()->GetComponent<ui::Animator>();
  // Copies the classic page's animator stored just above, so the main menu opens the venue page
  // and not matchmaking.
  main->_classicPanel = matchmaking->_backTo;
  CSScenePageManager* csVenues = CSScenePageManager::Build(root);
  ui::Animator* csVenuesAnim = csVenues->GetObject()->GetComponent<ui::Animator>();
  // Takes the venue page's animator at build time, so the venues come first; their link forward to
  // this page is set afterwards.
  CSPanelManager* csPage = CSPanelManager::Build(root, manager, csVenuesAnim);
  csVenues->_menuMgr = manager;
  csVenues->_matchPage = csPage->GetObject()->GetComponent<ui::Animator>();
  csVenues->_backTo = mainAnim;
  main->_tournamentPanel = csVenuesAnim;
  // One shop serves the main menu, the missions, the journey and the money bar; it is handed over
  // as an object, not an animator.
  ShopPanel* shop = ShopPanel::Build(root);
  main->_shop = shop->GetObject();
  tasks->_shopMenu = shop->GetObject();
  journey->shopPanel = shop->GetObject();
  RewardCenter* rewards = RewardCenter::Build(root);
  main->_rewardCenter = rewards->GetObject();
  root->AddComponent<LevelScene>()->rewardCenter = rewards->GetObject();
  // Without a RewardCore the badge is simply left unlinked. The path is searched under the main
  // menu, which must be built by now.
  if (RewardCore* keeper = RewardCore::share)
    keeper->rewardEntry = main->GetObject()->Find("RewardCenterBtn/FreeBadge");
  SettingPanel* settings = SettingPanel::Build(root);
  settings->_panelManager = manager;
  main->_settingPanel = settings->GetObject()->GetComponent<ui::Animator>();
  // The leaderboard: the player's own records, with the Google and Facebook dialogs over it and
  // the friends' ranking the Facebook dialog opens.
  FacebookRankLayer* rank = FacebookRankLayer::Build(root);
  rank->_panelManager = manager;
  LeaderboardPanel* board = LeaderboardPanel::Build(root);
  board->_panelManager = manager;
  GoogleDialog* google = GoogleDialog::Build(root);
  FacebookDialog* facebook = FacebookDialog::Build(root);
  facebook->_panelManager = manager;
  facebook->_rankLayer = rank->GetObject()->GetComponent<ui::Animator>();
  board->_googleDialog = google->GetObject();
  board->_facebookDialog = facebook->GetObject();
  main->_rankPanel = board->GetObject()->GetComponent<ui::Animator>();
  // The journey panel was built before the leaderboard, so its last links are filled in here,
  // after the fields they copy have been set.
  journey->_rankPanel = main->_rankPanel;
  journey->_rankLayer = facebook->_rankLayer;
  journey->_menuCore = core;

  // The money bar over every menu, and the coins that fly to it.
  MoneyBarCore* bar = MoneyBarCore::Build(barSlot);
  bar->_shop = shop->GetObject();
  AddCoinFlight(barSlot);
  // The same two icons AddCoinFlight aims at, found only because the bar now fills the slot.
  rewards->_coinTarget = barSlot->Find("Coin/Icon");
  rewards->_cashTarget = barSlot->Find("Cash/Icon");

  core->_mainMenu = mainAnim;
  core->_missionsMenu = main->_missionsPanel;
  core->_journeyMenu = tasks->_journeyMenu;
  core->_classicSelectMenu = main->_classicPanel;
  // This is the page behind the tournament venues, whereas _classicSelectMenu above is the classic
  // venue page itself.
  core->_championshipsMenu = csVenues->_matchPage;
}

HF_REGISTER_SCENE("MenuScene", BuildMenuScene);

}  // namespace game
