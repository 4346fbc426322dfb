#pragma once
// JourneyPanel: the journey map ("Journey", a main panel of the menu scene), one page of 29
// levels at a time with PREV and NEXT between the pages. A level below "Journey_level" shows
// as passed, the current one as open, those above as locked (no number, not clickable); a page
// past the current level is all locked. The marker sits on the current level and bobs; coming
// back from the first pass of level n it travels from n to n + 1 in 2 s with the input blocked
// and then opens the new level's start panel, which also opens at once after the tutorial.
// Choosing an open or passed level opens its start panel (LevelDetailPanel). LEADERBOARD asks
// the host for its board and opens the player's records over the map; BACK leaves for the
// start screen.
//
// LevelButton is one button of the map; LevelPage the page of 29 buttons.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "engine/ui/animator.h"
#include "game/progress/progress_types.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class PanelManager;
class LevelDetailPanel;
class MenuSceneCore;

class LevelButton : public engine::Component {
 public:
  int level = 0;
  engine::Ref<engine::ui::Text> _levelText;
  engine::Ref<engine::ui::Image> _lockIcon;
  engine::Ref<engine::ui::Button> _button;
  LevelStatus status = LevelStatus::LOCK;

  static LevelButton* Create(engine::Object* parent, int index);
  void SetLevel(int l);
  void SetStatus(LevelStatus s);
  void AddClickListener(std::function<void(int)> listener) { _clickListener = std::move(listener); }
  void Click();

 private:
  std::function<void(int)> _clickListener;
};

class LevelPage : public engine::Component {
 public:
  std::vector<engine::Ref<LevelButton>> _buttons;
  int _pageId = 1;

  static LevelPage* Create(engine::Object* parent);
  /// Shows the first `levelCount` buttons as levels (id - 1) x 29 + 1 onwards.
  void Init(int id, int levelCount);
  /// Where a button sits on the page (design units, the page's centre the origin).
  static engine::Vector2 ButtonPosition(int index);
};

class JourneyPanel : public engine::Component {
 public:
  static inline JourneyPanel* share = nullptr;
  engine::Share<JourneyPanel> _shareSlot{this};

  engine::Ref<PanelManager> _menuMgr;
  /// The menus' leaderboard (the player's records), opened as a sub-panel of `_menuMgr`.
  engine::Ref<engine::ui::Animator> _rankPanel;
  /// The ranking layer the journey's board fills when the host answers it.
  engine::Ref<engine::ui::Animator> _rankLayer;
  engine::Ref<MenuSceneCore> _menuCore;
  engine::Ref<LevelPage> _page;
  engine::Ref<engine::Object> currentTag;
  engine::Ref<engine::Object> maskPanel;
  engine::Ref<engine::Object> shopPanel;
  engine::Ref<engine::ui::Text> _pageText;
  std::map<int, engine::Ref<LevelButton>> _levelButtonList;
  int _shownPage = 1;

  static JourneyPanel* Build(engine::Object* parent);

  void OnEnable() override;
  void OnDisable() override;
  /// Shows page `page` (clamped to the pages there are).
  void ShowPage(int page);
  void AddLevelButton(int level, LevelButton* lb);
  /// Opens the start panel of `level` (nothing for a level without a profile).
  LevelDetailPanel* LevelClickCallback(int level);
  void PrevBtnCallback();
  void NextBtnCallback();
  /// BACK: the start screen.
  void ReturnStartScene();
  /// LEADERBOARD: the host's board, and the player's records.
  void gPlusRank();
  void ShopBtnCallback();

  /// The marker's spot over a level's button, on the page shown.
  engine::Vector2 MarkerPosition(int level) const;

 private:
  void PlaceMarker();
  void Bob();
  bool _passageTaken = false;
};

}  // namespace game
