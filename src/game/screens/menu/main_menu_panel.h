#pragma once
// MainMenuPanel: the main menu, every way into the game from one screen: single player,
// missions and journey, the classic match, the tournament, the ball store, the shop, the
// reward center, the settings and the leaderboard. Each entry opens its panel on the menu
// scene's panel stack (the settings over the menu, as a sub-panel); the leaderboard asks the
// host for its own and opens the player's records (LeaderboardPanel) as a sub-panel.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/animator.h"

namespace engine {
class Object;
}

namespace game {

class MenuSceneCore;
class PanelManager;

class MainMenuPanel : public engine::Component {
 public:
  // ---- scene data: where the entries lead ----
  engine::Ref<PanelManager> _menuManager;
  engine::Ref<MenuSceneCore> _menuCore;
  engine::Ref<engine::ui::Animator> _singlePlayerPanel;
  engine::Ref<engine::ui::Animator> _missionsPanel;
  engine::Ref<engine::ui::Animator> _classicPanel;
  engine::Ref<engine::ui::Animator> _tournamentPanel;
  engine::Ref<engine::ui::Animator> _ballStorePanel;
  engine::Ref<engine::ui::Animator> _shopPanel;
  engine::Ref<engine::ui::Animator> _rewardCenterPanel;
  engine::Ref<engine::ui::Animator> _settingPanel;
  /// The shop (the ball store is its page 3) and the reward center: overlays of the canvas.
  engine::Ref<engine::Object> _shop;
  engine::Ref<engine::Object> _rewardCenter;
  /// The player's records, opened beside the host's own leaderboard.
  engine::Ref<engine::ui::Animator> _rankPanel;

  /// The menu as a main panel "MainMenu" under `parent` (inactive), its entries wired to the
  /// callbacks below.
  static MainMenuPanel* Build(engine::Object* parent);

  void SinglePlayerBtnCallback();
  void MissionsBtnCallback();
  void ClassicBtnCallback();
  void TournamentBtnCallback();
  void BallStoreBtnCallback();
  void ShopBtnCallback();
  void RewardCenterBtnCallback();
  void SettingBtnCallback();
  void RankBtnCallback();

 private:
  void Open(const engine::Ref<engine::ui::Animator>& panel);
  void ShowShop(int page, const engine::Ref<engine::ui::Animator>& fallback);
};

}  // namespace game
