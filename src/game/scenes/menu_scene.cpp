// "MenuScene": every menu on one panel stack.
#include "game/scenes/menu_scene.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "game/boot/global_scene.h"
#include "game/panels/panel_manager.h"
#include "game/panels/style.h"
#include "game/screens/coming_panel.h"
#include "game/screens/facebook_rank_layer.h"
#include "game/screens/main_menu_panel.h"
#include "game/screens/menu_scene_core.h"
#include "game/screens/setting_panel.h"

namespace game {
namespace ui = engine::ui;

void BuildMenuScene(engine::Scene& scene) {
  EnsureGlobalObject();
  ui::CreateEventSystem(scene);
  engine::Object* root = ui::CreateCanvas(scene)->GetObject();
  style::MakeScreen(root);
  style::MakeMoneyBarSlot(root);
  auto* manager = scene.CreateObject("MenuManager", root)->AddComponent<PanelManager>();
  auto* core = root->AddComponent<MenuSceneCore>();
  core->_menuManager = manager;

  MainMenuPanel* main = MainMenuPanel::Build(root);
  ui::Animator* mainAnim = main->GetObject()->GetComponent<ui::Animator>();
  auto coming = [&](const char* name, const char* title, const char* icon, const char* what) {
    ComingPanel* p = ComingPanel::Build(root, name, title, icon, what);
    p->_menuManager = manager;
    p->_backTo = mainAnim;
    return p->GetObject()->GetComponent<ui::Animator>();
  };
  main->_menuManager = manager;
  main->_menuCore = core;
  main->_singlePlayerPanel = coming("SinglePlayer", "SINGLE PLAYER", "play",
                                    "Challenge, arcade, time attack, not miss, free throw and three point.");
  main->_missionsPanel = coming("Missions", "MISSIONS & JOURNEY", "star",
                                "Missions with a target and a bonus each, and a journey of levels to climb.");
  main->_classicPanel = coming("Classic_Match", "CLASSIC MATCH", "coin",
                               "Pay the entry fee, outscore the computer on the same hoop and take the pot.");
  main->_tournamentPanel = coming("CS_Match", "TOURNAMENT", "cup",
                                  "Eight players, knock-out ties of three sets, one cup.");
  main->_ballStorePanel = coming("BallStore", "BALL STORE", "ball", "Balls with their own looks and speed, for coins.");
  main->_shopPanel = coming("Shop", "SHOP", "cash", "Packs of coins, cash and energy.");
  main->_rewardCenterPanel = coming("RewardCenter", "REWARD CENTER", "video",
                                    "Free coins and cash for watching a video, a few times a day.");
  SettingPanel* settings = SettingPanel::Build(root);
  settings->_panelManager = manager;
  main->_settingPanel = settings->GetObject()->GetComponent<ui::Animator>();
  FacebookRankLayer* rank = FacebookRankLayer::Build(root);
  rank->_panelManager = manager;
  main->_rankPanel = rank->GetObject()->GetComponent<ui::Animator>();

  core->_mainMenu = mainAnim;
  core->_missionsMenu = main->_missionsPanel;
  core->_classicSelectMenu = main->_classicPanel;
  core->_championshipsMenu = main->_tournamentPanel;
}

HF_REGISTER_SCENE("MenuScene", BuildMenuScene);

}  // namespace game
