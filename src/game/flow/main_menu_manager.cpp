/*
 * Sets the menu choice to Main when the component starts.
 */
#include "game/flow/main_menu_manager.h"

namespace game {

void MainMenuManager::Start() { currentMenu = MenuType::Main; }

}  // namespace game
