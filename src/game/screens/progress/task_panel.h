#pragma once
// TaskPanel: the mission list of the missions-and-journey entry ("Missions", a main panel of the
// menu scene). It shows the first batch of six missions (by id) that still holds an unsettled
// one, and of that batch only the unsettled: an open mission offers GO and SKIP, a completed
// one its reward (COLLECT). Collecting pays a completed mission's reward once; skipping asks,
// then charges the skip price (too few coins: the shop's coin page, the dialog stays, nothing
// settled). Once every mission is settled the list says so. JOURNEY opens the journey map.
//
// TaskItem is one row: its title, description, reward icon and amount, and the two parts
// (open: GO and SKIP; completed: COLLECT).
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/animator.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class PanelManager;
class ShopPanel;
class TaskProfile;

class TaskItem : public engine::Component {
 public:
  using Listener = std::function<void(const TaskProfile&)>;
  engine::Ref<engine::ui::Text> _title, _desc, _bonusText;
  engine::Ref<engine::ui::Image> _bonusImage;
  engine::Ref<engine::Object> _panel1, _panel2;
  const TaskProfile* _task = nullptr;

  static TaskItem* Create(engine::Object* parent, int index);
  void InitItem(const TaskProfile& t);
  void SetGoListener(Listener l) { _go = std::move(l); }
  void SetGetListener(Listener l) { _get = std::move(l); }
  void SetSkipListener(Listener l) { _skip = std::move(l); }
  void GoTask();
  void Skip();
  void GetReward();

 private:
  Listener _go, _get, _skip;
};

class TaskPanel : public engine::Component {
 public:
  static constexpr int _itemMax = 6;
  engine::Ref<PanelManager> _menuMgr;
  engine::Ref<engine::ui::Animator> _backTo;
  engine::Ref<engine::ui::Animator> _journeyMenu;
  /// The shop overlay (its coin page opens when a skip is short of coins).
  engine::Ref<engine::Object> _shopMenu;
  engine::Ref<engine::Object> _content;
  engine::Ref<engine::ui::Text> _emptyText;
  std::vector<engine::Ref<TaskItem>> _itemList;
  const TaskProfile* _task = nullptr;

  /// The panel "Missions" under `parent` (inactive).
  static TaskPanel* Build(engine::Object* parent);

  void OnEnable() override;
  void RefreshList();
  /// The missions the list shows: the unsettled ones of the first batch holding one.
  static std::vector<const TaskProfile*> ShownMissions();

  void GoTask(const TaskProfile& task);
  /// Pays a completed mission's reward and settles it; false (nothing paid) otherwise.
  bool GetReward(const TaskProfile& task);
  void SkipTask(const TaskProfile& task);
  /// The skip dialog's yes: true when the mission was skipped.
  bool SkipDialogConfirmCallback(engine::Object* dialog);
  void SkipDialogCancelCallback(engine::Object* dialog);
  void BackBtnCallback();
  void JourneyBtnCallback();
};

}  // namespace game
