/*
 * Picks the panel the menu scene opens with and passes the back key and the leaderboard request to
 * the SDK manager. Each shared object is checked before use, so the scene also runs without them.
 */
#include "game/screens/menu/menu_scene_core.h"

#include "engine/input/input.h"
#include "game/audio/game_bmg_controller.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/flow/main_menu_manager.h"
#include "game/match/game_manager.h"
#include "game/panels/panel_manager.h"

namespace game {

engine::ui::Animator* MenuSceneCore::MenuFor(MenuType type) const {
  switch (type) {
    case MenuType::Missions: return _missionsMenu.Get();
    case MenuType::CSMath: return _championshipsMenu.Get();
    case MenuType::ClassicSelect: return _classicSelectMenu.Get();
    case MenuType::Main:
    case MenuType::SinglePalyer: break;
  }
  // Main, SinglePalyer and any value without a case of its own end here.
  return _mainMenu.Get();
}

void MenuSceneCore::OnEnable() {
  if (GameBMGController::share) GameBMGController::share->PlayOutGame();
  if (GameSDKManager::share) GameSDKManager::share->ShowBanner(true);
}

void MenuSceneCore::Start() {
  const MenuType type = MainMenuManager::share ? MainMenuManager::share->currentMenu : MenuType::Main;
  engine::ui::Animator* first = MenuFor(type);
  if (GameManager* m = engine::Share<GameManager>::Need(); m && m->showJourney) {
    // The request is used up even if no journey panel is set, so the next visit opens the menu
    // that currentMenu names.
    m->showJourney = false;
    if (_journeyMenu.Get()) first = _journeyMenu.Get();
  }
  if (PanelManager* manager = _menuManager.Get()) manager->OpenPanel(first);
}

void MenuSceneCore::Update() {
  if (engine::Input::BackPressed() && GameSDKManager::share) GameSDKManager::share->ExitGame();
}

void MenuSceneCore::gPlusRank() {
  if (GameSDKManager::share) GameSDKManager::share->GoogleLB();
}

}  // namespace game
