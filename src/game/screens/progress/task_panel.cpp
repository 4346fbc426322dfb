/*
 * Runs the mission list: rows are built from unsettled missions and rebuilt after a collect or a
 * skip. A TaskItem holds one mission and passes its button presses to listeners set by TaskPanel,
 * which starts the mission's scene, collects the reward or asks before skipping. A skip takes two
 * steps that share _task: SkipTask stores the mission and opens the dialog, and the confirm
 * callback reads it back. TaskManager decides whether a collect or skip goes through; a refused
 * one leaves the list as it is.
 */
#include "game/screens/progress/task_panel.h"

#include "engine/core/messages.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/audio/game_sound_controller.h"
#include "game/flow/game_scene_manager.h"
#include "game/match/game_manager.h"
#include "game/panels/coins_animate.h"
#include "game/panels/panel_manager.h"
#include "game/panels/style.h"
#include "game/panels/wire.h"
#include "game/player/global_data.h"
#include "game/progress/task.h"
#include "game/screens/dialogs/confirm_dialog.h"
#include "game/screens/shop/shop_panel.h"

namespace game {
namespace ui = engine::ui;
using engine::Object;

namespace {
constexpr engine::Vector2 kRow{560, 100};
constexpr float kRowGap = 8;
/// Where the list starts under the top of the panel.
constexpr float kListTop = style::kMoneyBarHeight + 110;

/// The reward icon of a kind; none outside Coin, Cash and Xp.
const char* BonusSprite(TaskBonusType type) {
  switch (type) {
    case TaskBonusType::Coin: return "coin";
    case TaskBonusType::Cash: return "cash";
    case TaskBonusType::Xp: return "star";
    case TaskBonusType::None: break;
  }
  // None ends here, so callers must test for null before looking up a sprite.
  return nullptr;
}

}  // namespace

// ---- TaskItem ----

TaskItem* TaskItem::Create(Object* parent, int index) {
  // Named by place in the list, not by mission id: index 0 is "Task1" whichever mission it shows.
  ui::Image* card = style::MakeCard(parent, "Task" + std::to_string(index + 1), kRow);
  Object* row = card->GetObject();
  auto* item = row->AddComponent<TaskItem>();
  // Each row is 100 + 8 = 108 under the one before, so index 2 starts 216 below kListTop. On a
  // wide window index 3 is the right one of the second pair, 100 + 24 = 124 below it.
  ui::RectTransform::Of(row)->Place({0.5f, 1}, kRow, {0, -kListTop - static_cast<float>(index) * (kRow.y + kRowGap)});
  // On a landscape window two missions a row, read across.
  style::PlaceWide(row, {0.5f, 1}, kRow,
                   {(index % 2 == 0 ? -1.0f : 1.0f) * (kRow.x + style::kGap) / 2,
                    -kListTop - static_cast<float>(index / 2) * (kRow.y + 3 * kRowGap)});
  item->_title = style::MakeTitle(row, "Title", "", {300, 34}, style::kBodySize, style::kGold);
  item->_title->SetAlignment(ui::TextAnchor::MiddleLeft);
  ui::RectTransform::Of(item->_title->GetObject())->Place({0, 1}, {300, 34}, {18, -8});
  item->_desc = style::MakeBody(row, "Desc", "", {330, 54}, style::kSmallSize);
  item->_desc->SetAlignment(ui::TextAnchor::UpperLeft);
  ui::RectTransform::Of(item->_desc->GetObject())->Place({0, 1}, {330, 54}, {18, -42});
  item->_bonusImage = style::MakeIcon(row, "BonusIcon", "coin", 36);
  ui::RectTransform::Of(item->_bonusImage->GetObject())->Place({1, 1}, {36, 36}, {-110, -8});
  item->_bonusText = style::MakeTitle(row, "BonusText", "", {80, 36}, style::kBodySize, style::kGold);
  item->_bonusText->SetAlignment(ui::TextAnchor::MiddleLeft);
  ui::RectTransform::Of(item->_bonusText->GetObject())->Place({1, 1}, {90, 36}, {-16, -8});

  // Open: go or skip. Completed: collect.
  Object* open = ui::CreateUIObject(row, "Open");
  // The Open and Completed holders take the same spot, and InitItem shows one of them. Inside this
  // one the two buttons of 94 leave 8 of the 196 units between them.
  ui::RectTransform::Of(open)->Place({1, 0}, {196, 48}, {-14, 8});
  item->_panel1 = open;
  ui::Button* go = Wire(style::MakeButton(open, "GoBtn", style::ButtonKind::Primary, engine::Tr("task_panel.go"), {94, 48}),
                        item, &TaskItem::GoTask);
  ui::RectTransform::Of(go->GetObject())->Place({0, 0.5f}, {94, 48}, {0, 0});
  ui::Button* skip = Wire(style::MakeButton(open, "SkipBtn", style::ButtonKind::Secondary, engine::Tr("task_panel.skip"), {94, 48}),
                          item, &TaskItem::Skip);
  ui::RectTransform::Of(skip->GetObject())->Place({1, 0.5f}, {94, 48}, {0, 0});
  Object* done = ui::CreateUIObject(row, "Completed");
  ui::RectTransform::Of(done)->Place({1, 0}, {196, 48}, {-14, 8});
  item->_panel2 = done;
  ui::Button* get = Wire(style::MakeButton(done, "GetBtn", style::ButtonKind::Primary, engine::Tr("task_panel.collect"), {196, 48}),
                         item, &TaskItem::GetReward);
  ui::RectTransform::Of(get->GetObject())->Place({0.5f, 0.5f}, {196, 48}, {0, 0});
  return item;
}

// Fills a row made by Create. The row keeps a pointer to the profile, which its buttons and
// GetReward's search for the row rely on, so the profile must outlive the row.
void TaskItem::InitItem(const TaskProfile& t) {
  _task = &t;
  if (ui::Text* x = _desc.Get()) x->SetText(t.Describe());
  if (ui::Text* x = _title.Get()) x->SetText(engine::Tr("task_panel.mission") + std::to_string(t.id));
  const char* sprite = BonusSprite(t.bonusType);
  if (ui::Image* img = _bonusImage.Get()) {
    // Set both ways, so a row filled again with a paying mission gets its icon back.
    img->GetObject()->SetActive(sprite != nullptr);
    if (sprite) img->SetSprite(ui::Sprites::Get(sprite));
  }
  if (ui::Text* x = _bonusText.Get()) x->SetText(std::to_string(t.bonusCount));
  // Two states are enough, because ShownMissions leaves settled missions out before a row is made.
  const bool completed = t.Finished();
  if (Object* o = _panel1.Get()) o->SetActive(!completed);
  if (Object* o = _panel2.Get()) o->SetActive(completed);
}

void TaskItem::GoTask() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  // A row without a mission or a listener only makes the click sound. The listener is called last
  // because it may lead to RefreshList, which destroys this row.
  if (_go && _task) _go(*_task);
}
void TaskItem::Skip() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  if (_skip && _task) _skip(*_task);
}
void TaskItem::GetReward() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  // A successful collect rebuilds the list from inside this call, so nothing of the row may be
  // used after it.
  if (_get && _task) _get(*_task);
}

// ---- TaskPanel ----

TaskPanel* TaskPanel::Build(Object* parent) {
  ui::Animator* anim = style::MakeMainPanel(parent, "Missions");
  Object* panel = anim->GetObject();
  auto* tasks = panel->AddComponent<TaskPanel>();
  style::WidenColumn(panel);
  ui::Text* heading = style::MakeTitle(panel, "Title", engine::Tr("task_panel.missions"), {560, 70});
  ui::RectTransform::Of(heading->GetObject())->Place({0.5f, 1}, {560, 70}, {0, -style::kMoneyBarHeight - 30});
  Object* content = ui::CreateUIObject(panel, "List");
  ui::RectTransform::Of(content)->Stretch();
  tasks->_content = content;
  tasks->_emptyText = style::MakeBody(content, "AllDone", engine::Tr("task_panel.every_mission_is_done_the"), {520, 80});
  ui::RectTransform::Of(tasks->_emptyText->GetObject())->Place({0.5f, 1}, {520, 80}, {0, -kListTop - 40});

  ui::Button* journey = Wire(style::MakeButton(panel, "JourneyBtn", style::ButtonKind::Primary, engine::Tr("task_panel.journey"), {270, 80}),
                             tasks, &TaskPanel::JourneyBtnCallback);
  ui::RectTransform::Of(journey->GetObject())->Place({0.5f, 0}, {270, 80}, {-142, 60});
  ui::Button* back = Wire(style::MakeButton(panel, "BackBtn", style::ButtonKind::Secondary, engine::Tr("task_panel.back"), {270, 80}),
                          tasks, &TaskPanel::BackBtnCallback);
  ui::RectTransform::Of(back->GetObject())->Place({0.5f, 0}, {270, 80}, {142, 60});
  // Build does not set _menuMgr, _backTo, _journeyMenu or _shopMenu; whoever builds the panel has
  // to. Until then the back and journey buttons do nothing.
  return tasks;
}

// Missions may have been finished or settled since the last showing, so the rows are built anew
// each time.
void TaskPanel::OnEnable() { RefreshList(); }

// Walks the mission ids in pages of _itemMax and returns the unsettled ones of the first page that
// has any. Later missions wait until that whole page is settled. With pages of 4, missions 1 to 4
// and 6 settled and 8 the last, it gives 5, 7 and 8. An empty result means that no unsettled
// mission was found.
std::vector<const TaskProfile*> TaskPanel::ShownMissions() {
  std::vector<const TaskProfile*> shown;
  const int count = Task::Last();
  // _itemMax must be above 0, or the loop would not move on. The inner bound on count lets the
  // last page be short, and an id without a profile is passed over.
  for (int first = 1; first <= count && shown.empty(); first += _itemMax)
    for (int id = first; id < first + _itemMax && id <= count; ++id)
      if (const TaskProfile* t = Task::Find(id); t && !t->Settled()) shown.push_back(t);
  return shown;
}

void TaskPanel::RefreshList() {
  // Old rows go first, or the new ones would lie over them. One of them may be the row whose
  // button led here.
  for (const auto& item : _itemList)
    if (TaskItem* i = item.Get()) i->GetObject()->Destroy();
  _itemList.clear();
  Object* content = _content.Get();
  // An enable before Build has stored the container ends here, with no rows made.
  if (!content) return;
  const std::vector<const TaskProfile*> shown = ShownMissions();
  if (ui::Text* t = _emptyText.Get()) t->GetObject()->SetActive(shown.empty());
  // The listeners hold a Ref to the panel, so one called after the panel is gone does nothing.
  engine::Ref<TaskPanel> self(this);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    TaskItem* item = TaskItem::Create(content, static_cast<int>(i));
    item->InitItem(*shown[i]);
    item->SetGoListener([self](const TaskProfile& t) {
      if (TaskPanel* p = self.Get()) p->GoTask(t);
    });
    item->SetGetListener([self](const TaskProfile& t) {
      if (TaskPanel* p = self.Get()) p->GetReward(t);
    });
    item->SetSkipListener([self](const TaskProfile& t) {
      if (TaskPanel* p = self.Get()) p->SkipTask(t);
    });
    // Kept so that the next refresh can destroy the row and GetReward can find it by its mission.
    _itemList.emplace_back(item);
  }
}

// Records the mission in the panel, in TaskManager and in GameManager before the scene is loaded,
// so the choice is in place when the new scene starts.
void TaskPanel::GoTask(const TaskProfile& task) {
  _task = &task;
  if (TaskManager::share) TaskManager::share->_currentTask = &task;
  if (GameManager* m = engine::Share<GameManager>::Need()) {
    // The second argument is the type's number held within 1 to 5: 0 becomes 1, 3 stays 3 and 7
    // becomes 5.
    m->ChoosePlainGame(task.singleType, std::clamp(static_cast<int>(task.singleType), 1, 5));
    // Set after ChoosePlainGame, so that call cannot clear it.
    m->currentTask = &task;
  }
  engine::Log::Line(engine::Str("mission ", task.id, ": ", SingleTypeName(task.singleType)));
  if (GameSceneManager* scenes = engine::Share<GameSceneManager>::Need()) scenes->Loading(SceneOfMode(task.singleType));
}

bool TaskPanel::GetReward(const TaskProfile& task) {
  _task = &task;
  // Only a completed mission pays, once.
  if (!TaskManager::Collect(task)) return false;
  engine::Log::Line(engine::Str("mission ", task.id, " collected"));
  // The money flies from the mission's row to its counter.
  if (task.bonusType == TaskBonusType::Coin || task.bonusType == TaskBonusType::Cash) {
    // The panel itself is the fallback start for the flight. The loop replaces it with the row
    // that holds this very profile, compared by address.
    const Object* from = GetObject();
    for (const engine::Ref<TaskItem>& item : _itemList)
      if (TaskItem* i = item.Get(); i && i->_task == &task) from = i->GetObject();
    // Has to come before RefreshList, which destroys the row the money starts from. Xp has no
    // flight.
    CoinsAnimate::Pay(task.bonusType == TaskBonusType::Cash ? 1 : 0, from);
  }
  RefreshList();
  return true;
}

void TaskPanel::SkipTask(const TaskProfile& task) {
  // The dialog's callbacks receive only the dialog, so the mission has to be remembered here.
  // Nothing is spent until the player confirms.
  _task = &task;
  ConfirmDialog* dialog = ConfirmDialog::Create(
      GetObject(), engine::TrF("task_panel.skip_confirm", {std::to_string(TaskManager::SkipCost(task))}));
  if (!dialog) return;
  dialog->GetObject()->SetName("SkipDialog");
  engine::Ref<TaskPanel> self(this);
  dialog->AddConfirmListener([self](Object* d) {
    if (TaskPanel* p = self.Get()) p->SkipDialogConfirmCallback(d);
  });
  dialog->AddCancelListener([self](Object* d) {
    if (TaskPanel* p = self.Get()) p->SkipDialogCancelCallback(d);
  });
}

bool TaskPanel::SkipDialogConfirmCallback(Object* dialog) {
  const TaskProfile* task = _task;
  // Stops a repeated confirm from paying twice for the same mission.
  if (!task || task->Settled()) return false;
  if (!TaskManager::Skip(*task)) {
    // Too few coins: the shop's coin page over the list; the question stays for the way back.
    Object* shop = _shopMenu.Get();
    if (ShopPanel* s = shop ? shop->GetComponent<ShopPanel>() : nullptr) {
      // The shop is made active first and sent to its page after that, so the coin page is the
      // last one chosen. Without a shop a refused skip changes nothing on screen.
      shop->SetActive(true);
      s->OpenPanel(ShopPanel::kCoinPage);
    }
    return false;
  }
  engine::Log::Line(engine::Str("mission ", task->id, " skipped for ", TaskManager::SkipCost(*task), " coins"));
  RefreshList();
  // Reached only after a successful skip; the return for too few coins comes before it and leaves
  // the question open.
  if (dialog) dialog->SetActive(false);
  return true;
}

// Nothing to undo, since the price is taken only on confirm. _task keeps the mission, and the next
// button press that needs it overwrites it.
void TaskPanel::SkipDialogCancelCallback(Object*) {}

void TaskPanel::BackBtnCallback() {
  PanelManager* manager = _menuMgr.Get();
  if (!manager) return;
  // The manager makes the click sound here, so without one the button is silent as well as idle.
  manager->ButtonClick();
  manager->OpenPanel(_backTo.Get());
}

void TaskPanel::JourneyBtnCallback() {
  PanelManager* manager = _menuMgr.Get();
  if (!manager) return;
  manager->ButtonClick();
  manager->OpenPanel(_journeyMenu.Get());
}

}  // namespace game
