#pragma once
// CSScenePageManager: the tournament's venue selection ("CS_Select"), five venue cards in a
// PageView with buttons to the previous and next venue. Each card shows the champion's prize
// (four times the fee), the entry fee and the players online; its back the prize again.
//
// Choosing a venue checks the coins against its tournament fee: too few, and the shop opens on
// its coin page and nothing starts; enough (coins equal to the fee are), and the venue becomes
// GameManager::sceneID and the tournament page ("CS_Match") opens, where the search and the
// draw follow. Nothing is charged here: the fee is taken when the draw is made.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/animator.h"

namespace engine {
class Object;
}
namespace engine::ui {
class PageView;
}

namespace game {

class PanelManager;

class CSScenePageManager : public engine::Component {
 public:
  static constexpr int kVenues = 5;

  // ---- scene data ----
  engine::Ref<engine::ui::PageView> pageView;
  engine::Ref<PanelManager> _menuMgr;
  /// The tournament page.
  engine::Ref<engine::ui::Animator> _matchPage;
  engine::Ref<engine::ui::Animator> _backTo;

  /// The screen under `canvas` (inactive), its cards made at once.
  static CSScenePageManager* Build(engine::Object* canvas);

  void OnEnable() override;
  void Start() override;

  /// Turns every card but `page` to its front.
  void OnPageChanged(int page);
  /// A venue page chosen: the coin check, then the tournament page. True when that page opened.
  bool SelectScene(int page);
  void BackBtnCallback();

 private:
  void InitPages();
  bool _pagesMade = false;
};

}  // namespace game
