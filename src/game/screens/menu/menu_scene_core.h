#pragma once
// MenuSceneCore: the menu scene. When it starts it opens, on its panel stack, the menu that
// MainMenuManager says (the missions, the tournament page, the classic venue selection, or the
// main menu for anything else); each time it is shown it plays the menus' music and asks for
// the banner. The back key asks the host to leave the game.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/animator.h"
#include "game/common/play_types.h"

namespace game {

class PanelManager;

class MenuSceneCore : public engine::Component {
 public:
  // ---- scene data ----
  engine::Ref<PanelManager> _menuManager;
  engine::Ref<engine::ui::Animator> _mainMenu;
  /// The tournament page.
  engine::Ref<engine::ui::Animator> _championshipsMenu;
  engine::Ref<engine::ui::Animator> _missionsMenu;
  /// The journey map, opened instead of a menu when the scene was asked for as the journey.
  engine::Ref<engine::ui::Animator> _journeyMenu;
  /// The classic venue selection.
  engine::Ref<engine::ui::Animator> _classicSelectMenu;

  /// The menu panel a menu type opens.
  engine::ui::Animator* MenuFor(MenuType type) const;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  /// The leaderboard button.
  void gPlusRank();
};

}  // namespace game
