#pragma once
// MainMenuManager: which menu the menu scene opens next. Lives on the persistent object, so the
// choice made by a match screen (GameSceneManager::GotoMainMenuScene) survives the scene load.
// Reached through `share`.
#include "engine/core/component.h"
#include "engine/core/subscriptions.h"
#include "game/common/play_types.h"

namespace game {

class MainMenuManager : public engine::Component {
 public:
  static inline MainMenuManager* share = nullptr;
  engine::Share<MainMenuManager> _shareSlot{this};

  MenuType currentMenu = MenuType::Main;

  /// Main: the first menu of the run (once, as the component lives for the whole run).
  void Start() override;
};

}  // namespace game
